#include "app/instance_socket_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <filesystem>
#include <functional>

#include "app/single_instance.h"
#include "tests/support/temp_dir.h"

namespace fw::test {
namespace {

class RuntimeFolderRule;

struct FolderCase {
  const char* name;
  // What XDG_RUNTIME_DIR is set to; none: unset.
  std::function<std::optional<std::string>(RuntimeFolderRule&)> set;
  bool isPrivate;
};

// XDG_RUNTIME_DIR as the case sets it, put back afterwards.
class RuntimeFolderRule : public testing::TestWithParam<FolderCase> {
 public:
  ~RuntimeFolderRule() override {
    if (saved_.isNull()) {
      qunsetenv("XDG_RUNTIME_DIR");
    } else {
      qputenv("XDG_RUNTIME_DIR", saved_);
    }
  }
  std::string Folder(const char* name, mode_t mode) {
    const std::string path = dir.File(name);
    std::filesystem::create_directory(path);
    ::chmod(path.c_str(), mode);
    return path;
  }

  TempDir dir;

 private:
  QByteArray saved_ = qgetenv("XDG_RUNTIME_DIR");
};

TEST_P(RuntimeFolderRule, TheSocketLivesOnlyInAPrivateRuntimeFolder) {
  if (::geteuid() != 0 && std::string(GetParam().name) == "AnotherUsersFolder")
    GTEST_SKIP() << "giving a folder to another user needs root";
  const std::optional<std::string> value = GetParam().set(*this);
  if (value) {
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(*value));
  } else {
    qunsetenv("XDG_RUNTIME_DIR");
  }
  const std::optional<QString> folder = InstanceSocketFolder();
  const std::optional<QString> name = InstanceServerName(QString::fromStdString(dir.Path()));
  if (!GetParam().isPrivate) {
    EXPECT_FALSE(folder) << folder->toStdString();
    EXPECT_FALSE(name) << "never a name in /tmp: " << name->toStdString();
    return;
  }
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->toStdString(), *value);
  ASSERT_TRUE(name);
  EXPECT_TRUE(name->startsWith(*folder + "/forum-watcher-")) << name->toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Folders, RuntimeFolderRule,
    testing::Values(
        FolderCase{"Unset", [](RuntimeFolderRule&) { return std::nullopt; }, false},
        FolderCase{"Empty", [](RuntimeFolderRule&) { return std::string(); }, false},
        FolderCase{"Missing", [](RuntimeFolderRule& t) { return t.dir.File("missing"); }, false},
        FolderCase{"Private", [](RuntimeFolderRule& t) { return t.Folder("run", 0700); }, true},
        FolderCase{"OpenToTheGroup", [](RuntimeFolderRule& t) { return t.Folder("run", 0750); },
                   false},
        FolderCase{"OpenToAllLikeTmp", [](RuntimeFolderRule& t) { return t.Folder("run", 01777); },
                   false},
        FolderCase{"AFile",
                   [](RuntimeFolderRule& t) {
                     WriteBytes(t.dir.File("file"), "");
                     ::chmod(t.dir.File("file").c_str(), 0600);
                     return t.dir.File("file");
                   },
                   false},
        FolderCase{"ALinkToAPrivateFolder",
                   [](RuntimeFolderRule& t) {
                     std::filesystem::create_directory_symlink(t.Folder("run", 0700),
                                                               t.dir.File("link"));
                     return t.dir.File("link");
                   },
                   false},
        FolderCase{"AnotherUsersFolder",
                   [](RuntimeFolderRule& t) {
                     const std::string path = t.Folder("run", 0700);
                     EXPECT_EQ(::chown(path.c_str(), 65534, 65534), 0);
                     return path;
                   },
                   false}),
    [](const testing::TestParamInfo<FolderCase>& info) { return info.param.name; });

}  // namespace
}  // namespace fw::test
