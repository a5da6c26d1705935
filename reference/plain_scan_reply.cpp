/*
 * Merges a server reply into the topic list with plain linear searches and no index. Each line is
 * cut into fields and its forum is looked up first; the topic id then decides between updating an
 * existing row and appending a new one.
 */
#include "reference/plain_scan_reply.h"

#include <optional>
#include <string>

#include "common/line_list.h"
#include "watch/reply_parser.h"

namespace fw::reference {
namespace {

// The first row with the topic id, scanning from the first row.
std::optional<std::size_t> ScanRows(const TopicList& topics, const std::string& topicId) {
  for (std::size_t row = 0; row < topics.Count(); ++row) {
    if (topics.Row(row).topicId == topicId) return row;
  }
  return std::nullopt;
}

}  // namespace

bool PlainScanReply(std::string_view body, const ForumList& forums, TopicList& topics) {
  const Lines& forumLines = forums.Strings();
  bool taken = false;
  ForEachLine(body, [&](std::string_view text) {
    ReplyLine line = CutReplyLine(text);
    const auto forum = FindName(forumLines, line.forumId);  // scans from the first line
    if (!forum) return;
    // Set as soon as a line's forum is watched, even if the line only updates a row. A body with
    // no watched forum returns false and leaves topics untouched.
    taken = true;
    if (const auto row = ScanRows(topics, line.topicId)) {
      topics.SetReplies(*row, std::string(kNewMark) + line.replies);
    } else {
      std::string name(ValueOfLine(forumLines[*forum]));
      topics.Append(TopicRow{std::move(line.topicId), std::move(line.title),
                             std::move(line.replies), std::move(line.forumId), std::move(name)});
    }
  });
  return taken;
}

}  // namespace fw::reference
