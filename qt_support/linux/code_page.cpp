#include "qt_support/code_page.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace fw {

QString DecodeWindows1251(std::string_view bytes) {
  QStringDecoder decoder("windows-1251");
  return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

EncodedText EncodeWindows1251(const QString& text) {
  QStringEncoder encoder("windows-1251");
  QByteArray bytes = encoder.encode(text);
  // The encoder writes SUB (0x1A) for a character it cannot map.
  if (!text.contains(QChar(0x1A))) bytes.replace('\x1A', '?');
  const bool exact = !encoder.hasError() && DecodeWindows1251(bytes.toStdString()) == text;
  return {bytes.toStdString(), exact};
}

}  // namespace fw
