#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "topics/topic_list.h"

namespace fw {

// What a desktop notification says after a poll that brought watched topics.
// Texts are Windows-1251, like every text of the model; the body is markup
// for the notification service, so "<", ">" and "&" of titles are escaped.
struct TopicsNotice {
  std::string summary;  // "Новых тем: 2, обновлённых: 3"
  std::string body;     // up to 5 lines "title — forum", then "и ещё N"
  // The one topic a click on the notification opens, when there was one.
  std::optional<TopicRow> onlyTopic;
};

inline constexpr std::size_t kNoticeTitles = 5;
inline constexpr std::size_t kNoticeLineCut = 80;  // characters of a title

// rows: the list rows the poll's lines went to, in reply order (a row may
// come more than once); rows at or past firstNewRow were added by the poll.
TopicsNotice MakeTopicsNotice(const TopicList& topics, const std::vector<std::size_t>& rows,
                              std::size_t firstNewRow);

// A tray menu item: the title cut to about 60 characters, then the replies
// text in brackets.
std::string MenuLabel(const TopicRow& row);

}  // namespace fw
