#pragma once

#include <map>
#include <string>

#include "site/forum_model.h"
#include "site/reply_writer.h"

namespace fw::site {

using Query = std::map<std::string, std::string>;

// GET /forums/post_test2.php?st=N: the topics with posts after the moment
// that N stands for; 400 when st is not a 32-bit integer.
Reply CheckPage(const ForumModel& model, const Query& query);

// The check reply with a body of the caller's choosing.
Reply FixedCheckPage(const std::string& body);

// GET /forums/index.php?act=ST&f=F&t=T&view=getlastpost: the topic's last
// post as a small HTML page; 404 for an unknown topic.
Reply LastPostPage(const ForumModel& model, const Query& query);

Reply TextPage(int status, const std::string& text);

}  // namespace fw::site
