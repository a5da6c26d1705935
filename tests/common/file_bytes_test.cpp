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
