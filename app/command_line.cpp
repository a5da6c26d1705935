/*
 * Turns the argument list into either the start options or a text to print with its exit code.
 * ParseCommandLine registers the options, parses, and then tests for a parse error, help, version,
 * a stray argument and a bad site address, in that order. The first test that applies decides the
 * result, and the caller gets options only when none does.
 */
#include "app/command_line.h"

#include <QCommandLineParser>

#include "app/system_services.h"
#include "common/build_config.h"
#include "watch/site_address.h"

namespace fw {
namespace {

// %1 takes the system's own paragraph from FilesFolderHelp; another percent sign before a digit
// would be read as a placeholder too.
const char kDescription[] =
    "Keeps one forum site under watch: lists the new topics of the forums you watch and blinks "
    "an icon in the notification area.\n"
    "\n"
    "Where the files live (Forums.txt, Property.ini):\n"
    "  --config-dir DIR, when given;\n"
    "%1"
    "\n"
    "The watched site: --site and --site-name for this run, else BaseUrl and Name of the\n"
    "[FORUM] section of Property.ini when present, else the built-in one.";

// The objects registered with the parser are also the keys for reading it back, so each name is
// spelled once.
struct Options {
  QCommandLineOption configDir{"config-dir", "Keep Forums.txt and Property.ini in <dir>.", "dir"};
  QCommandLineOption hidden{"hidden",
                            "Start in the tray without showing the window (shown when the "
                            "desktop has no notification area)."};
  QCommandLineOption start{"start", "Press Start once the settings are loaded."};
  QCommandLineOption site{"site", "Watch the forum site at <url> (http or https) for this run.",
                          "url"};
  QCommandLineOption siteName{"site-name", "Call the watched site <name> in the title.", "name"};
};

QString Usage(const QString& message) {
  return "forum-watcher: " + message + "\nTry 'forum-watcher --help'.\n";
}

// The site fields stay unset unless given, while configDir is read directly: "--config-dir=" gives
// the same empty string as leaving the option out.
StartOptions Read(const QCommandLineParser& parser, const Options& options) {
  StartOptions start;
  start.configDir = parser.value(options.configDir);
  start.hidden = parser.isSet(options.hidden);
  start.start = parser.isSet(options.start);
  if (parser.isSet(options.site)) start.site = parser.value(options.site);
  if (parser.isSet(options.siteName)) start.siteName = parser.value(options.siteName);
  return start;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QString(kDescription).arg(FilesFolderHelp()));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  const Options options;
  parser.addOptions(
      {options.configDir, options.hidden, options.start, options.site, options.siteName});
  // parse only reports a failure, where process would print and exit by itself, leaving the caller
  // no say in where the text goes.
  if (!parser.parse(arguments)) return {std::nullopt, Usage(parser.errorText()), 2};
  // Tested before stray arguments, so "--help extra" prints the help and gives 0, not 2.
  if (parser.isSet(help)) return {std::nullopt, parser.helpText(), 0};
  if (parser.isSet(version)) return {std::nullopt, QString("forum-watcher ") + kVersion + "\n", 0};
  if (!parser.positionalArguments().isEmpty())
    return {std::nullopt, Usage("Unexpected argument '" + parser.positionalArguments()[0] + "'."),
            2};
  StartOptions start = Read(parser, options);
  // The address is only tested here: start.site keeps the text as typed.
  if (start.site && !SiteBaseUrl(start.site->toStdString()))
    return {
        std::nullopt,
        Usage(QString::fromStdString(SiteUrlMessage(start.site->toStdString(), "--site")) + "."),
        2};
  return {start, {}, 0};
}

}  // namespace fw
