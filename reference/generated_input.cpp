/*
 * Builds repeatable input of a requested size: forum and topic lists, reply bodies, a forums file
 * and an ini file. Ids and titles depend only on a running number, so a reply can name the rows of
 * MakeListedTopics and the forums of MakeWatchedForums, provided the same counts are passed.
 * Random choices come from generators with a given or fixed seed, so equal arguments give equal
 * output with the same standard library.
 */
#include "reference/generated_input.h"

#include <algorithm>
#include <random>
#include <string_view>
#include <vector>

namespace fw::reference {
namespace {

// Windows-1251 words, so that the texts have 8-bit bytes as the site's do.
constexpr std::string_view kTopicWord = "\xD2\xE5\xEC\xE0 ";           // "Тема "
constexpr std::string_view kForumWord = "\xD4\xEE\xF0\xF3\xEC ";       // "Форум "
constexpr std::string_view kRepeatWord = "\xCF\xEE\xE2\xF2\xEE\xF0 ";  // "Повтор "
constexpr std::string_view kTitleTail =  // ": вопрос по настройке сервера"
    ": \xE2\xEE\xEF\xF0\xEE\xF1 \xEF\xEE \xED\xE0\xF1\xF2\xF0\xEE\xE9\xEA\xE5 "
    "\xF1\xE5\xF0\xE2\xE5\xF0\xE0";
constexpr std::string_view kCyrillicPrefix = "\xF4\xEE";  // "фо"

// Of every ten forums one has an ASCII-letter id and one a Cyrillic one: index 3 gives "ab4",
// index 7 the prefix and "8", index 12 plain "13".
std::string ForumId(std::size_t forum) {
  const std::string number = std::to_string(forum + 1);
  if (forum % 10 == 3) return "ab" + number;
  if (forum % 10 == 7) return std::string(kCyrillicPrefix) + number;
  return number;
}

// The lower-case letters of an id (ASCII and Windows-1251) in upper case.
std::string UpperCase(std::string id) {
  for (char& c : id) {
    const auto byte = static_cast<unsigned char>(c);
    // Both ranges lie 0x20 above their capitals: 0x61 becomes 0x41 and 0xF4 becomes 0xD4. Digits
    // stay as they are.
    if ((byte >= 'a' && byte <= 'z') || byte >= 0xE0) c = static_cast<char>(byte - 0x20);
  }
  return id;
}

// The id as the site might spell it: as listed, in upper case, or with only
// its first byte in upper case.
std::string SpelledId(const std::string& id, std::mt19937& random) {
  // For "ab4" the three spellings are "ab4", "AB4" and "Ab4"; an id of digits alone comes out the
  // same each time.
  switch (random() % 3) {
    case 0:
      return id;
    case 1:
      return UpperCase(id);
    default:
      return UpperCase(id.substr(0, 1)) + id.substr(1);
  }
}

// The forums with their own id (not the repeated lines at the end).
std::size_t DistinctForums(std::size_t count) { return count - count / 100; }

// Listed ids rise in steps of 3 and stay below the new ones, which start at 5000000, up to row
// 1333333.
std::string TopicId(std::size_t row) { return std::to_string(1000000 + 3 * row); }
std::string NewTopicId(std::size_t topic) { return std::to_string(5000000 + topic); }
std::string Title(std::size_t topic) {
  return std::string(kTopicWord).append(std::to_string(topic)).append(kTitleTail);
}
std::string Replies(std::mt19937& random) { return std::to_string(random() % 200); }

std::string ReplyLine(const std::string& forumId, const std::string& topic,
                      const std::string& replies, const std::string& title) {
  return std::string(forumId)
      .append("*")
      .append(topic)
      .append("*")
      .append(replies)
      .append("*")
      .append(title)
      .append("\r\n");
}

}  // namespace

ForumList MakeWatchedForums(std::size_t count) {
  ForumList forums;
  Lines& lines = forums.Strings();
  lines.clear();
  // One line in a hundred is a repeat: 200 lines give 198 distinct forums, then "AB4" and "AB14".
  // Below 100 lines there are none.
  const std::size_t distinct = DistinctForums(count);
  for (std::size_t f = 0; f < distinct; ++f)
    lines.push_back(ForumId(f) + "=" + std::string(kForumWord) + std::to_string(f + 1));
  // Letter ids again in another case: a lookup must still give the first line.
  for (std::size_t f = 3; lines.size() < count; f += 10)
    lines.push_back(UpperCase(ForumId(f % distinct)) + "=" + std::string(kRepeatWord) +
                    std::to_string(f + 1));
  return forums;
}

TopicList MakeListedTopics(std::size_t rows, const ForumList& forums) {
  TopicList topics;
  const std::size_t distinct = DistinctForums(forums.Count());
  std::mt19937 random(7);
  for (std::size_t row = 0; row < rows; ++row) {
    // The forum list must not be empty when rows are wanted, since a remainder by zero is
    // undefined.
    const std::size_t forum = random() % distinct;
    topics.Append(TopicRow{TopicId(row), Title(row), Replies(random), ForumId(forum),
                           std::string(kForumWord) + std::to_string(forum + 1)});
  }
  return topics;
}

std::string MakeReply(std::size_t lines, std::size_t listedRows, std::size_t forumCount,
                      unsigned seed) {
  std::mt19937 random(seed);
  std::vector<bool> isNew(lines, false);
  // Exactly half the lines, rounded down, are new topics: 2 of 5. The shuffle changes their
  // places, not their number.
  std::fill(isNew.begin(), isNew.begin() + static_cast<std::ptrdiff_t>(lines / 2), true);
  std::shuffle(isNew.begin(), isNew.end(), random);
  const std::size_t distinct = DistinctForums(forumCount);
  std::string body;
  std::size_t newTopics = 0;
  for (std::size_t i = 0; i < lines; ++i) {
    const std::string forumId = SpelledId(ForumId(random() % distinct), random);
    if (isNew[i]) {
      const std::size_t topic = newTopics++;
      body += ReplyLine(forumId, NewTopicId(topic), Replies(random), Title(topic));
    } else {
      // The id and title match the listed row, but the forum and reply count are drawn afresh and
      // may differ from the list's. listedRows must be above zero whenever such a line occurs.
      const std::size_t row = random() % listedRows;
      body += ReplyLine(forumId, TopicId(row), Replies(random), Title(row));
    }
  }
  return body;
}

std::string MakeNewTopicsReply(std::size_t lines, std::size_t forumCount, unsigned seed) {
  std::mt19937 random(seed);
  const std::size_t distinct = DistinctForums(forumCount);
  std::string body;
  // Topics are numbered from 0 as in MakeReply, so both functions produce the same new ids and
  // titles.
  for (std::size_t topic = 0; topic < lines; ++topic) {
    const std::string forumId = SpelledId(ForumId(random() % distinct), random);
    body += ReplyLine(forumId, NewTopicId(topic), Replies(random), Title(topic));
  }
  return body;
}

std::string MakeForumsFile(std::size_t lines) {
  std::string body;
  // Unlike MakeWatchedForums, this adds no repeated ids at the end.
  for (std::size_t f = 0; f < lines; ++f)
    body.append(ForumId(f))
        .append("=")
        .append(kForumWord)
        .append(std::to_string(f + 1))
        .append("\r\n");
  return body;
}

std::string MakePropertyIni(std::size_t lines) {
  std::string body;
  std::size_t written = 0;
  // A filler section is ten lines, a heading and nine keys. For 25 lines the loop writes two
  // sections, and the six fixed lines after it bring the total to 26, so the size is only
  // approximate; up to 10 gives the fixed lines alone.
  for (std::size_t section = 0; written + 10 < lines; ++section) {
    body += "[Section" + std::to_string(section) + "]\r\n";
    for (int key = 0; key < 9; ++key)
      body += "Key" + std::to_string(key) + "=value " + std::to_string(section * 10 + key) + "\r\n";
    written += 10;
  }
  body += "[LAST_CONNECT]\r\nTime=01.02.2024 10:20:30\r\nTimeouts=120\r\n";
  body += "[PROXY_CONNECT]\r\nProxyServer=\r\nProxyPort=0\r\n";
  return body;
}

}  // namespace fw::reference
