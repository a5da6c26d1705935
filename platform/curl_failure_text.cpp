/*
 * Picks one short message for a failed transfer. The body cap is tested before the libcurl code,
 * so tooLarge decides the wording whatever code the transfer ended with. Otherwise the code
 * selects the text, filled in where needed from the peer, the system error or libcurl's own
 * message.
 */
#include "platform/curl_failure_text.h"

#include "platform/connect_error_text.h"

namespace fw {
namespace {

std::string ConnectText(const CurlFailure& f) {
  const std::string cause = f.osErrno != 0 ? ConnectErrorText(f.osErrno) : "Cannot connect";
  return cause + ": " + f.peer + (f.viaProxy ? " (proxy)" : "");
}

// Cuts at the last colon, so "[::1]:80" gives "[::1]"; text without a colon comes back whole.
std::string HostOf(const std::string& peer) {
  const auto colon = peer.rfind(':');
  return colon == std::string::npos ? peer : peer.substr(0, colon);
}

}  // namespace

std::string ByteSizeText(std::size_t bytes) {
  // Only an exact multiple gets a larger unit: 2048 gives "2 KiB", 1536 stays "1536 bytes". Zero
  // divides evenly too, so without the test it would read "0 MiB".
  if (bytes != 0 && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes != 0 && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

std::string CurlFailureText(const CurlFailure& f) {
  if (f.tooLarge) return "Reply larger than " + ByteSizeText(f.maxBody);
  switch (f.code) {
    case CURLE_COULDNT_CONNECT:
      return ConnectText(f);
    case CURLE_COULDNT_RESOLVE_HOST:
      return "Could not resolve host: " + HostOf(f.peer);
    case CURLE_COULDNT_RESOLVE_PROXY:
      return "Could not resolve proxy: " + HostOf(f.peer);
    case CURLE_OPERATION_TIMEDOUT:
      return "Timed out";
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
      return "Connection closed before the reply was complete";
    case CURLE_RECV_ERROR:
      return "Connection broken while reading the reply";
    case CURLE_SEND_ERROR:
      return "Connection broken while sending the request";
    case CURLE_FILESIZE_EXCEEDED:
      return "Reply larger than " + ByteSizeText(f.maxBody);
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL:  // an HTTP/0.9 reply, the scheme being checked before
      return f.statusSeen ? "Malformed reply" : "Malformed reply status line";
    default:
      return "HTTP request failed: " +
             (f.curlText.empty() ? std::string(curl_easy_strerror(f.code)) : f.curlText);
  }
}

}  // namespace fw
