/*
 * Checks the text form in which a request or a reply of an HTTP exchange is passed on: a row of
 * fields, each written as its length, a colon, the bytes and a comma. A reply has two fields, kind
 * and text; a request has eight, from the URL through the proxy settings to the two times and the
 * body cap. Round trips show that no value is altered, and the malformed texts show that the
 * decoders throw FwError instead of guessing.
 */
#include "platform/http_exchange.h"

#include <gtest/gtest.h>

#include <string>

#include "common/fw_error.h"

namespace fw {
namespace {

using namespace std::chrono_literals;

// The tail looks like an encoded field itself. A decoder that searched for separators instead of
// counting bytes would split the value there.
std::string EveryByte() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes + "4:body,";
}

TEST(HttpExchangeTest, RequestsComeBackAsSent) {
  // The codec carries values without judging them as settings: ports -5 and 70000 pass, and so
  // does a body cap of 0. The cap of 2^40 would be cut if it went through 32 bits.
  const HttpExchangeRequest sent[] = {
      {"http://127.0.0.1:8471/forums/post_test2.php?st=1", {}, {}},
      {EveryByte(), {EveryByte(), -5, EveryByte(), EveryByte()}, {1ms, 2147483647ms, 0}},
      {"", {"proxy", 70000, "", ""}, {10s, 30s, std::size_t{1} << 40}}};
  for (const auto& request : sent) {
    const HttpExchangeRequest got = DecodeRequest(EncodeRequest(request));
    EXPECT_EQ(got.url, request.url);
    EXPECT_EQ(got.proxy.ProxyServer, request.proxy.ProxyServer);
    EXPECT_EQ(got.proxy.ProxyPort, request.proxy.ProxyPort);
    EXPECT_EQ(got.proxy.ProxyUsername, request.proxy.ProxyUsername);
    EXPECT_EQ(got.proxy.ProxyPassword, request.proxy.ProxyPassword);
    EXPECT_EQ(got.limits.connect, request.limits.connect);
    EXPECT_EQ(got.limits.total, request.limits.total);
    EXPECT_EQ(got.limits.maxBody, request.limits.maxBody);
  }
}

TEST(HttpExchangeTest, RepliesComeBackAsSent) {
  // Success with an empty body must stay distinct from failure, so the flag cannot be derived from
  // the text.
  const HttpExchangeReply sent[] = {
      {true, EveryByte()}, {true, ""}, {false, "404 Not Found"}, {false, EveryByte()}};
  for (const auto& reply : sent) {
    const HttpExchangeReply got = DecodeReply(EncodeReply(reply));
    EXPECT_EQ(got.succeeded, reply.succeeded);
    EXPECT_EQ(got.text, reply.text);
  }
}

struct MalformedCase {
  const char* name;
  std::string encoded;
};

class MalformedReplyTest : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedReplyTest, IsRefused) { EXPECT_THROW(DecodeReply(GetParam().encoded), FwError); }

// Each text departs from a form like "4:body,3:abc,". In LongerThanSaid the two counted bytes are
// "ab", so "c" stands where the comma is due. 18446744073709551615 is the largest 64-bit value:
// adding it to a position would wrap round and could seem to be in range.
INSTANTIATE_TEST_SUITE_P(
    Replies, MalformedReplyTest,
    testing::Values(
        MalformedCase{"Empty", ""}, MalformedCase{"KindOnly", "4:body,"},
        MalformedCase{"UnknownKind", "2:ok,3:abc,"}, MalformedCase{"NoComma", "4:body,3:abc"},
        MalformedCase{"ShorterThanSaid", "4:body,4:abc,"},
        MalformedCase{"LongerThanSaid", "4:body,2:abc,"},
        MalformedCase{"BytesAfterTheEnd", "4:body,3:abc,x"},
        MalformedCase{"NoLength", "4:body,:abc,"}, MalformedCase{"SignedLength", "4:body,+3:abc,"},
        MalformedCase{"NegativeLength", "4:body,-3:abc,"},
        MalformedCase{"HugeLength", "4:body,99999999999999999999999:abc,"},
        MalformedCase{"LengthPastTheEnd", "4:body,18446744073709551615:abc,"},
        MalformedCase{"BlankInLength", "4:body, 3:abc,"}, MalformedCase{"NoColon", "4:body,3abc,"}),
    [](const auto& info) { return info.param.name; });

class MalformedRequestTest : public testing::TestWithParam<MalformedCase> {};

// Numbers have one accepted spelling: "+5", "-0" and "05" are refused though a lenient parser
// would read them, while "-5" is a proper port text. 2147483648 is one past the largest 32-bit
// signed value. A connect time of 0 is refused, unlike a body cap of 0.
TEST_P(MalformedRequestTest, IsRefused) {
  EXPECT_THROW(DecodeRequest(GetParam().encoded), FwError);
}

// A whole request: "1:u,0:,1:0,0:,0:,5:10000,5:30000,8:16777216,".
INSTANTIATE_TEST_SUITE_P(
    Requests, MalformedRequestTest,
    testing::Values(MalformedCase{"Empty", ""}, MalformedCase{"FieldMissing", "1:u,0:,1:0,0:,0:,"},
                    MalformedCase{"FieldTooMany", "1:u,0:,1:0,0:,0:,1:1,1:1,1:1,0:,"},
                    MalformedCase{"PortNotANumber", "1:u,0:,1:x,0:,0:,1:1,1:1,1:1,"},
                    MalformedCase{"PortEmpty", "1:u,0:,0:,0:,0:,1:1,1:1,1:1,"},
                    MalformedCase{"PortPastInt32", "1:u,0:,10:2147483648,0:,0:,1:1,1:1,1:1,"},
                    MalformedCase{"PortWithSign", "1:u,0:,2:+5,0:,0:,1:1,1:1,1:1,"},
                    MalformedCase{"PortMinusZero", "1:u,0:,2:-0,0:,0:,1:1,1:1,1:1,"},
                    MalformedCase{"PortWithLeadingZero", "1:u,0:,2:05,0:,0:,1:1,1:1,1:1,"},
                    MalformedCase{"NoConnectTime", "1:u,0:,1:0,0:,0:,1:0,1:1,1:1,"},
                    MalformedCase{"NegativeTotalTime", "1:u,0:,1:0,0:,0:,1:1,2:-1,1:1,"},
                    MalformedCase{"NegativeBodyCap", "1:u,0:,1:0,0:,0:,1:1,1:1,2:-1,"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace fw
