/*
 * Gathers the forums it is told of and appends chosen ones to the watched list. Note merges
 * sightings into one entry per id, letter case aside; DropWatched removes entries the given index
 * already has, and SortedById copies out what is left. AddFoundForums works apart from that state,
 * on the ids passed to it.
 */
#include "watch/found_forums.h"

#include <algorithm>

#include "common/line_list.h"
#include "watch/forum_index.h"

namespace fw {
namespace {

constexpr std::string_view kForumWord = "\xD4\xEE\xF0\xF3\xEC ";  // "Форум "

bool IsNumber(std::string_view id) {
  return !id.empty() &&
         std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view WithoutLeadingZeros(std::string_view number) {
  // For "000" the search gives npos, which min turns into the size, so the result is empty and
  // substr does not throw.
  return number.substr(std::min(number.find_first_not_of('0'), number.size()));
}

// Numbers come before other ids and are compared by value without conversion, so long ones cannot
// overflow: "9" precedes "10" as the shorter. Equal values such as "07" and "7" fall back to text
// order, so different ids never tie.
bool IdBefore(std::string_view a, std::string_view b) {
  const bool aNumber = IsNumber(a), bNumber = IsNumber(b);
  if (aNumber != bNumber) return aNumber;
  if (aNumber) {
    const auto aValue = WithoutLeadingZeros(a), bValue = WithoutLeadingZeros(b);
    if (aValue.size() != bValue.size()) return aValue.size() < bValue.size();
    if (aValue != bValue) return aValue < bValue;
  }
  return a < b;
}

// What the grid itself drops when the user leaves such a row.
bool IsBlankLine(std::string_view line) {
  return IdOf(line).value_or("").empty() && ValueOfLine(line).empty();
}

}  // namespace

void FoundForums::Note(std::string_view forumId, std::string_view topicId, std::string_view title) {
  if (forumId.empty() || forumId.find('=') != std::string_view::npos) return;
  key_.assign(forumId);
  for (char& c : key_) c = static_cast<char>(kIdFold[static_cast<unsigned char>(c)]);
  auto kept = forums_.find(key_);
  if (kept == forums_.end()) {
    // At the limit new forums are ignored, while those already kept are still updated.
    if (forums_.size() >= limit_) return;
    kept = forums_.emplace(key_, Kept{}).first;
    kept->second.forum.forumId.assign(forumId);
  }
  Kept& forum = kept->second;
  forum.forum.newestTopicId.assign(topicId);
  forum.forum.newestTitle.assign(title);
  if (forum.topicIds.insert(forum.forum.newestTopicId).second) ++forum.forum.topics;
}

void FoundForums::DropWatched(const ForumIndex& watched) {
  std::erase_if(forums_, [&](const auto& kept) { return watched.Find(kept.first).has_value(); });
}

std::vector<FoundForum> FoundForums::SortedById() const {
  std::vector<FoundForum> sorted;
  sorted.reserve(forums_.size());
  for (const auto& [key, kept] : forums_) sorted.push_back(kept.forum);
  std::sort(sorted.begin(), sorted.end(), [](const FoundForum& a, const FoundForum& b) {
    return IdBefore(a.forumId, b.forumId);
  });
  return sorted;
}

std::size_t AddFoundForums(ForumList& list, const std::vector<std::string>& ids) {
  std::vector<std::string> added;
  for (const std::string& id : ids) {
    // The list is not changed until later, so a repeat within ids must be looked for in added too.
    const bool known = list.FindRow(id) || std::any_of(added.begin(), added.end(), [&](auto& a) {
                         return SameIdIgnoringCase(a, id);
                       });
    if (!known) added.push_back(id);
  }
  if (added.empty()) return 0;
  // Blank rows at the end go first, so that the new lines follow the last filled one; with nothing
  // to add, the return above leaves them.
  Lines& lines = list.Strings();
  while (!lines.empty() && IsBlankLine(lines.back())) lines.pop_back();
  for (const std::string& id : added) lines.push_back(id + "=" + std::string(kForumWord) + id);
  return added.size();
}

}  // namespace fw
