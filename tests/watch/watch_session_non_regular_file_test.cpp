/*
 * Checks that a session refuses a settings path that is not a regular file, both when loading at
 * start and when saving. Every test runs for each pairing of four kinds of file with two file
 * names, eight in all. SetUp puts the odd file in place and notes the folder's contents; the test
 * then runs the action under a time limit, compares the message and makes sure the folder is as
 * before.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <tuple>

#include "common/fw_error.h"
#include "tests/support/bounded_wait.h"
#include "tests/support/non_regular_file.h"
#include "tests/support/session_stub.h"
#include "tests/support/temp_dir.h"
#include "watch/watch_session.h"

namespace fw {
namespace {

// A FIFO, socket, device or folder where a settings file belongs is refused
// at start and at each save with the file's usual message, at once and left
// as it is: a FIFO with no writer must not hold the program before its window.
struct FileCase {
  const char* name;
  const char* loadMessage;  // followed by the path
  const char* saveMessage;
  std::function<void(WatchSession&)> save;
};

// Found by GoogleTest when it prints a parameter, which would otherwise appear as a bare pointer.
void PrintTo(const FileCase* file, std::ostream* os) { *os << file->name; }

// Property.ini gives the same message for loading and saving, while Forums.txt tells opening from
// creating. Editing the interval is enough to make the session save Property.ini.
const FileCase kFiles[] = {
    {"Forums.txt", "Cannot open file ", "Cannot create file ",
     [](WatchSession& session) { session.SaveForums(); }},
    {"Property.ini", "Unable to write to ", "Unable to write to ",
     [](WatchSession& session) { session.EditInterval("60"); }},
};

class NonRegularSettingsFile
    : public testing::TestWithParam<std::tuple<test::NonRegularFile, const FileCase*>> {
 protected:
  void SetUp() override {
    // When Property.ini is the odd file, Forums.txt is an ordinary empty one, so the list gives no
    // cause for the message compared.
    if (file().name != std::string("Forums.txt")) test::WriteBytes(dir.File("Forums.txt"), "");
    // Some kinds cannot be made on every system; the test is then skipped with the reason instead
    // of failing.
    if (const auto unavailable = test::MakeNonRegularFile(kind(), path()))
      GTEST_SKIP() << *unavailable;
    // Taken after the odd file is made, so the names include it.
    before = dir.Names();
  }

  test::NonRegularFile kind() const { return std::get<0>(GetParam()); }
  const FileCase& file() const { return *std::get<1>(GetParam()); }
  std::string path() const { return dir.File(file().name); }

  // The message the action raised, run with a bounded wait.
  std::string Raised(const std::function<void()>& action) {
    // Stays as it is when the action ends without throwing, so a missing refusal shows up plainly
    // in the comparison.
    std::string message = "no error";
    const bool returned = test::ReturnsWithin(
        std::chrono::seconds(30),
        [&] {
          try {
            action();
          } catch (const FwError& error) {
            message = error.what();
          }
        },
        [&] { test::ReleaseFifoReaders(path()); });
    // The prefix makes a late return fail the comparison even when the message itself is right, as
    // the refusal has to come at once.
    return returned ? message : "waited for a writer, then: " + message;
  }

  void ExpectLeftAsItWas() const {
    EXPECT_TRUE(test::IsNonRegularFile(kind(), path())) << "never replaced";
    // Catches a temporary file left behind by a save that was refused.
    EXPECT_EQ(dir.Names(), before) << "nothing new, no temporary";
  }

  test::TempDir dir;
  test::SessionStub stub{dir.Path() + "/"};
  std::vector<std::string> before;
};

TEST_P(NonRegularSettingsFile, IsRefusedAtStartAtOnce) {
  EXPECT_EQ(Raised([&] { stub.session.LoadAtStart(); }), file().loadMessage + path());
  ExpectLeftAsItWas();
}

TEST_P(NonRegularSettingsFile, IsRefusedAtSave) {
  EXPECT_EQ(Raised([&] { file().save(stub.session); }), file().saveMessage + path());
  ExpectLeftAsItWas();
}

INSTANTIATE_TEST_SUITE_P(KindsAndNames, NonRegularSettingsFile,
                         testing::Combine(testing::Values(test::NonRegularFile::kFifo,
                                                          test::NonRegularFile::kSocket,
                                                          test::NonRegularFile::kDeviceBehindLink,
                                                          test::NonRegularFile::kFolder),
                                          testing::Values(&kFiles[0], &kFiles[1])),
                         [](const auto& info) {
                           std::string name = std::get<1>(info.param)->name;
                           // Test names may hold only letters, digits and underscores, so the dot
                           // goes: "Forums.txt" becomes "Forumstxt".
                           name.erase(name.find('.'), 1);
                           return test::NameOf(std::get<0>(info.param)) + "_" + name;
                         });

}  // namespace
}  // namespace fw
