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

// One row of the topic list: caption = topic id; sub-items = title, replies
// text, forum id, forum name.
struct TopicRow {
  std::string Caption;
  std::array<std::string, 4> SubItems;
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

// The rows collected since start-up. Captions are unique; new rows go to the
// end; rows never move. Lookup by caption uses an index, not a scan.
class TopicList {
 public:
  std::size_t Count() const { return rows_.size(); }
  const TopicRow& Row(std::size_t index) const { return rows_[index]; }
  std::optional<std::size_t> FindCaption(std::string_view caption) const {
    return FindCaption(KeyOf(caption));
  }

  // A caption with its hash, made once for the lookups of one caption. The
  // view must outlive the key.
  struct CaptionKey {
    std::string_view caption;
    std::uint64_t hash;
  };
  static CaptionKey KeyOf(std::string_view caption) { return {caption, HashBytes(caption)}; }
  std::optional<std::size_t> FindCaption(const CaptionKey& key) const;

  // The caption should not be listed yet; if it is, lookups keep finding the
  // first row with it.
  void Append(TopicRow row) {
    const std::uint64_t hash = HashBytes(row.Caption);
    Append(std::move(row), hash);
  }
  // The same with the caption's hash known (KeyOf(row.Caption).hash).
  void Append(TopicRow row, std::uint64_t captionHash);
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
  void IndexRow(std::size_t index, std::uint64_t captionHash);
  void RebuildIndex();
  void AnnounceBatch();

  std::vector<TopicRow> rows_;
  HashSlots byCaption_;  // caption -> first row with it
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
