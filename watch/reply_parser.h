#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "topics/topic_list.h"
#include "watch/forum_list.h"
#include "watch/found_forums.h"

namespace fw {

struct ReplyLine {
  std::string forumId, topicId, replies, title;  // replies "0" already "= ТЕМА ="
};

// Cuts a line at its first three "*"; missing separators leave fields empty.
ReplyLine CutReplyLine(std::string_view line);

// Merges the lines of a reply whose forum is watched into the topic list, as
// ProcessLine would line by line, and announces them as one batch. Returns
// true when at least one line was taken; takenRows, when given, gets the row
// each taken line went to, in order. found, when given, first forgets the
// forums now watched, then notes the lines of the forums that are not.
bool ProcessReply(std::string_view body, const ForumList& forums, TopicList& topics,
                  std::vector<std::size_t>* takenRows = nullptr, FoundForums* found = nullptr);
// One line: marks the listed topic's replies or appends a row. Returns true
// when the line's forum is watched.
bool ProcessLine(std::string_view line, const ForumList& forums, TopicList& topics);
// The name of the first watched-forum line with this id, or the empty text.
std::string GetForumName(const ForumList& forums, std::string_view forumId);

}  // namespace fw
