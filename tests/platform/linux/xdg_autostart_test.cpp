/*
 * Checks the autostart entry on real files and, apart from it, two functions that only compute
 * text. The fixture points XDG_CONFIG_HOME at a temporary folder before a test body runs; the body
 * switches the entry through Set or writes it by hand, then looks at IsOn or the raw bytes. The
 * variable belongs to the whole process, so fixture tests in one process must run one after
 * another.
 */
#include "platform/linux/xdg_autostart.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/fw_error.h"
#include "tests/support/temp_dir.h"

namespace fw {
namespace {

// XDG_CONFIG_HOME pointed at a fresh temporary folder for the test, put back
// after it.
class XdgAutostartTest : public testing::Test {
 protected:
  XdgAutostartTest() {
    // Copied before setenv, which may make the pointer from getenv invalid. An unset variable
    // leaves the optional empty, so the destructor can tell it from one set to an empty text.
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfigHome_ = old;
    setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1);
  }
  ~XdgAutostartTest() override {
    if (oldConfigHome_) {
      setenv("XDG_CONFIG_HOME", oldConfigHome_->c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
  }
  // Asks for the folder at each call, thus after the constructor has set the variable. Each call
  // gives a new object, which can know the state only from disk.
  XdgAutostart Autostart(std::vector<std::string> command = {"/opt/fw/forum-watcher", "--hidden",
                                                             "--start"}) {
    return XdgAutostart(UserAutostartFolder(), std::move(command));
  }
  std::string EntryPath() const { return dir.File("autostart/net.sledilka.ForumWatcher.desktop"); }

  test::TempDir dir;

 private:
  std::optional<std::string> oldConfigHome_;
};

TEST_F(XdgAutostartTest, TickedWritesTheProgramsEntryWithThisExecutableHiddenAndStarting) {
  XdgAutostart autostart =
      Autostart({"/opt/my apps/forum-watcher", "--hidden", "--start", "--config-dir", "/srv/fw"});
  EXPECT_FALSE(autostart.IsOn());
  autostart.Set(true);  // the autostart folder is made too
  EXPECT_TRUE(autostart.IsOn());
  EXPECT_EQ(autostart.EntryPath(), EntryPath());
  const std::string entry = test::ReadBytes(EntryPath());
  EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u) << entry;
  for (const char* line :
       {"\nType=Application\n", "\nName=Sledilka\n", "\nName[ru]=Следилка\n",
        "\nIcon=net.sledilka.ForumWatcher\n",
        "\nExec=\"/opt/my apps/forum-watcher\" --hidden --start --config-dir /srv/fw\n"})
    EXPECT_NE(entry.find(line), std::string::npos) << line << " in\n" << entry;
  // The actions start the program otherwise: none of them in the entry.
  EXPECT_EQ(entry.find("Action"), std::string::npos) << entry;
  // The inner find gives the first Exec line and the outer one searches from a byte further on, so
  // npos means there is no second. A missing first line would pass here too (npos + 1 wraps to 0),
  // but the loop above catches that.
  EXPECT_EQ(entry.find("\nExec=", entry.find("\nExec=") + 1), std::string::npos) << entry;
}

TEST_F(XdgAutostartTest, UntickedRemovesOnlyTheProgramsEntry) {
  XdgAutostart autostart = Autostart();
  autostart.Set(true);
  // Its Exec names the same program, so a removal that went by content instead of file name would
  // take this one too.
  const std::string own = "[Desktop Entry]\nType=Application\nName=Mine\nExec=forum-watcher\n";
  test::WriteBytes(dir.File("autostart/forum-watcher-mine.desktop"), own);
  autostart.Set(false);
  EXPECT_FALSE(autostart.IsOn());
  EXPECT_EQ(test::ReadBytes(dir.File("autostart/forum-watcher-mine.desktop")), own);
  autostart.Set(false);  // nothing there: nothing to do
  EXPECT_FALSE(autostart.IsOn());
}

TEST_F(XdgAutostartTest, ShowsWhatIsInPlace) {
  std::filesystem::create_directories(dir.File("autostart"));
  test::WriteBytes(dir.File("autostart/other.desktop"), "[Desktop Entry]\nExec=other\n");
  EXPECT_FALSE(Autostart().IsOn()) << "another program's entry";
  test::WriteBytes(EntryPath(), "[Desktop Entry]\nExec=forum-watcher --hidden --start\n");
  EXPECT_TRUE(Autostart().IsOn()) << "the program's entry, whoever wrote it";
  test::WriteBytes(EntryPath(), "[Desktop Entry]\nExec=forum-watcher\nHidden=true\n");
  EXPECT_FALSE(Autostart().IsOn()) << "turned off in the desktop's settings";
  // The entry with Hidden=true is still there: Set(true) must replace or change it, not stop at
  // finding a file.
  Autostart().Set(true);
  EXPECT_TRUE(Autostart().IsOn());
}

TEST_F(XdgAutostartTest, AFolderThatCannotBeMadeIsReported) {
  test::WriteBytes(dir.File("autostart"), "a file where the folder would be");
  EXPECT_THROW(Autostart().Set(true), FwError);
  EXPECT_FALSE(Autostart().IsOn());
}

TEST(DesktopExecValue, QuotesWhatTheDesktopEntryRulesReserve) {
  // A backslash in the path shows both steps: quoting makes it two, the value's escape four. A
  // double quote gets one backslash, then two. An apostrophe only calls for the quotes, a percent
  // sign is doubled without them, and an empty argument becomes "" so that it is not lost.
  const struct {
    std::vector<std::string> command;
    std::string exec;
  } cases[] = {
      {{"/usr/bin/forum-watcher", "--hidden", "--start"},
       "/usr/bin/forum-watcher --hidden --start"},
      {{"/home/ann/my apps/fw", "--config-dir", "/home/ann/Мои файлы"},
       "\"/home/ann/my apps/fw\" --config-dir \"/home/ann/Мои файлы\""},
      // Inside quotes ", `, $ and \ take a backslash; the value's own escape
      // then doubles every backslash.
      {{"/opt/a\"b`c$d\\e/fw"}, "\"/opt/a\\\\\"b\\\\`c\\\\$d\\\\\\\\e/fw\""},
      {{"/opt/it's/fw"}, "\"/opt/it's/fw\""},
      {{"/opt/100%/fw"}, "/opt/100%%/fw"},
      {{"/opt/fw", ""}, "/opt/fw \"\""},
  };
  for (const auto& c : cases) EXPECT_EQ(DesktopExecValue(c.command), c.exec) << c.exec;
}

TEST(AutostartFolder, FollowsXdgConfigHomeWhenAbsolute) {
  EXPECT_EQ(AutostartFolder("/cfg", "/home/ann"), "/cfg/autostart/");
  EXPECT_EQ(AutostartFolder("/cfg/", "/home/ann"), "/cfg/autostart/");
  EXPECT_EQ(AutostartFolder("", "/home/ann"), "/home/ann/.config/autostart/");
  EXPECT_EQ(AutostartFolder("relative/cfg", "/home/ann"), "/home/ann/.config/autostart/");
}

}  // namespace
}  // namespace fw
