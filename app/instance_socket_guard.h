#pragma once

#include <QString>

class QLocalSocket;

namespace fw {

// The instance socket's name, held for this user before Qt listens on it,
// where the system would let another server share the name; each system
// answers in a file of its own (app/linux/, app/windows/).
class SocketNameHold {
 public:
  SocketNameHold() = default;
  SocketNameHold(const SocketNameHold&) = delete;
  SocketNameHold& operator=(const SocketNameHold&) = delete;
  ~SocketNameHold();

  // False, with the reason in ErrorString, when another server has the name
  // already: listening then fails rather than sharing it.
  bool Take(const QString& name);
  QString ErrorString() const { return error_; }

 private:
  void* handle_ = nullptr;  // the system's hold on the name, where it needs one
  QString error_;
};

// True when the server at the other end of a connected instance socket runs
// as this user; an answer from any other server is not to be trusted.
bool ServedByThisUser(const QLocalSocket& socket);

}  // namespace fw
