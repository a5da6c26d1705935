// Differential target for the reply parser. The input is cut at the byte
// kPart: the first part holds the watched-forum lines (one per LF, so a line
// may keep a CR and ids may repeat), every later part is a reply body, or,
// when it starts with kOperation, a user's operation on the topic list, or,
// when it starts with kWatch, a line added to the watched forums.
// Each body goes through ProcessReply (its index and batched merge), through
// ProcessLine line by line, and through the plain scans below; all three must
// agree, and a view that follows the list's notifications must match it. The
// forums found in the replies (under a small limit, so that it is reached)
// must be those of the plain model, never more than the limit.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "topics/topic_list.h"
#include "watch/forum_list.h"
#include "watch/found_forums.h"
#include "watch/reply_parser.h"

namespace {

constexpr char kPart = '\x01';
constexpr char kOperation = '\x02';
constexpr char kWatch = '\x03';
constexpr std::size_t kFoundLimit = 8;

using fw::TopicRow;
using Rows = std::vector<TopicRow>;

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// --- The plain model: every rule written out, every lookup a scan. ---

std::vector<std::string> ModelLines(std::string_view body) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;  // characters seen since the last break
  for (std::size_t i = 0; i < body.size() && body[i] != '\0'; ++i) {
    const char c = body[i];
    if (c != '\r' && c != '\n') {
      line += c;
      open = true;
      continue;
    }
    lines.push_back(line);
    line.clear();
    open = false;
    if (c == '\r' && i + 1 < body.size() && body[i + 1] == '\n') ++i;
  }
  if (open) lines.push_back(line);
  return lines;
}

unsigned char ModelFold(unsigned char c) {
  if ('A' <= c && c <= 'Z') return c - 'A' + 'a';
  if (0xC0 <= c && c <= 0xDF) return c + 0x20;  // А..Я -> а..я
  return c == 0xA8 ? 0xB8 : c;                  // Ё -> ё
}

bool ModelSameId(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ModelFold(a[i]) != ModelFold(b[i])) return false;
  return true;
}

// The name of the first line whose id matches, or false.
bool ModelForumName(const fw::Lines& forums, std::string_view id, std::string& name) {
  for (const auto& line : forums) {
    const std::size_t eq = line.find('=');
    if (eq != std::string::npos && ModelSameId(std::string_view(line).substr(0, eq), id)) {
      name = line.substr(eq + 1);
      return true;
    }
  }
  return false;
}

std::string ModelTakeField(std::string& rest) {
  const std::size_t star = rest.find('*');
  if (star == std::string::npos) return {};
  std::string field = rest.substr(0, star);
  rest.erase(0, star + 1);
  return field;
}

bool ModelLine(std::string rest, const fw::Lines& forums, Rows& rows) {
  const std::string forumId = ModelTakeField(rest);
  const std::string topicId = ModelTakeField(rest);
  std::string replies = ModelTakeField(rest);
  if (replies == "0") replies = fw::kNewTopicReplies;
  std::string forumName;
  if (!ModelForumName(forums, forumId, forumName)) return false;
  for (auto& row : rows) {
    if (row.topicId == topicId) {
      row.replies = std::string(fw::kNewMark) + replies;
      return true;
    }
  }
  rows.push_back(TopicRow{topicId, rest, replies, forumId, forumName});
  return true;
}

bool ModelReply(std::string_view body, const fw::Lines& forums, Rows& rows) {
  bool taken = false;
  for (const auto& line : ModelLines(body)) taken = ModelLine(line, forums, rows) || taken;
  return taken;
}

// The forums found: unwatched ids (not empty, without "=") in the order
// first seen, each with its distinct topics and its latest line.
struct ModelFound {
  std::string id;
  std::vector<std::string> topics;
  std::string newestTopic, newestTitle;
};
using FoundModel = std::vector<ModelFound>;

void ModelNoteFound(std::string rest, const fw::Lines& forums, FoundModel& found) {
  const std::string forumId = ModelTakeField(rest);
  const std::string topicId = ModelTakeField(rest);
  ModelTakeField(rest);
  std::string name;
  if (forumId.empty() || forumId.find('=') != std::string::npos) return;
  if (ModelForumName(forums, forumId, name)) return;
  auto forum = found.begin();
  while (forum != found.end() && !ModelSameId(forum->id, forumId)) ++forum;
  if (forum == found.end()) {
    if (found.size() >= kFoundLimit) return;
    forum = found.insert(found.end(), ModelFound{forumId, {}, {}, {}});
  }
  if (std::find(forum->topics.begin(), forum->topics.end(), topicId) == forum->topics.end())
    forum->topics.push_back(topicId);
  forum->newestTopic = topicId;
  forum->newestTitle = rest;
}

void ModelFoundInReply(std::string_view body, const fw::Lines& forums, FoundModel& found) {
  std::string name;
  std::erase_if(found, [&](const ModelFound& f) { return ModelForumName(forums, f.id, name); });
  for (const auto& line : ModelLines(body)) ModelNoteFound(line, forums, found);
}

bool SameFound(const fw::FoundForums& found, FoundModel model) {
  std::vector<fw::FoundForum> kept = found.SortedById();
  if (kept.size() != model.size() || found.Count() > kFoundLimit) return false;
  std::sort(kept.begin(), kept.end(), [](auto& a, auto& b) { return a.forumId < b.forumId; });
  std::sort(model.begin(), model.end(), [](auto& a, auto& b) { return a.id < b.id; });
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const fw::FoundForum& k = kept[i];
    const ModelFound& m = model[i];
    if (k.forumId != m.id || k.topics != m.topics.size() || k.newestTopicId != m.newestTopic ||
        k.newestTitle != m.newestTitle)
      return false;
  }
  return true;
}

// --- A view that knows the list only from its notifications. ---

class MirrorView : public fw::TopicListObserver {
 public:
  explicit MirrorView(const fw::TopicList& list) : list_(list) {}
  void RowsAppended(std::size_t first, std::size_t count) override {
    FW_FUZZ_CHECK(first == rows_.size() && first + count <= list_.Count());
    for (std::size_t i = first; i < first + count; ++i) rows_.push_back(list_.Row(i));
  }
  void RowsChanged(std::size_t first, std::size_t last) override {
    FW_FUZZ_CHECK(first <= last && last < rows_.size() && rows_.size() <= list_.Count());
    for (std::size_t i = first; i <= last; ++i) rows_[i] = list_.Row(i);
  }
  void RowRemoved(std::size_t index) override {
    FW_FUZZ_CHECK(index < rows_.size());
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
  }
  void Cleared() override { rows_.clear(); }
  const Rows& Shown() const { return rows_; }

 private:
  const fw::TopicList& list_;
  Rows rows_;
};

bool SameRows(const fw::TopicList& list, const Rows& rows) {
  if (list.Count() != rows.size()) return false;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TopicRow& row = list.Row(i);
    if (row != rows[i]) return false;
  }
  return true;
}

// The user's operations between polls, on the lists and the model alike.
void Operate(unsigned char code, fw::TopicList& a, fw::TopicList& b, Rows& model) {
  switch (code % 3) {
    case 0: {
      const std::size_t index = code / 3 % (model.size() + 1);  // one past the end too
      a.Delete(index);
      b.Delete(index);
      if (index < model.size()) model.erase(model.begin() + static_cast<std::ptrdiff_t>(index));
      return;
    }
    case 1:
      a.RemoveNewMarks();
      b.RemoveNewMarks();
      for (auto& row : model)
        if (row.replies.starts_with(fw::kNewMark)) row.replies.erase(0, 2);
      return;
    default:
      a.Clear();
      b.Clear();
      model.clear();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = Split(std::string_view(reinterpret_cast<const char*>(data), size), kPart);
  fw::ForumList forums;
  forums.Strings().clear();
  for (const auto line : Split(parts[0], '\n')) forums.Strings().emplace_back(line);

  fw::TopicList byReply, byLine;
  MirrorView view(byReply);
  byReply.SetObserver(&view);
  Rows model;
  fw::FoundForums found(kFoundLimit);
  FoundModel foundModel;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const std::string_view part = parts[i];
    if (part.size() >= 2 && part[0] == kOperation) {
      Operate(static_cast<unsigned char>(part[1]), byReply, byLine, model);
    } else if (!part.empty() && part[0] == kWatch) {
      forums.Strings().emplace_back(part.substr(1));
    } else {
      const bool taken = fw::ProcessReply(part, forums, byReply, nullptr, &found);
      ModelFoundInReply(part, forums.Strings(), foundModel);
      bool takenByLine = false;
      for (const auto& line : ModelLines(part))
        takenByLine = fw::ProcessLine(line, forums, byLine) || takenByLine;
      FW_FUZZ_CHECK(taken == ModelReply(part, forums.Strings(), model));
      FW_FUZZ_CHECK(taken == takenByLine);
    }
    FW_FUZZ_CHECK(SameRows(byReply, model));
    FW_FUZZ_CHECK(SameRows(byLine, model));
    FW_FUZZ_CHECK(SameRows(byReply, view.Shown()));
    FW_FUZZ_CHECK(SameFound(found, foundModel));
  }
  return 0;
}
