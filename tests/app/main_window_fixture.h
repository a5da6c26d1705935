#pragma once

#include <QApplication>
#include <QLabel>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "qt_support/error_box.h"
#include "settings/ui/connect_dialog.h"
#include "tests/support/fakes.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/temp_dir.h"
#include "watch/ui/forums_dialog.h"

namespace fw::test {

// A main window with its two dialogs over fakes, its program folder a fresh
// temporary folder.
class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() { clock.now = EncodeDateTime({2026, 12, 17, 10, 20, 30, 400}); }

  void Create(HttpClient* client = nullptr) {
    HttpClient& chosen = client ? *client : static_cast<HttpClient&>(http);
    window = std::make_unique<TFMain>(MainWindowServices{chosen, clock, formats, protector, browser,
                                                         errors, dir.Path() + "/",
                                                         "http://forum.test", "Kvetlar", false});
    forums = std::make_unique<TFForums>(dir.File("Forums.txt"), errors);
    connect = std::make_unique<TFConnect>(window->Settings(), chosen, errors);
    window->SetDialogs(forums.get(), connect.get());
  }
  std::string Panel(int index) const { return window->SBarPanels[index]->text().toStdString(); }
  void ProcessEvents() { QApplication::processEvents(); }

  TempDir dir;
  FakeClock clock;
  FakeHttpClient http;
  FakeProtector protector;
  RecordingBrowser browser;
  RecordingReporter errors;
  RegionalFormats formats;  // dd.MM.yyyy H:mm:ss
  std::unique_ptr<TFMain> window;
  std::unique_ptr<TFForums> forums;
  std::unique_ptr<TFConnect> connect;
};

}  // namespace fw::test
