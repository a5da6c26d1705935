#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <chrono>
#include <optional>

namespace fw {

class InstanceListener;

// Who holds a files folder's lock, as its lock file tells.
struct LockHolder {
  enum class Machine { This, Other, Unknown };  // Unknown: the lock file says nothing readable
  Machine machine = Machine::Unknown;
  qint64 pid = 0;
  QString machineName;
};

// What came of asking the first start to show its window.
enum class FirstStart {
  Shown,   // it answered and shows its window
  Ended,   // it ended while this start waited: this one now holds the lock
  Silent,  // nothing answered in time
};

// One watcher per files folder. The first start holds a lock file in the
// folder and listens on a local socket; a later start for the same folder
// asks it to show its window and ends. A lock of this machine whose process
// is gone is stale and never blocks a start; a lock nobody answers for can be
// taken over when its holder is gone, or else run beside.
class SingleInstance : public QObject {
  Q_OBJECT
 public:
  // serverName: the socket's full name; none runs without a socket, so that
  // no later start can reach this one.
  SingleInstance(const QString& folder, std::optional<QString> serverName,
                 QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when this start now holds the folder's lock, or when no lock can
  // be made there at all (no reason not to run); it then listens.
  bool Claim();
  // Removes the lock file of a holder that is gone and claims the folder;
  // false while the holder's process still holds it.
  bool TakeOver();
  // From a later start: asks the first to show its window, trying for a
  // while since it may still be starting, and trying the lock between the
  // tries since it may be ending.
  FirstStart AskFirstToShow(std::chrono::milliseconds patience = std::chrono::seconds(5));

  LockHolder Holder() const;
  QString LockPath() const { return lock_.fileName(); }

 signals:
  void ShowRequested();

 private:
  void Listen();
  bool AskOnce();

  QLockFile lock_;
  std::optional<QString> serverName_;
  InstanceListener* listener_ = nullptr;
};

// The instance socket's name for a files folder: one per folder, in this
// system's private place for it; none where the system has no such place.
std::optional<QString> InstanceServerName(const QString& folder);

}  // namespace fw
