/*
 * Keeps two facts, whether the watcher's bus name has an owner and whether a host has registered
 * there, and calls changed_ whenever an answer or signal has settled them. The constructor
 * subscribes to the signals before it asks NameHasOwner, so that a change in between is not lost.
 * An owned name leads on to a question for the host property, an unowned one settles at once.
 * Answers come back from the event loop through Await.
 */
#include "platform/linux/sni_host_presence.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

namespace fw {
namespace {

const char kWatcher[] = "org.kde.StatusNotifierWatcher";
const char kWatcherPath[] = "/StatusNotifierWatcher";

QDBusMessage BusCall(const char* method) {
  return QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                        "org.freedesktop.DBus", method);
}

// The first argument of a reply; an error, or none, reads as false.
bool FirstArgument(const QDBusMessage& reply) {
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
  const QVariant value = reply.arguments().first();
  // A property's Get wraps its value in a variant, while NameHasOwner answers with a bare bool, so
  // both forms are read.
  return value.canConvert<QDBusVariant>() ? value.value<QDBusVariant>().variant().toBool()
                                          : value.toBool();
}

}  // namespace

SniHostPresence::SniHostPresence(std::function<void()> changed, QObject* parent)
    : QObject(parent), changed_(std::move(changed)), bus_(QDBusConnection::sessionBus()) {
  if (!bus_.isConnected()) {
    // Without a bus there is nothing to wait for. changed_ is not called on this path, so the
    // owner has to read Settled() after construction.
    settled_ = true;
    return;
  }
  auto* owners =
      new QDBusServiceWatcher(kWatcher, bus_, QDBusServiceWatcher::WatchForOwnerChange, this);
  connect(owners, &QDBusServiceWatcher::serviceOwnerChanged, this,
          [this](const QString&, const QString&, const QString& owner) {
            OnWatcherOwned(!owner.isEmpty());
          });
  // From any sender: naming the watcher's bus name would make Qt look up
  // its owner with a call that waits.
  bus_.connect(QString(), kWatcherPath, kWatcher, "StatusNotifierHostRegistered", this,
               SLOT(OnHostRegistered()));
  bus_.connect(QString(), kWatcherPath, kWatcher, "StatusNotifierHostUnregistered", this,
               SLOT(OnHostUnregistered()));
  QDBusMessage hasOwner = BusCall("NameHasOwner");
  hasOwner << QString(kWatcher);
  Await(bus_.asyncCall(hasOwner, kAnswerMs),
        [this](const QDBusMessage& reply) { OnWatcherOwned(FirstArgument(reply)); });
}

void SniHostPresence::OnWatcherOwned(bool owned) {
  watcherOwned_ = owned;
  // A new owner need not have the hosts of the former one, so the old answer is dropped and
  // Present() is false until the reply.
  hostRegistered_ = false;
  if (watcherOwned_) return AskHostRegistered();
  Settle();
}

void SniHostPresence::OnHostRegistered() {
  // The signal is taken from any sender, so it counts only while the watcher's name is owned.
  if (!watcherOwned_) return;
  hostRegistered_ = true;
  Settle();
}

void SniHostPresence::OnHostUnregistered() {
  // One host leaving does not mean that none is left, so the property is read again; the flag
  // keeps its value until the reply.
  if (watcherOwned_) AskHostRegistered();
}

void SniHostPresence::AskHostRegistered() {
  QDBusMessage get = QDBusMessage::createMethodCall(kWatcher, kWatcherPath,
                                                    "org.freedesktop.DBus.Properties", "Get");
  get << QString(kWatcher) << QString("IsStatusNotifierHostRegistered");
  Await(bus_.asyncCall(get, kAnswerMs), [this](const QDBusMessage& reply) {
    // The name may have lost its owner while the question was under way. An error or a timeout
    // reads as false and still settles.
    hostRegistered_ = watcherOwned_ && FirstArgument(reply);
    Settle();
  });
}

void SniHostPresence::Await(const QDBusPendingCall& call,
                            std::function<void(const QDBusMessage&)> answered) {
  auto* watcher = new QDBusPendingCallWatcher(call, this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [watcher, answered = std::move(answered)] {
            answered(watcher->reply());
            // The watcher is in its own signal here, so it is deleted later; as a child of this
            // object it goes with it if no answer comes.
            watcher->deleteLater();
          });
}

void SniHostPresence::Settle() {
  settled_ = true;
  changed_();
}

}  // namespace fw
