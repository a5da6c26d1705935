#pragma once

#include <string>

#include "platform/http_limits.h"
#include "watch/http_client.h"

namespace fw {

// What the program hands its HTTP helper process on standard input, and
// what the helper answers on standard output. Every field is a netstring
// ("<length>:<bytes>,"), so any byte may stand in any value.
struct HttpExchangeRequest {
  std::string url;
  ProxySettings proxy;
  HttpLimits limits;
};

// The body of a successful request, or the message of a failed one.
struct HttpExchangeReply {
  bool succeeded = false;
  std::string text;
};

std::string EncodeRequest(const HttpExchangeRequest& request);
std::string EncodeReply(const HttpExchangeReply& reply);

// Both raise FwError for input that is not exactly one whole encoding.
HttpExchangeRequest DecodeRequest(const std::string& encoded);
HttpExchangeReply DecodeReply(const std::string& encoded);

}  // namespace fw
