/*
 * Checks the addresses built for a topic page and for a check request. Fixed cases pin the exact
 * text. The parameterised test takes each built address apart with Parse, decodes the ids and
 * compares them with what went in, so an id that spills into another part of the address shows up.
 */
#include "topics/topic_address.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/cp1251.h"

namespace fw {
namespace {

constexpr const char* kBase = "http://127.0.0.1:8471";

// Letters, digits and "-", ".", "_", "~" stay unencoded. An empty id still leaves its key in
// place, as "t=".
TEST(TopicPageAddress, PlainIdsStandAsTheyAre) {
  EXPECT_EQ(TopicPageAddress(kBase, "12", "345"),
            "http://127.0.0.1:8471/forums/index.php?act=ST&f=12&t=345&view=getlastpost");
  EXPECT_EQ(TopicPageAddress(kBase, "a-Z.9_~", ""),
            "http://127.0.0.1:8471/forums/index.php?act=ST&f=a-Z.9_~&t=&view=getlastpost");
}

// Encoding goes byte by byte, whatever the character set: 0xC0 becomes %C0. A space becomes %20,
// not "+".
TEST(TopicPageAddress, OtherBytesAreEncodedAsUpperCaseHex) {
  EXPECT_EQ(TopicPageAddress(kBase, "1 %", "\xC0\xFF"),
            "http://127.0.0.1:8471/forums/index.php?act=ST&f=1%20%25&t=%C0%FF&view=getlastpost");
}

// An address taken apart the way a browser would.
struct AddressParts {
  std::string scheme, host, path;
  std::vector<std::pair<std::string, std::string>> query;
  bool hasFragment = false;
};

// Works only on an address with "://", a path and a "?". A "#" is noted but not cut off.
AddressParts Parse(const std::string& address) {
  AddressParts parts;
  parts.hasFragment = address.find('#') != std::string::npos;
  const auto schemeEnd = address.find("://");
  parts.scheme = address.substr(0, schemeEnd);
  const auto pathStart = address.find('/', schemeEnd + 3);
  // For kBase the scheme ends at 4 and the path starts at 21, so the host is the 21 - 4 - 3 = 14
  // characters from 7 on.
  parts.host = address.substr(schemeEnd + 3, pathStart - schemeEnd - 3);
  const auto queryStart = address.find('?', pathStart);
  parts.path = address.substr(pathStart, queryStart - pathStart);
  std::string query = address.substr(queryStart + 1);
  // With "<=" a trailing "&" still yields an empty pair, so a stray separator changes the count
  // that the test checks.
  for (std::size_t pos = 0; pos <= query.size();) {
    const auto end = std::min(query.find('&', pos), query.size());
    const std::string pair = query.substr(pos, end - pos);
    const auto eq = pair.find('=');
    parts.query.emplace_back(pair.substr(0, eq),
                             eq == std::string::npos ? "" : pair.substr(eq + 1));
    pos = end + 1;
  }
  return parts;
}

std::string PercentDecode(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must be there: in "%C0" i is 0 and 2 < 3 holds. A "%" too near the end is copied
    // as it is.
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

class HostileIds : public testing::TestWithParam<std::string> {};

TEST_P(HostileIds, CannotChangeSchemeHostPathOrQueryKeys) {
  for (const auto& [forum, topic] :
       {std::pair{GetParam(), std::string("1")}, std::pair{std::string("1"), GetParam()},
        std::pair{GetParam(), GetParam()}}) {
    const std::string address = TopicPageAddress(kBase, forum, topic);
    const AddressParts parts = Parse(address);
    EXPECT_EQ(parts.scheme, "http") << address;
    EXPECT_EQ(parts.host, "127.0.0.1:8471") << address;
    EXPECT_EQ(parts.path, "/forums/index.php") << address;
    EXPECT_FALSE(parts.hasFragment) << address;
    // Stops the test here if the count is wrong, since the lines below index four entries.
    ASSERT_EQ(parts.query.size(), 4u) << address;
    EXPECT_EQ(parts.query[0], (std::pair<std::string, std::string>{"act", "ST"}));
    EXPECT_EQ(parts.query[1].first, "f");
    EXPECT_EQ(PercentDecode(parts.query[1].second), forum);
    EXPECT_EQ(parts.query[2].first, "t");
    EXPECT_EQ(PercentDecode(parts.query[2].second), topic);
    EXPECT_EQ(parts.query[3], (std::pair<std::string, std::string>{"view", "getlastpost"}));
    // Only printable ASCII without the space may remain, so control and Cyrillic bytes must have
    // been encoded.
    for (const unsigned char c : address) EXPECT_TRUE(c > 0x20 && c < 0x7F) << address;
  }
}

// "%41" must come back as "%41", not "A", which holds only if the "%" itself is encoded. The
// string with a NUL needs its length of 3, or it would end after "1".
INSTANTIATE_TEST_SUITE_P(Ids, HostileIds,
                         testing::Values("12 34", "1#top", "1&t=9&view=x", "../../etc/passwd",
                                         "1?act=other", "user@evil.example", "//evil.example/x",
                                         "100%", "%41", "a\\b", "1;2", "a+b=c", "\r\n\t",
                                         std::string("1\0002", 3), test::Cp1251("Форум №5")));

struct StampCase {
  int stamp;
  const char* address;
};

void PrintTo(const StampCase& c, std::ostream* os) { *os << c.stamp; }

class CheckAddress : public testing::TestWithParam<StampCase> {};

TEST_P(CheckAddress, IsTheDecimalStamp) {
  EXPECT_EQ(CheckRequestAddress(kBase, GetParam().stamp), GetParam().address);
}

// Negative stamps keep their sign. INT_MIN is the hard one: its positive value does not fit in an
// int, so a conversion that negates first would fail.
INSTANTIATE_TEST_SUITE_P(
    Stamps, CheckAddress,
    testing::Values(
        StampCase{0, "http://127.0.0.1:8471/forums/post_test2.php?st=0"},
        StampCase{1700000000, "http://127.0.0.1:8471/forums/post_test2.php?st=1700000000"},
        StampCase{-14400, "http://127.0.0.1:8471/forums/post_test2.php?st=-14400"},
        StampCase{INT_MIN, "http://127.0.0.1:8471/forums/post_test2.php?st=-2147483648"},
        StampCase{INT_MAX, "http://127.0.0.1:8471/forums/post_test2.php?st=2147483647"}));

}  // namespace
}  // namespace fw
