#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>

namespace fw::site {

// One accepted TCP connection, handed to the server's handler. Writes are
// raw bytes, so a handler can send replies that no HTTP library would.
class Connection {
 public:
  explicit Connection(int fd) : fd_(fd) {}

  // The next request head, up to and including its empty line; nullopt when
  // the peer closed, went idle too long, or sent a head beyond 64 KiB.
  std::optional<std::string> ReadHead();
  // The next `size` bytes after the head; nullopt when the peer ends first.
  std::optional<std::string> ReadBody(std::size_t size);
  // False when the peer is gone.
  bool Send(std::string_view bytes);
  // Makes the close that follows the handler a reset (RST), unsent bytes lost.
  void ResetOnClose();

 private:
  int fd_;
  std::string pending_;  // bytes read past the last head
};

// A TCP server on 127.0.0.1 with a thread per connection. Stop() wakes every
// blocked read, write and pause, and joins all threads.
class SocketServer {
 public:
  using Handler = std::function<void(Connection&)>;
  explicit SocketServer(Handler handler);
  ~SocketServer();
  SocketServer(const SocketServer&) = delete;
  SocketServer& operator=(const SocketServer&) = delete;

  // Listens on 127.0.0.1:port (0: a free port); returns the port. Throws
  // std::runtime_error when the port cannot be had.
  int Start(int port);
  void Stop();
  // Waits, cut short by Stop(); false when stopping.
  bool Pause(std::chrono::milliseconds time);
  // Accepted connections that neither side has closed.
  std::size_t OpenConnections();

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  void AcceptLoop();
  void Serve(int fd, std::shared_ptr<std::atomic<bool>> done);
  void JoinFinished();

  Handler handler_;
  int listenFd_ = -1;
  int wakeFds_[2] = {-1, -1};
  std::thread acceptThread_;
  std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  std::set<int> openFds_;
  std::list<Worker> workers_;
};

}  // namespace fw::site
