/*
 * Runs DpapiSecretProtector against the system's real DPAPI. A stored text is the mark followed by
 * the blob in Base64; BlobOf and Stored convert between text and blob, so a test can damage the
 * blob and still hand over a well-formed text. Whatever Protect did not produce must come back
 * from Unprotect as nullopt, not as wrong bytes.
 */
#include "platform/windows/dpapi_secret_protector.h"

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <dpapi.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "common/base64.h"

namespace fw {
namespace {

const std::string kMark = kDpapiMark;

// The DPAPI blob inside a stored text.
std::string BlobOf(const std::string& stored) {
  // Cuts off the mark by length without comparing it, so `stored` must be a text that Protect
  // returned.
  return FromBase64(std::string_view(stored).substr(kMark.size())).value();
}

std::string Stored(const std::string& blob) { return kMark + ToBase64(blob); }

// What another program that seals with DPAPI, without our entropy, stores.
std::string SealedWithoutEntropy(const std::string& plain) {
  DATA_BLOB in{static_cast<DWORD>(plain.size()),
               reinterpret_cast<BYTE*>(const_cast<char*>(plain.data()))};
  DATA_BLOB out{};
  // The third argument is the entropy, null here. CRYPTPROTECT_UI_FORBIDDEN makes the call fail
  // where it would otherwise show a prompt, which would hang a test run.
  EXPECT_TRUE(
      CryptProtectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out));
  // Copied first: the output buffer is DPAPI's allocation, which the caller has to release with
  // LocalFree.
  const std::string blob(reinterpret_cast<const char*>(out.pbData), out.cbData);
  LocalFree(out.pbData);
  return blob;
}

bool IsPrintableLine(const std::string& text) {
  // The blank is refused too. Bytes from 0x80 up fail whether char is signed (negative, so below
  // the blank) or not (above 0x7F).
  return std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < '\x7F'; });
}

TEST(DpapiProtector, RoundTripsAnyBytes) {
  DpapiSecretProtector protector;
  for (const std::string& plain : std::initializer_list<std::string>{
           std::string(), std::string("s3cret"), std::string("\xCF\xE0\xF0\xEE\xEB\xFC \xB8\xA8"),
           std::string("a\0b=\r\n", 6), std::string(3000, 'p')}) {
    const std::string stored = protector.Protect(plain);
    EXPECT_EQ(stored.rfind(kMark, 0), 0u);
    EXPECT_TRUE(IsPrintableLine(stored)) << stored;
    EXPECT_EQ(protector.Unprotect(stored), plain);
    EXPECT_EQ(DpapiSecretProtector().Unprotect(stored), plain) << "no state in the object";
  }
}

// DPAPI keeps a description in clear text inside the blob; the password must
// not end up there, in either width.
TEST(DpapiProtector, EachProtectGivesNewTextWithoutThePassword) {
  DpapiSecretProtector protector;
  const std::string first = protector.Protect("hunter2hunter2");
  const std::string second = protector.Protect("hunter2hunter2");
  EXPECT_NE(first, second);
  // Seven characters in UTF-16LE, 14 bytes. The literal is split before the 2 because "\02" would
  // be read as one octal escape.
  const std::string wide(
      "h\0u\0n\0t\0e\0r\0"
      "2\0",
      14);
  for (const std::string& stored : {first, second}) {
    EXPECT_EQ(stored.find("hunter2"), std::string::npos);
    // Base64 would hide a clear password from the search above, so the decoded bytes are searched
    // as well.
    const std::string blob = BlobOf(stored);
    EXPECT_EQ(blob.find("hunter2"), std::string::npos);
    EXPECT_EQ(blob.find(wide), std::string::npos);
  }
}

TEST(DpapiProtector, DamagedForeignOrUnmarkedTextGivesNothing) {
  DpapiSecretProtector protector;
  const std::string stored = protector.Protect("s3cret");
  // Without this, a protector that opened nothing at all would pass the loop below.
  ASSERT_EQ(protector.Unprotect(stored), "s3cret");
  const std::string blob = BlobOf(stored);
  std::string lastByteFlipped = blob;
  // One changed bit keeps the length and the Base64 form valid, so only DPAPI's own integrity
  // check can refuse it.
  lastByteFlipped.back() ^= 0x01;
  const std::string body = stored.substr(kMark.size());
  std::string upperMark = kMark;
  std::transform(upperMark.begin(), upperMark.end(), upperMark.begin(), ::toupper);
  for (const std::string& bad : {
           Stored(lastByteFlipped),
           Stored(blob.substr(0, blob.size() - 1)),
           Stored(blob.substr(0, blob.size() / 2)),
           Stored(SealedWithoutEntropy("s3cret")),
           std::string(kSodiumMark) + body,  // a sealed text of the other system
           upperMark + body,
           body,
           " " + stored,
           stored + "A",
           stored + "\n",
           kMark,
           kMark + "AAAA",
           kMark + "!!!not base64!!!",
           std::string("s3cret"),
           std::string(),
       })
    EXPECT_EQ(protector.Unprotect(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace fw
