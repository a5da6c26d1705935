/*
 * Exercises a list of "id=name" lines: loading, saving, lookup by id and editing by row. File
 * tests share a fixture that gives each test its own temporary directory and a new list, and they
 * compare the text of the FwError raised along with what is left in memory and on disk. Strings()
 * gives direct access to the lines, so a test can set a list up without a file. The parameterised
 * suites build on the same fixture, while the editing tests at the end need no file at all.
 */
#include "watch/forum_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/fw_error.h"
#include "tests/support/cp1251.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/system_facts.h"
#include "tests/support/temp_dir.h"

namespace fw {
namespace {

namespace fs = std::filesystem;
using test::Cp1251;

class ForumListFile : public testing::Test {
 protected:
  // The message of the error that op raises, or "" when it raises none.
  template <typename Op>
  static std::string ErrorOf(Op op) {
    // Only FwError becomes text; another exception passes through and fails the test.
    try {
      op();
    } catch (const FwError& error) {
      return error.what();
    }
    return "";
  }

  // Sorted because a directory is read in no particular order. Comparing the result with the one
  // expected name shows that a failed save leaves no extra file behind.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.Path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Must stay declared before path_, whose initialiser calls it.
  test::TempDir dir_;
  const std::string path_ = dir_.File("Forums.txt");
  ForumList forums_;
};

// A new list holds one line without "=", which has no id at all, so even a lookup of the empty id
// misses it. That differs from a line such as "=name", which the empty id does find.
TEST_F(ForumListFile, StartsWithOneEmptyLineThatNoLookupFinds) {
  EXPECT_EQ(forums_.Strings(), Lines{""});
  EXPECT_FALSE(forums_.FindRow(""));
  forums_.SaveToFile(path_);
  EXPECT_EQ(test::ReadBytes(path_), "\r\n");
}

TEST_F(ForumListFile, ExampleFileLoadsAndSavesBackByteForByte) {
  // The first "=" ends the id, so line two has id 34 and keeps its other "=" signs in the name.
  // The blank third line has no "=", so Values("") passes over it and takes the name from the last
  // line.
  const std::string file =
      Cp1251("12=Общие вопросы\r\n34=Сети=и=протоколы\r\n\r\nпросто заметка\r\n=Без номера\r\n");
  test::WriteBytes(path_, file);
  forums_.LoadFromFile(path_);
  EXPECT_EQ(forums_.Strings().size(), 5u);
  EXPECT_TRUE(forums_.FindRow("12"));
  EXPECT_TRUE(forums_.FindRow("34"));
  EXPECT_TRUE(forums_.FindRow(""));
  EXPECT_FALSE(forums_.FindRow(Cp1251("просто заметка")));
  EXPECT_EQ(forums_.Values("34"), Cp1251("Сети=и=протоколы"));
  EXPECT_EQ(forums_.Values(""), Cp1251("Без номера"));

  const std::string copy = dir_.File("copy.txt");
  forums_.SaveToFile(copy);
  EXPECT_EQ(test::ReadBytes(copy), file);
}

struct ResaveCase {
  const char* name;
  std::string file;
  std::string saved;
};

void PrintTo(const ResaveCase& c, std::ostream* os) { *os << c.name; }

// ForumListFile is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ForumListResave : public ForumListFile, public testing::WithParamInterface<ResaveCase> {};

TEST_P(ForumListResave, LoadsTheSameLinesAndSavesThemWithCrLf) {
  test::WriteBytes(path_, GetParam().file);
  forums_.LoadFromFile(path_);
  forums_.SaveToFile(path_);
  EXPECT_EQ(test::ReadBytes(path_), GetParam().saved);
}

// In LfCr the two characters count as two breaks, which leaves an empty line between the entries.
// Nul needs the explicit length to carry the zero byte into the string; loading ends at that byte,
// so the third line is lost and the second gets a CRLF. Empty saves as nothing, whereas a list
// never loaded saves one CRLF.
INSTANTIATE_TEST_SUITE_P(Breaks, ForumListResave,
                         testing::Values(ResaveCase{"Lf", "1=a\n2=b\n", "1=a\r\n2=b\r\n"},
                                         ResaveCase{"Cr", "1=a\r2=b\r", "1=a\r\n2=b\r\n"},
                                         ResaveCase{"NoFinalBreak", "1=a\r\n2=b", "1=a\r\n2=b\r\n"},
                                         ResaveCase{"LfCr", "1=a\n\r2=b", "1=a\r\n\r\n2=b\r\n"},
                                         ResaveCase{"Nul", std::string("1=a\r\n2=b\0\r\n3=c", 13),
                                                    "1=a\r\n2=b\r\n"},
                                         ResaveCase{"Empty", "", ""}),
                         [](const auto& info) { return info.param.name; });

// Loading replaces the blank line a new list starts with, so no line is left.
TEST_F(ForumListFile, EmptyFileWatchesNothing) {
  test::WriteBytes(path_, "");
  forums_.LoadFromFile(path_);
  EXPECT_TRUE(forums_.Strings().empty());
  EXPECT_FALSE(forums_.FindRow(""));
  EXPECT_EQ(forums_.Values("1"), "");
}

// An empty message means that the load must succeed.
struct DuplicateCase {
  const char* name;
  std::string file;
  Lines loaded;
  std::string message;
};

void PrintTo(const DuplicateCase& c, std::ostream* os) { *os << c.name; }

class ForumListDuplicate : public ForumListFile,
                           public testing::WithParamInterface<DuplicateCase> {};

// A repeated id is found while lines are being added, so the list ends up holding the part of the
// new file before it.
TEST_P(ForumListDuplicate, StopsAtTheRepeatedIdKeepingTheLinesBefore) {
  test::WriteBytes(path_, GetParam().file);
  EXPECT_EQ(ErrorOf([&] { forums_.LoadFromFile(path_); }), GetParam().message);
  EXPECT_EQ(forums_.Strings(), GetParam().loaded);
}

// Ids compare without regard to case, Cyrillic letters included, and the message quotes the later
// spelling: "ab" is kept, "AB" is reported.
INSTANTIATE_TEST_SUITE_P(
    Ids, ForumListDuplicate,
    testing::Values(DuplicateCase{"SameDigits",
                                  Cp1251("5=Первый\r\n5=Второй\r\n7=Третий\r\n"),
                                  {Cp1251("5=Первый")},
                                  "A key with the name of \"5\" already exists"},
                    DuplicateCase{"LetterCase",
                                  "x\r\nab=1\r\nAB=2\r\n",
                                  {"x", "ab=1"},
                                  "A key with the name of \"AB\" already exists"},
                    DuplicateCase{"CyrillicCase",
                                  Cp1251("Ёж=1\r\nёЖ=2\r\n"),
                                  {Cp1251("Ёж=1")},
                                  Cp1251("A key with the name of \"ёЖ\" already exists")},
                    // Empty ids and lines without "=" may repeat.
                    DuplicateCase{"NoIds",
                                  "=a\r\n=b\r\nnote\r\nnote\r\n\r\n\r\n1=x\r\n",
                                  {"=a", "=b", "note", "note", "", "", "1=x"},
                                  ""}),
    [](const auto& info) { return info.param.name; });

// Unlike a repeated id, a file that cannot be opened leaves the earlier list whole.
TEST_F(ForumListFile, MissingFileNamesTheFullPathAndKeepsTheList) {
  test::WriteBytes(path_, "1=a\r\n");
  forums_.LoadFromFile(path_);
  const std::string missing = dir_.File("none/Forums.txt");
  EXPECT_EQ(ErrorOf([&] { forums_.LoadFromFile(missing); }), "Cannot open file " + missing);
  EXPECT_EQ(forums_.Strings(), Lines{"1=a"});
}

TEST_F(ForumListFile, SaveThatCannotCreateTheFileKeepsListAndDisk) {
  forums_.Strings() = {"1=a", "2=b"};
  const std::string missingFolder = dir_.File("none/Forums.txt");
  EXPECT_EQ(ErrorOf([&] { forums_.SaveToFile(missingFolder); }),
            "Cannot create file " + missingFolder);

  // A directory with something in it now stands at the target path, so no file can take its place.
  fs::create_directory(path_);
  test::WriteBytes(path_ + "/inside", "kept");
  EXPECT_EQ(ErrorOf([&] { forums_.SaveToFile(path_); }), "Cannot create file " + path_);
  EXPECT_EQ(test::ReadBytes(path_ + "/inside"), "kept");
  EXPECT_EQ(Names(), std::vector<std::string>{"Forums.txt"});
  EXPECT_EQ((forums_.Strings()), (Lines{"1=a", "2=b"}));
}

// On POSIX systems, renaming a new file over an old one needs write permission on the directory
// only, so the save has to respect the file's own mode as well.
TEST_F(ForumListFile, ReadOnlyFileIsNotReplaced) {
  test::WriteBytes(path_, "1=old\r\n");
  fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  forums_.Strings() = {"2=new"};
  EXPECT_EQ(ErrorOf([&] { forums_.SaveToFile(path_); }), "Cannot create file " + path_);
  EXPECT_EQ(test::ReadBytes(path_), "1=old\r\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"Forums.txt"});
}

// A write cut short (here by a file size limit, as on a full disk) must not
// touch the old file.
TEST_F(ForumListFile, SaveCutShortKeepsTheOldFileByteForByte) {
  FW_SKIP_ON_WINDOWS("file-size limits");
  const std::string old = "1=old\r\n";
  test::WriteBytes(path_, old);
  // Each line takes 15 characters plus CRLF, so the save needs 17000 bytes and runs into the
  // 4096-byte limit. Assigning the lines directly runs no check for repeated ids.
  forums_.Strings() = Lines(1000, "1234567890=name");

  std::string error;
  {
    // The inner block destroys the limit before the checks, so only the save runs under it.
    const test::FileSizeLimit limit(4096);
    error = ErrorOf([&] { forums_.SaveToFile(path_); });
  }

  EXPECT_EQ(error, "Cannot create file " + path_);
  EXPECT_EQ(test::ReadBytes(path_), old);
  EXPECT_EQ(Names(), std::vector<std::string>{"Forums.txt"});
}

// SetLine(0) works at once because a new list already has one row. Inserting an empty id and name
// writes "=", not a blank line; inserting at Count() appends, and deleting row 5 of two does
// nothing.
TEST(ForumListEditing, RowsChangeAsTheDialogEditsThem) {
  ForumList forums;
  forums.SetLine(0, "12", "a=b");
  forums.InsertLine(0, "", "");
  forums.InsertLine(forums.Count(), "ab", "x");
  EXPECT_EQ((forums.Strings()), (Lines{"=", "12=a=b", "ab=x"}));
  EXPECT_EQ(forums.Values("12"), "a=b");
  forums.DeleteLine(0);
  forums.DeleteLine(5);
  EXPECT_EQ((forums.Strings()), (Lines{"12=a=b", "ab=x"}));
}

// The second argument is the row being edited, which is left out of the search. "AB" matches "ab"
// in row 0, while "note" has no "=" and so no id, and "a" is only the start of one.
TEST(ForumListEditing, OnlyAnotherRowsNonEmptyIdCountsAsTaken) {
  ForumList forums;
  forums.Strings() = {"ab=x", "=y", "note", "=z"};
  EXPECT_TRUE(forums.IsIdTakenByOtherRow("AB", 1));
  EXPECT_FALSE(forums.IsIdTakenByOtherRow("AB", 0));  // its own row
  EXPECT_FALSE(forums.IsIdTakenByOtherRow("", 0));
  EXPECT_FALSE(forums.IsIdTakenByOtherRow("note", 0));
  EXPECT_FALSE(forums.IsIdTakenByOtherRow("a", 1));
}

}  // namespace
}  // namespace fw
