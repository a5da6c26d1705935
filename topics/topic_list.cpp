/*
 * Keeps the rows in a vector beside a hash index from topic id to row number, and reports changes
 * to one observer. Outside a batch an append or a replies change is announced at once; inside one
 * they are gathered into a range of changed rows and a run of new ones, which AnnounceBatch sends.
 * Deleting and clearing send the gathered news first and then announce themselves, batch or not.
 */
#include "topics/topic_list.h"

#include <algorithm>
#include <utility>

namespace fw {

std::optional<std::size_t> TopicList::FindTopic(const TopicKey& key) const {
  // Different ids can share a hash, so the ids themselves are compared as well.
  const auto row = byTopicId_.Find(
      key.hash, [&](std::uint32_t index) { return rows_[index].topicId == key.topicId; });
  if (!row) return std::nullopt;
  return *row;
}

void TopicList::Append(TopicRow row, std::uint64_t topicIdHash) {
  const std::size_t index = rows_.size();
  rows_.push_back(std::move(row));
  // The row has to be in rows_ by now: IndexRow reads its topic id from there.
  IndexRow(index, topicIdHash);
  if (updateDepth_ == 0 && observer_) observer_->RowsAppended(index, 1);
}

void TopicList::SetReplies(std::size_t index, std::string replies) {
  rows_[index].replies = std::move(replies);
  if (updateDepth_ == 0) {
    if (observer_) observer_->RowsChanged(index, index);
  } else if (index < batchFirstNew_) {
    // Rows appended in this batch are announced with their final content.
    changedFirst_ = std::min(changedFirst_.value_or(index), index);
    // One range covers the batch: changes to rows 2 and 7 are announced as 2 to 7, with the
    // untouched rows between.
    changedLast_ = std::max(changedLast_.value_or(index), index);
  }
}

void TopicList::Delete(std::size_t index) {
  if (index >= rows_.size()) return;
  if (updateDepth_ > 0) AnnounceBatch();  // the batch's row numbers are void after it
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
  // Rows behind the erased one have moved up by one, so the stored row numbers no longer fit.
  RebuildIndex();
  batchFirstNew_ = rows_.size();
  if (observer_) observer_->RowRemoved(index);
}

void TopicList::Clear() {
  if (updateDepth_ > 0) AnnounceBatch();
  rows_.clear();
  byTopicId_.Clear();
  batchFirstNew_ = 0;
  if (observer_) observer_->Cleared();
}

void TopicList::RemoveNewMarks() {
  TopicListUpdate batch(*this);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const std::string& replies = rows_[i].replies;
    // substr makes a new string before SetReplies overwrites the one that replies refers to.
    if (replies.starts_with(kNewMark)) SetReplies(i, replies.substr(kNewMark.size()));
  }
}

void TopicList::BeginUpdate() {
  if (updateDepth_++ == 0) batchFirstNew_ = rows_.size();
}

void TopicList::EndUpdate() {
  if (updateDepth_ == 0) return;
  if (--updateDepth_ == 0) AnnounceBatch();
}

// A topic id that is listed already keeps pointing at its first row.
void TopicList::IndexRow(std::size_t index, std::uint64_t topicIdHash) {
  if (!FindTopic(TopicKey{rows_[index].topicId, topicIdHash}))
    byTopicId_.Insert(topicIdHash, static_cast<std::uint32_t>(index));
}

void TopicList::RebuildIndex() {
  byTopicId_.Clear();
  for (std::size_t i = 0; i < rows_.size(); ++i) IndexRow(i, HashBytes(rows_[i].topicId));
}

// Tells the observer what the batch has done so far and starts afresh.
void TopicList::AnnounceBatch() {
  // Copied and reset before the observer is called, so that the members already describe a fresh
  // batch during its callbacks.
  const auto first = changedFirst_, last = changedLast_;
  const std::size_t firstNew = batchFirstNew_;
  changedFirst_.reset();
  changedLast_.reset();
  batchFirstNew_ = rows_.size();
  if (!observer_) return;
  if (first) observer_->RowsChanged(*first, *last);
  // With 10 rows at the start and 13 now this is RowsAppended(10, 3).
  if (rows_.size() > firstNew) observer_->RowsAppended(firstNew, rows_.size() - firstNew);
}

}  // namespace fw
