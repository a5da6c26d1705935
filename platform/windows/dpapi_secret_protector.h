#pragma once

#include <optional>
#include <string>

#include "ports/secret_protector.h"

namespace fw {

// The proxy password sealed with the Windows data protection (DPAPI) for the
// current user, with entropy of this program's own so that another program's
// DPAPI text does not open here. The stored form is kDpapiMark followed by
// base64 (original alphabet, padded) of the DPAPI blob.
class DpapiSecretProtector final : public SecretProtector {
 public:
  // Raises FwError when Windows refuses; the message never holds the password.
  std::string Protect(const std::string& plain) override;
  // Nothing unless the text is one that Protect wrote for this user.
  std::optional<std::string> Unprotect(const std::string& stored) override;
};

}  // namespace fw
