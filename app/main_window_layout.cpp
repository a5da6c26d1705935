// Builds the main window's controls, menus and status bar in their fixed places.
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "app/checked_date_edit.h"
#include "app/main_window.h"
#include "qt_support/ansi_text.h"
#include "topics/ui/topic_list_view.h"
#include "topics/ui/topic_table_model.h"
#include "topics/ui/tray_icon.h"

namespace fw {
namespace {

// The literals hold Cyrillic text as UTF-8 bytes, so they have to be decoded as such; fromLatin1
// would turn each letter into two wrong characters.
QString Utf8(const char* text) { return QString::fromUtf8(text); }

// Object names let tests and accessibility tools find a control without a
// pointer into the window.
template <class T>
T* Named(T* object, const char* name) {
  // The names passed here are plain ASCII, so Latin-1 reads them unchanged. Returning the object
  // with its own type lets creation, naming and assignment share one expression.
  object->setObjectName(QString::fromLatin1(name));
  return object;
}

}  // namespace

// The order of the steps matters, since the later ones use pointers that the earlier ones set.
// session_ must exist too, because the top panel reads its formats and the list reads its topics.
void MainWindow::buildWindow() {
  showTitle();
  setFont(QFont("MS Sans Serif", 8));
  // Client area of a 736 x 511 window with the usual frame and caption.
  resize(728, 484);
  tickTimer_ = Named(new QTimer(this), "tickTimer");
  // This sets the period to one second but does not start the timer.
  tickTimer_->setInterval(1000);
  buildStatusBar();
  buildMenus();
  // The icon takes trayMenu_ by its current value, so buildMenus() has to come first.
  notificationIcon_ =
      Named(new NotificationIcon(this, trayMenu_, trayHost_, this), "notificationIcon");
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Both panels take centralWidget() as their parent, so it must be set before they are built.
  setCentralWidget(central);
  buildTopPanel();
  buildTopicList();
  layout->addWidget(controlPanel_);
  // The stretch of 1 gives the list all the height left below the control panel, which stays at 73
  // pixels.
  layout->addWidget(listPanel_, 1);
  // Each call places its second widget right after its first, so the chain is written from front
  // to back and needs both panels built. The date field and its inner editor are separate stops.
  setTabOrder(startButton_, intervalEdit_);
  setTabOrder(intervalEdit_, checkFromDate_);
  setTabOrder(checkFromDate_, checkFromDate_->Editor());
  setTabOrder(checkFromDate_->Editor(), checkFromTime_);
  setTabOrder(checkFromTime_, resetMarksButton_);
  setTabOrder(resetMarksButton_, topicView_);
}

void MainWindow::showTitle() {
  setWindowTitle(Utf8("Следилка за форумом ") + QString::fromStdString(displayName_));
}

void MainWindow::buildStatusBar() {
  // The index here is the one used for statusPanels_: 0 is the countdown, 1 the last check.
  static const char* const kPanelNames[] = {"countdownPanel", "lastCheckPanel"};
  auto* bar = new QStatusBar(this);
  bar->setMinimumHeight(19);
  for (int panel = 0; panel < 2; ++panel) {
    statusPanels_[panel] = Named(new QLabel(bar), kPanelNames[panel]);
    statusPanels_[panel]->setFrameShape(QFrame::Panel);
    statusPanels_[panel]->setFrameShadow(QFrame::Sunken);
  }
  statusPanels_[0]->setFixedWidth(150);
  statusPanels_[1]->setMinimumWidth(50);
  bar->addPermanentWidget(statusPanels_[0]);
  // With its stretch of 1 this panel takes the width that the fixed 150 pixels of the first leave
  // over. Permanent widgets are not covered by the bar's temporary messages.
  bar->addPermanentWidget(statusPanels_[1], 1);
  setStatusBar(bar);
}

void MainWindow::buildMenus() {
  settingsMenu_ = Named(menuBar()->addMenu(Utf8("Настройки")), "settingsMenu");
  forumsAction_ = Named(settingsMenu_->addAction(Utf8("Форумы")), "forumsAction");
  connectionAction_ = Named(settingsMenu_->addAction(Utf8("Подключение")), "connectionAction");
  siteAction_ = Named(settingsMenu_->addAction(Utf8("Сайт форума…")), "siteAction");
  // This menu and the tray menu stay out of the menu bar; the window is their parent and deletes
  // them.
  topicMenu_ = Named(new QMenu(this), "topicMenu");
  deleteTopicAction_ = Named(topicMenu_->addAction(Utf8("Удалить строку")), "deleteTopicAction");
  topicMenu_->addSeparator();
  clearTopicsAction_ = Named(topicMenu_->addAction(Utf8("Очистить все")), "clearTopicsAction");
  trayMenu_ = Named(new QMenu(this), "trayMenu");
  restoreAction_ = Named(trayMenu_->addAction(Utf8("Восстановить")), "restoreAction");
  trayMenu_->addSeparator();
  exitAction_ = Named(trayMenu_->addAction(Utf8("Выход из программы")), "exitAction");
}

// No layout manages this panel: positions are pixels within the direct parent, so the date and
// time fields count from the group box. A wider control means moving its neighbours by hand; the
// date field, for example, ends at 8 + 97 = 105 and the time field starts at 112.
void MainWindow::buildTopPanel() {
  controlPanel_ = Named(new QWidget(centralWidget()), "controlPanel");
  controlPanel_->setFixedHeight(73);
  startButton_ = Named(new QPushButton(Utf8("Старт"), controlPanel_), "startButton");
  startButton_->setGeometry(8, 8, 89, 25);
  resetMarksButton_ =
      Named(new QPushButton(Utf8("Сброс новых"), controlPanel_), "resetMarksButton");
  resetMarksButton_->setGeometry(104, 8, 81, 25);
  intervalLabel_ =
      Named(new QLabel(Utf8("Интервал проверки (сек)"), controlPanel_), "intervalLabel");
  // The caption has 144 pixels before the interval field begins at x = 152.
  intervalLabel_->move(8, 48);
  intervalEdit_ = Named(new QLineEdit(QStringLiteral("120"), controlPanel_), "intervalEdit");
  intervalEdit_->setGeometry(152, 44, 33, 21);
  checkFromBox_ =
      Named(new QGroupBox(Utf8("Установить дату проверки от: "), controlPanel_), "checkFromBox");
  checkFromBox_->setGeometry(200, 0, 209, 65);
  checkFromDate_ = Named(new CheckedDateEdit(checkFromBox_), "checkFromDate");
  checkFromDate_->setGeometry(8, 24, 97, 21);
  // The session supplies its formats as ANSI strings, hence FromAnsi and not Utf8.
  checkFromDate_->Editor()->setDisplayFormat(FromAnsi(session_.Formats().shortDate));
  checkFromTime_ = Named(new QTimeEdit(checkFromBox_), "checkFromTime");
  checkFromTime_->setGeometry(112, 24, 81, 21);
  checkFromTime_->setDisplayFormat(FromAnsi(session_.Formats().longTime));
}

void MainWindow::buildTopicList() {
  listPanel_ = Named(new QWidget(centralWidget()), "listPanel");
  auto* layout = new QVBoxLayout(listPanel_);
  layout->setContentsMargins(0, 0, 0, 0);
  topicView_ = Named(new TopicListView(listPanel_), "topicView");
  // setModel() does not take ownership, so the view is made the model's parent and deletes it.
  model_ = new TopicTableModel(session_.Topics(), topicView_);
  topicView_->setModel(model_);
  for (int column = 0; column < TopicTableModel::kColumnCount; ++column) {
    // The header has no sections until the model is set, so widths given earlier would be lost.
    topicView_->horizontalHeader()->resizeSection(column, TopicTableModel::kColumnWidths[column]);
  }
  layout->addWidget(topicView_);
}

}  // namespace fw
