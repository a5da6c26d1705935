#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/hash_slots.h"

namespace fw {

inline constexpr std::string_view kNewMark = "+ ";
// "= ТЕМА =" in Windows-1251: the model holds 8-bit texts.
inline constexpr std::string_view kNewTopicReplies = "= \xD2\xC5\xCC\xC0 =";

// One row of the topic list, its five columns in order.
struct TopicRow {
  std::string topicId;  // unique in the list
  std::string title;
  std::string replies;  // kNewMark in front while the row is marked
  std::string forumId;
  std::string forumName;

  bool operator==(const TopicRow&) const = default;
};

// Told of every change so that a view can follow; appends and changes made
// between BeginUpdate and EndUpdate arrive as one notification each.
class TopicListObserver {
 public:
  virtual ~TopicListObserver() = default;
  virtual void RowsAppended(std::size_t first, std::size_t count) = 0;
  virtual void RowsChanged(std::size_t first, std::size_t last) = 0;
  virtual void RowRemoved(std::size_t index) = 0;
  virtual void Cleared() = 0;
};

// The rows collected since start-up. Topic ids are unique; new rows go to the
// end; rows never move. Lookup by topic id uses an index, not a scan.
class TopicList {
 public:
  std::size_t Count() const { return rows_.size(); }
  const TopicRow& Row(std::size_t index) const { return rows_[index]; }
  std::optional<std::size_t> FindTopic(std::string_view topicId) const {
    return FindTopic(KeyOf(topicId));
  }

  // A topic id with its hash, made once for the lookups of one topic. The
  // view must outlive the key.
  struct TopicKey {
    std::string_view topicId;
    std::uint64_t hash;
  };
  static TopicKey KeyOf(std::string_view topicId) { return {topicId, HashBytes(topicId)}; }
  std::optional<std::size_t> FindTopic(const TopicKey& key) const;

  // The topic should not be listed yet; if it is, lookups keep finding the
  // first row with it.
  void Append(TopicRow row) {
    const std::uint64_t hash = HashBytes(row.topicId);
    Append(std::move(row), hash);
  }
  // The same with the topic id's hash known (KeyOf(row.topicId).hash).
  void Append(TopicRow row, std::uint64_t topicIdHash);
  void SetReplies(std::size_t index, std::string replies);
  void Delete(std::size_t index);  // no row at index: nothing happens
  void Clear();
  // Removes the leading "+ " of every replies text.
  void RemoveNewMarks();

  // Batches nest; the outermost EndUpdate announces what the batch did.
  void BeginUpdate();
  void EndUpdate();
  void SetObserver(TopicListObserver* observer) { observer_ = observer; }

 private:
  void IndexRow(std::size_t index, std::uint64_t topicIdHash);
  void RebuildIndex();
  void AnnounceBatch();

  std::vector<TopicRow> rows_;
  HashSlots byTopicId_;  // topic id -> first row with it
  TopicListObserver* observer_ = nullptr;
  int updateDepth_ = 0;
  std::size_t batchFirstNew_ = 0;  // rows from here on were appended in the batch
  std::optional<std::size_t> changedFirst_, changedLast_;
};

// BeginUpdate for the lifetime of the object.
class TopicListUpdate {
 public:
  explicit TopicListUpdate(TopicList& list) : list_(list) { list_.BeginUpdate(); }
  ~TopicListUpdate() { list_.EndUpdate(); }
  TopicListUpdate(const TopicListUpdate&) = delete;
  TopicListUpdate& operator=(const TopicListUpdate&) = delete;

 private:
  TopicList& list_;
};

}  // namespace fw
