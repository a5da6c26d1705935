/*
 * Runs a ForumSite for the platform tests behind an interface that passes calls straight on to it,
 * and provides a port where connections are refused. The site starts in the constructor, so its
 * port and base URL can be asked for at once.
 */
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "site/fault.h"
#include "site/forum_site.h"
#include "tests/platform/test_site.h"

namespace fw::test {

// Defined here so that the header needs only the name and its users do not depend on ForumSite.
struct TestSite::Parts {
  site::ForumSite site{site::SiteOptions{.seedTopics = false}};
};

// Port 0 lets the system choose a free port; Port tells which one it became.
TestSite::TestSite() : parts_(std::make_unique<Parts>()) { parts_->site.Start(0); }
// Written here because destroying the unique_ptr needs the full definition of Parts.
TestSite::~TestSite() = default;

int TestSite::Port() const { return parts_->site.Port(); }
std::string TestSite::BaseUrl() const { return parts_->site.BaseUrl(); }

void TestSite::SetFault(const std::string& query) {
  parts_->site.SetFault(site::ParseFault(site::ParseQuery(query)));
}

void TestSite::SetReplyBody(const std::string& body) { parts_->site.SetReplyBody(body); }

void TestSite::RequireProxyCredential(const std::string& userColonPassword) {
  parts_->site.RequireProxyCredential(userColonPassword);
}

int TestSite::HeldCount() const { return parts_->site.HeldCount(); }
void TestSite::ReleaseHeld() { parts_->site.ReleaseHeld(); }
int TestSite::OpenConnections() const { return parts_->site.OpenConnections(); }

std::vector<site::HttpRequest> TestSite::RequestLog() const { return parts_->site.RequestLog(); }

// The socket is bound but never listens, so connecting is refused, while holding it keeps the port
// from being given to another program.
ClosedPort::ClosedPort() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  bind(static_cast<int>(socket_), reinterpret_cast<sockaddr*>(&address), size);
  // The port was left at 0 for the system to fill in, so it has to be read back after bind.
  getsockname(static_cast<int>(socket_), reinterpret_cast<sockaddr*>(&address), &size);
  port_ = ntohs(address.sin_port);
}

ClosedPort::~ClosedPort() { close(static_cast<int>(socket_)); }

}  // namespace fw::test
