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

QString Utf8(const char* text) { return QString::fromUtf8(text); }

}  // namespace

void MainWindow::buildWindow() {
  setWindowTitle(Utf8("Следилка за форумом ") + QString::fromStdString(displayName_));
  setFont(QFont("MS Sans Serif", 8));
  // Client area of a 736 x 511 window with the usual frame and caption.
  resize(728, 484);
  tickTimer = new QTimer(this);
  tickTimer->setInterval(1000);
  buildStatusBar();
  buildMenus();
  notificationIcon = new NotificationIcon(this, trayMenu, trayHost_, this);
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  setCentralWidget(central);
  buildTopPanel();
  buildTopicList();
  layout->addWidget(controlPanel);
  layout->addWidget(listPanel, 1);
  setTabOrder(startButton, intervalEdit);
  setTabOrder(intervalEdit, checkFromDate);
  setTabOrder(checkFromDate, checkFromDate->Editor());
  setTabOrder(checkFromDate->Editor(), checkFromTime);
  setTabOrder(checkFromTime, resetMarksButton);
  setTabOrder(resetMarksButton, topicView);
}

void MainWindow::buildStatusBar() {
  auto* bar = new QStatusBar(this);
  bar->setMinimumHeight(19);
  for (int panel = 0; panel < 2; ++panel) {
    statusPanels[panel] = new QLabel(bar);
    statusPanels[panel]->setFrameShape(QFrame::Panel);
    statusPanels[panel]->setFrameShadow(QFrame::Sunken);
  }
  statusPanels[0]->setFixedWidth(150);
  statusPanels[1]->setMinimumWidth(50);
  bar->addPermanentWidget(statusPanels[0]);
  bar->addPermanentWidget(statusPanels[1], 1);
  setStatusBar(bar);
}

void MainWindow::buildMenus() {
  settingsMenu = menuBar()->addMenu(Utf8("Настройки"));
  forumsAction = settingsMenu->addAction(Utf8("Форумы"));
  connectionAction = settingsMenu->addAction(Utf8("Подключение"));
  topicMenu = new QMenu(this);
  deleteTopicAction = topicMenu->addAction(Utf8("Удалить строку"));
  topicMenu->addSeparator();
  clearTopicsAction = topicMenu->addAction(Utf8("Очистить все"));
  trayMenu = new QMenu(this);
  restoreAction = trayMenu->addAction(Utf8("Восстановить"));
  trayMenu->addSeparator();
  exitAction = trayMenu->addAction(Utf8("Выход из программы"));
}

void MainWindow::buildTopPanel() {
  controlPanel = new QWidget(centralWidget());
  controlPanel->setFixedHeight(73);
  startButton = new QPushButton(Utf8("Старт"), controlPanel);
  startButton->setGeometry(8, 8, 89, 25);
  resetMarksButton = new QPushButton(Utf8("Сброс новых"), controlPanel);
  resetMarksButton->setGeometry(104, 8, 81, 25);
  intervalLabel = new QLabel(Utf8("Интервал проверки (сек)"), controlPanel);
  intervalLabel->move(8, 48);
  intervalEdit = new QLineEdit(QStringLiteral("120"), controlPanel);
  intervalEdit->setGeometry(152, 44, 33, 21);
  checkFromBox = new QGroupBox(Utf8("Установить дату проверки от: "), controlPanel);
  checkFromBox->setGeometry(200, 0, 209, 65);
  checkFromDate = new CheckedDateEdit(checkFromBox);
  checkFromDate->setGeometry(8, 24, 97, 21);
  checkFromDate->Editor()->setDisplayFormat(FromAnsi(session_.Formats().shortDate));
  checkFromTime = new QTimeEdit(checkFromBox);
  checkFromTime->setGeometry(112, 24, 81, 21);
  checkFromTime->setDisplayFormat(FromAnsi(session_.Formats().longTime));
}

void MainWindow::buildTopicList() {
  listPanel = new QWidget(centralWidget());
  auto* layout = new QVBoxLayout(listPanel);
  layout->setContentsMargins(0, 0, 0, 0);
  topicView = new TopicListView(listPanel);
  model_ = new TopicTableModel(session_.Topics(), topicView);
  topicView->setModel(model_);
  for (int column = 0; column < TopicTableModel::kColumnCount; ++column) {
    topicView->horizontalHeader()->resizeSection(column, TopicTableModel::kColumnWidths[column]);
  }
  layout->addWidget(topicView);
}

}  // namespace fw
