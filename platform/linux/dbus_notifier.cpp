/*
 * Shows desktop notifications over D-Bus and reports clicks on them. Show sends an asynchronous
 * Notify; the reply stores an id and a sender, which the next Show uses to replace the popup and
 * which incoming signals must match before the slots act. A lost bus or an error reply leads to
 * the fallback instead.
 */
#include "platform/linux/dbus_notifier.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QVariantMap>

#include "qt_support/ansi_text.h"

namespace fw {
namespace {

const char kService[] = "org.freedesktop.Notifications";
const char kPath[] = "/org/freedesktop/Notifications";

// The image-data hint: width, height, row stride, alpha, bits per sample,
// channels, RGBA bytes.
QVariant ImageData(const QImage& icon) {
  const QImage image = icon.convertToFormat(QImage::Format_RGBA8888);
  QDBusArgument data;
  data.beginStructure();
  // The order and types make up the signature (iiibiiay) the service expects. A 48x48 icon has a
  // stride of 192 and 9216 bytes.
  data << image.width() << image.height() << int(image.bytesPerLine()) << true << 8 << 4
       << QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
  data.endStructure();
  return QVariant::fromValue(data);
}

QString PlainText(QString markup) {
  // "&amp;" goes last: done first, it would turn "&amp;lt;" into "&lt;" and then wrongly into "<".
  return markup.replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&");
}

}  // namespace

DbusNotifier::DbusNotifier(QImage icon, QString desktopEntry, Fallback fallback,
                           QDBusConnection bus, QObject* parent)
    : QObject(parent),
      bus_(std::move(bus)),
      hints_{{"image-data", ImageData(icon)}, {"desktop-entry", std::move(desktopEntry)}},
      fallback_(std::move(fallback)) {
  // The trailing QDBusMessage in the slot makes Qt pass the signal itself, from which IsOurs reads
  // the sender.
  bus_.connect(kService, kPath, kService, "ActionInvoked", this,
               SLOT(OnActionInvoked(uint, QString, QDBusMessage)));
  bus_.connect(kService, kPath, kService, "NotificationClosed", this,
               SLOT(OnNotificationClosed(uint, uint, QDBusMessage)));
  auto* owner =
      new QDBusServiceWatcher(kService, bus_, QDBusServiceWatcher::WatchForOwnerChange, this);
  connect(owner, &QDBusServiceWatcher::serviceOwnerChanged, this, [this] {
    // Forget clears only a stored id; the count also disqualifies replies still on their way.
    ++ownerChanges_;
    Forget();
  });
}

void DbusNotifier::Show(const std::string& summary, const std::string& body) {
  const QString title = FromAnsi(summary), text = FromAnsi(body);
  if (!bus_.isConnected()) return Fall(title, text);
  QDBusMessage notify = QDBusMessage::createMethodCall(kService, kPath, kService, "Notify");
  // An id of 0 asks for a new notification, the "default" action is a click on the popup itself,
  // and -1 leaves the display time to the service.
  notify << QString::fromUtf8("Следилка") << lastId_ << QString() << title << text
         << QStringList{"default", QString::fromUtf8("Открыть")} << hints_ << int(-1);
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(notify), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, watcher, title, text, owners = ownerChanges_] {
            const QDBusPendingReply<uint> reply = *watcher;
            if (reply.isError()) {
              Fall(title, text);
            } else if (owners == ownerChanges_) {
              lastId_ = reply.value();
              lastOwner_ = reply.reply().service();
            }
            // The watcher is still emitting finished here, so it is deleted later from the event
            // loop.
            watcher->deleteLater();
          });
}

void DbusNotifier::Fall(const QString& summary, const QString& body) const {
  if (fallback_) fallback_(summary, PlainText(body));
}

bool DbusNotifier::IsOurs(uint id, const QDBusMessage& signal) const {
  // The service's signals also concern other programs' notifications, so both id and sender must
  // match.
  return lastId_ != 0 && id == lastId_ && signal.service() == lastOwner_;
}

void DbusNotifier::Forget() {
  lastId_ = 0;
  lastOwner_.clear();
}

void DbusNotifier::OnActionInvoked(uint id, const QString& key, const QDBusMessage& signal) {
  if (IsOurs(id, signal) && key == "default" && activated_) activated_();
}

void DbusNotifier::OnNotificationClosed(uint id, uint, const QDBusMessage& signal) {
  if (IsOurs(id, signal)) Forget();
}

}  // namespace fw
