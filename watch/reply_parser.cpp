#include "watch/reply_parser.h"

#include <algorithm>
#include <array>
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
// new row whose forum name comes from forumName().
template <typename ForumName>
void MarkOrAppend(const ReplyFields& fields, const TopicList::CaptionKey& key, TopicList& topics,
                  ForumName&& forumName) {
  if (const auto row = topics.FindCaption(key)) {
    std::string replies;
    replies.reserve(kNewMark.size() + fields.replies.size());
    topics.SetReplies(*row, std::move(replies.append(kNewMark).append(fields.replies)));
    return;
  }
  topics.Append(TopicRow{std::string(fields.topicId),
                         {std::string(fields.title), std::string(fields.replies),
                          std::string(fields.forumId), std::string(forumName())}},
                key.hash);
}

// Merges the taken lines in their order, a fixed distance behind the reading:
// a line's index slot is fetched when it is taken, its row kAhead lines later,
// and the line is merged kAhead lines after that, when both have arrived. The
// fetches are only hints: a line always looks at the list as the lines before
// it left it.
class MergePipeline {
 public:
  explicit MergePipeline(TopicList& topics) : topics_(topics) {}

  void Take(const ReplyFields& fields, std::string_view forumName) {
    if (count_ >= kRing) Merge(ring_[count_ % kRing]);
    Taken& taken = ring_[count_ % kRing];
    taken = Taken{fields, forumName, TopicList::KeyOf(fields.topicId)};
    topics_.PrefetchIndex(taken.key);
    if (count_ >= kAhead) topics_.PrefetchRow(ring_[(count_ - kAhead) % kRing].key);
    ++count_;
  }

  // Merges the lines still on their way.
  void Finish() {
    const std::size_t first = count_ > kRing ? count_ - kRing : 0;
    for (std::size_t i = std::max(first, count_ > kAhead ? count_ - kAhead : 0); i < count_; ++i)
      topics_.PrefetchRow(ring_[i % kRing].key);
    for (std::size_t i = first; i < count_; ++i) Merge(ring_[i % kRing]);
    count_ = 0;
  }

  bool TookAny() const { return taken_; }

 private:
  struct Taken {
    ReplyFields fields;
    std::string_view forumName;
    TopicList::CaptionKey key;
  };
  static constexpr std::size_t kAhead = 8;
  static constexpr std::size_t kRing = 2 * kAhead;

  void Merge(const Taken& taken) {
    taken_ = true;
    MarkOrAppend(taken.fields, taken.key, topics_, [&] { return taken.forumName; });
  }

  TopicList& topics_;
  std::array<Taken, kRing> ring_{};
  std::size_t count_ = 0;
  bool taken_ = false;
};

}  // namespace

ReplyLine CutReplyLine(std::string_view line) {
  const auto fields = CutFields(line);
  return ReplyLine{std::string(fields.forumId), std::string(fields.topicId),
                   std::string(fields.replies), std::string(fields.title)};
}

// Same result as ProcessLine for every line in turn. The forum lookups go
// through an index made once for the reply, since the list cannot change
// while a reply is processed; the topic lookups are pipelined so that their
// cache misses overlap.
bool ProcessReply(std::string_view body, const ForumList& forums, TopicList& topics) {
  const ForumIndex watched(forums.Strings());
  TopicListUpdate batch(topics);
  MergePipeline merge(topics);
  ForEachLine(body, [&](std::string_view line) {
    const auto fields = CutFields(line);
    if (const auto name = watched.Find(fields.forumId)) merge.Take(fields, *name);
  });
  merge.Finish();
  return merge.TookAny();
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
