#include "platform/linux/sodium_secret_protector.h"

#include <sodium.h>

#include <cstring>
#include <string_view>
#include <vector>

#include "common/fw_error.h"
#include "platform/linux/key_file.h"

namespace fw {

namespace {

static_assert(kKeyFileBytes == crypto_secretbox_KEYBYTES);

constexpr std::size_t kNonce = crypto_secretbox_NONCEBYTES;
constexpr std::size_t kMac = crypto_secretbox_MACBYTES;
constexpr int kVariant = sodium_base64_VARIANT_ORIGINAL;

void InitSodium() {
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
      if (!CreateKeyFile(path, key)) throw FwError("Unable to create the key file " + path);
      return;
  }
}

std::string ToBase64(const std::vector<unsigned char>& bytes) {
  std::string text(sodium_base64_encoded_len(bytes.size(), kVariant), '\0');
  sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), kVariant);
  text.resize(std::strlen(text.c_str()));
  return text;
}

// Nothing unless the whole text is base64 exactly as ToBase64 writes it.
// libsodium 1.0.18 reads every byte above 0x7F as "/", so the bytes are
// written back and compared: only the text Protect made reads.
std::optional<std::vector<unsigned char>> FromBase64(std::string_view text) {
  // Nothing is too short anyway, and the decoder must not get a null buffer.
  if (text.empty()) return std::nullopt;
  std::vector<unsigned char> bytes(text.size());
  std::size_t size = 0;
  if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &size,
                        nullptr, kVariant) != 0)
    return std::nullopt;
  bytes.resize(size);
  if (ToBase64(bytes) != text) return std::nullopt;
  return bytes;
}

}  // namespace

SodiumSecretProtector::SodiumSecretProtector() : keyPath_(DefaultKeyFilePath()) {}

SodiumSecretProtector::SodiumSecretProtector(std::string keyPath) : keyPath_(std::move(keyPath)) {}

std::string SodiumSecretProtector::Protect(const std::string& plain) {
  InitSodium();
  SecretKey key;
  ObtainKey(keyPath_, key);
  std::vector<unsigned char> sealed(kNonce + kMac + plain.size());
  randombytes_buf(sealed.data(), kNonce);
  crypto_secretbox_easy(sealed.data() + kNonce,
                        reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
                        sealed.data(), key.Data());
  return kSodiumMark + ToBase64(sealed);
}

std::optional<std::string> SodiumSecretProtector::Unprotect(const std::string& stored) {
  const std::string_view mark = kSodiumMark;
  if (stored.compare(0, mark.size(), mark) != 0 || sodium_init() < 0) return std::nullopt;
  const auto sealed = FromBase64(std::string_view(stored).substr(mark.size()));
  if (!sealed || sealed->size() < kNonce + kMac) return std::nullopt;
  SecretKey key;
  if (keyPath_.empty() || LoadKeyFile(keyPath_, key) != KeyFileState::kLoaded) return std::nullopt;
  std::string plain(sealed->size() - kNonce - kMac, '\0');
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                 sealed->data() + kNonce, sealed->size() - kNonce, sealed->data(),
                                 key.Data()) != 0)
    return std::nullopt;
  return plain;
}

}  // namespace fw
