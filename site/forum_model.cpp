/*
 * Keeps forums and topics in the order they were added and answers lookups by linear search.
 * AddPost groups posts into topics; CheckReply and FindTopic read them back.
 */
#include "site/forum_model.h"

#include <algorithm>

#include "watch/check_stamp.h"

namespace fw::site {

void ForumModel::AddForum(Forum forum) { forums_.push_back(std::move(forum)); }

void ForumModel::AddPost(const NewPost& post) {
  // Matched by topic id alone: a later post with another forum or title leaves the topic's own
  // unchanged.
  auto topic = std::find_if(topics_.begin(), topics_.end(),
                            [&](const Topic& t) { return t.id == post.topicId; });
  if (topic == topics_.end()) {
    topics_.push_back(Topic{post.forumId, post.topicId, post.title, {}});
    // push_back may move the topics in memory, so the iterator is taken anew.
    topic = topics_.end() - 1;
  }
  topic->posts.push_back(post.post);
}

std::string ForumModel::CheckReply(std::int32_t stamp) const {
  std::string reply;
  for (const Topic& topic : topics_) {
    const bool fresh = std::any_of(topic.posts.begin(), topic.posts.end(),
                                   [&](const Post& p) { return MakeCheckStamp(p.time) > stamp; });
    if (!fresh) continue;
    // A fresh topic has at least one post, so the subtraction cannot wrap.
    reply += topic.forumId + "*" + topic.id + "*" + std::to_string(topic.posts.size() - 1) + "*" +
             topic.title + "\r\n";
  }
  return reply;
}

const Topic* ForumModel::FindTopic(const std::string& forumId, const std::string& topicId) const {
  // Topics without posts are passed over, so a caller may use posts.back().
  for (const Topic& topic : topics_)
    if (topic.id == topicId && topic.forumId == forumId && !topic.posts.empty()) return &topic;
  return nullptr;
}

std::string ForumModel::ForumName(const std::string& forumId) const {
  for (const Forum& forum : forums_)
    if (forum.id == forumId) return forum.name;
  return "";
}

}  // namespace fw::site
