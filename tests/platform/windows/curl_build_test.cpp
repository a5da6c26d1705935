#include <curl/curl.h>
#include <gtest/gtest.h>

#include <string>

namespace fw {
namespace {

bool Speaks(const curl_version_info_data& info, const std::string& protocol) {
  for (const char* const* p = info.protocols; *p; ++p)
    if (protocol == *p) return true;
  return false;
}

// The libcurl built for Windows speaks https through the system's own TLS,
// and nothing the client does not ask for.
TEST(WindowsCurl, HasSchannelAndOnlyHttp) {
  const curl_version_info_data& info = *curl_version_info(CURLVERSION_NOW);
  ASSERT_NE(info.ssl_version, nullptr);
  EXPECT_NE(std::string(info.ssl_version).find("Schannel"), std::string::npos) << info.ssl_version;
  EXPECT_TRUE(Speaks(info, "http"));
  EXPECT_TRUE(Speaks(info, "https"));
  for (const char* other : {"ftp", "file", "ldap", "smb", "telnet", "dict"})
    EXPECT_FALSE(Speaks(info, other)) << other;
}

}  // namespace
}  // namespace fw
