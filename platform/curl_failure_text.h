#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <string>

namespace fw {

// What is known about a failed transfer when its message is made.
struct CurlFailure {
  CURLcode code = CURLE_OK;
  std::string peer;  // "host:port" connected to (the proxy's when one is used)
  bool viaProxy = false;
  long osErrno = 0;         // the system's error code of the last connect attempt
  bool statusSeen = false;  // a status line of the reply was read
  bool tooLarge = false;    // the body cap stopped the transfer
  std::size_t maxBody = 0;
  std::string curlText;  // libcurl's error buffer
};

// A short English message for the error box; never holds credentials.
std::string CurlFailureText(const CurlFailure& failure);

// "16 MiB", "64 KiB" or "1000 bytes".
std::string ByteSizeText(std::size_t bytes);

}  // namespace fw
