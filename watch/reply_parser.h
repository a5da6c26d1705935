#pragma once

#include <string>
#include <string_view>

#include "topics/topic_list.h"
#include "watch/forum_list.h"

namespace fw {

struct ReplyLine {
  std::string forumId, topicId, replies, title;  // replies "0" already "= ТЕМА ="
};

// Cuts a line at its first three "*"; missing separators leave fields empty.
ReplyLine CutReplyLine(std::string_view line);

// Merges the lines of a reply whose forum is watched into the topic list.
// Returns true when at least one line was taken.
bool ProcessReply(std::string_view body, const ForumList& forums, TopicList& topics);
bool ProcessLine(std::string_view line, const ForumList& forums, TopicList& topics);
std::string GetForumName(const ForumList& forums, std::string_view forumId);

}  // namespace fw
