// The Qt-free driver of the tables: libcurl's own wait (curl_multi_poll) in
// a loop, on Linux and Windows alike.
#include <chrono>

#include "platform/curl_requests.h"
#include "tests/platform/driven_client.h"

namespace fw::test {
namespace {

class PolledClient : public DrivenClient, public HttpClient {
 public:
  explicit PolledClient(const HttpLimits& limits) : requests_(limits) {}

  HttpClient& Client() override { return *this; }
  std::size_t InFlight() const override { return requests_.InFlight(); }
  void Start(const std::string& url, const ProxySettings& proxy, HttpCompletion done) override {
    requests_.Start(url, proxy, std::move(done));
  }
  void Cancel() override { requests_.CancelAll(); }

  void RunUntil(const std::function<bool()>& done) override {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp)
        throw std::runtime_error("the request did not end in 20 s");
      int running = 0;
      curl_multi_perform(requests_.Multi(), &running);
      requests_.ReportFinished();
      if (!done() && !requests_.HasFinished())
        curl_multi_poll(requests_.Multi(), nullptr, 0, 50, nullptr);
    }
  }
  // The engine holds nothing but its requests in flight, checked apart.
  std::string LeftBehind() override { return ""; }

 private:
  CurlRequests requests_;
};

}  // namespace

std::unique_ptr<DrivenClient> MakeDrivenClient(const HttpLimits& limits) {
  return std::make_unique<PolledClient>(limits);
}

}  // namespace fw::test
