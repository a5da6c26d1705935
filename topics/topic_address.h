#pragma once

#include <string>
#include <string_view>

namespace fw {

// ForumBaseUrl + "/forums/index.php?act=ST&f=" + forum + "&t=" + topic +
// "&view=getlastpost", with the bytes of both ids that a URL cannot hold
// percent-encoded, so no id can change the scheme, host or path.
std::string TopicPageAddress(std::string_view baseUrl, std::string_view forumId,
                             std::string_view topicId);

// ForumBaseUrl + "/forums/post_test2.php?st=" + decimal stamp.
std::string CheckRequestAddress(std::string_view baseUrl, int stamp);

}  // namespace fw
