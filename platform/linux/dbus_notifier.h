#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "ports/desktop_notifier.h"

namespace fw {

// Notifications through the freedesktop notification service on the session
// bus (org.freedesktop.Notifications), each replacing the one before, with
// the program's icon and a default action. Every call is asynchronous; where
// the bus or the service is missing or answers with an error, the fallback
// shows the texts (as plain text) instead.
class DbusNotifier : public QObject, public DesktopNotifier {
  Q_OBJECT
 public:
  using Fallback = std::function<void(const QString& summary, const QString& text)>;

  DbusNotifier(QImage icon, QString desktopEntry, Fallback fallback, QObject* parent = nullptr);

  void Show(const std::string& summary, const std::string& body) override;
  void SetActivation(std::function<void()> activated) override {
    activated_ = std::move(activated);
  }

 private slots:
  void OnActionInvoked(uint id, const QString& key);

 private:
  void Fall(const QString& summary, const QString& body) const;

  QVariantMap hints_;  // the icon and the desktop entry, made once
  Fallback fallback_;
  std::function<void()> activated_;
  uint lastId_ = 0;
};

}  // namespace fw
