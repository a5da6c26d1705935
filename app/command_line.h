#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace fw {

// How the program was asked to start.
struct StartOptions {
  QString configDir;                // --config-dir, empty when not given
  bool hidden = false;              // --hidden: in the tray, the window not shown
  bool start = false;               // --start: Start pressed once the start-up load is done
  std::optional<QString> site;      // --site URL, checked by SiteBaseUrl
  std::optional<QString> siteName;  // --site-name NAME
};

// The options, or what to print and the exit code instead (--help and
// --version: 0 on standard output; an unknown option or a bad --site: 2 on
// standard error).
struct ParsedCommandLine {
  std::optional<StartOptions> options;
  QString output;
  int exitCode = 0;
};

ParsedCommandLine ParseCommandLine(const QStringList& arguments);

}  // namespace fw
