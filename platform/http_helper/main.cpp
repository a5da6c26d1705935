// forum-watcher-http: runs one HTTP request for the watcher. It reads the
// request from standard input, makes it with the libcurl client and writes
// the body or the error message to standard output (see http_exchange.h).
// The watcher starts it for each poll, so the HTTP and TLS libraries are
// loaded only while a request runs.
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>

#include <csignal>
#endif

#include <cerrno>
#include <exception>
#include <string>

#include "common/fw_error.h"
#include "platform/curl_http_client.h"
#include "platform/http_exchange.h"

namespace {

// A request is a URL and a few settings; anything near this is not one.
constexpr std::size_t kMostRequest = 1u << 20;

std::string ReadRequest() {
  std::string in;
  char chunk[4096];
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, chunk, sizeof chunk);
    if (n == 0) return in;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || in.size() + static_cast<std::size_t>(n) > kMostRequest)
      throw fw::FwError("Malformed HTTP helper message");
    in.append(chunk, static_cast<std::size_t>(n));
  }
}

fw::HttpExchangeReply Run() {
  try {
    const fw::HttpExchangeRequest request = fw::DecodeRequest(ReadRequest());
    fw::CurlHttpClient client(request.limits);
    client.Request = request.proxy;
    return {true, client.Get(request.url)};
  } catch (const std::exception& error) {
    return {false, error.what()};
  }
}

bool WriteAll(const std::string& out) {
  for (std::size_t done = 0; done < out.size();) {
    const ssize_t n = write(STDOUT_FILENO, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A request nobody waits for any more is not worth finishing.
void EndWithTheWatcher() {
#ifdef __linux__
  prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
}

}  // namespace

int main() {
  EndWithTheWatcher();
  return WriteAll(fw::EncodeReply(Run())) ? 0 : 1;
}
