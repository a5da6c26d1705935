/*
 * Checks how SystemPath turns a UTF-8 path into the wide, long form for Windows. A table of
 * absolute paths runs through one parameterised test, which compares each result with the exact
 * text expected. Two separate tests cover relative paths, whose result depends on the current
 * folder, and input that must give no path.
 */
#include "common/windows/system_path.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fw {
namespace {

// Every file call takes the long form, so that a path, or the temporary name
// beside it, may pass MAX_PATH; the system reads that form as written, so
// what GetFullPathNameW would tidy is tidied first.
struct PathCase {
  // Ends the generated test's name, so it must be unique in the table and free of spaces and
  // punctuation.
  const char* name;
  const char* given;  // UTF-8
  const wchar_t* system;
};

// gtest finds this by argument type when it prints a parameter; without it a failure would show
// the struct's raw bytes.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class SystemPathForm : public testing::TestWithParam<PathCase> {};

TEST_P(SystemPathForm, IsAbsoluteNormalisedAndLong) {
  EXPECT_EQ(SystemPath(GetParam().given), std::wstring(GetParam().system));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SystemPathForm,
    testing::Values(PathCase{"Drive", "C:\\a\\Forums.txt", L"\\\\?\\C:\\a\\Forums.txt"},
                    PathCase{"ForwardSlashes", "C:/a/b/Forums.txt", L"\\\\?\\C:\\a\\b\\Forums.txt"},
                    PathCase{"DotsCollapsed", "C:\\a\\.\\b\\..\\Forums.txt",
                             L"\\\\?\\C:\\a\\Forums.txt"},
                    PathCase{"TrailingDotsAndSpacesDropped", "C:\\a\\Forums.txt. .",
                             L"\\\\?\\C:\\a\\Forums.txt"},
                    PathCase{"Cyrillic", "C:\\Мои настройки\\Форумы.txt",
                             L"\\\\?\\C:\\Мои настройки\\Форумы.txt"},
                    PathCase{"Unc", "\\\\server\\share\\a\\Forums.txt",
                             L"\\\\?\\UNC\\server\\share\\a\\Forums.txt"},
                    PathCase{"UncWithSlashes", "//server/share/Forums.txt",
                             L"\\\\?\\UNC\\server\\share\\Forums.txt"},
                    PathCase{"AlreadyLongIsKept", "\\\\?\\C:\\a\\..\\Forums.txt",
                             L"\\\\?\\C:\\a\\..\\Forums.txt"},
                    PathCase{"DeviceIsKept", "\\\\.\\pipe\\forums", L"\\\\.\\pipe\\forums"}),
    [](const auto& info) { return info.param.name; });

TEST(SystemPath, RelativePathIsInTheCurrentFolder) {
  const std::wstring current = std::filesystem::current_path().wstring();
  EXPECT_EQ(SystemPath("sub/Forums.txt"), L"\\\\?\\" + current + L"\\sub\\Forums.txt");
  EXPECT_EQ(SystemPath("Forums.txt"), L"\\\\?\\" + current + L"\\Forums.txt");
}

TEST(SystemPath, NoneForWhatIsNoPath) {
  // The byte FF occurs in no UTF-8 text. The explicit length 3 keeps the zero byte and the b after
  // it; without it the string would end as "a", an ordinary relative path.
  for (const std::string given :
       {std::string(), std::string("bad\xFF.ini"), std::string("a\0b", 3)}) {
    EXPECT_EQ(SystemPath(given), std::nullopt) << testing::PrintToString(given);
  }
}

}  // namespace
}  // namespace fw
