// Builds the main window's controls, menus and status bar as designed.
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

void TFMain::BuildWindow() {
  setWindowTitle(Utf8("Следилка за форумом ") + QString::fromStdString(services_.displayName));
  setFont(QFont("MS Sans Serif", 8));
  // Client area of a 736 x 511 window with the usual frame and caption.
  resize(728, 484);
  Timer = new QTimer(this);
  Timer->setInterval(1000);
  BuildStatusBar();
  BuildMenus();
  TrayIcon = new NotificationIcon(this, PTMenu, services_.trayAvailable, this);
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  setCentralWidget(central);
  BuildTopPanel();
  BuildTopicList();
  layout->addWidget(Panel1);
  layout->addWidget(Panel2, 1);
  setTabOrder(Start, ETime);
  setTabOrder(ETime, DTP);
  setTabOrder(DTP, DTP->Editor());
  setTabOrder(DTP->Editor(), DTP2);
  setTabOrder(DTP2, bSbros);
  setTabOrder(bSbros, LView);
}

void TFMain::BuildStatusBar() {
  SBar = new QStatusBar(this);
  SBar->setMinimumHeight(19);
  for (int panel = 0; panel < 2; ++panel) {
    SBarPanels[panel] = new QLabel(SBar);
    SBarPanels[panel]->setFrameShape(QFrame::Panel);
    SBarPanels[panel]->setFrameShadow(QFrame::Sunken);
  }
  SBarPanels[0]->setFixedWidth(150);
  SBarPanels[1]->setMinimumWidth(50);
  SBar->addPermanentWidget(SBarPanels[0]);
  SBar->addPermanentWidget(SBarPanels[1], 1);
  setStatusBar(SBar);
}

void TFMain::BuildMenus() {
  N1 = menuBar()->addMenu(Utf8("Настройки"));
  NForums = N1->addAction(Utf8("Форумы"));
  NConnect = N1->addAction(Utf8("Подключение"));
  PMenu = new QMenu(this);
  NDelStr = PMenu->addAction(Utf8("Удалить строку"));
  PMenu->addSeparator();
  NClear = PMenu->addAction(Utf8("Очистить все"));
  PTMenu = new QMenu(this);
  NRestore = PTMenu->addAction(Utf8("Восстановить"));
  PTMenu->addSeparator();
  NClose = PTMenu->addAction(Utf8("Выход из программы"));
}

void TFMain::BuildTopPanel() {
  Panel1 = new QWidget(centralWidget());
  Panel1->setFixedHeight(73);
  Start = new QPushButton(Utf8("Старт"), Panel1);
  Start->setGeometry(8, 8, 89, 25);
  bSbros = new QPushButton(Utf8("Сброс новых"), Panel1);
  bSbros->setGeometry(104, 8, 81, 25);
  Label1 = new QLabel(Utf8("Интервал проверки (сек)"), Panel1);
  Label1->move(8, 48);
  ETime = new QLineEdit(QStringLiteral("120"), Panel1);
  ETime->setGeometry(152, 44, 33, 21);
  GroupBox1 = new QGroupBox(Utf8("Установить дату проверки от: "), Panel1);
  GroupBox1->setGeometry(200, 0, 209, 65);
  DTP = new CheckedDateEdit(GroupBox1);
  DTP->setGeometry(8, 24, 97, 21);
  DTP->Editor()->setDisplayFormat(FromAnsi(services_.formats.shortDate));
  DTP2 = new QTimeEdit(GroupBox1);
  DTP2->setGeometry(112, 24, 81, 21);
  DTP2->setDisplayFormat(FromAnsi(services_.formats.longTime));
}

void TFMain::BuildTopicList() {
  Panel2 = new QWidget(centralWidget());
  auto* layout = new QVBoxLayout(Panel2);
  layout->setContentsMargins(0, 0, 0, 0);
  LView = new TopicListView(Panel2);
  model_ = new TopicTableModel(topics_, LView);
  LView->setModel(model_);
  for (int column = 0; column < TopicTableModel::kColumnCount; ++column) {
    LView->horizontalHeader()->resizeSection(column, TopicTableModel::kColumnWidths[column]);
  }
  layout->addWidget(LView);
}

}  // namespace fw
