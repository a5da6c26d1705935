#pragma once

// The forum site and the helpers that the HTTP client tests share.
#include <gtest/gtest.h>

#include <string>

#include "platform/http_limits.h"
#include "ports/http_client.h"
#include "tests/platform/test_site.h"

namespace fw::test {

// Test names from the case's own name, for tables of cases.
struct CaseName {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return info.param.name;
  }
};

inline const std::string kFixedHeaders =
    "Accept: text/html, */*\r\nUser-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n";
inline const std::string kSecret = "pw-secret";

// A host name that fails inside this machine's resolver: .invalid is
// reserved, and a label over 63 bytes cannot be put into a DNS query, so
// glibc gives up without sending one (a plain "nosuch.invalid" would be
// asked of the configured name server).
inline const std::string kUnknownHost = "nosuch" + std::string(64, 'x') + ".invalid";

inline std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

class ClientSiteTest : public testing::Test {
 protected:
  // Fills in {site}, {port}, {closed} and {unknown}.
  std::string Expand(const std::string& text) const {
    std::string out = Replace(text, "{site}", site_.BaseUrl());
    out = Replace(out, "{port}", std::to_string(site_.Port()));
    out = Replace(out, "{closed}", std::to_string(closed_.Port()));
    return Replace(out, "{unknown}", kUnknownHost);
  }
  std::string CheckUrl() const { return site_.BaseUrl() + "/forums/post_test2.php?st=123"; }
  ProxySettings SiteAsProxy() const { return {"127.0.0.1", site_.Port(), "", ""}; }

  TestSite site_;
  ClosedPort closed_;
};

}  // namespace fw::test
