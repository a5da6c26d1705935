#include "app/command_line.h"

#include <QCommandLineParser>

#include "app/system_services.h"
#include "common/build_config.h"
#include "watch/site_address.h"

namespace fw {
namespace {

// Every text of the command line is our own, in Russian: Qt's help option
// and its usage lines would speak English wherever no translation is loaded
// yet, as when --help answers before any window.
const char kDescription[] =
    "Следит за одним сайтом форума: показывает новые темы отслеживаемых форумов и мигает\n"
    "значком в области уведомлений.\n"
    "\n"
    "Где хранятся файлы (Forums.txt, Property.ini):\n"
    "  в папке --config-dir, если она указана;\n"
    "%1"
    "\n"
    "Отслеживаемый сайт: --site и --site-name на этот запуск, иначе BaseUrl и Name\n"
    "из раздела [FORUM] файла Property.ini, если они там есть, иначе встроенный.\n";

QString Utf8(const char* text) { return QString::fromUtf8(text); }

struct Options {
  QCommandLineOption help{{"h", "help"}, Utf8("Показать эту справку.")};
  QCommandLineOption version{{"v", "version"}, Utf8("Показать версию программы.")};
  QCommandLineOption configDir{"config-dir", Utf8("Хранить Forums.txt и Property.ini в <папке>."),
                               Utf8("папка")};
  QCommandLineOption hidden{"hidden",
                            Utf8("Запуститься в области уведомлений, не показывая окно (оно "
                                 "показывается, если на рабочем столе нет области уведомлений).")};
  QCommandLineOption start{"start", Utf8("Нажать «Старт», как только загружены настройки.")};
  QCommandLineOption site{
      "site", Utf8("Следить на этот раз за сайтом форума по <адресу> (http или https)."),
      Utf8("адрес")};
  QCommandLineOption siteName{"site-name", Utf8("Называть сайт в заголовке окна <названием>."),
                              Utf8("название")};

  QList<QCommandLineOption> All() const {
    return {help, version, configDir, hidden, start, site, siteName};
  }
};

// "-h, --help", "--site <адрес>": an option as the help lists it.
QString Synopsis(const QCommandLineOption& option) {
  QStringList names;
  for (const QString& name : option.names()) names << (name.size() == 1 ? "-" : "--") + name;
  QString synopsis = names.join(", ");
  if (!option.valueName().isEmpty()) synopsis += " <" + option.valueName() + ">";
  return synopsis;
}

QString HelpText(const Options& options) {
  QString text = Utf8("Использование: forum-watcher [параметры]\n") +
                 Utf8(kDescription).arg(QString::fromUtf8(FilesFolderHelp())) +
                 Utf8("\nПараметры:\n");
  for (const QCommandLineOption& option : options.All())
    text += "  " + Synopsis(option).leftJustified(28) + ' ' + option.description() + '\n';
  return text;
}

QString Usage(const QString& message) {
  return "forum-watcher: " + message + Utf8("\nСправка: forum-watcher --help\n");
}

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
  const Options options;
  parser.addOptions(options.All());
  if (!parser.parse(arguments)) return {std::nullopt, Usage(parser.errorText()), 2};
  if (parser.isSet(options.help)) return {std::nullopt, HelpText(options), 0};
  if (parser.isSet(options.version))
    return {std::nullopt, QString("forum-watcher ") + kVersion + "\n", 0};
  if (!parser.positionalArguments().isEmpty())
    return {std::nullopt,
            Usage(Utf8("лишний аргумент «") + parser.positionalArguments()[0] + Utf8("»")), 2};
  StartOptions start = Read(parser, options);
  if (start.site && !SiteBaseUrl(start.site->toStdString()))
    return {
        std::nullopt,
        Usage(QString::fromStdString(SiteUrlMessage(start.site->toStdString(), "--site")) + "."),
        2};
  return {start, {}, 0};
}

}  // namespace fw
