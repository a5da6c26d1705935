/*
 * Turns queries on the forum model into HTTP replies: plain text for checks and messages, HTML for
 * a topic's last post. CheckPage parses the stamp and hands the model's text to FixedCheckPage,
 * which ForumSite also calls for a preset body. The functions take no lock, so the caller must
 * keep the model unchanged meanwhile.
 */
#include "site/forum_pages.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

#include "site/cp1251.h"

namespace fw::site {
namespace {

const char kPlainText[] = "text/plain; charset=windows-1251";

std::string Value(const Query& query, const std::string& key) {
  const auto it = query.find(key);
  return it == query.end() ? "" : it->second;
}

// Works byte by byte, as the four characters replaced are ASCII and a Windows-1251 character is
// one byte.
std::string Html(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string TimeText(TDateTime time) {
  const DateTimeParts p = DecodeDateTime(time);
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d", p.day, p.month, p.year, p.hour,
                p.minute);
  return text;
}

std::string PageHtml(const Topic& topic, const std::string& forumName) {
  // Needs a topic with at least one post; FindTopic returns no other.
  const Post& last = topic.posts.back();
  return "<!DOCTYPE html>\r\n<html><head><meta charset=\"windows-1251\"><title>" +
         Html(topic.title) + "</title></head>\r\n<body>\r\n<p>" + Html(forumName) + "</p>\r\n<h1>" +
         Html(topic.title) + "</h1>\r\n<p><b>" + Html(last.author) + "</b>, " +
         TimeText(last.time) + "</p>\r\n<p>" + Html(last.text) + "</p>\r\n</body></html>\r\n";
}

}  // namespace

Reply CheckPage(const ForumModel& model, const Query& query) {
  const std::string st = Value(query, "st");
  std::int32_t stamp = 0;
  const auto [end, error] = std::from_chars(st.data(), st.data() + st.size(), stamp);
  // The whole value must be consumed and fit: "12x" stops early, 2147483648 is out of range, and
  // both give 400.
  if (st.empty() || error != std::errc() || end != st.data() + st.size())
    return TextPage(400, "st must be a 32-bit integer");
  return FixedCheckPage(model.CheckReply(stamp));
}

Reply FixedCheckPage(const std::string& body) {
  return Reply{200, "", {{"Content-Type", kPlainText}}, body};
}

Reply LastPostPage(const ForumModel& model, const Query& query) {
  // A wrong act or view leaves the topic null and ends in the same 404 as an unknown one.
  const Topic* topic = Value(query, "act") == "ST" && Value(query, "view") == "getlastpost"
                           ? model.FindTopic(Value(query, "f"), Value(query, "t"))
                           : nullptr;
  if (!topic) return TextPage(404, Cp1251("Тема не найдена"));
  return Reply{200,
               "",
               {{"Content-Type", "text/html; charset=windows-1251"}},
               PageHtml(*topic, model.ForumName(topic->forumId))};
}

// The text goes out as it is, so Russian must already be in Windows-1251.
Reply TextPage(int status, const std::string& text) {
  return Reply{status, "", {{"Content-Type", kPlainText}}, text + "\r\n"};
}

}  // namespace fw::site
