/*
 * Builds the address of a topic's page and the address a check requests. The base is copied
 * unchanged and each path starts with a slash, so the base must not end in one. Only the ids are
 * encoded.
 */
#include "topics/topic_address.h"

namespace fw {
namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

// Every byte but the unreserved ones as %XX, so an id stays one query value.
void AppendEncoded(std::string& out, std::string_view id) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char ch : id) {
    // Where char is signed, a byte such as 0xC0 would be negative and index outside kHex. As
    // unsigned it splits into 12 and 0, giving %C0.
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
}

}  // namespace

std::string TopicPageAddress(std::string_view baseUrl, std::string_view forumId,
                             std::string_view topicId) {
  std::string address(baseUrl);
  address += "/forums/index.php?act=ST&f=";
  AppendEncoded(address, forumId);
  address += "&t=";
  AppendEncoded(address, topicId);
  address += "&view=getlastpost";
  return address;
}

std::string CheckRequestAddress(std::string_view baseUrl, int stamp) {
  return std::string(baseUrl) + "/forums/post_test2.php?st=" + std::to_string(stamp);
}

}  // namespace fw
