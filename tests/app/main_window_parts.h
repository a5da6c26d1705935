/*
 * Gives tests typed pointers to the controls of a MainWindow without needing access to its private
 * members. MainWindowParts looks each control up once, in its constructor, through FindPart, which
 * searches the window's object tree by type and object name. A renamed control therefore stops the
 * test at construction, before any null pointer is used.
 */
#pragma once

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>
#include <stdexcept>
#include <string>

#include "app/checked_date_edit.h"
#include "app/main_window.h"
#include "topics/ui/topic_list_view.h"
#include "topics/ui/tray_icon.h"

namespace fw::test {

// The child of `window` with this object name and type; a test that asks for
// one the window lacks fails with its name.
template <class T>
T* FindPart(const QObject& window, const char* name) {
  // findChild searches the whole tree below the window, not just direct children, so moving a
  // control into another container does not break the lookup. Both the type and the name must
  // match.
  T* part = window.findChild<T*>(QString::fromLatin1(name));
  // Throwing, unlike a googletest ASSERT, also works in a function that returns a value and from a
  // constructor's initializer list.
  if (!part) throw std::runtime_error(std::string("the main window has no ") + name);
  return part;
}

// The main window's controls, found by their object names as a user's script
// would find them.
struct MainWindowParts {
  // A finished object holds no null pointer, since the first failed lookup throws out of the
  // constructor.
  explicit MainWindowParts(const MainWindow& window)
      : tickTimer(FindPart<QTimer>(window, "tickTimer")),
        countdownPanel(FindPart<QLabel>(window, "countdownPanel")),
        lastCheckPanel(FindPart<QLabel>(window, "lastCheckPanel")),
        settingsMenu(FindPart<QMenu>(window, "settingsMenu")),
        forumsAction(FindPart<QAction>(window, "forumsAction")),
        connectionAction(FindPart<QAction>(window, "connectionAction")),
        controlPanel(FindPart<QWidget>(window, "controlPanel")),
        startButton(FindPart<QPushButton>(window, "startButton")),
        resetMarksButton(FindPart<QPushButton>(window, "resetMarksButton")),
        intervalEdit(FindPart<QLineEdit>(window, "intervalEdit")),
        checkFromBox(FindPart<QGroupBox>(window, "checkFromBox")),
        checkFromDate(FindPart<CheckedDateEdit>(window, "checkFromDate")),
        checkFromTime(FindPart<QTimeEdit>(window, "checkFromTime")),
        topicView(FindPart<TopicListView>(window, "topicView")),
        topicMenu(FindPart<QMenu>(window, "topicMenu")),
        notificationIcon(FindPart<NotificationIcon>(window, "notificationIcon")),
        trayMenu(FindPart<QMenu>(window, "trayMenu")) {}

  // These pointers own nothing and dangle once the window is destroyed, so build a new
  // MainWindowParts for each new window.
  QTimer* tickTimer;
  QLabel* countdownPanel;
  QLabel* lastCheckPanel;
  QMenu* settingsMenu;
  QAction* forumsAction;
  QAction* connectionAction;
  // Looked up by its base class, so the panel may be any kind of widget.
  QWidget* controlPanel;
  QPushButton* startButton;
  QPushButton* resetMarksButton;
  QLineEdit* intervalEdit;
  QGroupBox* checkFromBox;
  CheckedDateEdit* checkFromDate;
  QTimeEdit* checkFromTime;
  TopicListView* topicView;
  QMenu* topicMenu;
  NotificationIcon* notificationIcon;
  QMenu* trayMenu;
};

}  // namespace fw::test
