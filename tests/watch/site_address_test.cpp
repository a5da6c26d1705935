/*
 * Tests which forum site addresses are accepted and what the user is told about the others.
 * SiteBaseUrl returns the address to build requests on, or nothing; SiteAddressFault returns the
 * reason for a refusal, or nothing. The tests check the two against each other, so an address has
 * either a base or a reason. SiteUrlMessage words the refusal in English together with the source
 * of the address.
 */
#include "watch/site_address.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/cp1251.h"

namespace fw {
namespace {

using test::Cp1251;

// An empty base means the address is refused.
struct SiteCase {
  const char* url;
  std::optional<std::string> base;
};

void PrintTo(const SiteCase& c, std::ostream* os) { *os << '"' << c.url << '"'; }

class SiteAddress : public testing::TestWithParam<SiteCase> {};

TEST_P(SiteAddress, IsTakenOnlyAsAPlainHttpAddress) {
  EXPECT_EQ(SiteBaseUrl(GetParam().url), GetParam().base);
  // Ties the two functions together: a rule added to one and not to the other fails here.
  EXPECT_EQ(SiteAddressFault(GetParam().url).has_value(), !GetParam().base.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Urls, SiteAddress,
    testing::Values(SiteCase{"http://127.0.0.1:8472", "http://127.0.0.1:8472"},
                    SiteCase{"https://forum.example/", "https://forum.example"},
                    SiteCase{"https://forum.example/board//", "https://forum.example/board"},
                    SiteCase{"http://[::1]:8080", "http://[::1]:8080"},
                    SiteCase{"http://xn--h1alffa9f.xn--p1ai", "http://xn--h1alffa9f.xn--p1ai"},
                    SiteCase{"http://forum.example/%D1%84", "http://forum.example/%D1%84"},
                    SiteCase{"http://forum.example:65535/~a-b_c.d",
                             "http://forum.example:65535/~a-b_c.d"},
                    SiteCase{"ftp://forum.example", std::nullopt},
                    SiteCase{"forum.example", std::nullopt}, SiteCase{"http://", std::nullopt},
                    SiteCase{"http:///path", std::nullopt}, SiteCase{"http://:80", std::nullopt},
                    SiteCase{"http://forum.example/?x=1", std::nullopt},
                    SiteCase{"http://forum.example/#top", std::nullopt},
                    SiteCase{"http://forum example", std::nullopt},
                    SiteCase{"http://forum.example\r\nX: y", std::nullopt},
                    SiteCase{"http://user:pw@forum.example", std::nullopt},
                    SiteCase{"HTTP://forum.example", std::nullopt}, SiteCase{"", std::nullopt}));

// Every byte that the topic opener refuses is refused here first, with the
// reason the user reads in the site dialog.
struct FaultCase {
  // A std::string rather than a char pointer, because one case holds a NUL, where a C string would
  // end.
  std::string url;
  const char* reason;  // UTF-8
};

// PrintToString escapes control and non-ASCII bytes, which keeps such addresses readable in the
// test log.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << testing::PrintToString(c.url); }

class SiteAddressFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(SiteAddressFaults, NameTheReason) {
  // The returned text is Windows-1251. An accepted address gives an empty optional, which does not
  // equal any string.
  EXPECT_EQ(SiteAddressFault(GetParam().url), Cp1251(GetParam().reason));
  EXPECT_FALSE(SiteBaseUrl(GetParam().url));
}

// Covers UTF-8 names as well as a lone byte such as E0, so the refusal does not depend on the
// encoding of the input.
const char kNotAscii[] = "Адрес сайта пишется латиницей: русское имя запишите в виде xn--…";
// Also the reason for NUL and for 7F, which is a control character although it is within ASCII.
const char kBlank[] = "Адрес сайта не может содержать пробелы и управляющие символы";
// Given for an empty port, 0, 65536, a port with a letter in it ("8o") and text after the closing
// bracket of an IPv6 host.
const char kBadPort[] = "Порт в адресе сайта — число от 1 до 65535";

INSTANTIATE_TEST_SUITE_P(
    Refused, SiteAddressFaults,
    testing::Values(
        FaultCase{"https:/forum.example", "Адрес сайта должен начинаться с http:// или https://"},
        FaultCase{"http://forum.example|calc", "Адрес сайта не может содержать знак |"},
        FaultCase{"http://forum.example/\"x", "Адрес сайта не может содержать знак \""},
        FaultCase{"http://forum.example/'x", "Адрес сайта не может содержать знак '"},
        FaultCase{"http://forum.example/<x", "Адрес сайта не может содержать знак <"},
        FaultCase{"http://forum.example/>x", "Адрес сайта не может содержать знак >"},
        FaultCase{"http://forum.example/^x", "Адрес сайта не может содержать знак ^"},
        FaultCase{"http://forum.example/`x", "Адрес сайта не может содержать знак `"},
        FaultCase{"http://forum.example\\x", "Адрес сайта не может содержать знак \\"},
        FaultCase{"http://\xD1\x84\xD0\xBE\xD1\x80\xD1\x83\xD0\xBC.example", kNotAscii},
        FaultCase{"http://forum.example/\xE0", kNotAscii},
        FaultCase{"http://forum.example/a b", kBlank},
        FaultCase{"http://forum.example/\x7F", kBlank},
        FaultCase{std::string("http://forum.example/\0x", 22), kBlank},
        FaultCase{"http://forum.example/?st=1",
                  "Адрес сайта не может содержать запрос (?) или метку (#)"},
        FaultCase{"http://forum.example/#a",
                  "Адрес сайта не может содержать запрос (?) или метку (#)"},
        FaultCase{"http://forum.example/%zz",
                  "За знаком % в адресе сайта должны идти две шестнадцатеричные цифры"},
        FaultCase{"http://forum.example/%4",
                  "За знаком % в адресе сайта должны идти две шестнадцатеричные цифры"},
        FaultCase{"http://u@forum.example",
                  "Имя пользователя и пароль в адресе сайта не принимаются"},
        FaultCase{"http://:8080", "В адресе сайта нет имени сервера"},
        FaultCase{"http://[::1", "В адресе сайта нет имени сервера"},
        FaultCase{"http://forum.example:", kBadPort}, FaultCase{"http://forum.example:0", kBadPort},
        FaultCase{"http://forum.example:65536", kBadPort},
        FaultCase{"http://forum.example:8o", kBadPort}, FaultCase{"http://[::1]x", kBadPort}));

// The second argument is put in parentheses as it stands, so the reader learns which setting to
// correct. The text states the whole rule instead of the single reason that SiteAddressFault
// gives.
TEST(SiteAddressMessage, NamesTheAddressAndWhereItCameFrom) {
  EXPECT_EQ(SiteUrlMessage("ftp://x", "--site"),
            "The forum site address \"ftp://x\" (--site) is not an http or https address of "
            "printable ASCII without user info, query, fragment, blanks or any of | \" ' < > ^ ` "
            "\\");
}

}  // namespace
}  // namespace fw
