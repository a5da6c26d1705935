#include "app/qt_translation.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

namespace fw {
namespace {

// A menu or button text without its accelerator mark and shortcut.
QString Plain(QString text) { return text.remove('&').section('\t', 0, 0); }

// The texts of the menu that a right click on the widget opens, whether the
// menu runs a loop of its own or is only popped up.
QStringList ContextMenuTexts(QWidget& widget) {
  QStringList texts;
  const auto readOpenMenu = [&texts] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (const QAction* action : menu->actions())
      if (!action->isSeparator()) texts << Plain(action->text());
    menu->close();
  };
  QTimer whileItsLoopRuns;
  whileItsLoopRuns.setSingleShot(true);
  QObject::connect(&whileItsLoopRuns, &QTimer::timeout, readOpenMenu);
  whileItsLoopRuns.start(0);
  QContextMenuEvent click(QContextMenuEvent::Mouse, {5, 5}, widget.mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(&widget, &click);
  readOpenMenu();
  return texts;
}

QStringList Utf8List(std::initializer_list<const char*> texts) {
  QStringList list;
  for (const char* text : texts) list << QString::fromUtf8(text);
  return list;
}

class QtTranslation : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(InstallRussianQtTexts(translator_)); }
  // The other widget tests read Qt's English texts.
  void TearDown() override { QCoreApplication::removeTranslator(&translator_); }

  QTranslator translator_;
};

TEST_F(QtTranslation, ATextFieldsAndTheDatePickersContextMenusReadInRussian) {
  const QStringList editing = Utf8List({"Отменить действие", "Повторить действие", "Вырезать",
                                        "Копировать", "Вставить", "Удалить", "Выделить всё"});
  QLineEdit field("x");
  field.show();
  EXPECT_EQ(ContextMenuTexts(field), editing);
  QDateEdit date;
  date.setCalendarPopup(true);
  date.show();
  EXPECT_EQ(ContextMenuTexts(date), editing + Utf8List({"Шаг вверх", "Шаг вниз"}));
}

TEST_F(QtTranslation, AStandardCancelButtonReadsInRussian) {
  QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  EXPECT_EQ(Plain(buttons.button(QDialogButtonBox::Cancel)->text()), QString::fromUtf8("Отмена"));
  EXPECT_EQ(Plain(buttons.button(QDialogButtonBox::Ok)->text()), "OK");  // Qt's Russian keeps it
}

}  // namespace
}  // namespace fw
