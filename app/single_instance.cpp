#include "app/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QSysInfo>
#include <QThread>
#include <cstdio>

#include "app/instance_listener.h"
#include "app/instance_socket_folder.h"
#include "app/system_services.h"

namespace fw {
namespace {

// QLockFile writes the machine's id on the line after its name; where both
// sides know an id, the id decides, as it does for QLockFile itself.
QByteArray MachineIdIn(const QString& lockPath) {
  QFile file(lockPath);
  if (!file.open(QIODevice::ReadOnly)) return {};
  for (int line = 0; line < 3; ++line) file.readLine();
  return file.readLine().trimmed();
}

bool IsThisMachine(const QString& name, const QByteArray& id) {
  const QByteArray ours = QSysInfo::machineUniqueId();
  if (!id.isEmpty() && !ours.isEmpty()) return id == ours;
  return name.isEmpty() || name == QSysInfo::machineHostName();
}

}  // namespace

SingleInstance::SingleInstance(const QString& folder, std::optional<QString> serverName,
                               QObject* parent)
    : QObject(parent), lock_(folder + "forum-watcher.lock"), serverName_(std::move(serverName)) {
  lock_.setStaleLockTime(0);  // stale only when its process is gone
}

// The socket goes before the lock: a start that takes the lock in between
// makes its own socket, which this one's close would otherwise remove.
SingleInstance::~SingleInstance() {
  delete listener_;
  lock_.unlock();
}

bool SingleInstance::Claim() {
  if (!lock_.tryLock(100)) {
    // A folder where no lock can be made at all is no reason not to run.
    return lock_.error() != QLockFile::LockFailedError;
  }
  Listen();
  return true;
}

bool SingleInstance::TakeOver() {
  lock_.removeStaleLockFile();
  return Claim();
}

LockHolder SingleInstance::Holder() const {
  LockHolder holder;
  QString app;
  if (!lock_.getLockInfo(&holder.pid, &holder.machineName, &app)) return {};
  holder.machine = IsThisMachine(holder.machineName, MachineIdIn(lock_.fileName()))
                       ? LockHolder::Machine::This
                       : LockHolder::Machine::Other;
  return holder;
}

void SingleInstance::Listen() {
  if (!serverName_) return;
  listener_ = new InstanceListener(this);
  connect(listener_, &InstanceListener::ShowRequested, this, &SingleInstance::ShowRequested);
  // Without the socket a later start cannot reach this one; this one runs on.
  if (!listener_->Listen(*serverName_))
    std::fprintf(stderr, "forum-watcher: cannot listen on %s: %s\n", qPrintable(*serverName_),
                 qPrintable(listener_->ErrorString()));
}

FirstStart SingleInstance::AskFirstToShow(std::chrono::milliseconds patience) {
  QElapsedTimer waited;
  waited.start();
  do {
    if (serverName_ && AskOnce()) return FirstStart::Shown;
    if (Claim()) return FirstStart::Ended;
    QThread::msleep(200);
  } while (waited.elapsed() < patience.count());
  return FirstStart::Silent;
}

bool SingleInstance::AskOnce() {
  QLocalSocket socket;
  socket.connectToServer(*serverName_);
  if (!socket.waitForConnected(1000)) return false;
  AllowOtherProcessToComeToFront();
  socket.write(kShowRequest);
  socket.waitForBytesWritten(1000);
  while (!socket.canReadLine() && socket.waitForReadyRead(InstanceListener::kLineMs)) {
  }
  return socket.canReadLine() && socket.readLine() == kShownReply;
}

std::optional<QString> InstanceServerName(const QString& folder) {
  const std::optional<QString> place = InstanceSocketFolder();
  if (!place) return std::nullopt;
  const QByteArray canonical = QDir(folder).canonicalPath().toUtf8();
  const QByteArray hash = QCryptographicHash::hash(canonical, QCryptographicHash::Sha256).toHex();
  const QString name = "forum-watcher-" + QString::fromLatin1(hash.left(16));
  return place->isEmpty() ? name : *place + "/" + name;
}

}  // namespace fw
