/*
 * Tests where the single-instance socket may live, from the bottom up: the privacy check of one
 * folder, then the per-user folder made inside a given parent, then the choice between the runtime
 * folder and that per-user one. Each table row carries a function that prepares the file system
 * through FolderSetup, and the test body then asks the code under test and compares. The fixtures
 * inherit FolderSetup, so a row's function receives the running test itself and works in that
 * test's own temporary folder. The last group also redirects two environment variables, which
 * ScopedVariable restores when the test ends.
 */
#include "app/instance_socket_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <filesystem>
#include <functional>

#include "app/linux/private_folder.h"
#include "app/single_instance.h"
#include "tests/support/temp_dir.h"

namespace fw::test {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The kind and the mode bits.
mode_t ModeOf(const std::string& path) {
  // lstat does not follow a link, so a link reports S_IFLNK and its own bits, not its target's.
  // The zeroed struct makes a failed call return mode 0 and not stray memory.
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info.st_mode;
}

// An environment variable as a case sets it, put back afterwards.
class ScopedVariable {
 public:
  explicit ScopedVariable(const char* name) : name_(name), saved_(qgetenv(name)) {}
  ~ScopedVariable() {
    // A null array means the variable was not set, while an empty one means it was set to nothing.
    // Testing isEmpty here would turn the second state into the first.
    if (saved_.isNull()) {
      qunsetenv(name_);
    } else {
      qputenv(name_, saved_);
    }
  }
  // Passing nullopt removes the variable; an empty string leaves it present with an empty value.
  // The table for XDG_RUNTIME_DIR has a case for each.
  void Set(const std::optional<std::string>& value) {
    if (value) {
      qputenv(name_, QByteArray::fromStdString(*value));
    } else {
      qunsetenv(name_);
    }
  }

 private:
  // The pointer is kept, not the characters, so the name must outlive this object; the callers
  // pass string literals.
  const char* name_;
  QByteArray saved_;
};

// What a case puts at a name in a fresh folder.
class FolderSetup {
 public:
  std::string Folder(const char* name, mode_t mode) {
    const std::string path = dir.File(name);
    // The mode is set by a separate chmod because the umask can take bits away at creation, and
    // cases need 0750 or 01777 exactly.
    std::filesystem::create_directory(path);
    ::chmod(path.c_str(), mode);
    return path;
  }
  // Mode 0600 gives nobody else any rights, so a refusal of this path comes from its being a file.
  std::string File(const char* name) {
    WriteBytes(dir.File(name), "");
    ::chmod(dir.File(name).c_str(), 0600);
    return dir.File(name);
  }
  // The target would pass the privacy check by itself, so a refusal shows that the link is not
  // followed. It takes the name "target" in the same temporary folder.
  std::string LinkToPrivateFolder(const char* name) {
    std::filesystem::create_directory_symlink(Folder("target", 0700), dir.File(name));
    return dir.File(name);
  }

  // Public so that the lambdas in the tables can name a path without creating it, as "Missing"
  // does.
  TempDir dir;
};

// A folder that only its owner may enter.
struct PrivacyCase {
  const char* name;
  std::function<std::string(FolderSetup&)> make;
  bool foreignOwner;  // asked for another uid than the folder's owner
  bool isPrivate;
};

// Without this googletest would print the raw bytes of the struct, since it has no stream
// operator.
void PrintTo(const PrivacyCase& c, std::ostream* os) { *os << c.name; }

class PrivateFolderRule : public testing::TestWithParam<PrivacyCase>, public FolderSetup {};

TEST_P(PrivateFolderRule, OnlyAFolderOfTheOwnersAloneIsPrivate) {
  const std::string path = GetParam().make(*this);
  // Asking for a uid that is not the folder's owner stands in for a folder of another user, which
  // spares the test a chown and the root rights it needs. With uid 1000 the question is asked for
  // 5242.
  const uid_t owner = GetParam().foreignOwner ? ::getuid() + 4242 : ::getuid();
  EXPECT_EQ(IsPrivateFolder(Q(path), owner), GetParam().isPrivate);
}

// The rule concerns the rights of others: mode 0 passes although even the owner has none, while
// 0750 fails for the group's 050 and 0701 for a single execute bit. The row names become test
// names, so they must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Folders, PrivateFolderRule,
    testing::Values(
        PrivacyCase{"Private", [](FolderSetup& s) { return s.Folder("run", 0700); }, false, true},
        PrivacyCase{"NoRightsAtAll", [](FolderSetup& s) { return s.Folder("run", 0); }, false,
                    true},
        PrivacyCase{"AnotherUsers", [](FolderSetup& s) { return s.Folder("run", 0700); }, true,
                    false},
        PrivacyCase{"OpenToTheGroup", [](FolderSetup& s) { return s.Folder("run", 0750); }, false,
                    false},
        PrivacyCase{"OthersMayEnter", [](FolderSetup& s) { return s.Folder("run", 0701); }, false,
                    false},
        PrivacyCase{"OpenToAllLikeTmp", [](FolderSetup& s) { return s.Folder("run", 01777); },
                    false, false},
        PrivacyCase{"AFile", [](FolderSetup& s) { return s.File("file"); }, false, false},
        PrivacyCase{"ALinkToAPrivateFolder",
                    [](FolderSetup& s) { return s.LinkToPrivateFolder("link"); }, false, false},
        PrivacyCase{"Missing", [](FolderSetup& s) { return s.dir.File("missing"); }, false, false},
        PrivacyCase{"NoName", [](FolderSetup&) { return std::string(); }, false, false}),
    [](const testing::TestParamInfo<PrivacyCase>& info) { return info.param.name; });

// The program's own folder in the temporary folder, "forum-watcher-<uid>".
struct OwnFolderCase {
  const char* name;
  // What is at the folder's name first; nothing: none.
  std::function<void(FolderSetup&, const std::string& path)> before;
  // The other uid also goes into the folder's name: for uid 1000 the case prepares
  // forum-watcher-5242, which still belongs to 1000 and so must be refused.
  bool foreignOwner;
  bool used;
  // At 0 the test skips the mode check, as it does for the file case.
  mode_t modeAfter;  // 0: nothing there afterwards
};

void PrintTo(const OwnFolderCase& c, std::ostream* os) { *os << c.name; }

class OwnSocketFolderRule : public testing::TestWithParam<OwnFolderCase>, public FolderSetup {};

TEST_P(OwnSocketFolderRule, IsMadePrivateAndNeverTakenFromAnotherUser) {
  const uid_t owner = GetParam().foreignOwner ? ::getuid() + 4242 : ::getuid();
  const std::string path = dir.File("forum-watcher-" + std::to_string(owner));
  // An empty function marks the case where nothing exists beforehand; calling it would throw
  // std::bad_function_call.
  if (GetParam().before) GetParam().before(*this, path);
  const std::optional<QString> folder = OwnSocketFolder(Q(dir.Path()), owner);
  if (GetParam().used) {
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->toStdString(), path);
  } else {
    // The streamed part is evaluated only when the expectation fails, which is when the optional
    // holds a value, so the dereference is valid.
    EXPECT_FALSE(folder) << folder->toStdString();
  }
  // The comparison includes the file type, so a refused link must still be a link and a refused
  // 0755 folder must still be 0755, not repaired to 0700.
  if (GetParam().modeAfter) EXPECT_EQ(ModeOf(path), GetParam().modeAfter) << "never changed";
}

void MakeFolder(const std::string& path, mode_t mode) {
  // A failed ASSERT leaves this helper but not the calling test, which goes on to its own checks.
  ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
  ::chmod(path.c_str(), mode);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, OwnSocketFolderRule,
    testing::Values(OwnFolderCase{"MadeWhenMissing", {}, false, true, S_IFDIR | 0700},
                    OwnFolderCase{"UsedWhenPrivate",
                                  [](FolderSetup&, const std::string& p) { MakeFolder(p, 0700); },
                                  false, true, S_IFDIR | 0700},
                    OwnFolderCase{"RefusedWithTheWrongMode",
                                  [](FolderSetup&, const std::string& p) { MakeFolder(p, 0755); },
                                  false, false, S_IFDIR | 0755},
                    OwnFolderCase{"RefusedWhenAnotherUserOwnsIt",
                                  [](FolderSetup&, const std::string& p) { MakeFolder(p, 0700); },
                                  true, false, S_IFDIR | 0700},
                    OwnFolderCase{"RefusedWhenALink",
                                  [](FolderSetup& s, const std::string& p) {
                                    std::filesystem::create_directory_symlink(
                                        s.Folder("target", 0700), p);
                                  },
                                  false, false, S_IFLNK | 0777},
                    OwnFolderCase{"RefusedWhenAFile",
                                  [](FolderSetup&, const std::string& p) { WriteBytes(p, ""); },
                                  false, false, 0}),
    [](const testing::TestParamInfo<OwnFolderCase>& info) { return info.param.name; });

// Which folder the socket lives in, for each XDG_RUNTIME_DIR.
struct RuntimeCase {
  const char* name;
  // What XDG_RUNTIME_DIR is set to; none: unset.
  std::function<std::optional<std::string>(FolderSetup&)> set;
  bool runtimeUsed;  // false: the program's own folder in TMPDIR
};

void PrintTo(const RuntimeCase& c, std::ostream* os) { *os << c.name; }

class InstanceSocketPlace : public testing::TestWithParam<RuntimeCase>, public FolderSetup {
 protected:
  // Both variables are saved before the test body runs. Members are destroyed before base classes,
  // so they are restored before FolderSetup's temporary folder object goes.
  ScopedVariable runtime_{"XDG_RUNTIME_DIR"};
  ScopedVariable temporary_{"TMPDIR"};
};

TEST_P(InstanceSocketPlace, APrivateRuntimeFolderElseOurOwn) {
  const std::optional<std::string> value = GetParam().set(*this);
  runtime_.Set(value);
  // The fallback folder is made under this one, so the test leaves the machine's real temporary
  // folder alone. 01777 is the usual mode of /tmp: the parent is open to all and the folder inside
  // has to be private by itself.
  temporary_.Set(Folder("tmp", 01777));
  const std::string own = dir.File("tmp/forum-watcher-" + std::to_string(::getuid()));
  const std::optional<QString> folder = InstanceSocketFolder();
  ASSERT_TRUE(folder);
  // The optional is dereferenced just for a row that expects the runtime folder, and that row
  // returns a path; the "Unset" row takes the other branch.
  EXPECT_EQ(folder->toStdString(), GetParam().runtimeUsed ? *value : own);
  const std::optional<QString> name = InstanceServerName(Q(dir.Path()));
  ASSERT_TRUE(name);
  EXPECT_TRUE(name->startsWith(*folder + "/forum-watcher-")) << name->toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Folders, InstanceSocketPlace,
    testing::Values(
        RuntimeCase{"Unset", [](FolderSetup&) { return std::nullopt; }, false},
        RuntimeCase{"Empty", [](FolderSetup&) { return std::string(); }, false},
        RuntimeCase{"Missing", [](FolderSetup& s) { return s.dir.File("missing"); }, false},
        RuntimeCase{"Private", [](FolderSetup& s) { return s.Folder("run", 0700); }, true},
        RuntimeCase{"OpenToTheGroup", [](FolderSetup& s) { return s.Folder("run", 0750); }, false},
        RuntimeCase{"ALinkToAPrivateFolder",
                    [](FolderSetup& s) { return s.LinkToPrivateFolder("link"); }, false}),
    [](const testing::TestParamInfo<RuntimeCase>& info) { return info.param.name; });

// This plain test can share the suite's name because the parameterized one is registered as
// Folders/InstanceSocketPlace.
TEST(InstanceSocketPlace, NoneWhenOurOwnFolderIsRefused) {
  // Declared before the two variables, so it is destroyed after they have been restored.
  FolderSetup setup;
  ScopedVariable runtime("XDG_RUNTIME_DIR");
  ScopedVariable temporary("TMPDIR");
  runtime.Set(std::nullopt);
  temporary.Set(setup.dir.Path());
  // With the runtime variable unset this folder is the sole candidate, and its mode 0777 rules it
  // out. Both functions must then return nothing and not fall back to an open folder.
  setup.Folder(("forum-watcher-" + std::to_string(::getuid())).c_str(), 0777);
  EXPECT_FALSE(InstanceSocketFolder());
  EXPECT_FALSE(InstanceServerName(Q(setup.dir.Path())));
}

}  // namespace
}  // namespace fw::test
