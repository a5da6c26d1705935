/*
 * Turns requests and replies into runs of length-prefixed fields and back. The encoders append
 * through Put and PutNumber; the decoders pull the fields off one FieldReader in the same order
 * and finish with End, so both directions of a message must change together. Any departure from
 * the exact form raises FwError, and no partly read message is returned.
 */
#include "platform/http_exchange.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>

#include "common/fw_error.h"

namespace fw {
namespace {

// "abc" becomes "3:abc," and an empty value "0:,".
void Put(std::string& out, const std::string& value) {
  out += std::to_string(value.size());
  out += ':';
  out += value;
  out += ',';
}

void PutNumber(std::string& out, long long value) { Put(out, std::to_string(value)); }

// A number as Put writes it: digits without a leading zero, "-" before a
// negative one. So one message has one encoding only.
bool IsCanonical(std::string_view number) {
  const bool negative = number.starts_with('-');
  if (negative) number.remove_prefix(1);
  // "0", "15" and "-7" pass; "", "-", "-0", "007" and "+5" do not.
  return !number.empty() && (number == "0" ? !negative : number.front() != '0') &&
         number.find_first_not_of("0123456789") == std::string_view::npos;
}

// Reads the fields of one encoding in order; any other text is refused.
class FieldReader {
 public:
  explicit FieldReader(const std::string& text) : text_(text) {}

  std::string Next() {
    const auto colon = text_.find(':', at_);
    std::size_t size = 0;
    const char* first = text_.data() + at_;
    const char* last = text_.data() + (colon == std::string::npos ? at_ : colon);
    const auto [end, error] = std::from_chars(first, last, size);
    // Each test guards the next: the length is compared by subtraction, so a huge one cannot wrap,
    // and the comma's place is read only once it is known to exist. In "3:abc," the colon is at 1,
    // four bytes follow it, and one is left for the comma at 5.
    if (colon == std::string::npos || !IsCanonical({first, last}) || end != last ||
        error != std::errc() || size > text_.size() - colon - 1 ||
        text_.size() - colon - 1 - size < 1 || text_[colon + 1 + size] != ',')
      Fail();
    at_ = colon + 2 + size;
    return text_.substr(colon + 1, size);
  }

  long long NextNumber(long long least, long long most) {
    const std::string field = Next();
    long long value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // Both bounds are inclusive. from_chars alone would take "007", hence the canonical test.
    if (!IsCanonical(field) || end != field.data() + field.size() || error != std::errc() ||
        value < least || value > most)
      Fail();
    return value;
  }

  void End() const {
    if (at_ != text_.size()) Fail();
  }

 private:
  [[noreturn]] static void Fail() { throw FwError("Malformed HTTP helper message"); }

  // Held by reference: the text must outlive the reader.
  const std::string& text_;
  std::size_t at_ = 0;
};

}  // namespace

std::string EncodeRequest(const HttpExchangeRequest& request) {
  std::string out;
  Put(out, request.url);
  Put(out, request.proxy.ProxyServer);
  PutNumber(out, request.proxy.ProxyPort);
  Put(out, request.proxy.ProxyUsername);
  Put(out, request.proxy.ProxyPassword);
  PutNumber(out, request.limits.connect.count());
  PutNumber(out, request.limits.total.count());
  PutNumber(out, static_cast<long long>(request.limits.maxBody));
  return out;
}

HttpExchangeRequest DecodeRequest(const std::string& encoded) {
  using Int32 = std::numeric_limits<std::int32_t>;
  FieldReader fields(encoded);
  HttpExchangeRequest request;
  request.url = fields.Next();
  request.proxy.ProxyServer = fields.Next();
  request.proxy.ProxyPort =
      static_cast<std::int32_t>(fields.NextNumber(Int32::min(), Int32::max()));
  request.proxy.ProxyUsername = fields.Next();
  request.proxy.ProxyPassword = fields.Next();
  // Zero is refused because libcurl takes a zero limit as its default or as none; the top still
  // fits a 32-bit long.
  request.limits.connect = std::chrono::milliseconds(fields.NextNumber(1, Int32::max()));
  request.limits.total = std::chrono::milliseconds(fields.NextNumber(1, Int32::max()));
  request.limits.maxBody =
      static_cast<std::size_t>(fields.NextNumber(0, std::numeric_limits<std::int64_t>::max()));
  fields.End();
  return request;
}

std::string EncodeReply(const HttpExchangeReply& reply) {
  std::string out;
  Put(out, reply.succeeded ? "body" : "error");
  // A 64-bit length has at most 20 digits, so 24 covers them with the colon and comma, and a large
  // body is appended without regrowing.
  out.reserve(out.size() + reply.text.size() + 24);
  Put(out, reply.text);
  return out;
}

HttpExchangeReply DecodeReply(const std::string& encoded) {
  FieldReader fields(encoded);
  const std::string kind = fields.Next();
  HttpExchangeReply reply{kind == "body", fields.Next()};
  fields.End();
  // Any other kind has merely set succeeded to false above, so it must be refused here or it would
  // pass as an error reply.
  if (kind != "body" && kind != "error") throw FwError("Malformed HTTP helper message");
  return reply;
}

}  // namespace fw
