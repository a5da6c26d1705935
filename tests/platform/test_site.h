#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "site/http_request.h"

namespace fw::test {

// The forum site that the HTTP client tests talk to, as it is when a test
// starts: no fault, the model's reply, every proxy request served, an empty
// log. On Linux it runs in the test program. On Windows it is the native site
// that the test run started beside Wine (its address in FW_TEST_SITE), driven
// through its control paths.
class TestSite {
 public:
  TestSite();
  ~TestSite();
  TestSite(const TestSite&) = delete;
  TestSite& operator=(const TestSite&) = delete;

  int Port() const;
  std::string BaseUrl() const;  // "http://127.0.0.1:<port>"
  // The check endpoint's fault, in the query form of /control/fault.
  void SetFault(const std::string& query);
  void SetReplyBody(const std::string& body);
  // As a proxy, answer 407 unless the request carries exactly user:password.
  void RequireProxyCredential(const std::string& userColonPassword);
  // Check replies that a hold fault keeps back, and sending them.
  int HeldCount() const;
  void ReleaseHeld();
  // Connections to the site that neither side has closed yet.
  int OpenConnections() const;
  // What the client sent since the test started; control requests left out.
  std::vector<site::HttpRequest> RequestLog() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// A port of 127.0.0.1 that refuses connections: bound but not listening,
// so that nothing else can take it while the test runs.
class ClosedPort {
 public:
  ClosedPort();
  ~ClosedPort();
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;
  int Port() const { return port_; }

 private:
  std::intptr_t socket_;
  int port_ = 0;
};

}  // namespace fw::test
