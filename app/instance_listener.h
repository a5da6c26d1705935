#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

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

  explicit InstanceListener(QObject* parent = nullptr);

  // Listens on `name`, which this start owns: a socket left there goes.
  bool Listen(const QString& name);
  QString ErrorString() const { return server_.errorString(); }

 signals:
  void ShowRequested();

 private:
  void Accept();
  void Read(QLocalSocket* socket);

  QLocalServer server_;
};

}  // namespace fw
