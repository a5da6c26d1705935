/*
 * Builds a complete MainWindow over recorded or scripted services, so that tests can drive it
 * through its slots and read the results from the fakes. A test prepares files in dir and answers
 * in http, calls Create, and then reaches the controls through ui. Creating again replaces the
 * window but keeps the folder and the fakes, which is how a test changes the client or the
 * protector.
 */
#pragma once

#include <QApplication>
#include <QLabel>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "qt_support/error_box.h"
#include "tests/app/main_window_parts.h"
#include "tests/support/fake_tray_host.h"
#include "tests/support/fakes.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/temp_dir.h"

namespace fw::test {

// A main window with its two dialogs over fakes, its program folder a fresh
// temporary folder.
class MainWindowTest : public ::testing::Test {
 protected:
  // The 400 ms let tests see that stored and shown times are cut to whole seconds.
  MainWindowTest() { clock.now = EncodeDateTime({2026, 12, 17, 10, 20, 30, 400}); }

  void Create(HttpClient* client = nullptr) { CreateWith(client ? *client : http, protector); }
  // Records the notifications instead of showing them.
  struct RecordingNotifier : DesktopNotifier {
    void Show(const std::string& summary, const std::string& body) override {
      // Summary and body are joined so that one string comparison covers both.
      shown.push_back(summary + "|" + body);
    }
    // Keeps the handler the window registers, so a test can play the user's click by calling
    // click().
    void SetActivation(std::function<void()> activated) override { click = std::move(activated); }
    std::vector<std::string> shown;
    std::function<void()> click;
  };
  void CreateWith(HttpClient& client, SecretProtector& secrets,
                  const std::string& base = "http://forum.test") {
    // The parts go first because they point at controls owned by the window. The old window is
    // then destroyed before a new one is built over the same folder and notifier.
    ui.reset();
    window.reset();
    window = std::make_unique<MainWindow>(
        SessionServices{client, clock, formats, secrets, browser, dir.Path() + "/", base},
        WindowOptions{errors, "Kvetlar", trayHost, false, &notifier, siteCheck});
    ui = std::make_unique<MainWindowParts>(*window);
  }
  std::string Panel(int index) const {
    // Index 0 is the countdown; any other index reads the last-check panel.
    return (index == 0 ? ui->countdownPanel : ui->lastCheckPanel)->text().toStdString();
  }
  void ProcessEvents() { QApplication::processEvents(); }

  TempDir dir;
  FakeClock clock;
  FakeHttpClient http;
  FakeHttpClient siteCheckHttp;
  HttpClient* siteCheck = &siteCheckHttp;  // the site dialog's
  FakeProtector protector;
  RecordingBrowser browser;
  RecordingReporter errors;
  RecordingNotifier notifier;
  FakeTrayHost trayHost;    // none
  RegionalFormats formats;  // dd.MM.yyyy H:mm:ss
  // Declared after the folder and the fakes, so it is destroyed before them; ui follows it and
  // goes earlier still.
  std::unique_ptr<MainWindow> window;
  std::unique_ptr<MainWindowParts> ui;  // the window's controls
};

}  // namespace fw::test
