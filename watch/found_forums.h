#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "watch/forum_list.h"

namespace fw {

class ForumIndex;

// A forum that replies named but the watched-forum list does not hold.
// Texts are Windows-1251 bytes as the site sent them.
struct FoundForum {
  std::string forumId;        // as the site first spelled it
  std::size_t topics = 0;     // distinct topic ids seen
  std::string newestTopicId;  // the topic of the forum's latest line
  std::string newestTitle;
};

// The forums found in the replies of this run, for the user to pick from.
// Ids compare as the watched-forum lookups do, letter case aside; topic ids
// compare exactly, as the topic list does.
class FoundForums {
 public:
  static constexpr std::size_t kLimit = 1000;

  explicit FoundForums(std::size_t limit = kLimit) : limit_(limit) {}

  // A reply line of a forum that is not watched. Once the limit is reached,
  // forums not yet kept are ignored. The empty id, and ids holding "=",
  // which no forum list line can have, are not kept.
  void Note(std::string_view forumId, std::string_view topicId, std::string_view title);
  // Forgets the forums that the watched-forum list now finds.
  void DropWatched(const ForumIndex& watched);
  void Clear() { forums_.clear(); }

  std::size_t Count() const { return forums_.size(); }
  // Numeric ids first, by value, then the others byte by byte.
  std::vector<FoundForum> SortedById() const;

 private:
  struct Kept {
    FoundForum forum;
    std::unordered_set<std::string> topicIds;
  };

  std::size_t limit_;
  std::unordered_map<std::string, Kept> forums_;  // by folded id
  std::string key_;                               // reused, so a known forum costs no allocation
};

// Appends a line "<id>=Форум <id>" for each id that no line of the list has
// yet (letter case aside), in the order given; trailing lines without id and
// name, which the grid drops when left, go first. Returns how many were added.
std::size_t AddFoundForums(ForumList& list, const std::vector<std::string>& ids);

}  // namespace fw
