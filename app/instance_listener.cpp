/*
 * Takes each connection from Accept to Read, which waits for a whole line or a full buffer, may
 * answer, and disconnects. The timer aborts a connection that outlasts its time.
 */
#include "app/instance_listener.h"

#include <QLocalSocket>
#include <QTimer>

namespace fw {

InstanceListener::InstanceListener(QObject* parent) : QObject(parent) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &InstanceListener::Accept);
}

bool InstanceListener::Listen(const QString& name) {
  // A socket file left by a crash would make listen fail, but this removes a live one too, so
  // claim the name first.
  QLocalServer::removeServer(name);
  return server_.listen(name);
}

void InstanceListener::Accept() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    // Nothing past the limit is taken from the system: an endless line
    // costs no memory here.
    socket->setReadBufferSize(kLineLimit);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
    QTimer::singleShot(kLineMs, socket, [socket] {
      socket->abort();
      socket->deleteLater();
    });
    // Bytes that came before the connect above may raise no further readyRead.
    Read(socket);
  }
}

void InstanceListener::Read(QLocalSocket* socket) {
  if (!socket->canReadLine() && socket->bytesAvailable() < kLineLimit) return;
  if (socket->readLine(kLineLimit + 1) == kShowRequest) {
    emit ShowRequested();
    socket->write(kShownReply);
  }
  // Closes only after the pending reply is written.
  socket->disconnectFromServer();
}

}  // namespace fw
