/*
 * Seals a password with DPAPI and turns the blob into marked base64 text; the way back checks the
 * mark, decodes and unseals. Both ways pass the same entropy, without which DPAPI does not open
 * the blob. Failure differs by direction: sealing throws, while opening returns nothing.
 */
#include "platform/windows/dpapi_secret_protector.h"

#include <windows.h>
// After windows.h, which it needs.
#include <dpapi.h>

#include <limits>
#include <string_view>

#include "common/base64.h"
#include "common/fw_error.h"

namespace fw {

namespace {

// Sealed into every stored password: changing it loses them all.
constexpr std::string_view kEntropy = "forum-watcher proxy password";

// The blob only borrows the bytes, so they must outlive the DPAPI call. The size is cut to a DWORD
// here, which is why callers check it first.
DATA_BLOB BlobOf(std::string_view bytes) {
  return {static_cast<DWORD>(bytes.size()),
          reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()))};
}

enum class Holds { kSealedText, kPassword };

// A blob that DPAPI allocated; wiped when it holds a password.
class LocalBlob {
 public:
  explicit LocalBlob(Holds content) : secret_(content == Holds::kPassword) {}
  // A copy would free the same DPAPI buffer twice.
  LocalBlob(const LocalBlob&) = delete;
  LocalBlob& operator=(const LocalBlob&) = delete;
  ~LocalBlob() {
    // The pointer is still null when the DPAPI call failed. The wipe has to come before LocalFree,
    // after which the memory is no longer ours.
    if (!blob.pbData) return;
    if (secret_) SecureZeroMemory(blob.pbData, blob.cbData);
    LocalFree(blob.pbData);
  }
  std::string Bytes() const { return {reinterpret_cast<const char*>(blob.pbData), blob.cbData}; }

  DATA_BLOB blob{0, nullptr};

 private:
  bool secret_;
};

}  // namespace

std::string DpapiSecretProtector::Protect(const std::string& plain) {
  if (plain.size() > std::numeric_limits<DWORD>::max())
    throw FwError("The password is too long to protect");
  // data() is never null, which DPAPI wants even for an empty password.
  DATA_BLOB in = BlobOf(plain), entropy = BlobOf(kEntropy);
  LocalBlob sealed(Holds::kSealedText);
  // With UI forbidden the call fails rather than show a prompt.
  if (!CryptProtectData(&in, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                        &sealed.blob))
    throw FwError("Unable to protect the password for the current user (Windows error " +
                  std::to_string(GetLastError()) + ")");
  return kDpapiMark + ToBase64(sealed.Bytes());
}

std::optional<std::string> DpapiSecretProtector::Unprotect(const std::string& stored) {
  const std::string_view mark = kDpapiMark;
  // A plain password or one under another mark ends here, before any decoding.
  if (!std::string_view(stored).starts_with(mark)) return std::nullopt;
  const auto sealed = FromBase64(std::string_view(stored).substr(mark.size()));
  if (!sealed || sealed->empty() || sealed->size() > std::numeric_limits<DWORD>::max())
    return std::nullopt;
  DATA_BLOB in = BlobOf(*sealed), entropy = BlobOf(kEntropy);
  LocalBlob plain(Holds::kPassword);
  if (!CryptUnprotectData(&in, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                          &plain.blob))
    return std::nullopt;
  return plain.Bytes();
}

}  // namespace fw
