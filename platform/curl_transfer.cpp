#include "platform/curl_transfer.h"

#include <curl/curl.h>

#include <cstdlib>
#include <initializer_list>

#include "common/fw_error.h"
#include "platform/proxy_address.h"

namespace fw {
namespace {

using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// What one transfer collects through the callbacks.
struct Transfer {
  std::size_t maxBody = 0;
  std::string body;
  long status = 0;  // of the last status line read
  std::string reason;
  bool tooLarge = false;
};

bool IsSuccess(long status) { return status >= 200 && status <= 299; }

// Status line "HTTP/1.1 404 Not Found": code and reason phrase. A 1xx line
// is replaced by the final one that follows it.
void ReadStatusLine(std::string line, Transfer& t) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  const auto codeAt = line.find(' ');
  if (codeAt == std::string::npos) return;
  const auto reasonAt = line.find(' ', codeAt + 1);
  t.status = std::strtol(line.substr(codeAt + 1, reasonAt - codeAt - 1).c_str(), nullptr, 10);
  t.reason = reasonAt == std::string::npos ? "" : line.substr(reasonAt + 1);
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  const std::string line(data, size * count);
  if (line.rfind("HTTP/", 0) == 0) ReadStatusLine(line, *static_cast<Transfer*>(user));
  return size * count;
}

// Stops the transfer past the body cap, and at once for a failed status
// whose body nobody reads.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (!IsSuccess(t.status)) return 0;
  if (t.body.size() + n > t.maxBody) {
    t.tooLarge = true;
    return 0;
  }
  t.body.append(data, n);
  return n;
}

void Check(CURLcode rc) {
  if (rc != CURLE_OK)
    throw FwError(std::string("HTTP client set-up failed: ") + curl_easy_strerror(rc));
}

HeaderList MakeList(std::initializer_list<std::string> lines) {
  curl_slist* list = nullptr;
  for (const auto& line : lines) {
    if (line.empty()) continue;
    curl_slist* grown = curl_slist_append(list, line.c_str());
    if (!grown) {
      curl_slist_free_all(list);
      throw FwError("Out of memory");
    }
    list = grown;
  }
  return HeaderList(list, curl_slist_free_all);
}

// "host:port" of an http(s) address; raises FwError for any other.
std::string PeerOf(const std::string& url) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> u(curl_url(), curl_url_cleanup);
  char *scheme = nullptr, *host = nullptr, *port = nullptr;
  const bool parsed = u && curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                      curl_url_get(u.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
                      curl_url_get(u.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK &&
                      curl_url_get(u.get(), CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK;
  const std::string s = scheme ? scheme : "";
  const std::string peer = parsed ? std::string(host) + ":" + port : "";
  curl_free(scheme), curl_free(host), curl_free(port);
  if (!parsed || (s != "http" && s != "https")) throw FwError("Unsupported address: " + url);
  return peer;
}

// Everything one request is made of; it outlives the transfer.
struct Setup {
  std::string url;
  std::string proxyUrl;
  HeaderList headers{nullptr, curl_slist_free_all};
  HeaderList proxyHeaders{nullptr, curl_slist_free_all};
  HttpLimits limits;
};

void Configure(CURL* h, const Setup& s, Transfer& t, char* curlText) {
  Check(curl_easy_setopt(h, CURLOPT_URL, s.url.c_str()));
  Check(curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https"));
  Check(curl_easy_setopt(h, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1));
  Check(curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L));
  Check(curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L));
  // A fresh connection for each request, closed when it ends.
  Check(curl_easy_setopt(h, CURLOPT_FRESH_CONNECT, 1L));
  Check(curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L));
  // Always set, so that http_proxy, no_proxy and the like are never read.
  Check(curl_easy_setopt(h, CURLOPT_PROXY, s.proxyUrl.c_str()));
  Check(curl_easy_setopt(h, CURLOPT_NOPROXY, ""));
  // Proxy headers go to the proxy only, never to a site reached directly.
  Check(curl_easy_setopt(h, CURLOPT_HEADEROPT, CURLHEADER_SEPARATE));
  Check(curl_easy_setopt(h, CURLOPT_HTTPHEADER, s.headers.get()));
  Check(curl_easy_setopt(h, CURLOPT_PROXYHEADER, s.proxyHeaders.get()));
  Check(
      curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(s.limits.connect.count())));
  Check(curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(s.limits.total.count())));
  Check(curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.limits.maxBody)));
  Check(curl_easy_setopt(h, CURLOPT_ERRORBUFFER, curlText));
  Check(curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, OnHeader));
  Check(curl_easy_setopt(h, CURLOPT_HEADERDATA, &t));
  Check(curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnBody));
  Check(curl_easy_setopt(h, CURLOPT_WRITEDATA, &t));
}

std::string StatusText(const Transfer& t) {
  return std::to_string(t.status) + (t.reason.empty() ? "" : " " + t.reason);
}

// The body on success; otherwise the status ("404 Not Found") when a final
// one was read, or the transport failure.
HttpResult Outcome(CURL* h, CURLcode rc, Transfer& t, CurlFailure known) {
  if (t.status >= 200 && !IsSuccess(t.status)) return {false, "", StatusText(t)};
  if (rc == CURLE_OK) return {true, std::move(t.body), ""};
  known.code = rc;
  curl_easy_getinfo(h, CURLINFO_OS_ERRNO, &known.osErrno);
  known.statusSeen = t.status != 0;
  known.tooLarge = t.tooLarge;
  return {false, "", CurlFailureText(known)};
}

}  // namespace

struct CurlTransfer::Parts {
  Setup setup;
  Transfer transfer;
  CurlFailure known;
  char curlText[CURL_ERROR_SIZE] = "";
  CURL* easy = nullptr;
};

CurlTransfer::CurlTransfer(const std::string& url, const ProxySettings& proxy,
                           const HttpLimits& limits)
    : parts_(std::make_unique<Parts>()) {
  Setup& s = parts_->setup;
  s.url = url;
  s.proxyUrl = ProxyUrl(proxy);
  const std::string sitePeer = PeerOf(url);
  s.headers =
      MakeList({"Accept: text/html, */*", "User-Agent: Mozilla/3.0 (compatible; Indy Library)"});
  // An empty "Proxy-Connection:" keeps libcurl from adding its own.
  s.proxyHeaders = MakeList({"Proxy-Connection:", ProxyAuthorizationHeader(proxy)});
  s.limits = limits;
  CurlFailure& known = parts_->known;
  known.viaProxy = !s.proxyUrl.empty();
  known.peer = known.viaProxy ? s.proxyUrl.substr(std::string("http://").size()) : sitePeer;
  known.maxBody = limits.maxBody;
  parts_->transfer.maxBody = limits.maxBody;
  parts_->easy = curl_easy_init();
  if (!parts_->easy) throw FwError("HTTP client set-up failed");
  try {
    Configure(parts_->easy, s, parts_->transfer, parts_->curlText);
  } catch (...) {
    curl_easy_cleanup(parts_->easy);
    throw;
  }
}

CurlTransfer::~CurlTransfer() { curl_easy_cleanup(parts_->easy); }

CURL* CurlTransfer::Handle() const { return parts_->easy; }

HttpResult CurlTransfer::Result(CURLcode code) {
  CurlFailure known = parts_->known;
  if (code != CURLE_OK) known.curlText = parts_->curlText;  // may be stale after a success
  return Outcome(parts_->easy, code, parts_->transfer, std::move(known));
}

}  // namespace fw
