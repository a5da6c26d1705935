/*
 * Turns the rows a poll touched into the text of a notification, and a single row into a menu
 * label. MakeTopicsNotice drops repeated rows, splits the rest into added and updated at
 * firstNewRow, and builds the summary and the body from them. Titles and forum names are made
 * printable, then cut, then escaped; escaping before the cut could split an entity such as "&amp;"
 * in two.
 */
#include "topics/topics_notice.h"

#include <algorithm>

namespace fw {
namespace {

constexpr char kNewTopics[] = "\xCD\xEE\xE2\xFB\xF5 \xF2\xE5\xEC: ";  // "Новых тем: "
constexpr char kUpdated[] = "\xEE\xE1\xED\xEE\xE2\xEB\xB8\xED\xED\xFB\xF5: ";  // "обновлённых: "
constexpr char kUpdatedTopics[] =
    "\xCE\xE1\xED\xEE\xE2\xEB\xB8\xED\xED\xFB\xF5 \xF2\xE5\xEC: ";  // "Обновлённых тем: "
constexpr char kAndMore[] = "\xE8 \xE5\xF9\xB8 ";                   // "и ещё "
constexpr char kUntitled[] = "(\xE1\xE5\xE7 \xED\xE0\xE7\xE2\xE0\xED\xE8\xFF)";  // "(без названия)"
constexpr char kDash[] = " \x97 ";                                               // " — "
constexpr char kEllipsis = '\x85';                                               // "…"
constexpr std::size_t kMenuCut = 60;

// Titles may hold any byte: control characters become blanks.
std::string Printable(std::string text) {
  // Where char is signed, the Cyrillic letters of Windows-1251 are negative; without the cast they
  // would be blanked too.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < ' ') c = ' ';
  return text;
}

std::string Cut(const std::string& text, std::size_t limit) {
  if (text.size() <= limit) return text;
  // One byte is one character here, so no letter is split. The ellipsis comes on top: the result
  // may have limit + 1 characters.
  return text.substr(0, limit) + kEllipsis;
}

std::string EscapeMarkup(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '&')
      out += "&amp;";
    else
      out += c;
  }
  return out;
}

std::string Summary(std::size_t added, std::size_t updated) {
  if (added == 0) return kUpdatedTopics + std::to_string(updated);
  std::string summary = kNewTopics + std::to_string(added);
  if (updated > 0) summary += ", " + std::string(kUpdated) + std::to_string(updated);
  return summary;
}

std::string TitleOf(const TopicRow& row, std::size_t limit) {
  const std::string title = Printable(row.title);
  // An empty title and one of nothing but blanks or control characters both end up as kUntitled.
  return title.find_first_not_of(' ') == std::string::npos ? kUntitled : Cut(title, limit);
}

}  // namespace

TopicsNotice MakeTopicsNotice(const TopicList& topics, const std::vector<std::size_t>& rows,
                              std::size_t firstNewRow) {
  std::vector<std::size_t> distinct;
  // Indexed by row number without a check, so each entry of rows must be below topics.Count().
  std::vector<bool> seen(topics.Count());
  for (const std::size_t row : rows) {
    if (seen[row]) continue;
    seen[row] = true;
    distinct.push_back(row);
  }
  // Rows {7, 3, 7, 8} with firstNewRow 7 give distinct {7, 3, 8}: two added, one updated.
  const auto added = static_cast<std::size_t>(std::count_if(
      distinct.begin(), distinct.end(), [&](std::size_t row) { return row >= firstNewRow; }));

  TopicsNotice notice;
  notice.summary = Summary(added, distinct.size() - added);
  for (std::size_t i = 0; i < distinct.size() && i < kNoticeTitles; ++i) {
    const TopicRow& row = topics.Row(distinct[i]);
    if (i > 0) notice.body += '\n';
    notice.body += EscapeMarkup(TitleOf(row, kNoticeLineCut) + kDash +
                                Cut(Printable(row.forumName), kNoticeLineCut));
  }
  // Eight distinct rows give five title lines and a last line that counts the other 3.
  if (distinct.size() > kNoticeTitles)
    notice.body += '\n' + std::string(kAndMore) + std::to_string(distinct.size() - kNoticeTitles);
  // A copy of the row, so it stays usable when the list changes later.
  if (distinct.size() == 1) notice.onlyTopic = topics.Row(distinct.front());
  return notice;
}

std::string MenuLabel(const TopicRow& row) {
  return TitleOf(row, kMenuCut) + " (" + Printable(row.replies) + ")";
}

}  // namespace fw
