#include "platform/qt_curl_client.h"

#include <QSocketNotifier>
#include <utility>

namespace fw {

// The read and the write notifier of one socket, made when first wanted.
// They may be in their own signal when libcurl lets the socket go, so they
// are deleted later, switched off at once.
class QtCurlClient::SocketWatch {
 public:
  SocketWatch(QtCurlClient& client, curl_socket_t socket) : client_(client), socket_(socket) {}
  ~SocketWatch() {
    for (QSocketNotifier* notifier : {read_, write_}) {
      if (!notifier) continue;
      notifier->setEnabled(false);
      notifier->deleteLater();
    }
  }
  void Want(int what) {
    Enable(read_, QSocketNotifier::Read, CURL_CSELECT_IN, (what & CURL_POLL_IN) != 0);
    Enable(write_, QSocketNotifier::Write, CURL_CSELECT_OUT, (what & CURL_POLL_OUT) != 0);
  }

 private:
  void Enable(QSocketNotifier*& notifier, QSocketNotifier::Type type, int event, bool on) {
    if (!notifier && !on) return;
    if (!notifier) {
      notifier = new QSocketNotifier(static_cast<qintptr>(socket_), type, &client_.context_);
      QObject::connect(
          notifier, &QSocketNotifier::activated, &client_.context_,
          [client = &client_, socket = socket_, event] { client->Act(socket, event); });
    }
    notifier->setEnabled(on);
  }

  QtCurlClient& client_;
  curl_socket_t socket_;
  QSocketNotifier* read_ = nullptr;
  QSocketNotifier* write_ = nullptr;
};

QtCurlClient::QtCurlClient(HttpLimits limits) : requests_(limits) {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, &context_, [this] { Act(CURL_SOCKET_TIMEOUT, 0); });
  curl_multi_setopt(requests_.Multi(), CURLMOPT_SOCKETFUNCTION, &QtCurlClient::OnSocket);
  curl_multi_setopt(requests_.Multi(), CURLMOPT_SOCKETDATA, this);
  curl_multi_setopt(requests_.Multi(), CURLMOPT_TIMERFUNCTION, &QtCurlClient::OnTimer);
  curl_multi_setopt(requests_.Multi(), CURLMOPT_TIMERDATA, this);
}

QtCurlClient::~QtCurlClient() { requests_.CancelAll(); }

void QtCurlClient::Start(const std::string& url, const ProxySettings& proxy, HttpCompletion done) {
  requests_.Start(url, proxy, std::move(done));
  // A request refused before it started is reported from the loop too; not
  // through the timer, which libcurl believes it alone sets.
  if (requests_.HasFinished())
    QMetaObject::invokeMethod(
        &context_, [this] { requests_.ReportFinished(); }, Qt::QueuedConnection);
}

void QtCurlClient::Cancel() { requests_.CancelAll(); }

int QtCurlClient::LiveNotifiers() const {
  return static_cast<int>(context_.findChildren<QSocketNotifier*>().size());
}

int QtCurlClient::OnSocket(CURL*, curl_socket_t socket, int what, void* self, void*) {
  static_cast<QtCurlClient*>(self)->Watch(socket, what);
  return 0;
}

// -1: no timeout wanted; 0: act as soon as the loop can.
int QtCurlClient::OnTimer(CURLM*, long milliseconds, void* self) {
  QTimer& timer = static_cast<QtCurlClient*>(self)->timer_;
  if (milliseconds < 0)
    timer.stop();
  else
    timer.start(static_cast<int>(milliseconds));
  return 0;
}

void QtCurlClient::Watch(curl_socket_t socket, int what) {
  if (what == CURL_POLL_REMOVE) {
    sockets_.erase(socket);
    return;
  }
  auto& watch = sockets_[socket];
  if (!watch) watch = std::make_unique<SocketWatch>(*this, socket);
  watch->Want(what);
}

void QtCurlClient::Act(curl_socket_t socket, int events) {
  int running = 0;
  curl_multi_socket_action(requests_.Multi(), socket, events, &running);
  requests_.ReportFinished();
}

}  // namespace fw
