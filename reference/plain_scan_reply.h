#pragma once

#include <string_view>

#include "topics/topic_list.h"
#include "watch/forum_list.h"

namespace fw::reference {

// The reply merge done the plain way, as the baseline of the benchmarks:
// every line scans the watched-forum lines from the first for its forum, then
// the topic rows from the first for its topic. Same rows and result as
// ProcessReply, at a cost of lines x (forums + rows).
bool PlainScanReply(std::string_view body, const ForumList& forums, TopicList& topics);

}  // namespace fw::reference
