// The helper exchange decoders: any input is either refused with FwError or
// decoded into values that encode back to exactly the input.

#include <cstdint>
#include <string>

#include "common/fw_error.h"
#include "fuzz/fuzz_check.h"
#include "platform/http_exchange.h"

namespace {

void CheckRequest(const std::string& input) {
  try {
    const fw::HttpExchangeRequest request = fw::DecodeRequest(input);
    FW_FUZZ_CHECK(fw::EncodeRequest(request) == input);
  } catch (const fw::FwError&) {
  }
}

void CheckReply(const std::string& input) {
  try {
    const fw::HttpExchangeReply reply = fw::DecodeReply(input);
    FW_FUZZ_CHECK(fw::EncodeReply(reply) == input);
  } catch (const fw::FwError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  CheckRequest(input);
  CheckReply(input);
  return 0;
}
