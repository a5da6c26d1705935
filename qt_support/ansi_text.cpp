/*
 * Passes texts through the Windows-1251 coder, whose exact flag decides whether ToAnsiExactly
 * returns anything; ToAnsi ignores it.
 */
#include "qt_support/ansi_text.h"

#include <QStringDecoder>

#include "qt_support/code_page.h"

namespace fw {

QString FromAnsi(std::string_view bytes) { return DecodeWindows1251(bytes); }

std::string ToAnsi(const QString& text) { return EncodeWindows1251(text).bytes; }

std::optional<std::string> ToAnsiExactly(const QString& text) {
  EncodedText encoded = EncodeWindows1251(text);
  if (!encoded.exact) return std::nullopt;
  return std::move(encoded.bytes);
}

QString FromMessage(const std::string& message) {
  // Stateless makes a sequence cut off at the end count as an error, so such a message is read as
  // Windows-1251.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(QByteArrayView(message.data(), qsizetype(message.size())));
  return utf8.hasError() ? FromAnsi(message) : text;
}

}  // namespace fw
