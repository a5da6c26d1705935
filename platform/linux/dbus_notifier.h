#pragma once

#include <QDBusConnection>
#include <QImage>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "ports/desktop_notifier.h"

class QDBusMessage;

namespace fw {

// Notifications through the freedesktop notification service on the session
// bus (org.freedesktop.Notifications), each replacing the one before, with
// the program's icon and a default action. Every call is asynchronous; where
// the bus or the service is missing or answers with an error, the fallback
// shows the texts (as plain text) instead.
//
// Only our own notification is ever replaced or answered: its id is
// forgotten once the service says it was closed, and whenever another
// process takes the service over, since a new service hands out the same ids
// to other programs.
class DbusNotifier : public QObject, public DesktopNotifier {
  Q_OBJECT
 public:
  using Fallback = std::function<void(const QString& summary, const QString& text)>;

  DbusNotifier(QImage icon, QString desktopEntry, Fallback fallback,
               QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);

  void Show(const std::string& summary, const std::string& body) override;
  void SetActivation(std::function<void()> activated) override {
    activated_ = std::move(activated);
  }

 private slots:
  void OnActionInvoked(uint id, const QString& key, const QDBusMessage& signal);
  void OnNotificationClosed(uint id, uint reason, const QDBusMessage& signal);

 private:
  bool IsOurs(uint id, const QDBusMessage& signal) const;
  void Forget();
  void Fall(const QString& summary, const QString& body) const;

  QDBusConnection bus_;
  QVariantMap hints_;  // the icon and the desktop entry, made once
  Fallback fallback_;
  std::function<void()> activated_;
  // Our notification: its id and the service process (unique bus name) that
  // gave it; 0 when there is none to replace.
  uint lastId_ = 0;
  QString lastOwner_;
  int ownerChanges_ = 0;  // an id that comes back after a change is not for the new owner
};

}  // namespace fw
