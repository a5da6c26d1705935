/*
 * Runs a loopback TCP server with one accepting thread and one thread per connection. AcceptLoop
 * polls the listening socket together with a pipe; each accepted socket goes to Serve, which runs
 * the handler on a Connection and closes the socket afterwards. mutex_ guards stopping_ and
 * openFds_ and is held while workers are added or reaped. Stop depends on its order: flag and
 * shutdowns first, then the pipe, then the accepting thread, then the workers, and the descriptors
 * last.
 */
#include "site/socket_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>

namespace fw::site {
namespace {

// Tested before each read, so pending_ can pass this by up to one buffer.
constexpr std::size_t kMaxHead = 64 * 1024;
constexpr timeval kIdleLimit{30, 0};  // a peer silent this long is dropped

[[noreturn]] void ThrowErrno(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

// TCP_NODELAY sends small writes at once instead of gathering them. The time limits make a blocked
// recv or send fail, which Connection treats like a peer that has gone.
void PrepareAccepted(int fd) {
  const int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &kIdleLimit, sizeof kIdleLimit);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &kIdleLimit, sizeof kIdleLimit);
}

int ListenOnLoopback(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) ThrowErrno("socket");
  const int one = 1;
  // Lets a restarted server bind while old connections on the port are still in TIME_WAIT.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 64) != 0) {
    // close may overwrite errno, and the message has to tell why bind or listen failed.
    const int saved = errno;
    close(fd);
    errno = saved;
    ThrowErrno("cannot listen on 127.0.0.1:" + std::to_string(port));
  }
  return fd;
}

// Asks the socket itself, since with port 0 the system picks the number during bind.
int BoundPort(int fd) {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  return ntohs(address.sin_port);
}

}  // namespace

std::optional<std::string> Connection::ReadHead() {
  char buffer[4096];
  for (;;) {
    // Searched before any recv: a client may send several requests at once, and the next head can
    // already be waiting in pending_.
    const auto end = pending_.find("\r\n\r\n");
    if (end != std::string::npos) {
      std::string head = pending_.substr(0, end + 4);
      pending_.erase(0, end + 4);
      return head;
    }
    if (pending_.size() > kMaxHead) return std::nullopt;
    const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    pending_.append(buffer, static_cast<std::size_t>(n));
  }
}

std::optional<std::string> Connection::ReadBody(std::size_t size) {
  char buffer[65536];
  // Part or all of the body may have arrived with the head; only what is lacking is read.
  while (pending_.size() < size) {
    const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    pending_.append(buffer, static_cast<std::size_t>(n));
  }
  std::string body = pending_.substr(0, size);
  pending_.erase(0, size);
  return body;
}

bool Connection::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a closed
    // peer into an error instead of a SIGPIPE, which would by default end the process.
    const ssize_t n = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void Connection::ResetOnClose() {
  // Lingering switched on with a time of zero makes close discard unsent data and send RST.
  const linger abort{1, 0};
  setsockopt(fd_, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
}

SocketServer::SocketServer(Handler handler) : handler_(std::move(handler)) {}

SocketServer::~SocketServer() { Stop(); }

int SocketServer::Start(int port) {
  if (listenFd_ >= 0) throw std::runtime_error("the server is already running");
  listenFd_ = ListenOnLoopback(port);
  if (pipe2(wakeFds_, O_CLOEXEC) != 0) {
    close(listenFd_);
    listenFd_ = -1;
    ThrowErrno("pipe");
  }
  stopping_ = false;
  acceptThread_ = std::thread(&SocketServer::AcceptLoop, this);
  return BoundPort(listenFd_);
}

void SocketServer::Stop() {
  if (listenFd_ < 0) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // Shutdown wakes threads blocked in recv or send but leaves the closing to Serve. Under the
    // lock each number in openFds_ still belongs to its connection, as Serve erases it before
    // closing.
    for (int fd : openFds_) shutdown(fd, SHUT_RDWR);
  }
  stopped_.notify_all();
  [[maybe_unused]] const auto written = write(wakeFds_[1], "x", 1);
  acceptThread_.join();
  // Joined without holding mutex_, which every worker needs once more before it ends.
  for (auto& worker : workers_) worker.thread.join();  // no new ones after the accept loop
  workers_.clear();
  for (int fd : {listenFd_, wakeFds_[0], wakeFds_[1]}) close(fd);
  listenFd_ = wakeFds_[0] = wakeFds_[1] = -1;
}

bool SocketServer::Pause(std::chrono::milliseconds time) {
  std::unique_lock lock(mutex_);
  // wait_for returns the predicate's value, so running out of time gives true and a stop gives
  // false at once. A zero time is a plain check.
  return !stopped_.wait_for(lock, time, [this] { return stopping_; });
}

// A connection whose peer has closed counts as closed at once, though its
// handler may notice only when it next reads or writes.
std::size_t SocketServer::OpenConnections() {
  std::lock_guard lock(mutex_);
  std::size_t open = 0;
  for (int fd : openFds_) {
    pollfd watched{fd, POLLRDHUP, 0};
    if (poll(&watched, 1, 0) >= 0 && (watched.revents & (POLLRDHUP | POLLHUP | POLLERR)) == 0)
      ++open;
  }
  return open;
}

void SocketServer::AcceptLoop() {
  for (;;) {
    pollfd watched[2] = {{listenFd_, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
    if (poll(watched, 2, -1) < 0 && errno != EINTR) return;
    // The byte in the pipe is never read, so the wake-up cannot be missed even if it was written
    // before this poll.
    if (watched[1].revents != 0) return;
    if (watched[0].revents == 0) continue;
    const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      // With no descriptor left the connection stays queued and poll would report it again at
      // once; the pause keeps the loop from spinning.
      if (errno == EMFILE || errno == ENFILE) Pause(std::chrono::milliseconds(100));
      continue;
    }
    PrepareAccepted(fd);
    std::lock_guard lock(mutex_);
    // Stop has then already gone through openFds_, so nobody would shut this socket down and its
    // worker could hold up the join.
    if (stopping_) {
      close(fd);
      return;
    }
    // Ended threads are reaped at each new connection, so the list does not grow for as long as
    // the server runs.
    JoinFinished();
    openFds_.insert(fd);
    auto done = std::make_shared<std::atomic<bool>>(false);
    workers_.push_back({std::thread(&SocketServer::Serve, this, fd, done), done});
  }
}

void SocketServer::Serve(int fd, std::shared_ptr<std::atomic<bool>> done) {
  Connection connection(fd);
  try {
    handler_(connection);
  } catch (const std::exception& e) {  // ends this connection only
    std::cerr << "forum-site: " << e.what() << '\n';
  }
  {
    std::lock_guard lock(mutex_);
    // Must come before close: the system may give the number to a new connection at once, and the
    // erase would then remove that one's entry.
    openFds_.erase(fd);
  }
  close(fd);
  *done = true;
}

void SocketServer::JoinFinished() {
  for (auto it = workers_.begin(); it != workers_.end();) {
    if (*it->done) {
      // Called with mutex_ held. This cannot deadlock, because a worker sets `done` after its last
      // use of the lock.
      it->thread.join();
      it = workers_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace fw::site
