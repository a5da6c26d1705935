#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

#include "app/instance_socket_guard.h"

class QLocalSocket;

namespace fw {

// What a later start sends over the instance socket, and the answer.
inline constexpr char kShowRequest[] = "show\n";
inline constexpr char kShownReply[] = "shown\n";

// The first start's end of the instance socket. Anyone of this user can
// connect, so each connection gets one short line within a short time: the
// show request is answered, and every other connection (another line, a
// longer one, a silent one) is closed unanswered.
class InstanceListener : public QObject {
  Q_OBJECT
 public:
  static constexpr qint64 kLineLimit = 256;
  static constexpr int kLineMs = 2000;

  explicit InstanceListener(QObject* parent = nullptr) : InstanceListener(kLineMs, parent) {}
  // The same with another time for the line (tests tell the cap from the
  // time limit with it).
  InstanceListener(int lineMs, QObject* parent);

  // Listens on `name`, which this start owns: a socket left there goes; a
  // server of the name that is alive keeps it, and listening fails.
  bool Listen(const QString& name);
  QString ErrorString() const;

 signals:
  void ShowRequested();

 private:
  void Accept();
  void Read(QLocalSocket* socket);

  const int lineMs_;
  SocketNameHold nameHold_;  // released after the server has closed
  QLocalServer server_;
};

}  // namespace fw
