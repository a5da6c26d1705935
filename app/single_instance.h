#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <chrono>
#include <optional>

class QLocalServer;

namespace fw {

// Who holds a files folder's lock, as its lock file tells.
struct LockHolder {
  enum class Machine { This, Other, Unknown };  // Unknown: the lock file says nothing readable
  Machine machine = Machine::Unknown;
  qint64 pid = 0;
  QString machineName;
};

// One watcher per files folder. The first start holds a lock file in the
// folder and listens on a local socket; a later start for the same folder
// asks it to show its window and ends. A lock of this machine whose process
// is gone is stale and never blocks a start; any other lock can be taken over.
class SingleInstance : public QObject {
  Q_OBJECT
 public:
  // serverName: the socket's full name; none runs without a socket, so that
  // no later start can reach this one.
  SingleInstance(const QString& folder, std::optional<QString> serverName,
                 QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when this is the first start for the folder; it then listens.
  bool Claim();
  // Removes the holder's lock file and claims the folder.
  bool TakeOver();
  // From a later start: asks the first to show its window, trying for a
  // while since it may still be starting. False when it did not answer.
  bool AskFirstToShow(std::chrono::milliseconds patience = std::chrono::seconds(5));

  LockHolder Holder() const;
  QString LockPath() const { return lock_.fileName(); }

 signals:
  void ShowRequested();

 private:
  void Listen();
  void Answer();

  QLockFile lock_;
  std::optional<QString> serverName_;
  QLocalServer* server_ = nullptr;
};

// The instance socket's name for a files folder: one per folder, in this
// system's private place for it; none where the system has no such place.
std::optional<QString> InstanceServerName(const QString& folder);

}  // namespace fw
