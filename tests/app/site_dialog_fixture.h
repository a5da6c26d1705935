/*
 * Lets a test create the main window, put the site dialog in front of it with the session's
 * address, type into its fields and read the line that tells the outcome. Open() has to come
 * before Part, Type and Outcome, because they reach the widgets through the `dialog` pointer. A
 * test that meets the dialog as a modal one sets that pointer itself inside WhileModal.
 */
#pragma once

// The main window with the site dialog open, as its tests drive it.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "tests/app/main_window_fixture.h"
#include "watch/ui/site_dialog.h"

namespace fw::test {

inline QString Utf8(const char* text) { return QString::fromUtf8(text); }

class SiteDialogTest : public MainWindowTest {
 protected:
  SiteDialogTest() {
    WriteBytes(dir.File("Forums.txt"), "12=F\r\n");
    WriteBytes(dir.File("Property.ini"), kIni);
  }
  void Open() {
    Create();
    window->onFirstActivation();
    dialog = window->siteDialog();
    dialog->showSite(QString::fromStdString(window->session().SiteUrl()), "Kvetlar");
  }
  template <class T>
  T* Part(const char* name) {
    return FindPart<T>(*dialog, name);
  }
  QString Outcome() { return Part<QLabel>("siteOutcomeLabel")->text(); }
  void Type(const char* address, const char* name = "Kvetlar") {
    Part<QLineEdit>("siteAddressEdit")->setText(Utf8(address));
    Part<QLineEdit>("siteNameEdit")->setText(Utf8(name));
  }
  // Runs `inside` once the modal dialog that `open` shows is up.
  void WhileModal(const std::function<void()>& open,
                  const std::function<void(SiteDialog&)>& inside) {
    bool seen = false;
    // Queued before open() blocks, so it fires from the modal dialog's own event loop. The
    // reject() after inside() ends that loop when the test left the dialog up, otherwise open()
    // would never return.
    QTimer::singleShot(0, [&] {
      auto* modal = qobject_cast<SiteDialog*>(QApplication::activeModalWidget());
      seen = modal != nullptr;
      if (!modal) return;
      inside(*modal);
      if (modal->isVisible()) modal->reject();
    });
    open();
    EXPECT_TRUE(seen) << "the site dialog did not open";
  }

  static constexpr const char* kIni = "[LAST_CONNECT]\r\nTime=05.11.2006 21:03:41\r\n";
  SiteDialog* dialog = nullptr;
};

}  // namespace fw::test
