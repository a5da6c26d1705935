#include "watch/reply_parser.h"

#include <utility>

#include "common/line_list.h"
#include "watch/forum_index.h"

namespace fw {
namespace {

struct ReplyFields {
  std::string_view forumId, topicId, replies, title;
};

// The text before the first "*", which is cut off together with the "*";
// without a "*" the field is empty and the rest stays whole. A plain loop: the
// fields before the title are a few bytes long.
std::string_view TakeField(std::string_view& rest) {
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '*') {
      const auto field = rest.substr(0, i);
      rest.remove_prefix(i + 1);
      return field;
    }
  }
  return {};
}

ReplyFields CutFields(std::string_view line) {
  ReplyFields fields;
  fields.forumId = TakeField(line);
  fields.topicId = TakeField(line);
  fields.replies = TakeField(line);
  if (fields.replies == "0") fields.replies = kNewTopicReplies;
  fields.title = line;
  return fields;
}

// A taken line: marks the listed topic's replies, or appends the topic as a
// new row whose forum name comes from forumName(). Returns the row.
template <typename ForumName>
std::size_t MarkOrAppend(const ReplyFields& fields, const TopicList::TopicKey& key,
                         TopicList& topics, ForumName&& forumName) {
  if (const auto row = topics.FindTopic(key)) {
    std::string replies;
    replies.reserve(kNewMark.size() + fields.replies.size());
    topics.SetReplies(*row, std::move(replies.append(kNewMark).append(fields.replies)));
    return *row;
  }
  topics.Append(
      TopicRow{std::string(fields.topicId), std::string(fields.title), std::string(fields.replies),
               std::string(fields.forumId), std::string(forumName())},
      key.hash);
  return topics.Count() - 1;
}

}  // namespace

ReplyLine CutReplyLine(std::string_view line) {
  const auto fields = CutFields(line);
  return ReplyLine{std::string(fields.forumId), std::string(fields.topicId),
                   std::string(fields.replies), std::string(fields.title)};
}

// Same result as ProcessLine for every line in turn. The forum lookups go
// through an index made once for the reply, since the list cannot change
// while a reply is processed.
bool ProcessReply(std::string_view body, const ForumList& forums, TopicList& topics,
                  std::vector<std::size_t>* takenRows, FoundForums* found) {
  const ForumIndex watched(forums.Strings());
  if (found) found->DropWatched(watched);
  TopicListUpdate batch(topics);
  bool tookAny = false;
  ForEachLine(body, [&](std::string_view line) {
    const auto fields = CutFields(line);
    const auto name = watched.Find(fields.forumId);
    if (!name) {
      if (found) found->Note(fields.forumId, fields.topicId, fields.title);
      return;
    }
    const std::size_t row =
        MarkOrAppend(fields, TopicList::KeyOf(fields.topicId), topics, [&] { return *name; });
    if (takenRows) takenRows->push_back(row);
    tookAny = true;
  });
  return tookAny;
}

bool ProcessLine(std::string_view line, const ForumList& forums, TopicList& topics) {
  const auto fields = CutFields(line);
  if (!forums.FindRow(fields.forumId)) return false;
  MarkOrAppend(fields, TopicList::KeyOf(fields.topicId), topics,
               [&] { return GetForumName(forums, fields.forumId); });
  return true;
}

std::string GetForumName(const ForumList& forums, std::string_view forumId) {
  return forums.Values(forumId);
}

}  // namespace fw
