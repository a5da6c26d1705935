#include "common/file_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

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

TEST_F(FileBytes, AtomicWriteKeepsTheModeOfTheReplacedFile) {
  const std::string path = dir.File("Forums.txt");
  test::WriteBytes(path, "old");
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(WriteFileAtomically(path, "new"));
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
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

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

class LinkedFile : public FileBytes, public testing::WithParamInterface<LinkCase> {};

TEST_P(LinkedFile, IsSavedThroughTheLink) {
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
  fs::create_directories(dir.File("real"));
  test::WriteBytes(dir.File("real/Property.ini"), "old");
  fs::create_symlink(dir.File("real/Property.ini"), dir.File("Property.ini"));
  ASSERT_TRUE(WriteFileAtomically(dir.File("Property.ini"), "new"));
  EXPECT_TRUE(fs::is_symlink(dir.File("Property.ini")));
  EXPECT_EQ(test::ReadBytes(dir.File("real/Property.ini")), "new");
}

TEST_F(FileBytes, LoopOfLinksFailsAndKeepsTheLinks) {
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
