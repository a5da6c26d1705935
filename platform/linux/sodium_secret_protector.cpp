/*
 * Seals a text under a key from a key file and opens it again. Protect loads or creates the key,
 * draws a nonce and stores nonce, tag and ciphertext as base64 behind a mark; Unprotect takes the
 * same layout apart. Protect reports a failure by throwing, Unprotect by returning nothing. Both
 * call sodium_init before they use the cipher.
 */
#include "platform/linux/sodium_secret_protector.h"

#include <sodium.h>

#include <string_view>
#include <vector>

#include "common/base64.h"
#include "common/fw_error.h"
#include "platform/linux/key_file.h"

namespace fw {

namespace {

// The file's bytes serve directly as the cipher's key, so the sizes have to agree.
static_assert(kKeyFileBytes == crypto_secretbox_KEYBYTES);

constexpr std::size_t kNonce = crypto_secretbox_NONCEBYTES;
constexpr std::size_t kMac = crypto_secretbox_MACBYTES;

void InitSodium() {
  // A repeated call returns 1, so only a negative result is a failure.
  if (sodium_init() < 0) throw FwError("Unable to initialise the encryption library");
}

void ObtainKey(const std::string& path, SecretKey& key) {
  if (path.empty()) throw FwError("Unable to find the home folder of the current user");
  switch (LoadKeyFile(path, key)) {
    case KeyFileState::kLoaded:
      return;
    case KeyFileState::kRefused:
      throw FwError("The key file " + path +
                    " is refused: it must be a regular file of 32 bytes, owned by the current "
                    "user, with mode 0600");
    case KeyFileState::kMissing:
      // Only a missing file leads to a new key; a refused one is left alone, as texts may be
      // sealed under it.
      if (!CreateKeyFile(path, key)) throw FwError("Unable to create the key file " + path);
      return;
  }
}

}  // namespace

SodiumSecretProtector::SodiumSecretProtector() : keyPath_(DefaultKeyFilePath()) {}

SodiumSecretProtector::SodiumSecretProtector(std::string keyPath) : keyPath_(std::move(keyPath)) {}

std::string SodiumSecretProtector::Protect(const std::string& plain) {
  InitSodium();
  SecretKey key;
  ObtainKey(keyPath_, key);
  // The nonce takes 24 bytes, the tag 16 and the ciphertext as many as the text: 10 bytes of text
  // give 50 before base64.
  std::vector<unsigned char> sealed(kNonce + kMac + plain.size());
  randombytes_buf(sealed.data(), kNonce);
  crypto_secretbox_easy(sealed.data() + kNonce,
                        reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
                        sealed.data(), key.Data());
  return kSodiumMark +
         ToBase64(std::string_view(reinterpret_cast<const char*>(sealed.data()), sealed.size()));
}

std::optional<std::string> SodiumSecretProtector::Unprotect(const std::string& stored) {
  const std::string_view mark = kSodiumMark;
  if (stored.compare(0, mark.size(), mark) != 0 || sodium_init() < 0) return std::nullopt;
  const auto text = FromBase64(std::string_view(stored).substr(mark.size()));
  // This also keeps the subtractions below from wrapping around; exactly 40 bytes is a sealed
  // empty text.
  if (!text || text->size() < kNonce + kMac) return std::nullopt;
  const auto* sealed = reinterpret_cast<const unsigned char*>(text->data());
  const std::size_t sealedSize = text->size();
  SecretKey key;
  if (keyPath_.empty() || LoadKeyFile(keyPath_, key) != KeyFileState::kLoaded) return std::nullopt;
  std::string plain(sealedSize - kNonce - kMac, '\0');
  // The tag is verified first, so another key or an altered text gives nothing instead of garbage.
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), sealed + kNonce,
                                 sealedSize - kNonce, sealed, key.Data()) != 0)
    return std::nullopt;
  return plain;
}

}  // namespace fw
