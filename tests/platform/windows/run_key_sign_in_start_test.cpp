/*
 * Drives a RunKeySignInStart against the real Run key of the current user and reads the outcome
 * back through the registry API, not through the class under test. The fixture owns two value
 * names and deletes both before and after each test, so tests don't see each other's values. A
 * separate test needs no registry: it builds a command line with WindowsCommandLine, has Windows
 * split it again, and compares the pieces with the arguments that went in.
 */
#include "platform/windows/run_key_sign_in_start.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <shellapi.h>  // after windows.h, which it needs

#include <optional>
#include <string>
#include <vector>

namespace fw {
namespace {

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The Run key's value as the system holds it, or nothing.
std::optional<std::wstring> RunValue(const std::wstring& name) {
  wchar_t data[2048];
  // In bytes, not characters, as the registry call counts; the call overwrites it with the size it
  // found.
  DWORD size = sizeof data;
  DWORD type = 0;
  // RRF_RT_ANY lets a value of another type through, so that the type check below reports it; a
  // filter on REG_SZ would make it look absent.
  if (::RegGetValueW(HKEY_CURRENT_USER, kRunKey, name.c_str(), RRF_RT_ANY, &type, data, &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  return std::wstring(data);
}

void SetRunValue(const std::wstring& name, const std::wstring& value) {
  // The size is in bytes and takes in the terminator: two characters make (2 + 1) * 2 = 6. A
  // failed ASSERT leaves only this helper, not the test that called it.
  ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, name.c_str(), REG_SZ, value.c_str(),
                              static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
}

// The result is ignored, because the value is often absent when Clear runs.
void DeleteRunValue(const std::wstring& name) {
  ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, name.c_str());
}

// The arguments Windows gives a program started with this command line.
std::vector<std::wstring> SplitAsWindowsDoes(const std::string& line) {
  // A length of -1 makes the count include the terminating zero, so the second call has room to
  // write it.
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, line.c_str(), -1, nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, line.c_str(), -1, wide.data(), n);
  int count = 0;
  // The array and its strings are one block that the caller must release with LocalFree, hence the
  // copy into split first.
  wchar_t** arguments = ::CommandLineToArgvW(wide.c_str(), &count);
  std::vector<std::wstring> split(arguments, arguments + count);
  ::LocalFree(arguments);
  return split;
}

std::wstring Wide(const std::string& text) {
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), n);
  // Drops the converted terminator: "ab" converts to three characters, and the third would make
  // every comparison with a split argument fail.
  wide.pop_back();
  return wide;
}

// The user's own Run key, under names of the test's own, cleared before and
// after.
class RunKeySignInStartTest : public testing::Test {
 protected:
  // Clearing here as well removes what an interrupted earlier run left behind.
  RunKeySignInStartTest() { Clear(); }
  ~RunKeySignInStartTest() override { Clear(); }
  void Clear() {
    DeleteRunValue(kName);
    DeleteRunValue(kOther);
  }
  const std::wstring kName = L"forum-watcher-test";
  const std::wstring kOther = L"forum-watcher-test-mine";
  RunKeySignInStart start{
      "forum-watcher-test",
      {"C:\\Program Files\\Следилка\\forum-watcher.exe", "--hidden", "--start"}};
};

TEST_F(RunKeySignInStartTest, TickedWritesTheQuotedExecutableHiddenAndStarting) {
  EXPECT_FALSE(start.IsOn());
  start.Set(true);
  EXPECT_TRUE(start.IsOn());
  EXPECT_EQ(RunValue(kName),
            std::optional<std::wstring>(
                L"\"C:\\Program Files\\Следилка\\forum-watcher.exe\" --hidden --start"));
  start.Set(true);  // again: the same value
  EXPECT_EQ(RunValue(kName),
            std::optional<std::wstring>(
                L"\"C:\\Program Files\\Следилка\\forum-watcher.exe\" --hidden --start"));
}

TEST_F(RunKeySignInStartTest, UntickedRemovesOnlyTheProgramsValue) {
  start.Set(true);
  // The other name begins with the program's own and its command has the same executable name, so
  // a match by prefix or by file name would delete it and fail here.
  SetRunValue(kOther, L"\"C:\\Mine\\forum-watcher.exe\"");
  start.Set(false);
  EXPECT_FALSE(start.IsOn());
  EXPECT_EQ(RunValue(kName), std::nullopt);
  EXPECT_EQ(RunValue(kOther), std::optional<std::wstring>(L"\"C:\\Mine\\forum-watcher.exe\""));
  start.Set(false);  // nothing there: nothing to do
  EXPECT_FALSE(start.IsOn());
}

TEST_F(RunKeySignInStartTest, ShowsWhatIsInPlace) {
  SetRunValue(kOther, L"C:\\Mine\\forum-watcher.exe");
  EXPECT_FALSE(start.IsOn()) << "another value";
  // Folder and arguments both differ from those given to start, so only the value's name can make
  // IsOn true.
  SetRunValue(kName, L"C:\\Elsewhere\\forum-watcher.exe --hidden");
  EXPECT_TRUE(start.IsOn()) << "the program's value, whoever wrote it";
}

TEST(WindowsCommandLine, SplitsBackIntoTheSameArguments) {
  // The hard cases for quoting: a closing backslash inside quotes must be doubled or it would
  // escape the quote, the backslash before a quote needs escaping along with it, an empty argument
  // survives only as a pair of quotes, and a tab separates arguments just as a space does.
  const std::vector<std::vector<std::string>> cases = {
      {"C:\\Program Files\\fw\\forum-watcher.exe", "--hidden", "--start"},
      {"C:\\fw\\forum-watcher.exe", "--config-dir", "D:\\Мои файлы\\"},
      {"C:\\fw\\forum-watcher.exe", "--config-dir", "D:\\cfg\\"},
      {"C:\\fw\\forum-watcher.exe", "a\"b", "c\\\"d", "", "tab\there"},
  };
  for (const std::vector<std::string>& command : cases) {
    const std::string line = WindowsCommandLine(command);
    EXPECT_EQ(line.front(), '"') << line << ": the executable quoted";
    std::vector<std::wstring> expected;
    for (const std::string& argument : command) expected.push_back(Wide(argument));
    EXPECT_EQ(SplitAsWindowsDoes(line), expected) << line;
  }
  EXPECT_EQ(WindowsCommandLine({"C:\\fw\\forum-watcher.exe", "--hidden", "--start"}),
            "\"C:\\fw\\forum-watcher.exe\" --hidden --start");
}

}  // namespace
}  // namespace fw
