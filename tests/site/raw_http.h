#pragma once

// Talks to the forum site over a plain socket, so that tests see the reply
// bytes exactly as sent.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace fw::test {

struct RawReply {
  std::string bytes;   // everything read before the end
  bool reset = false;  // the connection ended in a reset
  std::string Head() const { return bytes.substr(0, bytes.find("\r\n\r\n") + 4); }
  std::string Body() const {
    const auto end = bytes.find("\r\n\r\n");
    return end == std::string::npos ? "" : bytes.substr(end + 4);
  }
};

// Sends the request bytes, closes the sending side and reads to the end.
inline RawReply RawExchange(int port, const std::string& request) {
  RawReply reply;
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      send(fd, request.data(), request.size(), MSG_NOSIGNAL) ==
          static_cast<ssize_t>(request.size())) {
    shutdown(fd, SHUT_WR);
    char buffer[4096];
    ssize_t n;
    while ((n = recv(fd, buffer, sizeof buffer, 0)) > 0) reply.bytes.append(buffer, n);
    reply.reset = n < 0 && errno == ECONNRESET;
  }
  close(fd);
  return reply;
}

inline RawReply RawGet(int port, const std::string& target) {
  return RawExchange(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
}

}  // namespace fw::test
