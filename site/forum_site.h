#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "site/fault.h"
#include "site/forum_model.h"
#include "site/forum_simulation.h"
#include "site/http_request.h"
#include "site/reply_writer.h"
#include "site/request_log.h"
#include "site/socket_server.h"

namespace fw::site {

struct SiteOptions {
  unsigned seed = 1;
  bool seedTopics = true;                     // start with a few topics
  std::chrono::milliseconds postInterval{0};  // 0: no posts come by themselves
  std::string logPath;                        // request log file; empty for none
};

// The bundled forum site on 127.0.0.1: the check endpoint, the topic pages,
// an HTTP proxy that answers for any site itself, a control path
// (/control/fault, /control/reply, also as a POST of the bytes, /control/post,
// /control/proxy-login, /control/reset, /control/log, /control/held,
// /control/release) and the faults of the check endpoint. Safe to drive from the test thread while
// it serves.
class ForumSite {
 public:
  explicit ForumSite(SiteOptions options = {});
  ~ForumSite();
  ForumSite(const ForumSite&) = delete;
  ForumSite& operator=(const ForumSite&) = delete;

  // Listens on 127.0.0.1:port (0: a free one) and returns the port.
  int Start(int port = 0);
  void Stop();
  int Port() const { return port_; }
  std::string BaseUrl() const;  // "http://127.0.0.1:<port>"

  void SetFault(const Fault& fault);
  // The check endpoint answers 200 with exactly these bytes, whatever st is;
  // nullopt goes back to the topics of the model.
  void SetReplyBody(std::optional<std::string> body);
  // As a proxy, answer 407 unless "Proxy-Authorization: Basic" carries
  // exactly user:password; nullopt serves everyone.
  void RequireProxyCredential(std::optional<std::string> userColonPassword);
  void AddPost(const NewPost& post);
  // Check replies that a hold fault keeps back, and sending them now; a
  // test waits for a request to be held instead of for a while.
  int HeldCount() const;
  // Connections open now, a control request's own among them.
  int OpenConnections();
  void ReleaseHeld();
  // No fault, the model's reply, every proxy request served, an empty log,
  // nothing held.
  void Reset();

  std::vector<Forum> Forums() const;
  std::vector<HttpRequest> RequestLog() const { return log_.Entries(); }
  void ClearRequestLog() { log_.Clear(); }

 private:
  void ServeConnection(Connection& connection);
  bool Respond(Connection& connection, const HttpRequest& request);
  bool RespondToCheck(Connection& connection, const TargetParts& target);
  Reply Control(const TargetParts& target);
  std::string LogText() const;
  bool ProxyAllowed(const HttpRequest& request) const;
  Fault TakeFault();
  bool WaitForRelease();
  void Simulate();

  const SiteOptions options_;
  mutable std::mutex mutex_;  // guards what follows up to log_
  ForumModel model_;
  ForumSimulation simulation_;
  Fault fault_;
  std::optional<std::string> replyBody_;
  std::optional<std::string> proxyCredential_;
  site::RequestLog log_;
  int held_ = 0;
  unsigned releases_ = 0;  // a held reply goes when this moves on
  bool stopping_ = false;
  std::condition_variable released_;
  SocketServer server_;
  std::thread simulator_;
  int port_ = 0;
};

}  // namespace fw::site
