/*
 * Checks the question put to the user before the program starts in spite of a lock: its wording,
 * icon, buttons and default, and that only a click on the start button yields true.
 * AskToStartAnyway blocks while the box is up, so AnswerWhenShown has to be called before it. The
 * timer set there finds the box from inside the modal loop, copies what it shows into the
 * fixture's fields and answers it; the test compares the copies after the call returns.
 */
#include "app/start_anyway_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace fw::test {
namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// A user's answer: a click on the button so named, or a key.
struct Answer {
  const char* name;
  const char* button;  // nullptr: the key
  Qt::Key key;
  bool starts;
};

class StartAnywayBox : public testing::TestWithParam<Answer> {
 protected:
  // Waits for the box, takes note of it and answers it.
  void AnswerWhenShown() {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [this, timer] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // The box may not be up at the first ticks; the timer simply tries again 10 ms later.
      if (!box) return;
      timer->deleteLater();
      // Everything is copied before the answer below, since the box closes with it.
      title = box->windowTitle();
      text = box->text();
      icon = box->icon();
      for (QAbstractButton* button : box->buttons()) buttons << button->text();
      defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
      if (!GetParam().button) return QTest::keyClick(box, GetParam().key);
      for (QAbstractButton* button : box->buttons())
        if (button->text() == Utf8(GetParam().button)) button->click();
    });
    timer->start(10);
  }

  QString title, text, defaultButton;
  QStringList buttons;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

TEST_P(StartAnywayBox, TellsTheTextAndStartsOnlyWhenAsked) {
  AnswerWhenShown();
  // The folder name holds a tag and an entity on purpose: the box must carry the text exactly as
  // given, neither escaped nor stripped.
  const QString told = Utf8("Папка: /a/<b>&amp;\nФайл блокировки: /a/forum-watcher.lock");
  EXPECT_EQ(AskToStartAnyway(told), GetParam().starts);
  EXPECT_EQ(title, Utf8("Следилка за форумом Kvetlar"));
  EXPECT_EQ(text, told);
  EXPECT_EQ(icon, QMessageBox::Warning);
  // The order of buttons in a message box depends on the platform's style, so they are sorted
  // before the comparison.
  buttons.sort();
  EXPECT_EQ(buttons, QStringList({Utf8("Выйти"), Utf8("Запустить")}));
  EXPECT_EQ(defaultButton, Utf8("Выйти")) << "a hasty Return never takes a lock over";
}

INSTANTIATE_TEST_SUITE_P(Answers, StartAnywayBox,
                         testing::Values(Answer{"Start", "Запустить", Qt::Key_unknown, true},
                                         Answer{"Quit", "Выйти", Qt::Key_unknown, false},
                                         Answer{"Escape", nullptr, Qt::Key_Escape, false},
                                         Answer{"Return", nullptr, Qt::Key_Return, false}),
                         [](const testing::TestParamInfo<Answer>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace fw::test
