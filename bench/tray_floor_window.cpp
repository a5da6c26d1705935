// tray_floor_window: tray_floor with the controls that the watcher's main
// window has to show (the same kinds, places and texts, the same font) and
// the work the watcher shows while it waits in the tray blinking: the icon
// swapped every 500 ms between two images of three sizes with transparent
// parts, the countdown text of the status bar changed every second, the
// window hidden when it is minimised. Nothing is behind them: no HTTP
// library, no code page converter, no settings, no topic model of ours, no
// tray host watch. It is the least any program doing that visible work can
// be, the floor that bench/measure-idle holds the watcher's idle cost against.
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <array>

namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

QWidget* TopPanel() {
  auto* panel = new QWidget;
  panel->setFixedHeight(73);
  (new QPushButton(Utf8("Старт"), panel))->setGeometry(8, 8, 89, 25);
  (new QPushButton(Utf8("Сброс новых"), panel))->setGeometry(104, 8, 81, 25);
  (new QLabel(Utf8("Интервал проверки (сек)"), panel))->move(8, 48);
  (new QLineEdit(QStringLiteral("120"), panel))->setGeometry(152, 44, 33, 21);
  auto* group = new QGroupBox(Utf8("Установить дату проверки от: "), panel);
  group->setGeometry(200, 0, 209, 65);
  (new QCheckBox(group))->setGeometry(8, 24, 16, 21);
  auto* date = new QDateEdit(group);
  date->setGeometry(24, 24, 81, 21);
  date->setCalendarPopup(true);
  (new QTimeEdit(group))->setGeometry(112, 24, 81, 21);
  return panel;
}

// A disc on a transparent ground in the sizes the watcher's icon has, so
// that each swap blends as the watcher's hand does.
QIcon Disc(Qt::GlobalColor colour) {
  QIcon icon;
  for (int size : {16, 32, 64}) {
    QPixmap image(size, size);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.drawEllipse(image.rect().adjusted(1, 1, -1, -1));
    painter.end();
    icon.addPixmap(image);
  }
  return icon;
}

// Minimised, it leaves only the tray icon, as the watcher's window does.
class FloorWindow : public QMainWindow {
 protected:
  void changeEvent(QEvent* event) override {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized())
      QMetaObject::invokeMethod(this, &QWidget::hide, Qt::QueuedConnection);
  }
};

QWidget* TopicTable(QObject* owner) {
  auto* model = new QStandardItemModel(0, 5, owner);
  model->setHorizontalHeaderLabels(
      {Utf8("№ темы"), Utf8("Тема"), Utf8("Ответов"), Utf8("№ ф"), Utf8("Из форума")});
  auto* view = new QTableView;
  view->setModel(model);
  const int widths[] = {70, 300, 65, 35, 250};
  for (int column = 0; column < 5; ++column)
    view->horizontalHeader()->resizeSection(column, widths[column]);
  return view;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  const std::array<QIcon, 2> images = {Disc(Qt::yellow), Disc(Qt::gray)};
  QSystemTrayIcon icon{images[0]};
  icon.show();
  FloorWindow window;
  window.setFont(QFont("MS Sans Serif", 8));
  auto* settings = window.menuBar()->addMenu(Utf8("Настройки"));
  settings->addAction(Utf8("Форумы"));
  settings->addAction(Utf8("Подключение"));
  auto* central = new QWidget;
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(TopPanel());
  layout->addWidget(TopicTable(&window), 1);
  window.setCentralWidget(central);
  QLabel* countdown = nullptr;
  for (int panel = 0; panel < 2; ++panel) {
    auto* label = new QLabel(panel == 0 ? Utf8("Новых сообщений нет.") : QString());
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    window.statusBar()->addPermanentWidget(label, panel);
    if (panel == 0) countdown = label;
  }
  window.setWindowTitle("tray_floor_window");
  window.resize(728, 484);
  window.show();

  int shown = 0;
  QTimer blink;
  QObject::connect(&blink, &QTimer::timeout, [&] { icon.setIcon(images[shown ^= 1]); });
  blink.start(500);
  int secondsLeft = 3600;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    countdown->setText(Utf8("До проверки: ") + QString::number(secondsLeft--));
  });
  tick.start(1000);
  return QApplication::exec();
}
