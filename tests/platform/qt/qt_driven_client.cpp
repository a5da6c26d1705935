// The tables through QtCurlClient and the Qt event loop.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "platform/qt_curl_client.h"
#include "tests/platform/driven_client.h"
#include "tests/platform/open_connections.h"

namespace fw::test {
namespace {

class QtDrivenClient : public DrivenClient {
 public:
  explicit QtDrivenClient(const HttpLimits& limits) : client_(limits) {}

  HttpClient& Client() override { return client_; }
  std::size_t InFlight() const override { return client_.InFlight(); }
  void RunUntil(const std::function<bool()>& done) override {
    // Wakes the loop now and then: what `done` waits for may happen on the
    // site's threads, without an event here.
    QTimer wake;
    wake.start(5);
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done()) {
      if (elapsed.hasExpired(20'000)) throw std::runtime_error("the request did not end in 20 s");
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
  }
  // Notifiers switched off wait for the loop to delete them: let it.
  std::string LeftBehind() override {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::string left;
    const auto note = [&left](std::size_t n, const char* what) {
      if (n) left += std::to_string(n) + " " + what + "; ";
    };
    note(client_.InFlight(), "requests in flight");
    note(client_.WatchedSockets(), "sockets under watch");
    note(static_cast<std::size_t>(client_.LiveNotifiers()), "notifiers");
    note(client_.TimerActive() ? 1 : 0, "timer running");
    note(static_cast<std::size_t>(OutgoingConnections()), "connections open");
    return left;
  }

 private:
  QtCurlClient client_;
};

}  // namespace

std::unique_ptr<DrivenClient> MakeDrivenClient(const HttpLimits& limits) {
  return std::make_unique<QtDrivenClient>(limits);
}

}  // namespace fw::test
