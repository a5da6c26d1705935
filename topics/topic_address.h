#pragma once

#include <string>
#include <string_view>

namespace fw {

// ForumBaseUrl + "/forums/index.php?act=ST&f=" + forum + "&t=" + topic +
// "&view=getlastpost". Every byte of both ids other than A-Z a-z 0-9 - . _ ~
// is percent-encoded, so an id stays one query value: it cannot change the
// scheme, host or path, nor add a query parameter or a fragment.
std::string TopicPageAddress(std::string_view baseUrl, std::string_view forumId,
                             std::string_view topicId);

// ForumBaseUrl + "/forums/post_test2.php?st=" + decimal stamp ("-" when
// negative).
std::string CheckRequestAddress(std::string_view baseUrl, int stamp);

}  // namespace fw
