/*
 * Checks ToBase64 and FromBase64 against fixed pairs in both directions, and that reading gives
 * nullopt for text the writer could not have produced.
 */
#include "common/base64.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

struct Pair {
  std::string bytes;
  std::string text;
};

// RFC 4648's vectors, every byte value, and bytes above 0x7F.
TEST(Base64, WritesAndReadsBack) {
  std::string every;
  for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
  for (const Pair& p :
       {Pair{"", ""}, Pair{"f", "Zg=="}, Pair{"fo", "Zm8="}, Pair{"foo", "Zm9v"},
        Pair{"foob", "Zm9vYg=="}, Pair{"fooba", "Zm9vYmE="}, Pair{"foobar", "Zm9vYmFy"},
        Pair{"\xC8\xE2\xE0\xED:a:b\xFF", "yOLg7TphOmL/"}, Pair{std::string("\0\0", 2), "AAA="}}) {
    EXPECT_EQ(ToBase64(p.bytes), p.text);
    EXPECT_EQ(FromBase64(p.text), p.bytes) << p.text;
  }
  EXPECT_EQ(FromBase64(ToBase64(every)), every);
}

TEST(Base64, RefusesAnythingItWouldNotWrite) {
  // "Zh==" holds the same byte as "Zg==" but leaves a spare low bit set, and so does "Zm9=" beside
  // "Zm8="; both are refused, so each byte string has one spelling only.
  for (const char* text : {"Zg", "Zg=", "Zg===", "Z===", "Zh==", "Zm9=", "Zm9v\n", "Zm 9v",
                           "Zm9v====", "Zg==Zg==", "Zm-v", "Zm_v", "Zm9\xFF", "====", "="})
    EXPECT_EQ(FromBase64(text), std::nullopt) << text;
}

}  // namespace
}  // namespace fw
