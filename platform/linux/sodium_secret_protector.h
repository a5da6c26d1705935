#pragma once

#include <optional>
#include <string>

#include "ports/secret_protector.h"

namespace fw {

// The proxy password sealed with XSalsa20-Poly1305 (crypto_secretbox) under a
// per-user key kept in a key file (key_file.h). The stored form is
// kSodiumMark followed by base64 (original alphabet, padded) of a fresh
// 24-byte nonce and the sealed text.
class SodiumSecretProtector final : public SecretProtector {
 public:
  SodiumSecretProtector();  // the key file in the user's data folder
  explicit SodiumSecretProtector(std::string keyPath);

  // Creates the key file on first use. Raises FwError when the key file is
  // refused or cannot be made; the message never holds the password.
  std::string Protect(const std::string& plain) override;
  // Never creates the key file; nothing when there is no usable key or the
  // text was not sealed under it.
  std::optional<std::string> Unprotect(const std::string& stored) override;

  const std::string& KeyPath() const { return keyPath_; }

 private:
  std::string keyPath_;
};

}  // namespace fw
