/*
 * Checks the text rule for the proxy port: each row pairs a typed text with the text
 * NormaliseProxyPortText must return, so a refused text comes back as "0" and an accepted one
 * unchanged.
 */
#include "settings/proxy_port.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

struct PortCase {
  const char* typed;
  const char* kept;
};

void PrintTo(const PortCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class ProxyPortText : public testing::TestWithParam<PortCase> {};

TEST_P(ProxyPortText, RefusedTextBecomesZeroOtherTextStaysAsTyped) {
  EXPECT_EQ(NormaliseProxyPortText(GetParam().typed), GetParam().kept);
}

// A leading blank is accepted, a trailing one refused. "-1" and "$FFFFFFFF" are the same 32 bits
// and both give "0", while "-5" stays.
INSTANTIATE_TEST_SUITE_P(Texts, ProxyPortText,
                         testing::Values(PortCase{"", "0"}, PortCase{" 8080", " 8080"},
                                         PortCase{"8080 ", "0"}, PortCase{"$1F90", "$1F90"},
                                         PortCase{"0x1F90", "0x1F90"}, PortCase{"-1", "0"},
                                         PortCase{"$FFFFFFFF", "0"}, PortCase{"-5", "-5"},
                                         PortCase{"70000", "70000"}, PortCase{"99999999999", "0"},
                                         PortCase{"abc", "0"}, PortCase{"0", "0"}));

}  // namespace
}  // namespace fw
