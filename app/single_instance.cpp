#include "app/single_instance.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <cstdio>

namespace fw {
namespace {

constexpr char kShow[] = "show\n";
constexpr char kShown[] = "shown\n";

// Per folder, in the user's own runtime folder (mode 0700), where no other
// user can take the name first; short enough for a socket path.
QString ServerNameFor(const QString& folder) {
  const QByteArray canonical = QDir(folder).canonicalPath().toUtf8();
  const QByteArray hash = QCryptographicHash::hash(canonical, QCryptographicHash::Sha256).toHex();
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  const QString name = "forum-watcher-" + QString::fromLatin1(hash.left(16));
  return runtime.isEmpty() ? QString("%1-%2").arg(name).arg(::getuid()) : runtime + "/" + name;
}

}  // namespace

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent), lock_(folder + "forum-watcher.lock"), serverName_(ServerNameFor(folder)) {
  lock_.setStaleLockTime(0);  // stale only when its process is gone
}

bool SingleInstance::Claim() {
  if (!lock_.tryLock(100)) {
    // A folder where no lock can be made at all is no reason not to run.
    if (lock_.error() != QLockFile::LockFailedError) return true;
    return false;
  }
  // The lock is ours: a socket left by a crash may go.
  QLocalServer::removeServer(serverName_);
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, &SingleInstance::Answer);
  // Without the socket a later start cannot reach this one; this one runs on.
  if (!server_->listen(serverName_))
    std::fprintf(stderr, "forum-watcher: cannot listen on %s: %s\n", qPrintable(serverName_),
                 qPrintable(server_->errorString()));
  return true;
}

void SingleInstance::Answer() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      if (!socket->canReadLine()) return;
      if (socket->readLine() == kShow) emit ShowRequested();
      socket->write(kShown);
      socket->flush();
      socket->disconnectFromServer();
    });
  }
}

// The first may still be starting (locked, not yet listening): try for a while.
bool SingleInstance::AskFirstToShow() {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 5000) {
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (socket.waitForConnected(1000)) {
      socket.write(kShow);
      socket.waitForBytesWritten(1000);
      while (!socket.canReadLine() && socket.waitForReadyRead(2000)) {
      }
      return socket.canReadLine() && socket.readLine() == kShown;
    }
    QThread::msleep(200);
  }
  return false;
}

}  // namespace fw
