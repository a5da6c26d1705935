/*
 * Serves the simulated forum over HTTP and lets a test steer it while it runs. ServeConnection
 * reads heads in a loop, logs each parsed request and passes it to Respond, which picks an upload,
 * refusal, check, control command, topic page or 404. Control commands go through the same methods
 * a test calls, which change shared state under mutex_; it is not recursive, so a method holding
 * it must not call another that locks it. Held check replies wait on released_ until ReleaseHeld
 * or Stop, and a separate thread adds posts when a post interval is set.
 */
#include "site/forum_site.h"

#include "site/base64.h"
#include "site/forum_pages.h"
#include "site/local_time.h"

namespace fw::site {
namespace {

const char kCheckPath[] = "/forums/post_test2.php";

bool HasBody(const HttpRequest& request) {
  const auto length = FindHeader(request.headers, "Content-Length");
  return (length && *length != "0") || FindHeader(request.headers, "Transfer-Encoding");
}

constexpr std::size_t kMaxUpload = 64u << 20;  // four times the client's largest reply

// The length of the one body the site takes: a check reply's bytes sent to
// /control/reply, too many for a query, and not through the site as a proxy.
// Nothing for any other request.
std::optional<std::size_t> UploadLength(const HttpRequest& request) {
  const TargetParts target = SplitTarget(request.target);
  const auto length = FindHeader(request.headers, "Content-Length");
  // The tests run in order: length is known to exist before it is read, and at most nine digits
  // reach stoul, so it cannot throw. 67108864 bytes are accepted, one more is not.
  if (request.method != "POST" || target.absolute || target.path != "/control/reply" || !length ||
      length->empty() || length->size() > 9 ||
      length->find_first_not_of("0123456789") != std::string::npos ||
      FindHeader(request.headers, "Transfer-Encoding") || std::stoul(*length) > kMaxUpload)
    return std::nullopt;
  return std::stoul(*length);
}

bool KeepsAlive(const HttpRequest& request) {
  const auto connection = FindHeader(request.headers, "Connection");
  return request.version == "HTTP/1.1" && !(connection && *connection == "close");
}

Reply ProxyRefusal() {
  Reply reply = TextPage(407, "proxy credential required");
  reply.headers.emplace_back("Proxy-Authenticate", "Basic realm=\"forum-site\"");
  return reply;
}

}  // namespace

ForumSite::ForumSite(SiteOptions options)
    : options_(std::move(options)),
      simulation_(options_.seed),
      log_(options_.logPath),
      server_([this](Connection& connection) { ServeConnection(connection); }) {
  // No lock here, as the server and the simulator thread are started only in Start.
  for (Forum& forum : ForumSimulation::Forums()) model_.AddForum(std::move(forum));
  if (options_.seedTopics) simulation_.SeedTopics(model_, LocalNow());
}

ForumSite::~ForumSite() { Stop(); }

int ForumSite::Start(int port) {
  {
    std::lock_guard lock(mutex_);
    stopping_ = false;
  }
  port_ = server_.Start(port);
  if (options_.postInterval.count() > 0) simulator_ = std::thread(&ForumSite::Simulate, this);
  return port_;
}

void ForumSite::Stop() {
  {
    std::lock_guard lock(mutex_);
    // Set before the wake-up, so held replies find it true and give up.
    stopping_ = true;
  }
  released_.notify_all();
  server_.Stop();
  // Simulate runs until Pause returns false, so the join follows the server's stop. Without a post
  // interval, or after an earlier Stop, there is no thread to join.
  if (simulator_.joinable()) simulator_.join();
}

std::string ForumSite::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

void ForumSite::SetFault(const Fault& fault) {
  std::lock_guard lock(mutex_);
  fault_ = fault;
}

void ForumSite::SetReplyBody(std::optional<std::string> body) {
  std::lock_guard lock(mutex_);
  replyBody_ = std::move(body);
}

void ForumSite::RequireProxyCredential(std::optional<std::string> userColonPassword) {
  std::lock_guard lock(mutex_);
  proxyCredential_ = std::move(userColonPassword);
}

void ForumSite::AddPost(const NewPost& post) {
  std::lock_guard lock(mutex_);
  model_.AddPost(post);
}

std::vector<Forum> ForumSite::Forums() const {
  std::lock_guard lock(mutex_);
  return model_.Forums();
}

void ForumSite::ServeConnection(Connection& connection) {
  while (const auto head = connection.ReadHead()) {
    const auto request = ParseRequestHead(*head);
    if (!request) {
      WriteReply(connection, TextPage(400, "not an HTTP request"));
      return;
    }
    log_.Add(*request);
    if (!Respond(connection, *request)) return;
  }
}

// Writes the reply; false when the connection is to be closed.
bool ForumSite::Respond(Connection& connection, const HttpRequest& request) {
  // Comes before HasBody, which would turn the upload away.
  if (const auto length = UploadLength(request)) {
    const auto body = connection.ReadBody(*length);
    if (!body) return false;
    SetReplyBody(*body);
    return WriteReply(connection, TextPage(200, "ok")) && KeepsAlive(request);
  }
  if (HasBody(request)) {
    WriteReply(connection, TextPage(400, "request bodies are not served"));
    // The body was not read; on an open connection its bytes would be taken for the next request
    // head.
    return false;
  }
  const TargetParts target = SplitTarget(request.target);
  Reply reply;
  // Asked before method and path, so a bodiless proxy request without the credential gets 407
  // whatever it asks for.
  if (target.absolute && !ProxyAllowed(request)) {
    reply = ProxyRefusal();
  } else if (request.method != "GET") {
    reply = TextPage(405, "only GET is served");
    reply.reason = "Method Not Allowed";
  } else if (target.path == kCheckPath) {
    return RespondToCheck(connection, target) && KeepsAlive(request);
  } else if (target.path.rfind("/control/", 0) == 0 && !target.absolute) {
    reply = Control(target);
  } else if (target.path == "/forums/index.php") {
    std::lock_guard lock(mutex_);
    reply = LastPostPage(model_, target.query);
  } else {
    reply = TextPage(404, "no such page");
  }
  return WriteReply(connection, reply) && KeepsAlive(request);
}

bool ForumSite::RespondToCheck(Connection& connection, const TargetParts& target) {
  Reply reply;
  const Fault fault = TakeFault();
  // The wait comes before the reply is built, so posts added while it is held are included.
  if (fault.mode == FaultMode::kHold && !WaitForRelease()) return false;
  {
    // Covers only building the reply; a write with a fault may pause for long and must not block
    // the other users of the state.
    std::lock_guard lock(mutex_);
    reply = replyBody_ ? FixedCheckPage(*replyBody_) : CheckPage(model_, target.query);
  }
  return WriteWithFault(connection, reply, fault,
                        [this](std::chrono::milliseconds time) { return server_.Pause(time); });
}

Reply ForumSite::Control(const TargetParts& target) {
  const auto value = [&](const char* key) -> std::optional<std::string> {
    const auto it = target.query.find(key);
    return it == target.query.end() ? std::nullopt : std::optional(it->second);
  };
  try {
    if (target.path == "/control/fault") {
      // ParseFault throws before SetFault runs, so a bad query leaves the current fault in place.
      SetFault(ParseFault(target.query));
    } else if (target.path == "/control/reply") {
      // No body key gives nullopt and brings the model's topics back; an empty value sets an empty
      // reply.
      SetReplyBody(value("body"));
    } else if (target.path == "/control/proxy-login") {
      RequireProxyCredential(value("credential"));
    } else if (target.path == "/control/reset") {
      Reset();
    } else if (target.path == "/control/held") {
      return TextPage(200, std::to_string(HeldCount()));
    } else if (target.path == "/control/connections") {  // this one left out
      return TextPage(200, std::to_string(OpenConnections() - 1));
    } else if (target.path == "/control/release") {
      ReleaseHeld();
    } else if (target.path == "/control/log") {
      return Reply{200, "", {{"Content-Type", "application/octet-stream"}}, LogText()};
    } else if (target.path == "/control/post" && value("f") && value("t")) {
      AddPost(NewPost{*value("f"), *value("t"), value("title").value_or(""),
                      Post{value("author").value_or(""), value("text").value_or(""), LocalNow()}});
    } else {
      return TextPage(404, "unknown control request");
    }
  } catch (const std::invalid_argument& e) {
    return TextPage(400, e.what());
  }
  return TextPage(200, "ok");
}

void ForumSite::Reset() {
  {
    std::lock_guard lock(mutex_);
    fault_ = Fault{};
    replyBody_.reset();
    proxyCredential_.reset();
    log_.Clear();
  }
  // Outside the block, because ReleaseHeld locks mutex_ itself.
  ReleaseHeld();
}

int ForumSite::OpenConnections() { return static_cast<int>(server_.OpenConnections()); }

int ForumSite::HeldCount() const {
  std::lock_guard lock(mutex_);
  return held_;
}

void ForumSite::ReleaseHeld() {
  {
    std::lock_guard lock(mutex_);
    ++releases_;
  }
  released_.notify_all();
}

// False when the site stops first.
bool ForumSite::WaitForRelease() {
  std::unique_lock lock(mutex_);
  // A counter rather than a flag: with releases_ at 4 a request waits until it is 5, while one
  // arriving afterwards notes 5 and waits for the next release. held_ rises under the same lock,
  // so a request counted by HeldCount cannot miss a release.
  const unsigned before = releases_;
  ++held_;
  released_.wait(lock, [&] { return releases_ != before || stopping_; });
  --held_;
  return !stopping_;
}

// Each request head after its length and a line feed.
std::string ForumSite::LogText() const {
  std::string text;
  for (const HttpRequest& request : log_.Entries())
    text += std::to_string(request.head.size()) + "\n" + request.head;
  return text;
}

bool ForumSite::ProxyAllowed(const HttpRequest& request) const {
  std::lock_guard lock(mutex_);
  if (!proxyCredential_) return true;
  const auto header = FindHeader(request.headers, "Proxy-Authorization");
  if (!header || header->rfind("Basic ", 0) != 0) return false;
  // 6 is the length of "Basic ". Text that does not decode gives nullopt, which never equals the
  // credential, known to be set here.
  return Base64Decode(header->substr(6)) == proxyCredential_;
}

Fault ForumSite::TakeFault() {
  std::lock_guard lock(mutex_);
  const Fault taken = fault_;
  // With times 2 the first request leaves 1, the second still gets the fault and clears it, and
  // the third sees none; 0 is never counted down.
  if (fault_.times > 0 && --fault_.times == 0) fault_ = Fault{};
  return taken;
}

void ForumSite::Simulate() {
  // Pauses without the lock; NextPost then needs it for the model and for the generator, which has
  // no lock of its own.
  while (server_.Pause(options_.postInterval)) {
    std::lock_guard lock(mutex_);
    model_.AddPost(simulation_.NextPost(model_, LocalNow()));
  }
}

}  // namespace fw::site
