#include "app/instance_listener.h"

#include <QLocalSocket>
#include <QTimer>

namespace fw {

InstanceListener::InstanceListener(int lineMs, QObject* parent) : QObject(parent), lineMs_(lineMs) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &InstanceListener::Accept);
}

bool InstanceListener::Listen(const QString& name) {
  QLocalServer::removeServer(name);
  return nameHold_.Take(name) && server_.listen(name);
}

QString InstanceListener::ErrorString() const {
  return nameHold_.ErrorString().isEmpty() ? server_.errorString() : nameHold_.ErrorString();
}

void InstanceListener::Accept() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    // Nothing past the limit is taken from the system: an endless line
    // costs no memory here.
    socket->setReadBufferSize(kLineLimit);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
    QTimer::singleShot(lineMs_, socket, [socket] {
      socket->abort();
      socket->deleteLater();
    });
    Read(socket);
  }
}

void InstanceListener::Read(QLocalSocket* socket) {
  if (!socket->canReadLine() && socket->bytesAvailable() < kLineLimit) return;
  if (socket->readLine(kLineLimit + 1) == kShowRequest) {
    emit ShowRequested();
    socket->write(kShownReply);
  }
  socket->disconnectFromServer();
}

}  // namespace fw
