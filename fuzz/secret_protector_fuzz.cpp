// Unprotecting a stored password, with two keys in a folder made once per
// process. The reader's key seals one text at the start and nothing after,
// so any other stored text must give nothing under it. The other key seals
// the input: it must come back, and its sealed form with one character
// changed must give nothing. (libFuzzer learns the texts the second key makes
// from the comparisons it sees and tries them on the reader: they are
// well-formed but foreign.)

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/linux/sodium_secret_protector.h"
#include "ports/secret_protector.h"

namespace {

struct Keys {
  std::string folder;
  fw::SodiumSecretProtector reader, sealer;
  std::string readerText;  // the only text the reader's key sealed
};

Keys* keys = nullptr;

void RemoveKeys() {
  std::error_code ignored;
  std::filesystem::remove_all(keys->folder, ignored);
}

// One character of the stored text replaced by another, chosen by the input.
std::string Changed(std::string stored, const std::string& input) {
  const std::size_t hash = std::hash<std::string>{}(input);
  const std::size_t at = hash % stored.size();
  stored[at] = static_cast<char>(stored[at] + 1 + (hash >> 16) % 255);
  return stored;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string folder = (std::filesystem::temp_directory_path() / "fw-fuzz-key-XXXXXX").string();
  if (!::mkdtemp(folder.data())) std::abort();
  keys = new Keys{folder, fw::SodiumSecretProtector(folder + "/reader/key"),
                  fw::SodiumSecretProtector(folder + "/sealer/key"), ""};
  std::atexit(RemoveKeys);
  keys->readerText = keys->reader.Protect("s3cret");  // makes the reader's key
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const auto plain = keys->reader.Unprotect(input);
  FW_FUZZ_CHECK(!plain || (input == keys->readerText && *plain == "s3cret"));

  const std::string stored = keys->sealer.Protect(input);
  FW_FUZZ_CHECK(stored.starts_with(fw::kSodiumMark));
  FW_FUZZ_CHECK(keys->sealer.Unprotect(stored) == input);
  FW_FUZZ_CHECK(!keys->sealer.Unprotect(Changed(stored, input)));
  FW_FUZZ_CHECK(!keys->reader.Unprotect(stored));
  return 0;
}
