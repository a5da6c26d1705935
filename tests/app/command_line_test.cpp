/*
 * Tests how the watcher's arguments are read and how its forum site is chosen. The first part
 * feeds argument lists to ParseCommandLine and checks either the options or the exit code and
 * output of a run that ends at once. The second part calls ChooseSite with given options, stored
 * settings and, in one test, a built-in site, and checks address, name and error. The tests share
 * no state.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include "app/site_choice.h"
#include "common/build_config.h"
#include "tests/support/system_facts.h"

namespace fw {
namespace {

ParsedCommandLine Parse(QStringList arguments) {
  // The program name takes the place of argv[0], so the cases list only what a user would type.
  arguments.prepend("forum-watcher");
  return ParseCommandLine(arguments);
}

TEST(CommandLine, ReadsEveryOption) {
  const ParsedCommandLine parsed =
      Parse({"--config-dir", "/srv/fw", "--hidden", "--start", "--site", "https://forum.example/",
             "--site-name", QString::fromUtf8("Форум")});
  ASSERT_TRUE(parsed.options);
  EXPECT_EQ(parsed.options->configDir, "/srv/fw");
  EXPECT_TRUE(parsed.options->hidden);
  EXPECT_TRUE(parsed.options->start);
  EXPECT_EQ(parsed.options->site, "https://forum.example/");
  EXPECT_EQ(parsed.options->siteName, QString::fromUtf8("Форум"));
  // No arguments is a valid start: options must be present, with both flags off and no site, so
  // that ChooseSite can fall back to other sources.
  const ParsedCommandLine none = Parse({});
  ASSERT_TRUE(none.options);
  EXPECT_FALSE(none.options->hidden || none.options->start || none.options->site);
}

// One command line that must not start the program. Help and version end with 0, mistakes with 2.
struct RefusalCase {
  const char* name;
  QStringList arguments;
  int exitCode;
  const char* output;  // a part of it
};

// Carries just the parameter type; its name ties TEST_P to the suite instantiated below.
class CommandLineStop : public testing::TestWithParam<RefusalCase> {};

TEST_P(CommandLineStop, PrintsAndEndsWithItsCode) {
  const ParsedCommandLine parsed = Parse(GetParam().arguments);
  EXPECT_FALSE(parsed.options);
  EXPECT_EQ(parsed.exitCode, GetParam().exitCode);
  // Compares a part only, so the wording around it may change; the whole output is shown when the
  // check fails.
  EXPECT_TRUE(parsed.output.contains(GetParam().output)) << parsed.output.toStdString();
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores. SiteWithQuery pins the wording of the refusal, while the other two bad addresses
// check only that the message names the option.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineStop,
    testing::Values(RefusalCase{"Help", {"--help"}, 0, "(a portable copy"},
                    RefusalCase{"HelpTellsThisSystemsFolder",
                                {"--help"},
                                0,
                                test::IsWindows() ? "%APPDATA%\\forum-watcher\\"
                                                  : "$XDG_CONFIG_HOME/forum-watcher/"},
                    RefusalCase{"Version", {"--version"}, 0, "forum-watcher "},
                    RefusalCase{"UnknownOption", {"--bogus"}, 2, "Unknown option 'bogus'"},
                    RefusalCase{"StrayArgument", {"extra"}, 2, "Unexpected argument 'extra'"},
                    RefusalCase{"MissingValue", {"--site"}, 2, "Missing value after '--site'"},
                    RefusalCase{"SiteWithQuery",
                                {"--site", "http://x/?a=1"},
                                2,
                                "\"http://x/?a=1\" (--site) is not an http or https address"},
                    RefusalCase{"SiteNotHttp", {"--site", "file:///etc"}, 2, "(--site)"},
                    RefusalCase{"SiteWithPipe", {"--site", "http://x/a|b"}, 2, "(--site)"}),
    [](const auto& info) { return info.param.name; });

// --site over [FORUM] over the built-in site, each part on its own.
TEST(SiteChoiceTest, OptionsOverStoredKeysOverBuiltIn) {
  // Both start out empty, so the first choice has nothing but the build's own constants to draw
  // on.
  StartOptions options;
  SettingsFile::Site stored;
  SiteChoice choice = ChooseSite(options, stored, "/f/Property.ini");
  EXPECT_EQ(choice.baseUrl, kForumBaseUrl);
  EXPECT_EQ(choice.displayName, kForumDisplayName);

  stored = {"http://127.0.0.1:9000/", "\xD4\xEE\xF0\xF3\xEC"};  // "Форум" in Windows-1251
  choice = ChooseSite(options, stored, "/f/Property.ini");
  // The closing slash of the stored address is gone, and the name's Windows-1251 bytes come back
  // in the encoding of this source file.
  EXPECT_EQ(choice.baseUrl, "http://127.0.0.1:9000");
  EXPECT_EQ(choice.displayName, "Форум");

  // Giving only the address must not reset the name: it still comes from the stored settings until
  // siteName is set too.
  options.site = "https://other.example";
  choice = ChooseSite(options, stored, "/f/Property.ini");
  EXPECT_EQ(choice.baseUrl, "https://other.example");
  EXPECT_EQ(choice.displayName, "Форум");
  options.siteName = "Other";
  EXPECT_EQ(ChooseSite(options, stored, "/f/Property.ini").displayName, "Other");
}

TEST(SiteChoiceTest, StoredAddressThatIsNoSiteIsAnErrorNotTheDefault) {
  // An unusable stored address must be reported, since quietly taking the built-in site would hide
  // the mistake. The message names the key and the file so that the user can find it.
  const SiteChoice choice = ChooseSite({}, {"ftp://x", std::nullopt}, "/f/Property.ini");
  ASSERT_TRUE(choice.error);
  EXPECT_EQ(*choice.error,
            "The forum site address \"ftp://x\" ([FORUM] BaseUrl of /f/Property.ini) is not an "
            "http or https address of printable ASCII without user info, query, fragment, blanks "
            "or any of | \" ' < > ^ ` \\");
  // What a row's click could not open is refused at the start already.
  for (const char* url : {"http://\xF4\xEE\xF0\xF3\xEC.example", "http://x.example/a|b"})
    EXPECT_TRUE(ChooseSite({}, {url, std::nullopt}, "/f/Property.ini").error) << url;
}

// A build without a built-in site leaves the choice to the user: no site and
// no error until one is stored or given; an empty stored address is none.
TEST(SiteChoiceTest, NoSiteAnywhereIsNoSiteYet) {
  const BuiltInSite none{"", "Kvetlar"};
  // Two ways of having no stored address: nothing stored at all, and an empty address beside a
  // stored name. The name alone must neither count as a site nor cause an error.
  for (const SettingsFile::Site& stored :
       {SettingsFile::Site{}, SettingsFile::Site{"", "\xD4\xEE\xF0\xF3\xEC"}}) {
    const SiteChoice choice = ChooseSite({}, stored, "/f/Property.ini", none);
    EXPECT_EQ(choice.baseUrl, "");
    EXPECT_FALSE(choice.error);
  }
  // Either source is enough by itself: first a stored address, again without its closing slash,
  // then one from the command line with nothing stored.
  EXPECT_EQ(ChooseSite({}, {"http://f.example/", std::nullopt}, "/f/Property.ini", none).baseUrl,
            "http://f.example");
  StartOptions options;
  options.site = "http://g.example";
  EXPECT_EQ(ChooseSite(options, {}, "/f/Property.ini", none).baseUrl, "http://g.example");
}

}  // namespace
}  // namespace fw
