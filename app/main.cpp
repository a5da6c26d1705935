// Program entry: the platform services, the main window, the loop.
#include <QApplication>
#include <QFont>
#include <QSystemTrayIcon>
#include <QTranslator>
#include <cstdio>
#include <exception>
#include <optional>
#include <string_view>

#include "app/command_line.h"
#include "app/files_setup.h"
#include "app/instance_start.h"
#include "app/main_window.h"
#include "app/qt_translation.h"
#include "app/single_instance.h"
#include "app/site_choice.h"
#include "app/start_anyway_box.h"
#include "app/system_services.h"
#include "common/build_config.h"
#include "platform/desktop_browser.h"
#include "platform/qt_curl_client.h"
#include "platform/regional_formats.h"
#include "platform/system_clock.h"
#include "platform/system_tray_host.h"
#include "qt_support/error_box.h"
#include "topics/ui/hand_icons.h"
#include "topics/ui/tray_icon.h"

namespace {

// The stream takes bytes, so the text goes out in the locale's encoding.
void Print(const QString& text, FILE* stream) {
  std::fputs(text.toLocal8Bit().constData(), stream);
}

// Which application object to create depends on the answer, so this scans argv before one exists.
// It starts at 1 to pass over the program's name.
bool AsksForHelpOrVersion(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    // A string_view compares characters; == on the bare pointers would compare addresses.
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h" || argument == "--help-all" ||
        argument == "--version" || argument == "-v")
      return true;
  }
  return false;
}

// Whether this start ends at the folder's lock, and with which exit code.
std::optional<int> EndsAtTheLock(fw::SingleInstance& instance, const QString& folder) {
  // No value means go on. A hand-over counts as success, since the first copy shows its window,
  // while a refusal leaves the switch for the message and exit code 1.
  switch (fw::ClaimOrHandOver(instance, folder, &fw::AskToStartAnyway)) {
    case fw::StartVerdict::Run:
      return std::nullopt;
    case fw::StartVerdict::HandedOver:
      return 0;
    case fw::StartVerdict::Declined:
      break;
  }
  Print("forum-watcher: another copy holds " + folder + " and did not answer\n", stderr);
  return 1;
}

// Builds the program in order of need: the files folder, the lock on it, the services, the site,
// then the window. Locals go in reverse order, so the window is destroyed before the notifier and
// siteCheckHttp, to which it is given pointers.
int RunProgram(const fw::StartOptions& options, fw::ErrorBox& errors) {
  const fw::FilesFolder files = fw::PrepareFilesFolder(options.configDir);
  const QString folder = QString::fromStdString(files.folder);
  fw::SingleInstance instance(folder, fw::InstanceServerName(folder));
  // Settled before Property.ini is read or the window is built, so a start that hands over ends
  // without loading settings.
  if (const std::optional<int> exitCode = EndsAtTheLock(instance, folder)) return *exitCode;
  fw::QtCurlClient http;
  fw::QtCurlClient siteCheckHttp;  // the site dialog's, apart from the polls
  fw::SystemClock clock;
  const std::unique_ptr<fw::SecretProtector> protector = fw::NewSecretProtector();
  fw::DesktopBrowser browser;
  const fw::RegionalFormats formats = fw::SystemRegionalFormats();
  const std::string settingsPath = files.folder + "Property.ini";
  // The site is read ahead of the other settings because the window's constructor needs its
  // address and name.
  const fw::SiteChoice site = fw::ChooseSite(
      options, fw::SettingsFile(settingsPath, formats, *protector).LoadSite(), settingsPath);
  // Told twice: on standard error for a start from a terminal, and in a box for one from the
  // desktop.
  if (site.error) {
    Print(QString::fromStdString(*site.error) + "\n", stderr);
    errors.Show(*site.error);
    return 1;
  }
  const std::unique_ptr<fw::TrayHost> trayHost = fw::MakeSystemTrayHost();
  // The window's constructor needs the notifier, and the notifier's fallback needs the window's
  // tray icon. The lambda breaks the circle by holding a reference to this variable: it returns
  // null until the window is built and its address is stored here.
  fw::MainWindow* shown = nullptr;
  const std::unique_ptr<fw::DesktopNotifier> notifier = fw::NewDesktopNotifier(
      fw::HandImage(0, 64),
      [&shown]() -> QSystemTrayIcon* { return shown ? shown->trayIcon() : nullptr; });
  fw::MainWindow window(
      {http, clock, formats, *protector, browser, files.folder, site.baseUrl},
      {errors, site.displayName, *trayHost, options.start, notifier.get(), &siteCheckHttp});
  shown = &window;
  QObject::connect(&instance, &fw::SingleInstance::ShowRequested, &window,
                   &fw::MainWindow::onRestoreAction);
  // Both branches queue the start-up load, which runs once exec turns the loop.
  if (options.hidden) {
    window.startHidden();
  } else {
    window.show();
  }
  QApplication::exec();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Comes first so that its signal handling is in place before any file is written.
  fw::PrepareProcess();
  // --help and --version answer without a display where there is a console.
  if (AsksForHelpOrVersion(argc, argv)) {
    const std::unique_ptr<QCoreApplication> console = fw::NewCommandLineApplication(argc, argv);
    const fw::ParsedCommandLine command = fw::ParseCommandLine(QCoreApplication::arguments());
    // The exit code picks the stream: "--help --bogus" fails to parse, so its usage text goes to
    // standard error with code 2.
    fw::ShowCommandLineText(command.output, command.exitCode != 0);
    return command.exitCode;
  }
  QApplication app(argc, argv);
  QTranslator qtTexts;  // before any window or box
  fw::InstallRussianQtTexts(qtTexts);
  QApplication::setApplicationName(QString::fromUtf8(fw::kApplicationTitle));
  QApplication::setApplicationVersion(fw::kVersion);
  // Read after QApplication has taken its own options, such as -style, out of argv; the parser
  // would reject them as unknown.
  const fw::ParsedCommandLine command = fw::ParseCommandLine(QApplication::arguments());
  if (!command.options) {
    fw::ShowCommandLineText(command.output, command.exitCode != 0);
    return command.exitCode;
  }
  QApplication::setWindowIcon(fw::HandIcon(0));
  // Otherwise closing a dialog while the main window is hidden in the tray could end the program.
  // MainWindow::closeEvent queues the quit itself.
  QApplication::setQuitOnLastWindowClosed(false);
  // The windows ask for the classic 8-point sans serif; where it is missing a
  // face of the same metrics keeps their fixed layout from overflowing.
  QFont::insertSubstitutions("MS Sans Serif", {"Microsoft Sans Serif", "Liberation Sans", "Arial"});
  // Declared outside the try block, so it can still show a failure after RunProgram's window and
  // services are gone.
  fw::ErrorBox errors;
  try {
    return RunProgram(*command.options, errors);
  } catch (const std::exception& error) {
    errors.Show(error.what());
  } catch (...) {
    // What was thrown is not a std::exception, so there is no message to pass on.
    errors.Show(std::string());
  }
  return 0;
}
