#pragma once

#include <optional>
#include <string>

namespace fw {

// Protects the proxy password for the current user. The protected form is
// printable text that starts with kProtectedMark.
class SecretProtector {
 public:
  virtual ~SecretProtector() = default;
  virtual std::string Protect(const std::string& plain) = 0;
  // Nothing when the text cannot be unprotected (damaged, foreign, no key).
  virtual std::optional<std::string> Unprotect(const std::string& stored) = 0;
};

inline constexpr const char* kProtectedMark = "fwsb1:";

}  // namespace fw
