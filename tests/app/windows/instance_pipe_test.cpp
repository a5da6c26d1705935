/*
 * Checks on real Windows pipes that a listener refuses a name another server already has, that its
 * pipe admits this user alone, and that the user behind a server or a process is told correctly.
 * RawPipe and ConnectError go through the Win32 calls directly and play the other program;
 * AsAnotherUser puts the calling thread on a weakened token for as long as it lives. Where Wine
 * does not enforce a rule, a test first looks at what happened and skips only if the rule was
 * indeed not applied, except for the one on another user's process, which skips at once.
 */
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h, which it needs
#include <sddl.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>
#include <functional>
#include <memory>
#include <string>

#include "app/instance_listener.h"
#include "app/instance_socket_guard.h"
#include "app/windows/user_sid.h"
#include "tests/support/system_facts.h"

namespace fw::test {
namespace {

// The process id keeps apart test programs that run at the same time, and the counter keeps apart
// the names within one run, so one test never meets the pipe of another.
QString UniquePipeName() {
  static int made = 0;
  return QStringLiteral("forum-watcher-test-%1-%2").arg(GetCurrentProcessId()).arg(++made);
}

// QLocalServer and InstanceListener take the bare name; the Win32 calls need the full path, and
// both then mean the same pipe.
std::wstring PipePath(const QString& name) {
  return (QStringLiteral("\\\\.\\pipe\\") + name).toStdWString();
}

// A pipe instance as another program makes it: without
// FILE_FLAG_FIRST_PIPE_INSTANCE, with the descriptor `sddl` (none: the
// system's default).
class RawPipe {
 public:
  RawPipe(const QString& name, const wchar_t* sddl) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (sddl)
      EXPECT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1,
                                                                       &descriptor, nullptr));
    // With a null descriptor in this structure the system applies its default one. FALSE keeps the
    // handle from being inherited by child processes.
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    handle_ = CreateNamedPipeW(PipePath(name).c_str(), PIPE_ACCESS_DUPLEX,
                               PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT,
                               PIPE_UNLIMITED_INSTANCES, 0, 0, 3000, &attributes);
    // Read at once, before LocalFree can change the thread's last error. The value means something
    // only when Made() is false.
    error_ = GetLastError();
    if (descriptor) LocalFree(descriptor);
  }
  ~RawPipe() {
    if (Made()) CloseHandle(handle_);
  }
  bool Made() const { return handle_ != INVALID_HANDLE_VALUE; }
  DWORD Error() const { return error_; }

 private:
  HANDLE handle_;
  DWORD error_;
};

// Connects as a client would; the error, or 0 when connected.
DWORD ConnectError(const QString& name) {
  // Opening the path is what connects a pipe client. Sharing mode 0 and OPEN_EXISTING suit a pipe,
  // which the client can open but not create.
  HANDLE client = CreateFileW(PipePath(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  if (client == INVALID_HANDLE_VALUE) return GetLastError();
  CloseHandle(client);
  return 0;
}

// Runs on a token of this user whose user SID grants nothing (deny-only):
// as near another user as a process of one user can come.
class AsAnotherUser {
 public:
  // Copies this process's token with the user's SID disabled and lets the current thread run on
  // the copy. If a step fails, the thread keeps its own token and Active() stays false, so a test
  // has to ask Active() before it relies on the change.
  AsAnotherUser() {
    HANDLE own = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ALL_ACCESS, &own)) return;
    DWORD size = 0;
    // This first call is expected to fail: it only reports how many bytes the user's record takes,
    // which the buffer below is then sized by.
    GetTokenInformation(own, TokenUser, nullptr, 0, &size);
    std::string user(size, '\0');
    HANDLE restricted = nullptr;
    if (GetTokenInformation(own, TokenUser, user.data(), size, &size)) {
      // The SID is a pointer into `user`, so that buffer must stay alive and unchanged until the
      // restricted token is made.
      SID_AND_ATTRIBUTES disabled{reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, 0};
      if (CreateRestrictedToken(own, 0, 1, &disabled, 0, nullptr, 0, nullptr, &restricted)) {
        active_ = ImpersonateLoggedOnUser(restricted);
        // The thread holds the token itself once it impersonates, so this handle is no longer
        // needed.
        CloseHandle(restricted);
      }
    }
    CloseHandle(own);
  }
  ~AsAnotherUser() {
    // Without this the thread would go on with the weakened token and the tests after this one
    // would run on it.
    if (active_) RevertToSelf();
  }
  bool Active() const { return active_; }

 private:
  bool active_ = false;
};

// A server that has the name first, and stays.
struct FirstServerCase {
  const char* name;
  // Answers null when the server could not take the name. shared_ptr<void> lets servers of
  // unrelated types share one signature and still destroys each as its real type.
  std::function<std::shared_ptr<void>(const QString& name)> listen;
};

// Gives a failure message the case's name; gtest would otherwise print the bytes of the struct.
void PrintTo(const FirstServerCase& c, std::ostream* os) { *os << c.name; }

class PipeNamedFirstByAnother : public testing::TestWithParam<FirstServerCase> {};

TEST_P(PipeNamedFirstByAnother, ListeningFailsRatherThanSharingIt) {
  const QString name = UniquePipeName();
  // Kept until the test ends: the name stays taken only while this server lives.
  const std::shared_ptr<void> first = GetParam().listen(name);
  ASSERT_TRUE(first);
  InstanceListener later;
  // Listening here is a failure on Windows. Under Wine it leads to a skip, but only when it has
  // really succeeded, so a Wine that refuses the name passes the checks below.
  const bool listening = later.Listen(name);
  if (listening && IsWine())
    GTEST_SKIP() << "Wine does not enforce FILE_FLAG_FIRST_PIPE_INSTANCE: a pipe made with it "
                    "joins a name another server has (Wine 8.0, measured)";
  EXPECT_FALSE(listening) << "the pipe is shared with the server that made it";
  EXPECT_FALSE(later.ErrorString().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Servers, PipeNamedFirstByAnother,
    testing::Values(FirstServerCase{"QtServerWithTheDefaultDescriptor",
                                    [](const QString& name) -> std::shared_ptr<void> {
                                      auto server = std::make_shared<QLocalServer>();
                                      return server->listen(name) ? server : nullptr;
                                    }},
                    FirstServerCase{"PipeOpenToEveryone",
                                    [](const QString& name) -> std::shared_ptr<void> {
                                      auto pipe =
                                          std::make_shared<RawPipe>(name, L"D:(A;;FA;;;WD)");
                                      return pipe->Made() ? pipe : nullptr;
                                    }},
                    FirstServerCase{"EarlierCopy",
                                    [](const QString& name) -> std::shared_ptr<void> {
                                      auto listener = std::make_shared<InstanceListener>();
                                      return listener->Listen(name) ? listener : nullptr;
                                    }}),
    [](const testing::TestParamInfo<FirstServerCase>& info) { return info.param.name; });

TEST(InstancePipe, EveryConnectionReachesTheListenerNotTheHeldInstance) {
  const QString name = UniquePipeName();
  InstanceListener listener;
  ASSERT_TRUE(listener.Listen(name)) << listener.ErrorString().toStdString();
  int shown = 0;
  QObject::connect(&listener, &InstanceListener::ShowRequested, [&shown] { ++shown; });
  // Twenty connections one after another, each with its own request and reply: were one of them to
  // reach a pipe instance that nobody reads, its reply would be missing and the loop would stop at
  // that number.
  for (int i = 0; i < 20; ++i) {
    QLocalSocket later;
    later.connectToServer(name);
    ASSERT_TRUE(later.waitForConnected(1000)) << later.errorString().toStdString();
    later.write(kShowRequest);
    // The listener answers from the event loop, in this very thread.
    QTest::qWaitFor([&later] { return later.canReadLine(); }, InstanceListener::kLineMs);
    ASSERT_EQ(later.readLine().toStdString(), kShownReply) << "connection " << i;
  }
  EXPECT_EQ(shown, 20);
}

// Another user may neither connect to the pipe nor add an instance of it.
TEST(InstancePipe, AdmitsThisUserAlone) {
  const QString name = UniquePipeName();
  InstanceListener listener;
  ASSERT_TRUE(listener.Listen(name)) << listener.ErrorString().toStdString();
  const QString open = UniquePipeName();
  // The control: a pipe that lets everyone in. If the weakened token reaches this one, a refusal
  // on the listener's pipe comes from that pipe's descriptor and not from the token being unable
  // to open pipes at all.
  RawPipe openToEveryone(open, L"D:(A;;FA;;;WD)");
  ASSERT_TRUE(openToEveryone.Made());
  // Created only after the listener and the open pipe, so that both are made with the user's own
  // token; everything below runs on the weakened one.
  AsAnotherUser other;
  if (!other.Active() && IsWine()) GTEST_SKIP() << "Wine cannot run on a restricted token here";
  ASSERT_TRUE(other.Active());
  ASSERT_EQ(ConnectError(open), 0u) << "another user reaches a pipe open to everyone";
  const DWORD connected = ConnectError(name);
  RawPipe added(name, nullptr);
  // Skipped only if both attempts got through. If just one did, the checks below report it.
  if (IsWine() && connected == 0 && added.Made())
    GTEST_SKIP() << "Wine does not enforce a pipe's security descriptor: a token whose user SID "
                    "grants nothing both connected to the pipe that admits this user alone and "
                    "added an instance to it";
  EXPECT_EQ(connected, static_cast<DWORD>(ERROR_ACCESS_DENIED)) << "another user connected";
  EXPECT_FALSE(added.Made()) << "another user added an instance";
  EXPECT_EQ(added.Error(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST(InstanceServerProcess, OurOwnListenerIsTrusted) {
  const QString name = UniquePipeName();
  InstanceListener listener;
  ASSERT_TRUE(listener.Listen(name)) << listener.ErrorString().toStdString();
  QLocalSocket later;
  later.connectToServer(name);
  ASSERT_TRUE(later.waitForConnected(1000)) << later.errorString().toStdString();
  ULONG pid = 0;
  // On Windows the descriptor of a connected QLocalSocket is the pipe's handle, so it can be
  // passed to the Win32 call.
  const bool told =
      GetNamedPipeServerProcessId(reinterpret_cast<HANDLE>(later.socketDescriptor()), &pid);
  if (!told && IsWine())
    GTEST_SKIP() << "Wine does not tell a pipe's server process: the server's user is not checked";
  ASSERT_TRUE(told);
  // Client and server are in one process here, so the id the system gives for the server must be
  // our own.
  EXPECT_EQ(pid, GetCurrentProcessId());
  EXPECT_TRUE(ServedByThisUser(later));
}

TEST(InstanceServerProcess, NoAnswerIsTrustedWhereTheServersUserIsUnknown) {
  // A socket that was never connected has no server to ask about, and the answer must be no rather
  // than yes.
  QLocalSocket unconnected;
  EXPECT_FALSE(ServedByThisUser(unconnected));
  QProcess ended;
  ended.start("cmd.exe", {"/c", "exit"});
  ASSERT_TRUE(ended.waitForStarted(10000));
  // Taken before the wait below, because processId() returns 0 once the process has finished.
  const qint64 pid = ended.processId();
  ASSERT_TRUE(ended.waitForFinished(10000));
  // The control for the line after it: RunsAsThisUser does say yes for a live process of this
  // user.
  EXPECT_TRUE(RunsAsThisUser(GetCurrentProcessId()));
  EXPECT_FALSE(RunsAsThisUser(pid)) << "a process that is gone";
}

TEST(InstanceServerProcess, AProcessOfAnotherUserIsNotTrusted) {
  if (IsWine()) GTEST_SKIP() << "Wine runs every process as one user: none of another user here";
  EXPECT_FALSE(RunsAsThisUser(4)) << "the System process";
}

}  // namespace
}  // namespace fw::test
