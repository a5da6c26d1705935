#include <gtest/gtest.h>

#include <filesystem>

#include "app/system_services.h"
#include "tests/support/temp_dir.h"

namespace fw::test {
namespace {

struct BesideCase {
  const char* name;
  const char* file;    // made beside the executable, or null
  bool asFolder;       // a folder at that name instead of a file
  const char* bytes;   // the file's content
  bool installerLeft;  // what the facts say
};

class InstallerMark : public testing::TestWithParam<BesideCase> {};

// The executable's folder as the program sees it: "/" separators, a
// trailing one.
FolderFacts FactsFor(const TempDir& folder) {
  FolderFacts facts;
  facts.executableFolder = std::filesystem::path(folder.Path()).generic_string() + "/";
  AddSystemFolderFacts(facts);
  return facts;
}

TEST_P(InstallerMark, TellsAnInstalledCopyByWhatTheInstallerLeftBesideIt) {
  const BesideCase& c = GetParam();
  TempDir folder;
  if (c.file && c.asFolder) std::filesystem::create_directory(folder.File(c.file));
  if (c.file && !c.asFolder) WriteBytes(folder.File(c.file), c.bytes);
  const FolderFacts facts = FactsFor(folder);
  EXPECT_EQ(facts.installerLeftBeside, c.installerLeft);
  EXPECT_FALSE(facts.underProgramFiles);
  EXPECT_TRUE(facts.executableFolderWritable);
  EXPECT_FALSE(facts.appDataFolder.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InstallerMark,
    testing::Values(
        BesideCase{"NothingBesideIsPortable", nullptr, false, "", false},
        BesideCase{"TheMarker", kInstalledMarkerName, false, "x", true},
        // Its content is never read: an empty or damaged one marks too.
        BesideCase{"AnEmptyMarker", kInstalledMarkerName, false, "", true},
        BesideCase{"TheUninstallerWithoutTheMarker", kUninstallerName, false, "MZ", true},
        BesideCase{"AFolderAtTheMarkersNameIsNoMarker", kInstalledMarkerName, true, "", false},
        BesideCase{"AForumsTxtIsNoMark", "Forums.txt", false, "1=x\r\n", false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace fw::test
