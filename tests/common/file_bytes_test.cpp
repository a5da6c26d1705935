#include "common/file_bytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <tuple>
#include <utility>

#include "tests/support/bounded_wait.h"
#include "tests/support/long_path_folder.h"
#include "tests/support/non_regular_file.h"
#include "tests/support/scoped_umask.h"
#include "tests/support/system_facts.h"
#include "tests/support/temp_dir.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

// std::filesystem on Windows does not read a char string as UTF-8.
fs::path Utf8Path(const std::string& path) {
  return fs::path(std::u8string(path.begin(), path.end()));
}

std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::u8string name = entry.path().filename().u8string();
    names.emplace_back(name.begin(), name.end());
  }
  return names;
}

// Runs a test inside a folder, for paths that name none.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::string& folder) : saved_(fs::current_path()) {
    fs::current_path(folder);
  }
  ~CurrentFolder() { fs::current_path(saved_); }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  fs::path saved_;
};

class FileBytes : public testing::Test {
 protected:
  std::vector<std::string> Names() const { return dir.Names(); }

  test::TempDir dir;
};

TEST_F(FileBytes, AtomicWriteCreatesAndReplacesContentByteForByte) {
  const std::string path = dir.File("Property.ini");
  const std::string bytes("a\r\nb\0\xFF\r\n", 7);
  ASSERT_TRUE(WriteFileAtomically(path, bytes));
  EXPECT_EQ(test::ReadBytes(path), bytes);
  ASSERT_TRUE(WriteFileAtomically(path, "short"));
  EXPECT_EQ(ReadFileBytes(path), "short");
  ASSERT_TRUE(WriteFileAtomically(path, ""));
  EXPECT_EQ(ReadFileBytes(path), "");
  EXPECT_EQ(Names(), std::vector<std::string>{"Property.ini"});
}

TEST_F(FileBytes, EveryByteValueSurvivesTheRoundTrip) {
  // Line ends and Ctrl+Z are what a text-mode file would change or stop at.
  std::string bytes = "\r\n\x1a\n\r";
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  const std::string path = dir.File("Forums.txt");
  ASSERT_TRUE(WriteFileAtomically(path, bytes));
  EXPECT_EQ(test::ReadBytes(path), bytes);
  EXPECT_EQ(ReadFileBytes(path), bytes);
}

TEST_F(FileBytes, AtomicWriteKeepsTheModeOfTheReplacedFile) {
  FW_SKIP_ON_WINDOWS("file modes");
  const std::string path = dir.File("Forums.txt");
  test::WriteBytes(path, "old");
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(WriteFileAtomically(path, "new"));
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

std::string Octal(unsigned mode) {
  char text[8];
  std::snprintf(text, sizeof text, "0%03o", mode);
  return text;
}

unsigned ModeOf(const std::string& path) {
  return static_cast<unsigned>(fs::status(path).permissions() & fs::perms::mask);
}

// A new file gets what any program's new file gets under the umask; a
// replaced one keeps its own mode, whatever the umask.
struct ModeCase {
  const char* name;
  unsigned umask;
  std::optional<unsigned> existing;  // the replaced file's mode, or a new file
  unsigned expected;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class FileMode : public FileBytes, public testing::WithParamInterface<ModeCase> {};

TEST_P(FileMode, FollowsTheUmaskOnlyForANewFile) {
  FW_SKIP_ON_WINDOWS("file modes and the umask");
  const ModeCase& c = GetParam();
  const std::string path = dir.File("Property.ini");
  if (c.existing) {
    test::WriteBytes(path, "old");
    fs::permissions(path, static_cast<fs::perms>(*c.existing));
  }
  {
    const test::ScopedUmask mask(c.umask);
    ASSERT_TRUE(WriteFileAtomically(path, "new"));
  }
  EXPECT_EQ(Octal(ModeOf(path)), Octal(c.expected));
  EXPECT_EQ(test::ReadBytes(path), "new");
  EXPECT_EQ(Names(), std::vector<std::string>{"Property.ini"});
}

INSTANTIATE_TEST_SUITE_P(Umasks, FileMode,
                         testing::Values(ModeCase{"New022", 0022, std::nullopt, 0644},
                                         ModeCase{"New027", 0027, std::nullopt, 0640},
                                         ModeCase{"New077", 0077, std::nullopt, 0600},
                                         ModeCase{"New002", 0002, std::nullopt, 0664},
                                         ModeCase{"Existing0604Under077", 0077, 0604, 0604},
                                         ModeCase{"Existing0666Under022", 0022, 0666, 0666},
                                         ModeCase{"Existing0620Under000", 0000, 0620, 0620}),
                         [](const auto& info) { return info.param.name; });

// Nothing but a regular file is read or replaced, and a FIFO without a
// writer is refused at once rather than waited on.
class NonRegularFileAtTheName : public FileBytes,
                                public testing::WithParamInterface<test::NonRegularFile> {};

TEST_P(NonRegularFileAtTheName, IsNeitherReadNorReplaced) {
  const std::string path = dir.File("Forums.txt");
  if (const auto unavailable = test::MakeNonRegularFile(GetParam(), path))
    GTEST_SKIP() << *unavailable;
  const std::vector<std::string> before = Names();
  std::optional<std::string> read = "not read";
  EXPECT_TRUE(test::ReturnsWithin(
      std::chrono::seconds(30), [&] { read = ReadFileBytes(path); },
      [&] { test::ReleaseFifoReaders(path); }))
      << "the read waited for a writer";
  EXPECT_EQ(read, std::nullopt);
  EXPECT_FALSE(FileExists(path));
  EXPECT_FALSE(WriteFileAtomically(path, "new"));
  EXPECT_TRUE(test::IsNonRegularFile(GetParam(), path)) << "left as it was";
  EXPECT_EQ(Names(), before) << "nothing new, no temporary";
}

INSTANTIATE_TEST_SUITE_P(Kinds, NonRegularFileAtTheName,
                         testing::Values(test::NonRegularFile::kFifo, test::NonRegularFile::kSocket,
                                         test::NonRegularFile::kDeviceBehindLink,
                                         test::NonRegularFile::kFolder),
                         [](const auto& info) { return test::NameOf(info.param); });

// Without any write permission a file is read-only; on Windows dropping them
// sets the read-only attribute.
TEST_F(FileBytes, ReadOnlyFileIsNeverReplaced) {
  const std::string path = dir.File("Forums.txt");
  test::WriteBytes(path, "old");
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_FALSE(WriteFileAtomically(path, "new"));
  EXPECT_EQ(test::ReadBytes(path), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"Forums.txt"});
  // Writable again, it is replaced, and Windows lets the folder be removed.
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_TRUE(WriteFileAtomically(path, "new"));
}

TEST_F(FileBytes, CyrillicFolderAndFileNamesWork) {
  const std::string folder = dir.File("Мои настройки");
  fs::create_directory(Utf8Path(folder));
  const std::string path = folder + "/Форумы.txt";
  ASSERT_TRUE(WriteFileAtomically(path, "old"));
  ASSERT_TRUE(WriteFileAtomically(path, "new"));
  EXPECT_EQ(ReadFileBytes(path), "new");
  EXPECT_TRUE(FileExists(path));
  EXPECT_EQ(NamesIn(Utf8Path(folder)), std::vector<std::string>{"Форумы.txt"})
      << "the name on disk, and no temporary";
}

// Characters as Windows counts them (UTF-16 units; all here are in the BMP).
std::size_t Utf16Length(const std::string& utf8) {
  std::size_t units = 0;
  for (const char byte : utf8) units += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return units;
}

// Nested folders under base, named with one letter repeated, so that the
// innermost folder's path is `length` characters long.
std::string MakeFolderOfLength(const std::string& base, std::size_t length,
                               const std::string& letter) {
  std::string folder = base;
  while (Utf16Length(folder) < length) {
    const std::size_t left = length - Utf16Length(folder);
    std::size_t name = std::min<std::size_t>(100, left - 1);
    if (left - 1 - name == 1) --name;  // a last name of one letter needs two
    folder += "/";
    for (std::size_t i = 0; i < name; ++i) folder += letter;
    test::MakeFolder(folder);
  }
  return folder;
}

// Reading and saving work alike whatever the path's length up to the
// system's limit: a target near MAX_PATH has a temporary name past it.
// Wine does not hold paths to MAX_PATH as Windows does, so the form that
// lifts the limit is checked on its own (tests/common/windows/).
using Letter = std::pair<const char*, const char*>;  // the letter, its script

class LongPath : public FileBytes,
                 public testing::WithParamInterface<std::tuple<std::size_t, Letter>> {};

TEST_P(LongPath, IsReadAndSavedAlike) {
  const auto [length, letter] = GetParam();
  ASSERT_LT(Utf16Length(dir.Path()) + 2, length) << "the temporary folder is too long";
  const std::string folder = MakeFolderOfLength(dir.Path(), length, letter.first);
  ASSERT_EQ(Utf16Length(folder), length);
  const std::string path = folder + "/Forums.txt";
  EXPECT_TRUE(WriteFileAtomically(path, "old")) << "a new file";
  EXPECT_TRUE(WriteFileAtomically(path, "new")) << "a replaced file";
  EXPECT_EQ(ReadFileBytes(path), "new");
  EXPECT_TRUE(FileExists(path));
  EXPECT_EQ(test::NamesInFolder(folder), std::vector<std::string>{"Forums.txt"}) << "no temporary";
  test::RemoveTree(dir.File(Names().at(0)));  // past what TempDir can remove
}

INSTANTIATE_TEST_SUITE_P(
    FolderLengths, LongPath,
    testing::Combine(testing::Values(200, 227, 228, 236, 240, 248, 249, 259, 260, 261, 300, 1000),
                     testing::Values(Letter{"a", "Latin"}, Letter{"ж", "Cyrillic"})),
    [](const auto& info) {
      return std::string(std::get<1>(info.param).second) + std::to_string(std::get<0>(info.param));
    });

TEST_F(FileBytes, BareFileNameIsInTheCurrentFolder) {
  const CurrentFolder inside(dir.Path());
  ASSERT_TRUE(WriteFileAtomically("Forums.txt", "old"));
  ASSERT_TRUE(WriteFileAtomically("Forums.txt", "new"));
  EXPECT_EQ(ReadFileBytes("Forums.txt"), "new");
  EXPECT_TRUE(FileExists("Forums.txt"));
  EXPECT_EQ(Names(), std::vector<std::string>{"Forums.txt"});
}

TEST_F(FileBytes, EitherSeparatorNamesTheSameFileOnWindows) {
  if (!test::IsWindows()) GTEST_SKIP() << "a backslash is part of a POSIX file name";
  fs::create_directory(dir.File("sub"));
  // The first spelling creates the file, the others replace it.
  for (const char* spelling :
       {"\\sub\\Forums.txt", "/sub/Forums.txt", "\\sub/Forums.txt", "/sub\\Forums.txt"}) {
    SCOPED_TRACE(spelling);
    const std::string path = dir.Path() + spelling;
    ASSERT_TRUE(WriteFileAtomically(path, spelling));
    EXPECT_EQ(ReadFileBytes(dir.File("sub/Forums.txt")), spelling);
    EXPECT_TRUE(FileExists(path));
    EXPECT_EQ(NamesIn(dir.File("sub")), std::vector<std::string>{"Forums.txt"});
  }
}

TEST_F(FileBytes, PathThatIsNoUtf8IsRefusedOnWindows) {
  if (!test::IsWindows()) GTEST_SKIP() << "a POSIX file name may hold any bytes";
  // Decoded leniently, a bad byte becomes U+FFFD and names this file.
  const std::string lookalike = dir.File("bad\xEF\xBF\xBD.ini");
  ASSERT_TRUE(WriteFileAtomically(lookalike, "other"));
  for (const char* name :
       {"bad\xFF.ini", "bad\xD0.ini", "bad\xC0\xAF.ini", "bad\xED\xA0\x80.ini"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(name)));
    EXPECT_FALSE(WriteFileAtomically(dir.File(name), "x"));
    EXPECT_EQ(ReadFileBytes(dir.File(name)), std::nullopt);
    EXPECT_FALSE(FileExists(dir.File(name)));
  }
  EXPECT_EQ(ReadFileBytes(lookalike), "other");
  EXPECT_EQ(Names().size(), 1u);
}

// Another program reading the file keeps Windows from replacing it; the
// save is then refused whole.
TEST_F(FileBytes, FileHeldOpenIsReplacedWholeOrNotAtAll) {
  const std::string path = dir.File("Forums.txt");
  test::WriteBytes(path, "old");
  std::ifstream reader(path, std::ios::binary);
  ASSERT_TRUE(reader.is_open());
  const bool saved = WriteFileAtomically(path, "new");
  reader.close();
  EXPECT_EQ(test::ReadBytes(path), saved ? "new" : "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"Forums.txt"}) << "no temporary";
}

TEST_F(FileBytes, AtomicWriteIntoAMissingFolderFailsAndLeavesNothing) {
  EXPECT_FALSE(WriteFileAtomically(dir.File("missing/Property.ini"), "x"));
  EXPECT_TRUE(Names().empty());
}

TEST_F(FileBytes, AtomicWriteOverAFolderFailsAndKeepsItAndNoTemporary) {
  const std::string path = dir.File("Property.ini");
  fs::create_directory(path);
  test::WriteBytes(path + "/inside", "kept");
  EXPECT_FALSE(WriteFileAtomically(path, "x"));
  EXPECT_EQ(Names(), std::vector<std::string>{"Property.ini"});
  EXPECT_EQ(test::ReadBytes(path + "/inside"), "kept");
}

// A settings file that is a link stays one: the file it points to is
// replaced, through a temporary file in that file's folder.
struct LinkCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> links;  // link -> target, as written
  const char* target;                                      // the file that gets the bytes
  bool targetExists;
};

class LinkedFile : public FileBytes, public testing::WithParamInterface<LinkCase> {};

TEST_P(LinkedFile, IsSavedThroughTheLink) {
  FW_SKIP_ON_WINDOWS("symbolic links are followed");
  const LinkCase& c = GetParam();
  fs::create_directories(dir.File("real"));
  fs::create_directories(dir.File("app"));
  if (c.targetExists) test::WriteBytes(dir.File(c.target), "old");
  for (const auto& [link, target] : c.links) fs::create_symlink(target, dir.File(link));

  ASSERT_TRUE(WriteFileAtomically(dir.File("app/Forums.txt"), "new"));
  EXPECT_EQ(test::ReadBytes(dir.File(c.target)), "new");
  for (const auto& [link, target] : c.links) {
    EXPECT_TRUE(fs::is_symlink(dir.File(link))) << link;
    EXPECT_EQ(fs::read_symlink(dir.File(link)), target) << link;
  }
  EXPECT_EQ(NamesIn(dir.File("real")), std::vector<std::string>{"Forums.txt"}) << "no temporary";
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkedFile,
    testing::Values(
        LinkCase{"Relative", {{"app/Forums.txt", "../real/Forums.txt"}}, "real/Forums.txt", true},
        LinkCase{"Chain",
                 {{"app/Forums.txt", "Other.txt"}, {"app/Other.txt", "../real/Forums.txt"}},
                 "real/Forums.txt",
                 true},
        LinkCase{"ToAFileNotYetThere",
                 {{"app/Forums.txt", "../real/Forums.txt"}},
                 "real/Forums.txt",
                 false}),
    [](const auto& info) { return info.param.name; });

TEST_F(FileBytes, AbsoluteLinkIsSavedThrough) {
  FW_SKIP_ON_WINDOWS("symbolic links are followed");
  fs::create_directories(dir.File("real"));
  test::WriteBytes(dir.File("real/Property.ini"), "old");
  fs::create_symlink(dir.File("real/Property.ini"), dir.File("Property.ini"));
  ASSERT_TRUE(WriteFileAtomically(dir.File("Property.ini"), "new"));
  EXPECT_TRUE(fs::is_symlink(dir.File("Property.ini")));
  EXPECT_EQ(test::ReadBytes(dir.File("real/Property.ini")), "new");
}

TEST_F(FileBytes, LoopOfLinksFailsAndKeepsTheLinks) {
  FW_SKIP_ON_WINDOWS("symbolic links are followed");
  fs::create_symlink("b.ini", dir.File("a.ini"));
  fs::create_symlink("a.ini", dir.File("b.ini"));
  EXPECT_FALSE(WriteFileAtomically(dir.File("a.ini"), "new"));
  EXPECT_TRUE(fs::is_symlink(dir.File("a.ini")));
  EXPECT_TRUE(fs::is_symlink(dir.File("b.ini")));
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.ini", "b.ini"}));
}

TEST_F(FileBytes, ReadGivesNothingForAMissingFileOrAFolder) {
  EXPECT_EQ(ReadFileBytes(dir.File("none")), std::nullopt);
  EXPECT_FALSE(FileExists(dir.File("none")));
  EXPECT_FALSE(FileExists(dir.Path()));
  EXPECT_EQ(ReadFileBytes(dir.Path()), std::nullopt) << "a folder is no file to load";
  test::WriteBytes(dir.File("some"), "x");
  EXPECT_TRUE(FileExists(dir.File("some")));
}

}  // namespace
}  // namespace fw
