/*
 * Lets tests steer a separately running HTTP test site, whose address comes from the environment,
 * and offers a local port that refuses connections. TestSite methods turn into requests to paths
 * under /control/, sent by Control, which throws unless the reply is a 200, so a failed command
 * stops the test at once. Constructing a TestSite resets the site, which makes the state shared: a
 * second object wipes what the first one set up. RequestLog fetches the recorded requests and
 * leaves out the control ones. ClosedPort works without the site, using Winsock directly.
 */
#include <curl/curl.h>
#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "site/http_request.h"
#include "tests/platform/test_site.h"

namespace fw::test {
namespace {

size_t Collect(char* data, size_t size, size_t count, void* out) {
  // libcurl may deliver a body in several pieces, so each is appended; returning any other count
  // than was passed in would abort the transfer.
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

std::string SiteAddress() {
  const char* address = std::getenv("FW_TEST_SITE");
  // A variable set to nothing is treated like a missing one.
  if (!address || !*address)
    throw std::runtime_error("FW_TEST_SITE is not set: run the tests through ctest");
  return address;
}

// One control request; the reply body, or an exception unless the site said 200.
std::string Control(const std::string& url, const std::string* upload = nullptr) {
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), curl_easy_cleanup);
  // "Expect:" with no value removes that header, so curl doesn't hold back a larger upload while
  // waiting for a 100 Continue.
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
      curl_slist_append(nullptr, "Expect:"), curl_slist_free_all);
  std::string body;
  curl_easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
  // An empty string switches proxies off, even one named in the environment; control requests must
  // reach the site directly.
  curl_easy_setopt(easy.get(), CURLOPT_PROXY, "");
  curl_easy_setopt(easy.get(), CURLOPT_TIMEOUT, 30L);  // a hung site fails the test, not the run
  curl_easy_setopt(easy.get(), CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &body);
  // A null upload means GET, while an empty string still means POST. curl keeps only the pointer,
  // so the body must live until the transfer ends, and the explicit size lets it hold zero bytes.
  if (upload) {
    curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDS, upload->data());
    curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(upload->size()));
  }
  // Stays 0 when no reply came. curl reports success for a 404 or 500 too, so the status is
  // checked beside the result code.
  long status = 0;
  const CURLcode rc = curl_easy_perform(easy.get());
  curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
  if (rc != CURLE_OK || status != 200)
    throw std::runtime_error("the test site refused " + url + ": " + curl_easy_strerror(rc) +
                             ", status " + std::to_string(status) + ", " + body);
  return body;
}

std::string Escaped(const std::string& text) {
  // libcurl allocates the text, so curl_free must release it; the return copies it first.
  // "user:a&b" becomes "user%3Aa%26b", which keeps the ampersand from starting a new query
  // parameter.
  std::unique_ptr<char, decltype(&curl_free)> escaped(
      curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), curl_free);
  return escaped.get();
}

[[noreturn]] void DamagedLog(std::size_t at) {
  throw std::runtime_error("the test site's log is damaged at byte " + std::to_string(at));
}

// Heads as /control/log gives them: each after its length in digits and a
// line feed.
std::vector<site::HttpRequest> ParseLog(const std::string& text) {
  // For example, "18\nGET / HTTP/1.1\r\n\r\n" has its line feed at 2, its head in the 18 bytes
  // from 3 on, and the next entry at 21. An empty log gives an empty list.
  std::vector<site::HttpRequest> requests;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t newline = text.find('\n', at);
    // At least one digit and at most nine, so stoul can neither fail nor overflow.
    if (newline == std::string::npos || newline == at || newline - at > 9 ||
        text.find_first_not_of("0123456789", at) != newline)
      DamagedLog(at);
    const std::size_t size = std::stoul(text.substr(at, newline - at));
    // Compared with the bytes left, as substr would silently return a shorter head from a
    // truncated log.
    if (size > text.size() - newline - 1) DamagedLog(at);
    const auto request = site::ParseRequestHead(text.substr(newline + 1, size));
    if (!request) DamagedLog(newline + 1);
    // Drops the test's own control requests, this log request among them.
    if (request->target.rfind("/control/", 0) != 0) requests.push_back(*request);
    at = newline + 1 + size;
  }
  return requests;
}

void StartWinsock() {
  // The static makes WSAStartup run once per process; a failure is remembered, so later calls
  // throw too.
  static const int started = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data);
  }();
  if (started != 0) throw std::runtime_error("Winsock did not start");
}

}  // namespace

struct TestSite::Parts {
  std::string base = SiteAddress();
};

// The address is read first, so a missing variable throws before curl is touched.
TestSite::TestSite() : parts_(std::make_unique<Parts>()) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  Control(parts_->base + "/control/reset");
}

// Defined here because destroying parts_ needs the complete Parts type.
TestSite::~TestSite() = default;

// Reads the digits after the last colon, so the address must name its port explicitly.
int TestSite::Port() const { return std::stoi(parts_->base.substr(parts_->base.rfind(':') + 1)); }
std::string TestSite::BaseUrl() const { return parts_->base; }

// The query goes out as given, so the caller must have percent-encoded it.
void TestSite::SetFault(const std::string& query) {
  Control(parts_->base + "/control/fault?" + query);
}

void TestSite::SetReplyBody(const std::string& body) {
  Control(parts_->base + "/control/reply", &body);
}

void TestSite::RequireProxyCredential(const std::string& userColonPassword) {
  Control(parts_->base + "/control/proxy-login?credential=" + Escaped(userColonPassword));
}

int TestSite::HeldCount() const { return std::stoi(Control(parts_->base + "/control/held")); }
void TestSite::ReleaseHeld() { Control(parts_->base + "/control/release"); }
int TestSite::OpenConnections() const {
  return std::stoi(Control(parts_->base + "/control/connections"));
}

std::vector<site::HttpRequest> TestSite::RequestLog() const {
  return ParseLog(Control(parts_->base + "/control/log"));
}

// Binding to port 0 lets the system pick a free port, which getsockname then tells. The socket
// never listens, so connections are refused, and it stays open until the destructor so that no
// other program is given the port meanwhile.
ClosedPort::ClosedPort() {
  StartWinsock();
  const SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  socket_ = static_cast<std::intptr_t>(s);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int size = sizeof address;
  bind(s, reinterpret_cast<sockaddr*>(&address), size);
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
  port_ = ntohs(address.sin_port);
}

ClosedPort::~ClosedPort() { closesocket(static_cast<SOCKET>(socket_)); }

}  // namespace fw::test
