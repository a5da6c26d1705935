#include "qt_support/ansi_text.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace fw {

QString FromAnsi(std::string_view bytes) {
  QStringDecoder decoder("windows-1251");
  return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string ToAnsi(const QString& text) {
  QStringEncoder encoder("windows-1251");
  QByteArray bytes = encoder.encode(text);
  // The encoder writes SUB (0x1A) for a character it cannot map.
  if (!text.contains(QChar(0x1A))) bytes.replace('\x1A', '?');
  return bytes.toStdString();
}

std::optional<std::string> ToAnsiExactly(const QString& text) {
  QStringEncoder encoder("windows-1251");
  const QByteArray bytes = encoder.encode(text);
  if (encoder.hasError() || FromAnsi(bytes.toStdString()) != text) return std::nullopt;
  return bytes.toStdString();
}

QString FromMessage(const std::string& message) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(QByteArrayView(message.data(), qsizetype(message.size())));
  return utf8.hasError() ? FromAnsi(message) : text;
}

}  // namespace fw
