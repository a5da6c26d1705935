// forum-site: the bundled forum site that the watcher polls by default, and
// the peer of the network tests.
#include <signal.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "site/forum_site.h"
#include "site/site_command_line.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Blocks the stop signals in every thread, then waits for one of them.
sigset_t StopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

int Run(const fw::site::CommandLine& line) {
  const sigset_t signals = StopSignals();
  fw::site::ForumSite site(line.site);
  site.SetFault(line.fault);
  if (line.replyFile) site.SetReplyBody(ReadFile(*line.replyFile));
  site.RequireProxyCredential(line.proxyCredential);
  const int port = site.Start(line.port);
  std::cout << port << std::endl;
  std::cerr << "forum-site: serving " << site.BaseUrl() << " (Ctrl+C to stop)" << std::endl;
  int received = 0;
  sigwait(&signals, &received);
  site.Stop();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const auto line = fw::site::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (line.help) {
      std::cout << fw::site::UsageText();
      return 0;
    }
    return Run(line);
  } catch (const std::exception& e) {
    std::cerr << "forum-site: " << e.what() << '\n';
    return 2;
  }
}
