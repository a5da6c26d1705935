/*
 * Runs DbusNotifier against a fake notification service on a private bus, with both ends in the
 * test process but on separate connections. Notify calls reach the service on the bus's thread;
 * replies and signals come back to the client while the test pumps its event loop, so the tests
 * wait by processing events. To know that earlier messages were handled, they send a marker signal
 * from the service and wait for it, relying on the bus keeping the order of one sender. The bus
 * must be up before either connection, and the notifier goes before the connection it uses.
 */
#include "platform/linux/dbus_notifier.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QMutex>
#include <QProcess>
#include <memory>
#include <vector>

#include "tests/support/temp_dir.h"

namespace fw::test {
namespace {

// Serves as the bus name and also as the interface name of the signals.
const char kService[] = "org.freedesktop.Notifications";
const char kPath[] = "/org/freedesktop/Notifications";

// A bus of the test's own: no service is started on demand, so a service
// that is gone stays gone.
class PrivateBus {
 public:
  // The configuration has to be on disk before the daemon starts. The daemon prints its address as
  // its first line; if it cannot start or stays silent for ten seconds, address remains empty and
  // SetUp skips the test.
  PrivateBus() {
    WriteBytes(dir_.File("bus.conf"),
               "<busconfig><type>session</type><listen>unix:dir=" + dir_.Path() +
                   "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                   "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                   "<allow own=\"*\"/></policy></busconfig>");
    daemon_.start("dbus-daemon",
                  {"--nofork", "--nopidfile", "--print-address=1",
                   "--config-file=" + QString::fromStdString(dir_.File("bus.conf"))});
    if (daemon_.waitForStarted() && daemon_.waitForReadyRead(10000))
      address = QString::fromUtf8(daemon_.readLine().trimmed());
  }
  ~PrivateBus() {
    daemon_.kill();
    // Waits for the process to end before dir_, which holds its socket and configuration, is
    // removed.
    daemon_.waitForFinished();
  }

  QString address;

 private:
  TempDir dir_;
  QProcess daemon_;
};

// A notification service as a fresh process of it behaves: ids from 1, a
// replace of a notification it does not know makes a new one. Notify calls
// come on the bus's own thread.
class FakeNotificationService : public QDBusVirtualObject {
 public:
  FakeNotificationService(const QString& address, QString name) : name_(std::move(name)) {
    // Qt keeps connections by name and would hand back an existing one for a name in use, so each
    // service needs a name of its own.
    connection_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, name_));
    // The object is registered before the service name, so whoever sees the name finds something
    // that answers.
    connection_->registerVirtualObject(kPath, this);
    EXPECT_TRUE(connection_->registerService(kService));
  }
  // The process ends: it leaves the bus, and the name is free.
  ~FakeNotificationService() override {
    // Qt closes a named connection only when the last reference is gone, so the member is dropped
    // before the name is given up.
    connection_.reset();
    QDBusConnection::disconnectFromBus(name_);
  }

  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.member() != "Notify") return false;
    const uint replaces = message.arguments().value(1).toUInt();
    // Guards replaced_ and lastId_, which the bus's thread changes here while the test's thread
    // reads or advances them.
    const QMutexLocker locker(&mutex_);
    replaced_.push_back(replaces);
    // With lastId_ at 1, a request to replace 1 keeps id 1, while a request to replace 0 or 5
    // makes id 2.
    const uint id = replaces && replaces <= lastId_ ? replaces : ++lastId_;
    // Sent with the lock still held: a test that sees the new entry through Replaced knows the
    // reply is already out, so a signal emitted next comes after it.
    connection.send(message.createReply(QVariant::fromValue(id)));
    return true;
  }

  // Another program's notification.
  uint ShowForAnotherProgram() {
    const QMutexLocker locker(&mutex_);
    // Takes the id from the same counter as Notify, so it can collide with an id an earlier
    // service gave to us.
    return ++lastId_;
  }
  std::vector<uint> Replaced() const {
    const QMutexLocker locker(&mutex_);
    return replaced_;
  }
  void Emit(const char* member, const QVariantList& arguments) {
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kService, member);
    signal.setArguments(arguments);
    connection_->send(signal);
  }

 private:
  QString name_;
  std::unique_ptr<QDBusConnection> connection_;
  mutable QMutex mutex_;
  std::vector<uint> replaced_;
  uint lastId_ = 0;
};

// Processes events while it waits, because replies and signals for the test's thread are delivered
// only then. The last check counts what became true during the final round.
bool WaitFor(const std::function<bool()>& condition) {
  const QDeadlineTimer deadline(10000);
  while (!condition() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return condition();
}

// Counts the service's ActionInvoked signals with the key "sync": once one
// arrives, everything the service sent before it has been handled.
class SyncProbe : public QObject {
  Q_OBJECT
 public slots:
  void OnAction(uint, const QString& key) { seen += key == "sync"; }

 public:
  int seen = 0;
};

class DbusNotifierTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // These are static because QCoreApplication keeps referring to argc and argv for as long as it
    // lives.
    static int argc = 1;
    static char name[] = "platform_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);  // kept for the run
  }

  void SetUp() override {
    // TearDown still runs after a skip; it copes because resetting an empty pointer does nothing.
    if (bus.address.isEmpty()) GTEST_SKIP() << "dbus-daemon did not start";
    client = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(bus.address, "app"));
    ASSERT_TRUE(client->isConnected());
    StartService();
    client->connect(kService, kPath, kService, "ActionInvoked", &probe,
                    SLOT(OnAction(uint, QString)));
    notifier = std::make_unique<DbusNotifier>(
        QImage(4, 4, QImage::Format_RGBA8888), "test.desktop",
        [this](const QString& summary, const QString&) { fallbacks << summary; }, *client);
    notifier->SetActivation([this] { ++opened; });
  }
  void TearDown() override {
    notifier.reset();
    service.reset();
    client.reset();
    QDBusConnection::disconnectFromBus("app");
  }

  // A service process of its own each time: killed and started again.
  void StartService() {
    // The old service has to leave the bus first, or the new one could not take the service name.
    service.reset();
    service =
        std::make_unique<FakeNotificationService>(bus.address, QString("service-%1").arg(++starts));
  }
  // Shows one and returns what it asked to replace.
  uint Show(const char* summary) {
    const std::size_t before = service->Replaced().size();
    notifier->Show(summary, "body");
    EXPECT_TRUE(WaitFor([&] { return service->Replaced().size() > before; }));
    // Lets the client handle the reply to Notify, so the notifier knows its new id before the test
    // goes on.
    Sync();
    return service->Replaced().back();
  }
  void Sync() {
    const int seen = probe.seen;
    // Id 0 belongs to no notification, as the service counts from 1, so the marker cannot pass for
    // a click on ours.
    service->Emit("ActionInvoked", {0u, QString("sync")});
    EXPECT_TRUE(WaitFor([&] { return probe.seen > seen; }));
  }
  void Click(uint id) {
    service->Emit("ActionInvoked", {id, QString("default")});
    Sync();
  }
  void Close(uint id) {
    service->Emit("NotificationClosed", {id, 2u});
    Sync();
  }

  // Declared first and so destroyed last: the daemon outlives the other members.
  PrivateBus bus;
  std::unique_ptr<QDBusConnection> client;
  std::unique_ptr<FakeNotificationService> service;
  SyncProbe probe;
  std::unique_ptr<DbusNotifier> notifier;
  QStringList fallbacks;
  int opened = 0, starts = 0;
};

TEST_F(DbusNotifierTest, ReplacesItsOwnNotificationUntilTheServiceClosesIt) {
  // 0 asks for a new notification, which gets id 1. The second therefore asks to replace 1, the
  // other program gets 2, and closing 2 changes nothing for us.
  EXPECT_EQ(Show("first"), 0u);
  EXPECT_EQ(Show("second"), 1u);
  Close(service->ShowForAnotherProgram());
  EXPECT_EQ(Show("third"), 1u) << "another program's notification closed: ours stays";
  Close(1);
  EXPECT_EQ(Show("fourth"), 0u) << "ours was closed: its id may be another's now";
  EXPECT_TRUE(fallbacks.isEmpty());
}

TEST_F(DbusNotifierTest, AClickOpensOnlyOurNotification) {
  EXPECT_EQ(Show("ours"), 0u);
  const uint another = service->ShowForAnotherProgram();
  Click(another);
  // Our id but a key other than "default": the id alone must not count as a click.
  service->Emit("ActionInvoked", {1u, QString("other-key")});
  Sync();
  EXPECT_EQ(opened, 0);
  Click(1);
  EXPECT_EQ(opened, 1);
}

TEST_F(DbusNotifierTest, AServiceStartedAnewIsNeverAskedToReplaceNorHeardForOurOldId) {
  EXPECT_EQ(Show("before"), 0u);
  StartService();
  // The bus announces the new owner of the name before it passes on this signal, so the client has
  // seen the change of service once this returns.
  Sync();
  const uint another = service->ShowForAnotherProgram();
  ASSERT_EQ(another, 1u) << "the new service hands out our old id";
  Click(another);
  EXPECT_EQ(opened, 0) << "another program's notification opens nothing of ours";
  EXPECT_EQ(Show("after"), 0u);
  // The new service gave 1 to the other program, so "after" got 2, and a click on it must open
  // again.
  Click(2);
  EXPECT_EQ(opened, 1);
}

TEST_F(DbusNotifierTest, WithoutAServiceTheFallbackShowsTheTexts) {
  // The private bus starts nothing on demand, so the call finds no receiver and the notifier has
  // to fall back.
  service.reset();
  notifier->Show("alone", "body");
  EXPECT_TRUE(WaitFor([&] { return !fallbacks.isEmpty(); }));
  EXPECT_EQ(fallbacks, QStringList{"alone"});
}

}  // namespace
}  // namespace fw::test

#include "dbus_notifier_test.moc"
