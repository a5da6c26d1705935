#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalServer;

namespace fw {

// One watcher per files folder. The first start holds a lock file in the
// folder and listens on a local socket named after the folder; a later start
// for the same folder asks it to show its window and ends. A lock left by a
// crash is stale (its process is gone) and never blocks a start.
class SingleInstance : public QObject {
  Q_OBJECT
 public:
  explicit SingleInstance(const QString& folder, QObject* parent = nullptr);

  // True when this is the first start for the folder; it then listens.
  bool Claim();
  // From a later start: asks the first to show its window. False when it did
  // not answer.
  bool AskFirstToShow();

 signals:
  void ShowRequested();

 private:
  void Answer();

  QLockFile lock_;
  QString serverName_;
  QLocalServer* server_ = nullptr;
};

}  // namespace fw
