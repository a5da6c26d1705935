#pragma once

#include <cstddef>
#include <string>

#include "topics/topic_list.h"
#include "watch/forum_list.h"

namespace fw::reference {

// The sizes the reply benchmarks are stated for.
inline constexpr std::size_t kWatchedForums = 1000;
inline constexpr std::size_t kListedTopics = 10000;

// Watched forums "id=name" in Windows-1251. Most ids are numbers; every
// tenth is a letter id, and a few of those come again further down in
// another letter case with another name, so that lookups must fold case and
// keep to the first matching line.
ForumList MakeWatchedForums(std::size_t count);

// A topic list of `rows` rows under the forums above.
TopicList MakeListedTopics(std::size_t rows, const ForumList& forums);

// A reply of `lines` lines (CR LF) under those forums, written in assorted
// letter cases: half the lines report topics listed in the first
// `listedRows` rows (new replies), the other half new topics, each once, in
// shuffled order. The same arguments give the same bytes.
std::string MakeReply(std::size_t lines, std::size_t listedRows, std::size_t forumCount,
                      unsigned seed = 1);

// A reply of `lines` topics that are all new to any list above.
std::string MakeNewTopicsReply(std::size_t lines, std::size_t forumCount, unsigned seed = 1);

// A Forums.txt body of `lines` lines with distinct ids (CR LF).
std::string MakeForumsFile(std::size_t lines);

// A Property.ini body of about `lines` lines: the program's two sections
// among many others.
std::string MakePropertyIni(std::size_t lines);

}  // namespace fw::reference
