/*
 * Checks a protector that turns passwords into marked, printable text with a key kept in a file.
 * Protect makes the key file on first use and reuses it afterwards; Unprotect only reads it and
 * returns nothing for text it cannot open. If the key file has the wrong type, size, owner or
 * mode, Protect throws and Unprotect returns nothing. Each test starts with a temporary folder
 * without a key, so tests of an existing key call Protect first.
 */
#include "platform/linux/sodium_secret_protector.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "common/fw_error.h"
#include "platform/linux/key_file.h"
#include "tests/support/temp_dir.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

fs::perms ModeOf(const std::string& path) {
  // Keeps the read, write and execute bits only, so a set-group-id bit inherited from a parent
  // folder does not disturb the comparison.
  return fs::status(path).permissions() & fs::perms::all;
}

class SodiumProtector : public testing::Test {
 protected:
  // The order of the members matters: keyPath is built from dir, and protector from keyPath.
  test::TempDir dir;
  // The folder does not exist yet: the first Protect makes it.
  std::string keyPath = dir.File("share/forum-watcher/key");
  SodiumSecretProtector protector{keyPath};
};

TEST_F(SodiumProtector, RoundTripsAnyBytes) {
  for (const std::string plain :
       {std::string(), std::string("s3cret"), std::string("\xCF\xE0\xF0\xEE\xEB\xFC \xB8\xA8"),
        std::string("a\0b=\r\n", 6), std::string(3000, 'p')}) {
    const std::string stored = protector.Protect(plain);
    EXPECT_EQ(stored.rfind(kSodiumMark, 0), 0u);
    // The count of 4 makes the search include the zero byte and the blank after it; as a C string
    // the set would end before both.
    EXPECT_EQ(stored.find_first_of("\r\n\0 ", 0, 4), std::string::npos) << "printable one line";
    EXPECT_EQ(protector.Unprotect(stored), plain);
  }
}

TEST_F(SodiumProtector, EachProtectGivesNewTextWithoutThePassword) {
  const std::string first = protector.Protect("hunter2hunter2");
  const std::string second = protector.Protect("hunter2hunter2");
  EXPECT_NE(first, second);
  // Looking for half of the doubled password also catches a partial copy.
  EXPECT_EQ(first.find("hunter2"), std::string::npos);
  EXPECT_EQ(test::ReadBytes(keyPath).find("hunter2"), std::string::npos);
}

TEST_F(SodiumProtector, DamagedForeignOrUnmarkedTextGivesNothing) {
  // A stored text with a "/": some decoders read any byte above 0x7F as "/",
  // which must not let a damaged text through.
  std::string stored;
  // The stored text differs on each call, so Protect is repeated until one contains a "/". The
  // limit keeps the loop finite, and the assertion below stops the test if none turned up.
  for (int i = 0; i < 200 && stored.find('/') == std::string::npos; ++i)
    stored = protector.Protect("s3cret");
  ASSERT_NE(stored.find('/'), std::string::npos);
  std::string flipped = stored, highByte = stored;
  // Picks a letter that differs from the present one, so the text is certain to change.
  flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
  highByte[stored.find('/')] = '\x9D';
  // Has a key file of its own: its text is well formed and marked, but made with another key.
  SodiumSecretProtector foreign{dir.File("other/key")};
  const std::string mark = kSodiumMark;
  for (const std::string& bad :
       {flipped, highByte, stored.substr(0, stored.size() - 4), stored.substr(0, mark.size() + 8),
        mark, mark + "!!!not base64!!!", stored + "A", std::string("s3cret"),
        stored.substr(mark.size()), foreign.Protect("s3cret")})
    EXPECT_EQ(protector.Unprotect(bad), std::nullopt) << bad;
}

TEST_F(SodiumProtector, KeyCreatedOncePrivateAndReused) {
  EXPECT_EQ(protector.Unprotect(std::string(kSodiumMark) + "AAAA"), std::nullopt);
  EXPECT_FALSE(fs::exists(keyPath)) << "reading never creates the key";

  const std::string stored = protector.Protect("s3cret");
  // Both folders were missing, so both have to be private, not just the inner one.
  EXPECT_EQ(ModeOf(dir.File("share/forum-watcher")), fs::perms::owner_all);
  EXPECT_EQ(ModeOf(dir.File("share")), fs::perms::owner_all);
  EXPECT_EQ(ModeOf(keyPath), fs::perms::owner_read | fs::perms::owner_write);
  const std::string key = test::ReadBytes(keyPath);
  EXPECT_EQ(key.size(), kKeyFileBytes);

  protector.Protect("again");
  EXPECT_EQ(test::ReadBytes(keyPath), key);
  // A new object with the same path can read the text, so what is needed lies in the file and not
  // in the first protector.
  EXPECT_EQ(SodiumSecretProtector{keyPath}.Unprotect(stored), "s3cret");
}

TEST_F(SodiumProtector, NewKeyIsPrivateUnderAWideUmask) {
  // With a umask of 0 the system removes no permission bits, so the modes must come from the
  // protector itself. The umask belongs to the whole process and is put back before the checks.
  const mode_t old = umask(0);
  protector.Protect("s3cret");
  umask(old);
  EXPECT_EQ(ModeOf(dir.File("share/forum-watcher")), fs::perms::owner_all);
  EXPECT_EQ(ModeOf(keyPath), fs::perms::owner_read | fs::perms::owner_write);
}

// Each case spoils the key file that a first Protect made.
struct SpoiledKey {
  const char* name;
  void (*spoil)(const std::string& keyPath);
};

// GoogleTest calls this to show the case by name instead of dumping its bytes.
void PrintTo(const SpoiledKey& c, std::ostream* os) { *os << c.name; }

class RefusedKeyFile : public SodiumProtector, public testing::WithParamInterface<SpoiledKey> {};

TEST_P(RefusedKeyFile, ProtectRaisesUnprotectGivesNothingKeyKept) {
  const std::string stored = protector.Protect("s3cret");
  GetParam().spoil(keyPath);
  // Looks at the entry itself without following a link, so a link that was replaced by a fresh key
  // file would show as a change of type.
  const auto before = fs::symlink_status(keyPath);
  EXPECT_EQ(protector.Unprotect(stored), std::nullopt);
  // Catches by hand instead of using EXPECT_THROW, because the message is checked too.
  try {
    protector.Protect("s3cret");
    ADD_FAILURE() << "Protect accepted the key file";
  } catch (const FwError& error) {
    EXPECT_EQ(std::string(error.what()),
              "The key file " + keyPath +
                  " is refused: it must be a regular file of 32 bytes, owned by the current "
                  "user, with mode 0600");
  }
  EXPECT_EQ(fs::symlink_status(keyPath).type(), before.type()) << "never replaced";
}

// The mode must match exactly: ReadOnly is stricter than 0600 and still refused. The sizes lie one
// byte to either side of the right one.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedKeyFile,
    testing::Values(
        SpoiledKey{"ReadableByOthers",
                   [](const std::string& p) {
                     fs::permissions(p, fs::perms::others_read, fs::perm_options::add);
                   }},
        SpoiledKey{"ReadOnly",
                   [](const std::string& p) { fs::permissions(p, fs::perms::owner_read); }},
        SpoiledKey{"TooShort", [](const std::string& p) { fs::resize_file(p, kKeyFileBytes - 1); }},
        SpoiledKey{"TooLong", [](const std::string& p) { fs::resize_file(p, kKeyFileBytes + 1); }},
        SpoiledKey{"SymbolicLinkToTheKey",
                   [](const std::string& p) {
                     // The link leads to the genuine key with the right size, owner and mode, so
                     // the link alone must cause the refusal.
                     fs::rename(p, p + ".real");
                     fs::create_symlink(p + ".real", p);
                   }},
        SpoiledKey{"DanglingSymbolicLink",
                   [](const std::string& p) {
                     // A check that followed the link would find no file and might create a key at
                     // the link's target.
                     fs::remove(p);
                     fs::create_symlink(p + ".nowhere", p);
                   }},
        SpoiledKey{"Folder",
                   [](const std::string& p) {
                     fs::remove(p);
                     fs::create_directory(p);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SodiumProtector, KeyOwnedByAnotherUserRefused) {
  const passwd* nobody = getpwnam("nobody");
  // Root can open the file whoever owns it, so the refusal below must come from looking at the
  // owner and not from a failed open.
  if (geteuid() != 0 || !nobody) GTEST_SKIP() << "needs root to give the key away";
  const std::string stored = protector.Protect("s3cret");
  ASSERT_EQ(chown(keyPath.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  EXPECT_EQ(protector.Unprotect(stored), std::nullopt);
  EXPECT_THROW(protector.Protect("s3cret"), FwError);
}

TEST(DefaultKeyFile, InTheUsersDataFolderFromTheUserDatabase) {
  const passwd* user = getpwuid(geteuid());
  ASSERT_NE(user, nullptr);
  // Copied out at once, because getpwuid returns storage that a later call may overwrite.
  const std::string expected = std::string(user->pw_dir) + "/.local/share/forum-watcher/key";
  const char* home = std::getenv("HOME");
  // setenv may invalidate the text home points to, so it is copied. The pointer itself is later
  // only tested, to tell an unset HOME from an empty one.
  const std::string savedHome = home ? home : "";
  setenv("HOME", "/nonexistent-home", 1);  // not consulted
  const std::string path = DefaultKeyFilePath();
  const std::string protectorPath = SodiumSecretProtector().KeyPath();
  if (home)
    setenv("HOME", savedHome.c_str(), 1);
  else
    unsetenv("HOME");
  EXPECT_EQ(path, expected);
  EXPECT_EQ(protectorPath, expected);
}

}  // namespace
}  // namespace fw
