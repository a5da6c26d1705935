// Writes the program's icon (the hand of new messages) as PNG files for the
// hicolor icon theme: OUTDIR/<size>x<size>/apps/NAME.png for each size.
//   hand_icon_png OUTDIR NAME
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "topics/ui/hand_icons.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: hand_icon_png OUTDIR NAME\n");
    return 2;
  }
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    const QString folder = QString("%1/%2x%2/apps").arg(argv[1]).arg(size);
    const QString file = folder + "/" + argv[2] + ".png";
    if (!QDir().mkpath(folder) || !fw::HandImage(0, size).save(file, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
