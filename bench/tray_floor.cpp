// tray_floor: the least a Qt 6 widgets program with a tray icon can be, as
// the floor of the idle measurement (bench/measure-idle): an application,
// one tray icon, one empty main window, the loop.
#include <QApplication>
#include <QMainWindow>
#include <QPixmap>
#include <QSystemTrayIcon>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QPixmap image(16, 16);
  image.fill(Qt::yellow);
  QSystemTrayIcon icon{QIcon(image)};
  icon.show();
  QMainWindow window;
  window.setWindowTitle("tray_floor");
  window.resize(728, 484);
  window.show();
  return QApplication::exec();
}
