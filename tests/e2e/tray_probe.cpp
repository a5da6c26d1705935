// The main window with its tray icon on a real desktop, for tray_x11_test.sh.
// The network, clock and password store are fakes; the settings file is real,
// in the folder given as the one argument. Commands come one per line on
// standard input; answers go to standard output:
//   geometry      -> "geometry X Y W H" of the icon on the screen
//   state         -> "state visible=V minimized=M intray=T"
//   menu          -> "menu visible=V" for the tray menu
//   icon          -> "icon shown=S": an icon is shown in a notification area
//   kind          -> "kind K": the kind of the icon shown, standard, embedded
//                    or none
//   poll          the icon enters its new-messages state, as after a poll
//   still         the blinking stops where it is (for a steady screenshot)
//   reset         "Сброс новых"
//   last-check T  the last check time becomes T (dd.MM.yyyy H:mm:ss)
// It prints "tray available=A" at start (a host the system reports at once,
// as an X11 tray is) and "closed" when the loop has ended.
#include <unistd.h>

#include <QApplication>
#include <QMenu>
#include <QSocketNotifier>
#include <QSystemTrayIcon>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/main_window.h"
#include "platform/system_tray_host.h"
#include "qt_support/error_box.h"
#include "tests/support/fakes.h"
#include "topics/ui/hand_icons.h"
#include "topics/ui/tray_icon.h"

namespace {

void Answer(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// An error box would wait for a click nobody makes.
class PrintedErrors : public fw::ErrorReporter {
 public:
  void Show(const std::string& message) override { Answer("error " + message); }
  void OpenLive(const std::string& message, std::function<void()>) override {
    Answer("error " + message);
  }
  void UpdateLive(const std::string&, const std::string&) override {}
};

void Run(fw::MainWindow& window, const std::string& command) {
  fw::NotificationIcon& tray = *window.findChild<fw::NotificationIcon*>("notificationIcon");
  if (command == "poll") fw::EnterNewMessages(tray);
  if (command == "still") tray.SetAnimate(false);
  if (command == "reset") window.onResetMarksClicked();
  if (command.rfind("last-check ", 0) == 0) {
    // Start with the moment ticked in the check-from fields, then Stop.
    const fw::TDateTime at = fw::TextToDateTime(command.substr(11), fw::RegionalFormats{});
    window.session().StartStop({true, at, at});
    window.session().StartStop({});
  }
  if (command == "geometry") {
    const QRect at = tray.ShownGeometry();
    Answer("geometry " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " " +
           std::to_string(at.width()) + " " + std::to_string(at.height()));
  }
  if (command == "icon") Answer("icon shown=" + std::to_string(tray.Available()));
  if (command == "kind") {
    const auto kind = tray.ShownKind();
    Answer(std::string("kind ") + (!kind                                 ? "none"
                                   : *kind == fw::TrayIconKind::Standard ? "standard"
                                                                         : "embedded"));
  }
  if (command == "menu")
    Answer("menu visible=" + std::to_string(window.findChild<QMenu*>("trayMenu")->isVisible()));
  if (command == "state") {
    Answer("state visible=" + std::to_string(window.isVisible()) + " minimized=" +
           std::to_string(window.isMinimized()) + " intray=" + std::to_string(tray.InTray()));
  }
}

// Reads whole lines from standard input as they come, inside the loop.
void ListenForCommands(fw::MainWindow& window, fw::ErrorReporter& errors, QObject* owner) {
  auto* notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, owner);
  auto* pending = new std::string;
  QObject::connect(notifier, &QObject::destroyed, [pending] { delete pending; });
  QObject::connect(notifier, &QSocketNotifier::activated, [&window, &errors, notifier, pending] {
    char buffer[512];
    const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
    if (count <= 0) return notifier->setEnabled(false);
    pending->append(buffer, std::size_t(count));
    for (std::size_t end; (end = pending->find('\n')) != std::string::npos;) {
      const std::string command = pending->substr(0, end);
      pending->erase(0, end + 1);
      fw::RunGuarded(errors, [&] { Run(window, command); });
    }
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tray_probe APP_FOLDER/\n";
    return 2;
  }
  QApplication app(argc, argv);
  QApplication::setWindowIcon(fw::HandIcon(0));
  QApplication::setQuitOnLastWindowClosed(false);
  fw::test::FakeHttpClient http;
  fw::test::FakeClock clock;
  clock.now = fw::TextToDateTime("02.01.2020 3:04:05", fw::RegionalFormats{});
  fw::test::FakeProtector protector;
  fw::test::RecordingBrowser browser;
  PrintedErrors errors;
  // Qt is never asked itself: its answer would fix the tray protocol for the run.
  const std::unique_ptr<fw::TrayHost> host = fw::MakeSystemTrayHost();
  Answer("tray available=" + std::to_string(host->Present()));
  fw::MainWindow window(
      {http, clock, fw::RegionalFormats{}, protector, browser, argv[1], "http://127.0.0.1:9"},
      {errors, "Probe", *host});
  ListenForCommands(window, errors, &window);
  window.show();
  QApplication::exec();
  Answer("closed");
  return 0;
}
