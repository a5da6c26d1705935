#pragma once

#include <cstddef>
#include <random>
#include <vector>

#include "common/date_time.h"
#include "site/forum_model.h"

namespace fw::site {

// The site's made-up life: its forums, a few topics to start with, and the
// posts that keep coming. The same seed gives the same forums, topics, titles
// and authors; the times follow the clock.
class ForumSimulation {
 public:
  explicit ForumSimulation(unsigned seed) : random_(seed) {}

  static std::vector<Forum> Forums();
  // A few topics with posts spread over the three hours before `now`.
  void SeedTopics(ForumModel& model, TDateTime now);
  // A reply to a topic or, now and then, a new topic, posted at `now`.
  NewPost NextPost(const ForumModel& model, TDateTime now);

 private:
  std::size_t Pick(std::size_t count) { return random_() % count; }
  NewPost NewTopic(TDateTime time);
  Post MakePost(TDateTime time);

  std::mt19937 random_;
  int nextTopicId_ = 1001;
};

}  // namespace fw::site
