#pragma once

#include <QString>
#include <QTest>

namespace fw::test {

// Types text into a widget one key at a time. Unlike QTest::keyClicks it
// takes any character, Cyrillic included.
inline void TypeText(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    const Qt::Key key = c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
  }
}

}  // namespace fw::test
