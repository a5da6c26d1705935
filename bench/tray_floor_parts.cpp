// tray_floor_parts: tray_floor with parts of what the program carries, to
// tell what its resident memory above the floor is made of. It links
// libcurl, so even with no argument the HTTP stack is mapped; the arguments
// add the rest:
//   text   a line of Cyrillic text in the window
//   http   libcurl initialised and one GET of the address that follows
#include <curl/curl.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <string>

namespace {

size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

void GetOnce(const std::string& url) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  CURL* easy = curl_easy_init();
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Discard);
  curl_easy_perform(easy);
  curl_easy_cleanup(easy);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  bool text = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "text") text = true;
    if (arg == "http" && i + 1 < argc) GetOnce(argv[++i]);
  }
  QPixmap image(16, 16);
  image.fill(Qt::yellow);
  QSystemTrayIcon icon{QIcon(image)};
  icon.show();
  QMainWindow window;
  if (text) window.setCentralWidget(new QLabel(QString::fromUtf8("Новых сообщений нет.")));
  window.setWindowTitle("tray_floor_parts");
  window.resize(728, 484);
  window.show();
  return QApplication::exec();
}
