/*
 * Drives a SettingsFile against a real Property.ini in a temporary directory and compares the
 * bytes on disk as well as the values read. The usual path is to put known bytes in the file, call
 * a Load or Save method and read the file back. Fixed date formats and a fake protector give times
 * and protected passwords a predictable text. The fixture builds the settings object before a test
 * writes its bytes, so each load must see the file as it is at the call.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "common/fw_error.h"
#include "tests/support/temp_dir.h"

namespace fw {
namespace {

// Reversible stand-in: the mark and the text in hex. "fwsb1:zz" and other
// non-hex marked texts cannot be unprotected.
class FakeProtector : public SecretProtector {
 public:
  // The call is counted before a refusal, so protectCalls includes calls that threw.
  std::string Protect(const std::string& plain) override {
    ++protectCalls;
    if (refuse) throw FwError("key refused");
    static const char* kHex = "0123456789abcdef";
    std::string text = kSodiumMark;
    // Reading each byte as unsigned keeps both indexes in 0..15 even above 0x7F. For example 's',
    // 0x73, becomes "73".
    for (unsigned char c : plain) text.append({kHex[c >> 4], kHex[c & 15]});
    return text;
  }
  // Expects a text that starts with the mark: as many characters as the mark has are cut off
  // without being compared.
  std::optional<std::string> Unprotect(const std::string& stored) override {
    std::string hex = stored.substr(std::string(kSodiumMark).size()), plain;
    // Checking the length and the digits first also keeps std::stoi from throwing on a pair such
    // as "zz".
    if (hex.size() % 2 != 0 || hex.find_first_not_of("0123456789abcdef") != std::string::npos)
      return std::nullopt;
    for (std::size_t i = 0; i < hex.size(); i += 2)
      plain += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return plain;
  }

  int protectCalls = 0;
  bool refuse = false;
};

// Fixed formats make the expected texts independent of the machine's regional settings. The hour
// needs no leading zero, as in "4:05:06".
RegionalFormats Formats() {
  RegionalFormats formats;
  formats.shortDate = "dd.MM.yyyy";
  formats.longTime = "H:mm:ss";
  return formats;
}

// 5 November 2006, 21:03:41.250.
const TDateTime kNow = EncodeDateTime({2006, 11, 5, 21, 3, 41, 250});
// The stored text has no milliseconds, so the 250 ms of kNow are lost and loaded times are
// compared with this value.
const TDateTime kNowToTheSecond = EncodeDateTime({2006, 11, 5, 21, 3, 41, 0});

class SettingsFileTest : public testing::Test {
 protected:
  // Returns the message of the FwError that the operation throws, or an empty string when it
  // returns normally. Any other exception type passes through and fails the test.
  std::string ErrorOf(const std::function<void()>& operation) {
    try {
      operation();
    } catch (const FwError& error) {
      return error.what();
    }
    return "";
  }

  // The order of these members matters: path needs dir, and settings is built from path and
  // protector. settings works with this same protector object, so setting refuse later takes
  // effect in its saves.
  test::TempDir dir;
  std::string path = dir.File("Property.ini");
  FakeProtector protector;
  SettingsFile settings{path, Formats(), protector};
};

// The load itself creates the file, storing the given time and the default interval of 120. No
// proxy section is written, yet LoadProxy still gives empty texts and port 0.
TEST_F(SettingsFileTest, FirstStartCreatesTheFileAndReadsItBack) {
  EXPECT_EQ(settings.LoadLastCheckTime(kNow), kNowToTheSecond);
  EXPECT_EQ(test::ReadBytes(path),
            "[LAST_CONNECT]\r\nTime=05.11.2006 21:03:41\r\nTimeouts=120\r\n");
  EXPECT_EQ(settings.LoadInterval(), 120);
  const ProxySettings proxy = settings.LoadProxy();
  EXPECT_EQ(proxy.ProxyServer, "");
  EXPECT_EQ(proxy.ProxyPort, 0);
  EXPECT_EQ(proxy.ProxyUsername, "");
  EXPECT_EQ(proxy.ProxyPassword, "");
}

// Unlike a missing file, a file that merely lacks the section is left alone: the defaults are
// returned but not stored.
TEST_F(SettingsFileTest, WithoutTheSectionNowCutToTheSecondAndNothingWritten) {
  const std::string file = "[PROXY_CONNECT]\r\nProxyPort=8080\r\n";
  test::WriteBytes(path, file);
  EXPECT_EQ(settings.LoadLastCheckTime(kNow), kNowToTheSecond);
  EXPECT_EQ(settings.LoadInterval(), 120);
  EXPECT_EQ(test::ReadBytes(path), file);
}

TEST_F(SettingsFileTest, StoredTimeReadAndUnreadableTimeRaises) {
  test::WriteBytes(path, "[LAST_CONNECT]\r\nTime=01.02.2003 4:05:06\r\n");
  EXPECT_EQ(settings.LoadLastCheckTime(kNow), EncodeDateTime({2003, 2, 1, 4, 5, 6, 0}));
  // An empty value counts as unreadable, not as absent, and year-first order does not fit the
  // dd.MM.yyyy format.
  for (const std::string bad : {"", "garbage", "2003-02-01"}) {
    test::WriteBytes(path, "[LAST_CONNECT]\r\nTime=" + bad + "\r\n");
    EXPECT_EQ(ErrorOf([&] { settings.LoadLastCheckTime(kNow); }),
              "'" + bad + "' is not a valid date and time");
  }
}

// A time of exactly 00:00:00 is stored without its time part, so the load has to take a date alone
// as midnight. The unreadable old value "x" does not stop the save, and Timeouts keeps its place.
TEST_F(SettingsFileTest, MidnightWrittenAsTheDateAloneAndReadBack) {
  const TDateTime midnight = EncodeDateTime({2006, 11, 5, 0, 0, 0, 0});
  test::WriteBytes(path, "[LAST_CONNECT]\r\nTime=x\r\nTimeouts=60\r\n");
  settings.SaveLastCheckTime(midnight);
  EXPECT_EQ(test::ReadBytes(path), "[LAST_CONNECT]\r\nTime=05.11.2006\r\nTimeouts=60\r\n");
  EXPECT_EQ(settings.LoadLastCheckTime(kNow), midnight);
}

// One stored text and the numbers it must give under two keys with different defaults: 120 for the
// interval and 0 for the port.
struct StoredInteger {
  const char* stored;
  std::int32_t interval;
  std::int32_t port;
};

void PrintTo(const StoredInteger& c, std::ostream* os) { *os << '"' << c.stored << '"'; }

class StoredIntegers : public SettingsFileTest,
                       public testing::WithParamInterface<StoredInteger> {};

TEST_P(StoredIntegers, ReadByTheIntegerRuleWithTheKeysDefault) {
  const std::string stored = GetParam().stored;
  test::WriteBytes(path, "[LAST_CONNECT]\r\nTimeouts=" + stored +
                             "\r\n[PROXY_CONNECT]\r\nProxyPort=" + stored + "\r\n");
  EXPECT_EQ(settings.LoadInterval(), GetParam().interval);
  EXPECT_EQ(settings.LoadProxy().ProxyPort, GetParam().port);
}

// Both hex prefixes are read: 0x3C and $3C are 3 * 16 + 12 = 60. A stored 0 is a value of its own
// and does not fall back to 120, while "abc" gives each key its default.
INSTANTIATE_TEST_SUITE_P(Values, StoredIntegers,
                         testing::Values(StoredInteger{"0", 0, 0}, StoredInteger{"abc", 120, 0},
                                         StoredInteger{"0x3C", 60, 60},
                                         StoredInteger{"$3C", 60, 60}, StoredInteger{"-5", -5, -5},
                                         StoredInteger{"", 120, 0},
                                         StoredInteger{"8080", 8080, 8080}));

// The hex text is replaced by plain decimal on the same line, and a negative interval is written
// as given.
TEST_F(SettingsFileTest, IntervalWrittenInDecimalInPlace) {
  test::WriteBytes(path, "[LAST_CONNECT]\r\nTime=05.11.2006\r\nTimeouts=0x3C\r\n");
  settings.SaveInterval(-5);
  EXPECT_EQ(test::ReadBytes(path), "[LAST_CONNECT]\r\nTime=05.11.2006\r\nTimeouts=-5\r\n");
}

TEST_F(SettingsFileTest, ProxySavedInOrderAfterLastConnectAndReadBack) {
  // Creates the file with its LAST_CONNECT section, so that the save has to put the proxy section
  // after it.
  settings.LoadLastCheckTime(kNow);
  const ProxySettings proxy{"proxy.local", 8080, "bob", "s3cret"};
  settings.SaveProxy(proxy);
  // The protected text is the mark and the bytes of "s3cret" in hex: 73 33 63 72 65 74.
  EXPECT_EQ(test::ReadBytes(path),
            "[LAST_CONNECT]\r\nTime=05.11.2006 21:03:41\r\nTimeouts=120\r\n"
            "[PROXY_CONNECT]\r\nProxyServer=proxy.local\r\nProxyPort=8080\r\n"
            "ProxyUsername=bob\r\nProxyPassword=fwsb1:733363726574\r\n");
  const ProxySettings loaded = settings.LoadProxy();
  EXPECT_EQ(loaded.ProxyServer, "proxy.local");
  EXPECT_EQ(loaded.ProxyPort, 8080);
  EXPECT_EQ(loaded.ProxyUsername, "bob");
  EXPECT_EQ(loaded.ProxyPassword, "s3cret");
  settings.SaveProxy(loaded);  // a second save writes the same keys again
  EXPECT_EQ(settings.LoadProxy().ProxyPassword, "s3cret");
}

// A stored password without the mark is taken as it stands, and the save puts its protected form
// on the same line. The two keys the file lacked are added at the end of the section, the port as
// 0 and the user name empty.
TEST_F(SettingsFileTest, PlainPasswordUsedThenProtectedAtTheNextSave) {
  test::WriteBytes(path, "[PROXY_CONNECT]\r\nProxyServer=p\r\nProxyPassword=secret\r\n");
  const ProxySettings proxy = settings.LoadProxy();
  EXPECT_EQ(proxy.ProxyPassword, "secret");
  settings.SaveProxy(proxy);
  EXPECT_EQ(test::ReadBytes(path),
            "[PROXY_CONNECT]\r\nProxyServer=p\r\nProxyPassword=fwsb1:736563726574\r\n"
            "ProxyPort=0\r\nProxyUsername=\r\n");
}

// A password sealed on the other system (or damaged) is never taken for a
// plain one: it reads as empty and says so.
TEST_F(SettingsFileTest, MarkedPasswordThatDoesNotUnprotectReadsEmpty) {
  // The first text has the fake's own mark but no hex after it. The second has a different mark
  // and must still not be taken for a plain password.
  for (const char* stored : {"fwsb1:zz", "fwdp1:AQAAANCMnd8BFdERjHoAwE"}) {
    test::WriteBytes(path, std::string("[PROXY_CONNECT]\r\nProxyUsername=bob\r\nProxyPassword=") +
                               stored + "\r\n");
    // Starts as false, so the last check shows that LoadProxy set it. The user name is still read
    // although the password is not.
    bool unreadable = false;
    const ProxySettings proxy = settings.LoadProxy(unreadable);
    EXPECT_EQ(proxy.ProxyUsername, "bob");
    EXPECT_EQ(proxy.ProxyPassword, "") << stored;
    EXPECT_TRUE(unreadable) << stored;
  }
}

// Protecting an empty text would store the bare mark, so the protector must not be called at all.
TEST_F(SettingsFileTest, EmptyPasswordStoredEmptyWithoutTheProtector) {
  settings.SaveProxy({"p", 1, "", ""});
  EXPECT_EQ(protector.protectCalls, 0);
  EXPECT_EQ(test::ReadBytes(path),
            "[PROXY_CONNECT]\r\nProxyServer=p\r\nProxyPort=1\r\nProxyUsername=\r\n"
            "ProxyPassword=\r\n");
}

// The password has to be protected before anything is written. Otherwise the new server name would
// already be in the file when Protect throws.
TEST_F(SettingsFileTest, RefusedProtectionWritesNothing) {
  const std::string file = "[PROXY_CONNECT]\r\nProxyServer=old\r\n";
  test::WriteBytes(path, file);
  protector.refuse = true;
  EXPECT_EQ(ErrorOf([&] { settings.SaveProxy({"new", 1, "bob", "pw"}); }), "key refused");
  EXPECT_EQ(test::ReadBytes(path), file);
}

// The parent directory does not exist and must not be created. The load fails as well, because
// without a file it tries to write the defaults.
TEST_F(SettingsFileTest, FileThatCannotBeCreatedRaisesTheWriteError) {
  const std::string missing = dir.File("missing/Property.ini");
  SettingsFile unwritable{missing, Formats(), protector};
  EXPECT_EQ(ErrorOf([&] { unwritable.LoadLastCheckTime(kNow); }), "Unable to write to " + missing);
  EXPECT_EQ(ErrorOf([&] { unwritable.SaveLastCheckTime(kNow); }), "Unable to write to " + missing);
  EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
}

// The site section is read when present; the other saves leave it alone.
TEST_F(SettingsFileTest, SiteSectionIsReadWhereItsKeysStand) {
  // A missing file or section gives nullopt and a key without a value gives an empty string, so a
  // caller can tell the two apart.
  EXPECT_EQ(settings.LoadSite().baseUrl, std::nullopt) << "no file";
  const std::string bytes =
      "[FORUM]\r\nBaseUrl=http://127.0.0.1:8472\r\nName=\xD4\xEE\xF0\xF3\xEC\r\n"
      "[LAST_CONNECT]\r\nTime=05.11.2006\r\nTimeouts=30\r\n";
  test::WriteBytes(path, bytes);
  const SettingsFile::Site site = settings.LoadSite();
  EXPECT_EQ(site.baseUrl, "http://127.0.0.1:8472");
  EXPECT_EQ(site.name, "\xD4\xEE\xF0\xF3\xEC");
  settings.SaveInterval(60);
  settings.SaveLastCheckTime(kNow);
  // The site section takes 9 + 31 + 12 = 52 bytes. The first 60 therefore cover it and end inside
  // the next header, before the keys that the two saves change.
  EXPECT_EQ(test::ReadBytes(path).substr(0, 60), bytes.substr(0, 60)) << "kept as it was";

  test::WriteBytes(path, "[FORUM]\r\nName=0\r\nBaseUrl=\r\n");
  EXPECT_EQ(settings.LoadSite().baseUrl, "") << "present but empty";
  EXPECT_EQ(settings.LoadSite().name, "0");
  // This header merely begins with the section's name and must not match it.
  test::WriteBytes(path, "[FORUMS]\r\nBaseUrl=x\r\n");
  EXPECT_EQ(settings.LoadSite().baseUrl, std::nullopt);
}

// The site dialog's save: its two keys in place or added, every other byte
// (odd case, blanks, comments, LF lines, other sections) as it was.
TEST_F(SettingsFileTest, SiteSavedInPlaceKeepingEveryOtherByte) {
  // In order: an empty file gains the whole section; keys in another case are found and keep their
  // spelling and order, with CRLF on the rewritten lines while the others keep LF; a missing Name
  // is added after BaseUrl.
  struct Case {
    const char* before;
    const char* after;
  } cases[] = {
      {"", "[FORUM]\r\nBaseUrl=https://f.example/b\r\nName=\xD4\xEE\xF0\xF3\xEC\r\n"},
      {"; mine\n[last_connect]\nTime=05.11.2006\n[forum]\nname=Old\nBASEURL=http://old\n",
       "; mine\n[last_connect]\nTime=05.11.2006\n[forum]\nname=\xD4\xEE\xF0\xF3\xEC\r\n"
       "BASEURL=https://f.example/b\r\n"},
      {"[PROXY_CONNECT]\r\nProxyServer=p\r\n[FORUM]\r\nBaseUrl=http://old\r\n",
       "[PROXY_CONNECT]\r\nProxyServer=p\r\n[FORUM]\r\nBaseUrl=https://f.example/b\r\n"
       "Name=\xD4\xEE\xF0\xF3\xEC\r\n"},
  };
  for (const Case& c : cases) {
    test::WriteBytes(path, c.before);
    settings.SaveSite("https://f.example/b", "\xD4\xEE\xF0\xF3\xEC");
    EXPECT_EQ(test::ReadBytes(path), c.after) << c.before;
    EXPECT_EQ(settings.LoadSite().baseUrl, "https://f.example/b");
    EXPECT_EQ(settings.LoadSite().name, "\xD4\xEE\xF0\xF3\xEC");
  }
}

TEST_F(SettingsFileTest, SiteThatCannotBeStoredRaisesAndLeavesTheFile) {
  const std::string missing = dir.File("missing/Property.ini");
  EXPECT_EQ(ErrorOf([&] { SettingsFile(missing, Formats(), protector).SaveSite("http://a", "b"); }),
            "Unable to write to " + missing);
}

}  // namespace
}  // namespace fw
