#pragma once

#include <QApplication>

namespace fw::test {

// The one QApplication of the widget tests, made on first use and kept to
// the end of the run (destroying it between tests breaks later widgets).
inline QApplication& QtApplication() {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
  static int argc = 1;
  static char name[] = "ui_tests";
  static char* argv[] = {name, nullptr};
  return *new QApplication(argc, argv);
}

}  // namespace fw::test
