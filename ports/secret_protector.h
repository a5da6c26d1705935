#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fw {

// Protects the proxy password for the current user. The protected form is
// printable text that starts with the backend's mark.
class SecretProtector {
 public:
  virtual ~SecretProtector() = default;
  virtual std::string Protect(const std::string& plain) = 0;
  // Nothing when the text cannot be unprotected (damaged, foreign, no key).
  virtual std::optional<std::string> Unprotect(const std::string& stored) = 0;
};

// Each backend seals under a mark of its own. A text with any of them is a
// sealed password, never a plain one, even where this system cannot open it.
inline constexpr const char* kSodiumMark = "fwsb1:";
inline constexpr const char* kDpapiMark = "fwdp1:";

inline bool IsSealedPassword(std::string_view stored) {
  return stored.starts_with(kSodiumMark) || stored.starts_with(kDpapiMark);
}

}  // namespace fw
