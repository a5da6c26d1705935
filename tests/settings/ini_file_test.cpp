/*
 * Pins down how IniFile reads and rewrites an INI file, byte for byte. Tests put exact bytes into
 * a file in a temporary folder, act through IniFile, and compare either the value returned or the
 * whole file afterwards. Tables of cases cover string reads, integer reads and writes, while
 * separate tests cover missing files, edits between writes and writes that must fail. After writes
 * and failures many tests also list the folder, so a leftover working file or an unwanted new one
 * is noticed.
 */
#include "settings/ini_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

#include "common/fw_error.h"
#include "tests/support/other_user.h"
#include "tests/support/system_facts.h"
#include "tests/support/temp_dir.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

class IniFileTest : public testing::Test {
 protected:
  std::vector<std::string> Names() const { return dir.Names(); }

  // The write error of a failed write, or "" when the write went through.
  static std::string WriteError(IniFile& ini, const std::string& value) {
    // Writes to key k of section A each time, which is why the line-break message expected below
    // names k. Only FwError is caught; another exception fails the test.
    try {
      ini.WriteString("A", "k", value);
    } catch (const FwError& error) {
      return error.what();
    }
    return "";
  }

  // Must stay above path, whose initializer uses it. The file itself doesn't exist until a test
  // writes it.
  test::TempDir dir;
  std::string path = dir.File("Property.ini");
};

// Reading -------------------------------------------------------------------

struct ReadCase {
  const char* name;
  std::string file;
  const char* section;
  const char* key;
  std::string expected;  // "<default>" when the key counts as absent
};

// GoogleTest finds this by argument type and prints the case's name in failures; without it the
// struct would appear as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// Takes WithParamInterface rather than TestWithParam, since the latter derives from testing::Test
// too and the fixture already brings that base.
class IniRead : public IniFileTest, public testing::WithParamInterface<ReadCase> {};

TEST_P(IniRead, ReadsValueOrDefault) {
  test::WriteBytes(path, GetParam().file);
  // A default that no case stores tells an absent key apart from one whose value is empty.
  EXPECT_EQ(IniFile(path).ReadString(GetParam().section, GetParam().key, "<default>"),
            GetParam().expected);
}

// Longer than the 2047 bytes a read returns at most, so cases can take both a value over the limit
// and one exactly at it.
const std::string kLong(3000, 'x');

// The order of steps matters: blanks are trimmed first, then one matching pair of quotes goes,
// then the value is cut. So " v " in quotes keeps its blanks, ''x'' gives 'x', and 2047 characters
// in quotes, 2049 bytes in all, come back whole. A single quote character is no pair and stays.
// Names fold case for ASCII only: the bytes CF and EF differ by 20 hex, as ASCII cases do, yet are
// different names. A second section of the same name isn't searched, even when the first lacks the
// key.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniRead,
    testing::Values(
        ReadCase{"NamesIgnoreAsciiCase", "[last_connect]\r\ntimeOUTS=7\r\n", "LAST_CONNECT",
                 "Timeouts", "7"},
        ReadCase{"CyrillicNamesAreNotFolded", "[A]\r\n\xCF=1\r\n", "A", "\xEF", "<default>"},
        ReadCase{"AbsentKey", "[A]\r\nk=1\r\n", "A", "x", "<default>"},
        ReadCase{"AbsentSection", "[A]\r\nk=1\r\n", "B", "k", "<default>"},
        ReadCase{"EmptyFile", "", "A", "k", "<default>"},
        ReadCase{"EmptyValueIsNotTheDefault", "[A]\r\nk=\r\n", "A", "k", ""},
        ReadCase{"BlankValueIsEmpty", "[A]\r\nk=  \r\n", "A", "k", ""},
        ReadCase{"DoubleQuotesStripped", "[A]\r\nk=\"a b\"\r\n", "A", "k", "a b"},
        ReadCase{"SingleQuotesStripped", "[A]\r\nk='a'\r\n", "A", "k", "a"},
        ReadCase{"EmptyQuotes", "[A]\r\nk=\"\"\r\n", "A", "k", ""},
        ReadCase{"UnbalancedQuotesKept", "[A]\r\nk=\"abc'\r\n", "A", "k", "\"abc'"},
        ReadCase{"QuoteAtOneEndKept", "[A]\r\nk=abc\"\r\n", "A", "k", "abc\""},
        ReadCase{"LoneQuoteKept", "[A]\r\nk=\"\r\n", "A", "k", "\""},
        ReadCase{"OnlyOnePairStripped", "[A]\r\nk=''x''\r\n", "A", "k", "'x'"},
        ReadCase{"QuotedBlanksKept", "[A]\r\nk=\" v \"\r\n", "A", "k", " v "},
        ReadCase{"BlanksAroundNamesAndValueTrimmed", "  [ A ]\t\r\n \tk  =\t v w  \r\n", "A", "k",
                 "v w"},
        ReadCase{"ValueRunsFromFirstEquals", "[A]\r\nk=a=b\r\n", "A", "k", "a=b"},
        ReadCase{"TextAfterSectionBracketIgnored", "[A] ; note\r\nk=1\r\n", "A", "k", "1"},
        ReadCase{"FirstKeyOfANameCounts", "[A]\r\nk=1\r\nK=2\r\n", "A", "k", "1"},
        ReadCase{"FirstSectionOfANameCounts", "[A]\r\nx=1\r\n[a]\r\nk=2\r\n", "A", "k",
                 "<default>"},
        ReadCase{"KeyBeforeAnySectionBelongsToNone", "k=0\r\n[A]\r\nk=1\r\n", "A", "k", "1"},
        ReadCase{"KeyOfAnotherSectionNotTaken", "[A]\r\nx=1\r\n[B]\r\nk=2\r\n", "A", "k",
                 "<default>"},
        ReadCase{"CommentIsNoKey", "[A]\r\n;k=1\r\n k=2\r\n", "A", ";k", "<default>"},
        ReadCase{"LineWithoutEqualsIsNoKey", "[A]\r\nk\r\n", "A", "k", "<default>"},
        ReadCase{"LfAndLoneCrEndLines", "[A]\nj=1\rk=2\n", "A", "k", "2"},
        ReadCase{"LastLineWithoutBreak", "[A]\r\nk=v", "A", "k", "v"},
        ReadCase{"Cp1251BytesKept", "[A]\r\nk=\xCF\xF0\xEE\xEA\xF1\xE8\r\n", "A", "k",
                 "\xCF\xF0\xEE\xEA\xF1\xE8"},
        ReadCase{"LongValueCut", "[A]\r\nk=" + kLong + "\r\n", "A", "k", kLong.substr(0, 2047)},
        ReadCase{"ValueOf2047Kept", "[A]\r\nk=" + kLong.substr(0, 2047), "A", "k",
                 kLong.substr(0, 2047)},
        ReadCase{"QuotesStrippedBeforeTheCut", "[A]\r\nk=\"" + kLong.substr(0, 2047) + "\"", "A",
                 "k", kLong.substr(0, 2047)}),
    [](const auto& info) { return std::string(info.param.name); });

// Reading a missing file is no error, and reading must not create it.
TEST_F(IniFileTest, MissingFileReadsDefaultsAndIsNotCreated) {
  const IniFile ini(path);
  EXPECT_EQ(ini.ReadString("A", "k", "d"), "d");
  EXPECT_EQ(ini.ReadInteger("A", "k", 120), 120);
  EXPECT_TRUE(Names().empty());
}

struct IntegerCase {
  const char* stored;  // nullptr: no such key
  std::int32_t expected;
};

// A null pointer must not be streamed as text, so the absent key gets a label.
void PrintTo(const IntegerCase& c, std::ostream* os) { *os << (c.stored ? c.stored : "<absent>"); }

class IniReadInteger : public IniFileTest, public testing::WithParamInterface<IntegerCase> {};

TEST_P(IniReadInteger, ReadsByTheIntegerRuleWithDefault) {
  const auto* stored = GetParam().stored;
  // Keeps two cases apart: null leaves the key out, while an empty string writes "n=" with nothing
  // after it. Both read as the default.
  test::WriteBytes(path, stored ? std::string("[A]\r\nn=") + stored + "\r\n" : "[A]\r\n");
  EXPECT_EQ(IniFile(path).ReadInteger("A", "n", 120), GetParam().expected);
}

// 0x3C and $3C are both hexadecimal, 3 * 16 + 12 = 60. Quotes are gone before the number is read,
// so "60" in quotes counts. The whole value must be a number: "6 0" gives the default and not 6.
// So does 99999999999, which is over the 32-bit limit of 2147483647 and isn't clamped to it.
INSTANTIATE_TEST_SUITE_P(Values, IniReadInteger,
                         testing::Values(IntegerCase{nullptr, 120}, IntegerCase{"", 120},
                                         IntegerCase{"0", 0}, IntegerCase{"-5", -5},
                                         IntegerCase{"0x3C", 60}, IntegerCase{"$3C", 60},
                                         IntegerCase{"abc", 120}, IntegerCase{"\"60\"", 60},
                                         IntegerCase{"6 0", 120}, IntegerCase{"99999999999", 120}));

// Writing -------------------------------------------------------------------

struct WriteCase {
  const char* name;
  // An empty string is a different case: the file exists but holds no bytes.
  std::optional<std::string> before;  // nothing: no file
  const char* section;
  const char* key;
  const char* value;
  std::string after;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class IniWrite : public IniFileTest, public testing::WithParamInterface<WriteCase> {};

TEST_P(IniWrite, ChangesOnlyTheKey) {
  if (GetParam().before) test::WriteBytes(path, *GetParam().before);
  IniFile(path).WriteString(GetParam().section, GetParam().key, GetParam().value);
  // Compares the whole file, so a changed line ending or a lost comment elsewhere fails as well as
  // a wrong value.
  EXPECT_EQ(test::ReadBytes(path), GetParam().after);
  EXPECT_EQ(Names(), std::vector<std::string>{"Property.ini"});
}

// The written line ends in CR LF, while other lines keep their own endings, be it LF or a lone CR.
// A replaced line keeps the file's spelling of the key but loses blanks: "  TIME = old " becomes
// "TIME=x". A new key goes right after the last key of the first matching section, ahead of blank
// lines and comments, which may belong to the next section; with no keys it follows the section
// line. A new section goes at the end. If the text before the new line has no line break, one is
// added first; a lone CR already counts as one.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniWrite,
    testing::Values(WriteCase{"MissingFileCreated", std::nullopt, "A", "k", "v", "[A]\r\nk=v\r\n"},
                    WriteCase{"EmptyFile", "", "A", "k", "v", "[A]\r\nk=v\r\n"},
                    WriteCase{"ValueReplacedInPlace", "; head\r\n[A]\r\nk=old\r\nz=1\r\n", "A", "k",
                              "new", "; head\r\n[A]\r\nk=new\r\nz=1\r\n"},
                    WriteCase{"EmptyValueWritten", "[A]\r\nk=1\r\n", "A", "k", "", "[A]\r\nk=\r\n"},
                    WriteCase{"LineKeepsItsKeySpelling", "[a]\r\n  TIME = old \r\n", "A", "Time",
                              "x", "[a]\r\nTIME=x\r\n"},
                    WriteCase{"OnlyFirstKeyOfANameReplaced", "[A]\r\nk=1\r\nk=2\r\n", "A", "k", "3",
                              "[A]\r\nk=3\r\nk=2\r\n"},
                    WriteCase{"OtherBytesKept", "junk\n[A]\n\xCF\xF0=\xE8\n;c\r\nk=1\n\n[B]\rq=2",
                              "A", "k", "2", "junk\n[A]\n\xCF\xF0=\xE8\n;c\r\nk=2\r\n\n[B]\rq=2"},
                    WriteCase{"LastLineWithoutBreakReplaced", "[A]\r\nk=1", "A", "k", "2",
                              "[A]\r\nk=2\r\n"},
                    WriteCase{"NewKeyAfterLastKeyBeforeBlanksAndComments",
                              "[A]\r\nx=1\r\n\r\n; about B\r\n[B]\r\ny=2\r\n", "A", "k", "v",
                              "[A]\r\nx=1\r\nk=v\r\n\r\n; about B\r\n[B]\r\ny=2\r\n"},
                    WriteCase{"NewKeyAfterSectionLineWhenNoKeys", "[A]\r\n\r\n[B]\r\n", "A", "k",
                              "v", "[A]\r\nk=v\r\n\r\n[B]\r\n"},
                    WriteCase{"NewKeyAfterLastLineWithoutBreak", "[A]\r\nx=1", "A", "k", "v",
                              "[A]\r\nx=1\r\nk=v\r\n"},
                    WriteCase{"NewKeyAfterLfOnlyLine", "[A]\nx=1\n[B]\n", "A", "k", "v",
                              "[A]\nx=1\nk=v\r\n[B]\n"},
                    WriteCase{"NewKeyInFirstSectionOfAName", "[A]\r\nx=1\r\n[a]\r\ny=2\r\n", "a",
                              "k", "v", "[A]\r\nx=1\r\nk=v\r\n[a]\r\ny=2\r\n"},
                    WriteCase{"NewSectionAtEnd", "[A]\r\nx=1\r\n", "B", "k", "v",
                              "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
                    WriteCase{"NewSectionAfterTrailingBlankLine", "[A]\r\nx=1\r\n\r\n", "B", "k",
                              "v", "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
                    WriteCase{"NewSectionAfterTextWithoutBreak", "[A]\r\nx=1", "B", "k", "v",
                              "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
                    WriteCase{"NewSectionAfterLoneCr", "x\r", "B", "k", "v", "x\r[B]\r\nk=v\r\n"},
                    WriteCase{"Cp1251ValueWritten", "[A]\r\nk=1\r\n", "A", "k",
                              "\xCF\xE0\xF0\xEE\xEB\xFC", "[A]\r\nk=\xCF\xE0\xF0\xEE\xEB\xFC\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IniFileTest, IntegersWrittenInDecimalAndReadBack) {
  IniFile ini(path);
  ini.WriteInteger("A", "n", -5);
  // The largest 32-bit value; it lands below n because a new key follows the section's last key.
  ini.WriteInteger("A", "m", 2147483647);
  EXPECT_EQ(test::ReadBytes(path), "[A]\r\nn=-5\r\nm=2147483647\r\n");
  EXPECT_EQ(ini.ReadInteger("A", "n", 0), -5);
}

TEST_F(IniFileTest, EachWriteReadsTheFileAfresh) {
  IniFile ini(path);
  ini.WriteString("A", "k", "1");
  // Changes the file behind the object's back. Had ini kept the text from its first write, the
  // second would erase this comment line.
  test::WriteBytes(path, test::ReadBytes(path) + "; added by hand\r\n");
  ini.WriteString("B", "j", "2");
  EXPECT_EQ(test::ReadBytes(path), "[A]\r\nk=1\r\n; added by hand\r\n[B]\r\nj=2\r\n");
}

// Failed writes: the message names the full path, nothing changes ------------

TEST_F(IniFileTest, WriteIntoMissingFolderFails) {
  // The folder in this path is never made, and the empty listing below shows that a write doesn't
  // make it either.
  const std::string missing = dir.File("missing/Property.ini");
  IniFile ini(missing);
  EXPECT_EQ(WriteError(ini, "v"), "Unable to write to " + missing);
  EXPECT_TRUE(Names().empty());
}

TEST_F(IniFileTest, WriteOverAFolderFails) {
  // A folder now stands where the file should be; the failed write must leave it there, with
  // nothing beside it.
  fs::create_directory(path);
  IniFile ini(path);
  EXPECT_EQ(WriteError(ini, "v"), "Unable to write to " + path);
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_EQ(Names(), std::vector<std::string>{"Property.ini"});
}

TEST_F(IniFileTest, WriteToAFileWithoutWritePermissionFailsAndKeepsIt) {
  test::WriteBytes(path, "[A]\r\nk=old\r\n");
  // Replaces the whole mode, so the owner loses write permission. On POSIX, renaming a new file
  // over this one needs rights to the folder only and would succeed, so a write done that way has
  // to heed the file's own mode to pass here.
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
  IniFile ini(path);
  EXPECT_EQ(WriteError(ini, "v"), "Unable to write to " + path);
  EXPECT_EQ(test::ReadBytes(path), "[A]\r\nk=old\r\n");
  // On Windows only the read-only attribute stands for the mode.
  if (!test::IsWindows())
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read);
}

TEST_F(IniFileTest, ValueWithALineBreakRefusedWithoutShowingIt) {
  test::WriteBytes(path, "[A]\r\nk=old\r\n");
  IniFile ini(path);
  // A line break inside a value would split it: "a\r\nj=1" would be read back as a second key j.
  // The zero byte is refused with the same message; its string needs the explicit length of 7,
  // since without it the constructor would stop after "se". The expected message names the key and
  // leaves the value out.
  for (const std::string& value :
       {std::string("se\r\ncret"), std::string("se\ncret"), std::string("se\0cret", 7)}) {
    const std::string message = WriteError(ini, value);
    EXPECT_EQ(message, "Unable to write to " + path + ": the value of k holds a line break");
    EXPECT_EQ(test::ReadBytes(path), "[A]\r\nk=old\r\n");
  }
}

TEST_F(IniFileTest, WriteInAFolderTheUserCannotWriteToFailsAndKeepsTheFile) {
  FW_SKIP_ON_WINDOWS("folder modes and running as another user");
  test::WriteBytes(path, "[A]\r\nk=old\r\n");
  // Others may list and enter the folder but not create files in it, while the owner keeps full
  // rights.
  fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  // The check hands back its comparison instead of using EXPECT, and the exit code carries the
  // outcome to the test.
  const auto code = test::ExitCodeAsNobody([this] {
    IniFile ini(path);
    return WriteError(ini, "v") == "Unable to write to " + path;
  });
  // No code means the check didn't run, so the test is skipped rather than passed.
  if (!code) GTEST_SKIP() << "needs root to run the check as nobody";
  EXPECT_EQ(*code, 0);
  // Looked at afterwards from the test itself: the old bytes remain, and the refused write left no
  // second file.
  EXPECT_EQ(test::ReadBytes(path), "[A]\r\nk=old\r\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"Property.ini"});
}

}  // namespace
}  // namespace fw
