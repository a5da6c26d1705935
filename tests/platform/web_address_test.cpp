/*
 * Checks which addresses IsSafeWebAddress lets through: a list it must accept, a list it must
 * refuse, and then a sweep that ties it to the code building topic addresses. In the sweep a site
 * address goes through SiteBaseUrl, and what that returns goes through TopicPageAddress to the
 * same check, so a change to the rules of one of them can fail here.
 */
#include "platform/web_address.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "topics/topic_address.h"
#include "watch/site_address.h"

namespace fw {
namespace {

TEST(WebAddress, PlainWebAddressesAreSafe) {
  for (const std::string& address : std::initializer_list<std::string>{
           "http://127.0.0.1:8471/", "https://forum.example.org/viewtopic.php?t=12&start=40#p7",
           "http://forum.example.org", "HTTPS://Forum.Example.org/",
           "http://forum.example.org/search?q=%D0%EE%F1%F1%E8%FF+%2F%25",
           "http://[::1]:8080/a;b,c(d)*e!f~g$h@i",
           "https://forum.example.org/" + std::string(2000, 'x')})
    EXPECT_TRUE(IsSafeWebAddress(address)) << address;
}

// The refused list covers a missing host, other schemes, text before the scheme, blanks and
// control characters, quotes and shell characters, percent signs without two hex digits, and bytes
// beyond ASCII. The last entry needs its length of 30 (25 up to the slash, the NUL, 4 letters):
// without it the string would end at the NUL and be a plain address.
TEST(WebAddress, AnythingElseIsRefused) {
  for (const std::string& address : std::initializer_list<std::string>{
           "",
           "http://",
           "https:///etc/passwd",
           "http://?q=1",
           "http:forum.example.org/",
           "ftp://forum.example.org/",
           "file:///C:/Windows/System32/calc.exe",
           "C:\\Windows\\System32\\calc.exe",
           "calc.exe",
           "javascript:alert(1)",
           " http://forum.example.org/",
           "xhttp://forum.example.org/",
           "file://server/share/http://forum.example.org/",
           "http://forum.example.org/a b",
           "http://forum.example.org/a\tb",
           "http://forum.example.org/\r\nhttp://evil.example/",
           "http://forum.example.org/\" --disable-web-security \"",
           "http://forum.example.org/'",
           "http://forum.example.org/<script>",
           "http://forum.example.org/>out.txt",
           "http://forum.example.org/a^b",
           "http://forum.example.org\\..\\calc.exe",
           "http://forum.example.org/`calc`",
           "http://forum.example.org/a|calc",
           "http://forum.example.org/%",
           "http://forum.example.org/%4",
           "http://forum.example.org/%ZZ",
           "http://forum.example.org/%PATH%",
           "http://forum.example.org/\x7F",
           "http://forum.example.org/\xD0\xEE",
           std::string("http://forum.example.org/\0calc", 30),
       })
    EXPECT_FALSE(IsSafeWebAddress(address)) << address;
}

// A site the program takes never leaves the user with a row that opens
// nothing: each byte in any place of the address, and the topic address built
// on what is taken passes here.
TEST(WebAddress, EverySiteAddressTakenGivesTopicAddressesThatOpen) {
  // An int, since a counter of one byte could never reach 256 and the loop would not end.
  for (int byte = 0; byte < 256; ++byte) {
    const std::string c(1, static_cast<char>(byte));
    for (const std::string& url : {"http://forum" + c + ".example", "http://forum.example/" + c,
                                   "https://forum.example:80/a" + c + "b"}) {
      const std::optional<std::string> base = SiteBaseUrl(url);
      // A refused site address is fine and skipped; the rule is only that a taken one leads to an
      // address that opens.
      if (base) EXPECT_TRUE(IsSafeWebAddress(TopicPageAddress(*base, "1", "2"))) << url;
    }
  }
}

}  // namespace
}  // namespace fw
