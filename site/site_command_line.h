#pragma once

#include <optional>
#include <string>
#include <vector>

#include "site/fault.h"
#include "site/forum_site.h"

namespace fw::site {

// What forum-site was asked to do.
struct CommandLine {
  int port = 8471;
  SiteOptions site;
  Fault fault;
  std::optional<std::string> replyFile;        // the check reply's exact bytes
  std::optional<std::string> proxyCredential;  // "user:password" required of proxy requests
  bool help = false;
};

// Reads the options (without the program name). Throws std::invalid_argument
// with a message for the user.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText();

}  // namespace fw::site
