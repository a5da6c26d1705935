/*
 * Puts replies on the wire, either well formed or damaged in the way a Fault asks for.
 * WriteWithFault picks a writer by the fault's mode: those that leave a complete reply report
 * whether the connection is still good, and the rest go through WriteThenClose and always yield
 * false. All of them build their headers with Head and add only the framing header their mode
 * needs. Waiting is left to the PauseFunction, whose false result cuts a reply short when the site
 * stops.
 */
#include "site/reply_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace fw::site {
namespace {

// Also the distance between two stop checks in SendFiller.
constexpr std::size_t kBlock = 64 * 1024;

std::string StatusLine(const Reply& reply) {
  return "HTTP/1.1 " + std::to_string(reply.status) + " " +
         (reply.reason.empty() ? ReasonPhrase(reply.status) : reply.reason) + "\r\n";
}

// Status line and headers with the extra ones, without the closing blank line.
std::string Head(const Reply& reply, const HeaderList& extra) {
  std::string head = StatusLine(reply);
  // The extra headers follow the reply's own and replace none, so a framing header already in
  // reply.headers would be sent twice.
  for (const auto& list : {reply.headers, extra})
    for (const auto& [name, value] : list) head += name + ": " + value + "\r\n";
  return head;
}

std::string Length(std::size_t n) { return std::to_string(n); }

// Built from the fault alone: the normal reply's headers and body play no part. A 407 has to name
// an authentication scheme, or a client would not know how to answer it.
Reply StatusReply(const Fault& fault) {
  Reply reply{
      fault.code, fault.reason, {{"Content-Type", "text/plain; charset=windows-1251"}}, fault.body};
  if (!fault.location.empty()) reply.headers.emplace_back("Location", fault.location);
  if (fault.code == 407)
    reply.headers.emplace_back("Proxy-Authenticate", "Basic realm=\"forum-site\"");
  return reply;
}

bool WriteChunked(Connection& c, const Reply& reply) {
  if (!c.Send(Head(reply, {{"Transfer-Encoding", "chunked"}}) + "\r\n")) return false;
  // A third of the body rounded up, so at most three chunks: 10 bytes go as 4, 4 and 2. The
  // minimum of 1 matters for an empty body, which skips the loop and sends just the closing chunk.
  const std::size_t piece = std::max<std::size_t>(1, (reply.body.size() + 2) / 3);
  for (std::size_t at = 0; at < reply.body.size(); at += piece) {
    const std::string data = reply.body.substr(at, piece);
    char size[32];
    // Chunk sizes are hexadecimal: 26 bytes are announced as "1a".
    std::snprintf(size, sizeof size, "%zx\r\n", data.size());
    if (!c.Send(size + data + "\r\n")) return false;
  }
  return c.Send("0\r\n\r\n");
}

// Sends `size` filler bytes (SIZE_MAX: without end); stops early when the
// peer goes or the site stops.
void SendFiller(Connection& c, std::size_t size, const PauseFunction& pause) {
  const std::string block(kBlock, 'x');
  for (std::size_t sent = 0; sent < size; sent += kBlock) {
    // The last block may be shorter: 100000 bytes go as 65536 and 34464. The zero pause costs no
    // time and serves only to notice a stop.
    const std::size_t n = std::min(kBlock, size - sent);
    if (!c.Send(std::string_view(block).substr(0, n)) || !pause(std::chrono::milliseconds(0)))
      return;
  }
}

// Half of the body, then `after` (a pause and the rest, or a reset).
bool WriteInHalves(Connection& c, const Reply& reply, const std::function<bool()>& after) {
  // Rounded down, as in WriteWithFault's `rest`, so that the two parts join without gap or
  // overlap: 5 bytes split into 2 and 3.
  const std::size_t half = reply.body.size() / 2;
  return c.Send(Head(reply, {{"Content-Length", Length(reply.body.size())}}) + "\r\n" +
                reply.body.substr(0, half)) &&
         after();
}

// The head, then the body a byte at a time with a pause before each.
bool WriteTrickling(Connection& c, const Reply& reply, std::chrono::milliseconds pause,
                    const PauseFunction& wait) {
  if (!c.Send(Head(reply, {{"Content-Length", Length(reply.body.size())}}) + "\r\n")) return false;
  for (const char byte : reply.body)
    if (!wait(pause) || !c.Send(std::string_view(&byte, 1))) return false;
  return true;
}

// The faults after which the connection cannot go on.
void WriteThenClose(Connection& c, Reply reply, const Fault& fault, const PauseFunction& pause) {
  const std::string length = Length(reply.body.size());
  switch (fault.mode) {
    case FaultMode::kReset:
      if (reply.body.size() < 2) reply.body.append(64, 'x');  // so that a part is missing
      // The head announces the whole body but half is sent, and the reset takes effect when the
      // connection is closed after the handler.
      WriteInHalves(c, reply, [&] { return c.ResetOnClose(), false; });
      return;
    case FaultMode::kBadStatusLine:
      // Head starts with exactly what StatusLine returns, so cutting that many characters leaves
      // the headers, to which the fault's own line is put in front.
      c.Send(fault.statusLine + "\r\n" +
             Head(reply, {{"Content-Length", length}}).substr(StatusLine(reply).size()) + "\r\n" +
             reply.body);
      return;
    case FaultMode::kCloseDelimited:
      // No length is given, so the client can tell the end of the body only by the close; the
      // connection must not be reused.
      c.Send(Head(reply, {{"Connection", "close"}}) + "\r\n" + reply.body);
      return;
    case FaultMode::kOversized:
      if (c.Send(Head(reply, {{"Content-Length", Length(fault.size)}}) + "\r\n"))
        SendFiller(c, fault.size, pause);
      return;
    default:  // endless
      if (c.Send(Head(reply, {{"Connection", "close"}}) + "\r\n")) SendFiller(c, SIZE_MAX, pause);
      return;
  }
}

}  // namespace

bool WriteReply(Connection& connection, const Reply& reply) {
  return connection.Send(Head(reply, {{"Content-Length", Length(reply.body.size())}}) + "\r\n" +
                         reply.body);
}

bool WriteWithFault(Connection& c, const Reply& normal, const Fault& fault,
                    const PauseFunction& pause) {
  // A fault body replaces the normal one but keeps its status and headers. kNone ignores it and
  // writes `normal`.
  Reply reply = normal;
  if (!fault.body.empty()) reply.body = fault.body;
  const std::string rest = reply.body.substr(reply.body.size() / 2);
  switch (fault.mode) {
    case FaultMode::kNone:
      return WriteReply(c, normal);
    case FaultMode::kStatus:
      return WriteReply(c, StatusReply(fault));
    case FaultMode::kDelay:
      return pause(fault.pause) && WriteReply(c, reply);
    case FaultMode::kStall:
      // Both lambda steps must succeed for the connection to be reusable; a stop during the pause
      // leaves the body half sent.
      return WriteInHalves(c, reply, [&] { return pause(fault.pause) && c.Send(rest); });
    case FaultMode::kChunked:
      return WriteChunked(c, reply);
    case FaultMode::kHold:  // the site held it until released
      return WriteReply(c, reply);
    case FaultMode::kTrickle:
      return WriteTrickling(c, reply, fault.pause, pause);
    default:
      WriteThenClose(c, reply, fault, pause);
      return false;
  }
}

}  // namespace fw::site
