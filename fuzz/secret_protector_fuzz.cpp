// Unprotecting a stored password. The key file lives in a folder made once
// per process. Any stored text that Protect did not make must give nothing;
// the input as a password must come back from its protected form, and that
// form with one character changed must give nothing.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/sodium_secret_protector.h"
#include "settings/secret_protector.h"

namespace {

std::string& KeyFolder() {
  static std::string folder;
  return folder;
}

void RemoveKeyFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(KeyFolder(), ignored);
}

fw::SodiumSecretProtector& Protector() {
  static fw::SodiumSecretProtector protector(KeyFolder() + "/key");
  return protector;
}

// The hashes of the texts Protect made in this process: only these may be
// unprotected. A table made once, so that an input allocates nothing that
// outlives it (libFuzzer would look for a leak after every such input).
class MadeTexts {
 public:
  void Add(const std::string& text) {
    if (2 * count_ >= slots_.size()) return;  // full enough: stop recording
    std::uint64_t& slot = Slot(Hash(text));
    if (slot == 0) ++count_;
    slot = Hash(text);
  }
  bool Has(const std::string& text) { return Slot(Hash(text)) != 0; }

 private:
  static constexpr std::size_t kMask = (1u << 20) - 1;
  static std::uint64_t Hash(const std::string& text) { return std::hash<std::string>{}(text) | 1; }
  // The slot holding the hash, or the free one where it would go.
  std::uint64_t& Slot(std::uint64_t hash) {
    std::size_t i = hash & kMask;
    while (slots_[i] != 0 && slots_[i] != hash) i = (i + 1) & kMask;
    return slots_[i];
  }
  std::vector<std::uint64_t> slots_ = std::vector<std::uint64_t>(kMask + 1);
  std::size_t count_ = 0;
};

MadeTexts& Made() {
  static MadeTexts made;
  return made;
}

std::string Protect(const std::string& plain) {
  std::string stored = Protector().Protect(plain);
  Made().Add(stored);
  return stored;
}

// One character of the stored text replaced by another, chosen by the input.
std::string Changed(std::string stored, const std::string& input) {
  std::size_t hash = std::hash<std::string>{}(input);
  const std::size_t at = hash % stored.size();
  stored[at] = static_cast<char>(stored[at] + 1 + (hash >> 16) % 255);
  return stored;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = (std::filesystem::temp_directory_path() / "fw-fuzz-key-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::abort();
  KeyFolder() = pattern;
  std::atexit(RemoveKeyFolder);
  Protect("");  // makes the key file
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const auto plain = Protector().Unprotect(input);
  FW_FUZZ_CHECK(!plain || Made().Has(input));

  const std::string stored = Protect(input);
  FW_FUZZ_CHECK(stored.starts_with(fw::kProtectedMark));
  FW_FUZZ_CHECK(Protector().Unprotect(stored) == input);
  FW_FUZZ_CHECK(!Protector().Unprotect(Changed(stored, input)));
  return 0;
}
