#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/date_time.h"

namespace fw::site {

// Texts are Windows-1251 bytes.
struct Forum {
  std::string id;
  std::string name;
};

struct Post {
  std::string author;
  std::string text;
  TDateTime time = 0;  // local wall-clock time
};

struct Topic {
  std::string forumId;
  std::string id;
  std::string title;
  std::vector<Post> posts;  // oldest first
};

// A post to add; a topic id not seen before starts a topic with this title.
struct NewPost {
  std::string forumId;
  std::string topicId;
  std::string title;
  Post post;
};

// The forums, topics and posts of the site. Not thread-safe.
class ForumModel {
 public:
  void AddForum(Forum forum);
  void AddPost(const NewPost& post);

  const std::vector<Forum>& Forums() const { return forums_; }
  const std::vector<Topic>& Topics() const { return topics_; }

  // The check reply: a line "forum*topic*replies*title" CR LF for every topic
  // with a post whose check stamp is above `stamp`, in the order the topics
  // began; replies is the topic's post count less one.
  std::string CheckReply(std::int32_t stamp) const;

  const Topic* FindTopic(const std::string& forumId, const std::string& topicId) const;
  std::string ForumName(const std::string& forumId) const;

 private:
  std::vector<Forum> forums_;
  std::vector<Topic> topics_;
};

}  // namespace fw::site
