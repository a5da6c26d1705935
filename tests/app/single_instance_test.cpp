#include "app/single_instance.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSysInfo>
#include <QTest>
#include <QTimer>
#include <optional>
#include <thread>
#include <vector>

#include "app/instance_start.h"
#include "tests/support/temp_dir.h"

namespace fw::test {
namespace {

using namespace std::chrono_literals;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The lock file that this very process writes through QLockFile, line by
// line: pid, program, machine name, machine id, boot id.
QStringList OwnLockLines() {
  TempDir dir;
  QLockFile lock(Q(dir.File("own.lock")));
  EXPECT_TRUE(lock.tryLock());
  QStringList lines = Q(ReadBytes(dir.File("own.lock"))).split('\n');
  lines.removeLast();  // after the last line's end
  EXPECT_EQ(lines.size(), 5);
  return lines;
}

qint64 PidOfAnEndedProcess() {
  QProcess process;
  process.start("true", {});
  EXPECT_TRUE(process.waitForStarted());
  const qint64 pid = process.processId();
  EXPECT_TRUE(process.waitForFinished());
  return pid;
}

// What a lock file holds: this process's own lock, with one line changed.
struct LockCase {
  const char* name;
  int line;           // -1: the whole text is `value`
  std::string value;  // empty: the line as written
  bool asks;          // false: the lock is stale and the start runs without a word
  const char* told;
  bool needsMachineId = false;  // this machine is told by its id alone
};

// "{gone}" stands for the pid of a process that has ended.
std::string LockText(const LockCase& lock) {
  if (lock.line < 0) return lock.value;
  QStringList lines = OwnLockLines();
  if (!lock.value.empty())
    lines[lock.line] =
        lock.value == "{gone}" ? QString::number(PidOfAnEndedProcess()) : Q(lock.value);
  return (lines.join('\n') + '\n').toStdString();
}

void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

class LockHolderTest : public testing::TestWithParam<LockCase> {
 protected:
  LockHolderTest() {
    // Listens and never answers, as a copy that hangs.
    silent.listen(Q(dir.File("silent")));
    WriteBytes(dir.File("forum-watcher.lock"), stored);
  }

  // The lock file is this start's now, not merely a start that made none.
  void ExpectHeldByThisStart() {
    EXPECT_TRUE(ReadBytes(dir.File("forum-watcher.lock"))
                    .starts_with(std::to_string(QCoreApplication::applicationPid()) + "\n"));
    SingleInstance later(folder, Q(dir.File("later")));
    EXPECT_FALSE(later.Claim()) << "the lock taken over holds";
  }

  StartVerdict Start(SingleInstance& instance, bool answer) {
    return ClaimOrHandOver(instance, folder, [this, answer](const QString& text) {
      asked.push_back(text);
      return answer;
    });
  }

  TempDir dir;
  QString folder = Q(dir.Path() + "/");
  QLocalServer silent;
  std::string stored = LockText(GetParam());
  std::vector<QString> asked;
};

TEST_P(LockHolderTest, AStartThatGetsNoAnswerAsksWhetherToStartAnyway) {
  if (GetParam().needsMachineId && QSysInfo::machineUniqueId().isEmpty())
    GTEST_SKIP() << "this machine has no machine id";
  SingleInstance declined(folder, Q(dir.File("silent")));
  if (!GetParam().asks) {
    EXPECT_EQ(Start(declined, false), StartVerdict::Run);
    EXPECT_TRUE(asked.empty()) << asked.front().toStdString();
    ExpectHeldByThisStart();
    return;
  }
  EXPECT_EQ(Start(declined, false), StartVerdict::Declined);
  ASSERT_EQ(asked.size(), 1u);
  const QString text = asked.front();
  EXPECT_TRUE(text.contains(QString::fromUtf8("Папка: ") + folder)) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8("Файл блокировки: ") + folder + "forum-watcher.lock"))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8(GetParam().told))) << text.toStdString();
  EXPECT_EQ(ReadBytes(dir.File("forum-watcher.lock")), stored) << "declined: the lock stays";

  SingleInstance accepted(folder, Q(dir.File("ours")));
  EXPECT_EQ(Start(accepted, true), StartVerdict::Run);
  EXPECT_EQ(asked.size(), 2u);
  ExpectHeldByThisStart();
}

INSTANTIATE_TEST_SUITE_P(
    Locks, LockHolderTest,
    testing::Values(
        LockCase{"OtherMachineByName", -1, "4242\nforum-watcher\nfar-away\n", true,
                 "другой компьютер: «far-away» (процесс 4242)."},
        LockCase{"OtherMachineById", 3, "0123456789abcdef0123456789abcdef", true,
                 "другой компьютер: «", true},
        LockCase{"ThisMachineLiveAndSilent", 0, "", true, " на этом компьютере, и он не отвечает"},
        LockCase{"ThisMachineByIdUnderAnotherName", 2, "old-name", true, " на этом компьютере",
                 true},
        LockCase{"ThisMachineProcessGone", 0, "{gone}", false, ""},
        LockCase{"ThisMachineEarlierBoot", 4, "00000000-0000-0000-0000-000000000000", false, ""},
        LockCase{"Damaged", -1, "\x01\x02 not a lock\n", true,
                 "Файл блокировки повреждён: не видно, кто его поставил."},
        LockCase{"Empty", -1, "", true, "Файл блокировки повреждён"}),
    [](const testing::TestParamInfo<LockCase>& info) { return info.param.name; });

}  // namespace
}  // namespace fw::test

namespace fw::test {
namespace {

// The names removed from a folder, in the order the system saw it happen.
class RemovalLog {
 public:
  explicit RemovalLog(const std::string& folder) : fd_(inotify_init1(IN_NONBLOCK)) {
    inotify_add_watch(fd_, folder.c_str(), IN_DELETE);
  }
  ~RemovalLog() { ::close(fd_); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t size; (size = ::read(fd_, buffer, sizeof buffer)) > 0;) {
      for (char* at = buffer; at < buffer + size;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if (event->len) names.emplace_back(event->name);
        at += sizeof(inotify_event) + event->len;
      }
    }
    return names;
  }

 private:
  int fd_;
};

TEST(SingleInstance, ClosesItsSocketBeforeReleasingTheLock) {
  TempDir dir;
  const QString socket = Q(dir.File("socket"));
  auto first = std::make_unique<SingleInstance>(Q(dir.Path() + "/"), socket);
  ASSERT_TRUE(first->Claim());
  ASSERT_TRUE(QFile::exists(socket));
  const RemovalLog removals(dir.Path());
  first.reset();
  // A start that took the lock at once would have made its socket by then.
  EXPECT_EQ(removals.Names(), (std::vector<std::string>{"socket", "forum-watcher.lock"}));
}

TEST(SingleInstance, WithoutASocketRunsAndALaterStartGetsNoAnswer) {
  TempDir dir;
  const QString folder = Q(dir.Path() + "/");
  SingleInstance first(folder, std::nullopt);
  ASSERT_TRUE(first.Claim());
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"forum-watcher.lock"});
  SingleInstance later(folder, std::nullopt);
  EXPECT_FALSE(later.Claim());
  EXPECT_EQ(later.AskFirstToShow(1s), FirstStart::Silent);
}

// A holder on this machine that is alive (its lock held for real) and does
// not answer: stopped, hung, or without a socket.
struct LiveHolderCase {
  const char* name;
  bool holderHasSocket;
  bool holderEndsWhileAsked;
  bool userStarts;
  StartVerdict verdict;
  size_t asked;
  bool startHoldsTheLock;
};

void PrintTo(const LiveHolderCase& c, std::ostream* os) { *os << c.name; }

class LiveHolder : public testing::TestWithParam<LiveHolderCase> {
 protected:
  LiveHolder() {
    EXPECT_TRUE(held.tryLock());
    if (GetParam().holderHasSocket) silent.listen(Q(dir.File("socket")));
  }
  ~LiveHolder() override {
    if (ending.joinable()) ending.join();
  }

  TempDir dir;
  QString folder = Q(dir.Path() + "/");
  QLockFile held{folder + "forum-watcher.lock"};
  QLocalServer silent;  // never answers: this thread waits in the start
  std::thread ending;
};

TEST_P(LiveHolder, StartAnywayRunsBesideItAndAnEndingHolderLeavesTheLock) {
  const LiveHolderCase& c = GetParam();
  if (c.holderEndsWhileAsked) {
    ending = std::thread([this] {
      std::this_thread::sleep_for(700ms);
      held.unlock();
    });
  }
  SingleInstance start(folder, Q(dir.File("socket")));
  std::vector<QString> asked;
  const StartVerdict verdict = ClaimOrHandOver(start, folder, [&](const QString& text) {
    asked.push_back(text);
    return c.userStarts && asked.size() == 1;  // the same box again: no
  });
  EXPECT_EQ(verdict, c.verdict);
  EXPECT_EQ(asked.size(), c.asked);
  if (ending.joinable()) ending.join();
  EXPECT_EQ(held.isLocked(), !c.holderEndsWhileAsked) << "a live holder keeps its lock";
  held.unlock();
  SingleInstance later(folder, std::nullopt);
  EXPECT_EQ(later.Claim(), !c.startHoldsTheLock);
}

INSTANTIATE_TEST_SUITE_P(
    Holders, LiveHolder,
    testing::Values(
        LiveHolderCase{"SilentAndTheUserStarts", true, false, true, StartVerdict::Run, 1, false},
        LiveHolderCase{"SilentAndTheUserQuits", true, false, false, StartVerdict::Declined, 1,
                       false},
        LiveHolderCase{"WithoutSocketAndTheUserStarts", false, false, true, StartVerdict::Run, 1,
                       false},
        LiveHolderCase{"SilentThenEnding", true, true, false, StartVerdict::Run, 0, true},
        LiveHolderCase{"WithoutSocketThenEnding", false, true, false, StartVerdict::Run, 0, true}),
    [](const testing::TestParamInfo<LiveHolderCase>& info) { return info.param.name; });

// What a peer on the instance socket sends, and what it gets.
struct PeerCase {
  const char* name;
  QByteArray sent;  // then silent
  bool endless;     // then writes on without a newline
  QByteArray answer;
  int shown;
};

void PrintTo(const PeerCase& c, std::ostream* os) { *os << c.name; }

class InstanceSocketPeer : public testing::TestWithParam<PeerCase> {
 protected:
  // Keeps the peer's outgoing buffer filled while it is connected.
  void WriteEndlessly(QLocalSocket& peer) {
    auto* writer = new QTimer(&peer);
    QObject::connect(writer, &QTimer::timeout, &peer, [this, &peer] {
      if (peer.state() != QLocalSocket::ConnectedState || peer.bytesToWrite() > (1 << 16)) return;
      written += peer.write(QByteArray(1 << 16, 'x'));
    });
    writer->start(1);
  }

  TempDir dir;
  qint64 written = 0;
};

TEST_P(InstanceSocketPeer, OnlyTheShowRequestIsAnsweredAndEveryConnectionEndsSoon) {
  const PeerCase& c = GetParam();
  SingleInstance first(Q(dir.Path() + "/"), Q(dir.File("socket")));
  ASSERT_TRUE(first.Claim());
  int shown = 0;
  QObject::connect(&first, &SingleInstance::ShowRequested, [&shown] { ++shown; });
  QLocalSocket peer;
  QByteArray answer;
  QObject::connect(&peer, &QLocalSocket::readyRead, [&] { answer += peer.readAll(); });
  peer.connectToServer(Q(dir.File("socket")));
  ASSERT_TRUE(peer.waitForConnected(1000));
  peer.write(c.sent);
  if (c.endless) WriteEndlessly(peer);
  // Far past the socket's own limit: a connection left open fails here.
  EXPECT_TRUE(QTest::qWaitFor([&] { return peer.state() == QLocalSocket::UnconnectedState; }, 8000))
      << "still open after " << written << " bytes";
  answer += peer.readAll();
  EXPECT_EQ(answer.toStdString(), c.answer.toStdString());
  EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Peers, InstanceSocketPeer,
    testing::Values(PeerCase{"ShowRequest", "show\n", false, "shown\n", 1},
                    PeerCase{"AnotherLine", "hello\n", false, "", 0},
                    PeerCase{"ShowAfterALongLine", QByteArray(300, 'x') + "\nshow\n", false, "", 0},
                    PeerCase{"ShowWithoutItsNewline", "show", false, "", 0},
                    PeerCase{"Silent", "", false, "", 0},
                    PeerCase{"EndlessLine", "show", true, "", 0}),
    [](const testing::TestParamInfo<PeerCase>& info) { return info.param.name; });

}  // namespace
}  // namespace fw::test
