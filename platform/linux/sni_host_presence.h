#pragma once

#include <QDBusConnection>
#include <QObject>
#include <functional>

class QDBusPendingCall;

namespace fw {

// A StatusNotifierItem host on the session bus: the watcher
// (org.kde.StatusNotifierWatcher) owns its name and says that a host has
// registered with it. Both are followed by the bus's signals (the name's
// owner changing, the watcher's host signals); each question is asked
// asynchronously, once at start and again only when such a signal comes.
class SniHostPresence : public QObject {
  Q_OBJECT
 public:
  // How long an unanswered question keeps the first look open.
  static constexpr int kAnswerMs = 5000;

  // `changed` is called from the event loop whenever Present() or Settled()
  // may have changed.
  explicit SniHostPresence(std::function<void()> changed, QObject* parent = nullptr);

  bool Present() const { return watcherOwned_ && hostRegistered_; }
  bool Settled() const { return settled_; }

 private slots:
  void OnHostRegistered();
  void OnHostUnregistered();

 private:
  void OnWatcherOwned(bool owned);
  void AskHostRegistered();
  void Await(const QDBusPendingCall& call, std::function<void(const QDBusMessage&)> answered);
  void Settle();

  std::function<void()> changed_;
  QDBusConnection bus_;
  bool watcherOwned_ = false;
  bool hostRegistered_ = false;
  bool settled_ = false;
};

}  // namespace fw
