/*
 * Feeds argument lists to ParseCommandLine and checks the CommandLine it returns or the exception
 * it throws. One test pins the values an empty list leaves, another sets many options in one call
 * and reads them back, and a parameterised suite holds the lists that must be refused.
 */
#include "site/site_command_line.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace fw::site {
namespace {

using Args = std::vector<std::string>;

TEST(SiteCommandLine, DefaultsServeTheWatcherOutOfTheBox) {
  const CommandLine line = ParseCommandLine({});
  EXPECT_EQ(line.port, 8471);
  EXPECT_EQ(line.site.seed, 1u);
  EXPECT_TRUE(line.site.seedTopics);
  EXPECT_EQ(line.site.postInterval, std::chrono::seconds(5));
  EXPECT_EQ(line.fault.mode, FaultMode::kNone);
  // One check for three fields: a value in any of them fails it.
  EXPECT_FALSE(line.replyFile || line.proxyCredential || line.help);
}

TEST(SiteCommandLine, ReadsEveryOption) {
  const CommandLine line =
      ParseCommandLine({"--port", "0", "--seed", "42", "--log", "/tmp/r.log", "--post-interval",
                        "0", "--no-topics", "--fault", "mode=status&code=404&body=%C0",
                        "--reply-file", "reply.txt", "--proxy-auth", "user:pw"});
  EXPECT_EQ(line.port, 0);
  EXPECT_EQ(line.site.seed, 42u);
  EXPECT_EQ(line.site.logPath, "/tmp/r.log");
  EXPECT_EQ(line.site.postInterval, std::chrono::seconds(0));
  EXPECT_FALSE(line.site.seedTopics);
  EXPECT_EQ(line.fault.mode, FaultMode::kStatus);
  EXPECT_EQ(line.fault.code, 404);
  // The fault text is decoded like a query, so %C0 arrives as the single byte 0xC0.
  EXPECT_EQ(line.fault.body, "\xC0");
  EXPECT_EQ(line.replyFile, "reply.txt");
  EXPECT_EQ(line.proxyCredential, "user:pw");
}

class RefusedCommandLine : public testing::TestWithParam<Args> {};

TEST_P(RefusedCommandLine, Throws) {
  EXPECT_THROW(ParseCommandLine(GetParam()), std::invalid_argument);
}

// Covers a missing value, a port one past 65535, negative numbers, digits with a letter after
// them, text for a number, an unknown fault mode, a bad pause and an unknown option.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedCommandLine,
                         testing::Values(Args{"--port"}, Args{"--port", "65536"},
                                         Args{"--port", "-1"}, Args{"--port", "80x"},
                                         Args{"--seed", "abc"}, Args{"--post-interval", "-2"},
                                         Args{"--fault", "mode=sometimes"},
                                         Args{"--fault", "mode=delay&pause=soon"},
                                         Args{"--colour", "red"}));

}  // namespace
}  // namespace fw::site
