#include "watch/site_address.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace fw {
namespace {

struct SiteCase {
  const char* url;
  std::optional<std::string> base;
};

void PrintTo(const SiteCase& c, std::ostream* os) { *os << '"' << c.url << '"'; }

class SiteAddress : public testing::TestWithParam<SiteCase> {};

TEST_P(SiteAddress, IsTakenOnlyAsAPlainHttpAddress) {
  EXPECT_EQ(SiteBaseUrl(GetParam().url), GetParam().base);
}

INSTANTIATE_TEST_SUITE_P(
    Urls, SiteAddress,
    testing::Values(SiteCase{"http://127.0.0.1:8472", "http://127.0.0.1:8472"},
                    SiteCase{"https://forum.example/", "https://forum.example"},
                    SiteCase{"https://forum.example/board//", "https://forum.example/board"},
                    SiteCase{"http://[::1]:8080", "http://[::1]:8080"},
                    SiteCase{"ftp://forum.example", std::nullopt},
                    SiteCase{"forum.example", std::nullopt}, SiteCase{"http://", std::nullopt},
                    SiteCase{"http:///path", std::nullopt}, SiteCase{"http://:80", std::nullopt},
                    SiteCase{"http://forum.example/?x=1", std::nullopt},
                    SiteCase{"http://forum.example/#top", std::nullopt},
                    SiteCase{"http://forum example", std::nullopt},
                    SiteCase{"http://forum.example\r\nX: y", std::nullopt},
                    SiteCase{"http://user:pw@forum.example", std::nullopt},
                    SiteCase{"HTTP://forum.example", std::nullopt}, SiteCase{"", std::nullopt}));

TEST(SiteAddressMessage, NamesTheAddressAndWhereItCameFrom) {
  EXPECT_EQ(SiteUrlMessage("ftp://x", "--site"),
            "The forum site address \"ftp://x\" (--site) is not an http or https address "
            "without query or fragment");
}

}  // namespace
}  // namespace fw
