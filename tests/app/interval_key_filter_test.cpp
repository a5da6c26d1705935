/*
 * Builds a key press from each table row and compares the verdict of IntervalKeyFilter::Allowed
 * with the one the row expects, without a widget or an event loop.
 */
#include "app/interval_key_filter.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

namespace fw {
namespace {

struct KeyCase {
  const char* name;
  int key;
  Qt::KeyboardModifiers modifiers;
  const char* text;  // what the window system sends with the key
  bool allowed;
};

class IntervalKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(IntervalKeys, LetThroughDigitsBackspaceAndKeysThatTypeNothing) {
  const KeyCase& c = GetParam();
  // fromLatin1 turns each byte into the code point of the same value, so "\x16" becomes U+0016,
  // and "" gives an event without text.
  const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString::fromLatin1(c.text));
  // The name is streamed because the suite has no name generator; googletest would number the
  // cases instead.
  EXPECT_EQ(IntervalKeyFilter::Allowed(event), c.allowed) << c.name;
}

// Neither text nor modifier settles a case alone: Ctrl+Left passes and Ctrl+A with its "\x01" does
// not, Shift+Insert is refused despite its empty text, and Backspace, Tab and Delete pass despite
// theirs.
INSTANTIATE_TEST_SUITE_P(
    Keys, IntervalKeys,
    testing::Values(KeyCase{"digit", Qt::Key_7, Qt::NoModifier, "7", true},
                    KeyCase{"letter", Qt::Key_A, Qt::NoModifier, "a", false},
                    KeyCase{"minus", Qt::Key_Minus, Qt::NoModifier, "-", false},
                    KeyCase{"blank", Qt::Key_Space, Qt::NoModifier, " ", false},
                    KeyCase{"backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", true},
                    KeyCase{"tab moves the focus", Qt::Key_Tab, Qt::NoModifier, "\t", true},
                    KeyCase{"backtab", Qt::Key_Backtab, Qt::ShiftModifier, "\t", true},
                    KeyCase{"delete", Qt::Key_Delete, Qt::NoModifier, "\x7f", true},
                    KeyCase{"arrow", Qt::Key_Left, Qt::NoModifier, "", true},
                    KeyCase{"ctrl+arrow", Qt::Key_Left, Qt::ControlModifier, "", true},
                    KeyCase{"ctrl+a types a control character", Qt::Key_A, Qt::ControlModifier,
                            "\x01", false},
                    KeyCase{"paste", Qt::Key_V, Qt::ControlModifier, "\x16", false},
                    KeyCase{"paste by shift+insert", Qt::Key_Insert, Qt::ShiftModifier, "", false},
                    KeyCase{"return", Qt::Key_Return, Qt::NoModifier, "\r", false}));

}  // namespace
}  // namespace fw
