// Program entry: the platform services, the main window, the loop.
#include <QApplication>
#include <QFont>
#include <QSystemTrayIcon>
#include <csignal>
#include <exception>

#include "app/app_path.h"
#include "app/main_window.h"
#include "common/build_config.h"
#include "platform/curl_http_client.h"
#include "platform/desktop_browser.h"
#include "platform/regional_formats.h"
#include "platform/sodium_secret_protector.h"
#include "platform/system_clock.h"
#include "qt_support/error_box.h"
#include "topics/ui/hand_icons.h"

namespace {

int RunProgram(fw::ErrorBox& errors) {
  fw::CurlHttpClient http;
  fw::SystemClock clock;
  fw::SodiumSecretProtector protector;
  fw::DesktopBrowser browser;
  fw::MainWindow window({http, clock, fw::SystemRegionalFormats(), protector, browser,
                         fw::ExecutableFolder(), fw::kForumBaseUrl},
                        {errors, fw::kForumDisplayName, &QSystemTrayIcon::isSystemTrayAvailable});
  window.show();
  QApplication::exec();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef SIGXFSZ
  // A write past the file-size limit then fails like a full disk, and the
  // save reports it, instead of the signal ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(fw::kApplicationTitle));
  QApplication::setWindowIcon(fw::HandIcon(0));
  QApplication::setQuitOnLastWindowClosed(false);
  // The forms ask for the classic 8-point sans serif; where it is missing a
  // face of the same metrics keeps the designed layout from overflowing.
  QFont::insertSubstitutions("MS Sans Serif", {"Microsoft Sans Serif", "Liberation Sans", "Arial"});
  fw::ErrorBox errors;
  try {
    return RunProgram(errors);
  } catch (const std::exception& error) {
    errors.Show(error.what());
  } catch (...) {
    errors.Show(std::string());
  }
  return 0;
}
