#include "platform/regional_formats.h"

#include <QLocale>
#include <QRegularExpression>
#include <functional>

#include "qt_support/ansi_text.h"

namespace fw {

namespace {

// Applies edit to the parts of a pattern outside single quotes.
QString EditUnquoted(const QString& pattern, const std::function<QString(QString)>& edit) {
  const QStringList parts = pattern.split(u'\'');  // odd parts were quoted
  QString out;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    if (i > 0) out += u'\'';
    out += i % 2 == 0 ? edit(parts[i]) : parts[i];
  }
  return out;
}

QString TrimBlanks(QString text) {
  while (text.startsWith(u' ')) text.remove(0, 1);
  while (text.endsWith(u' ')) text.chop(1);
  return text;
}

QString ShortDatePattern(const QLocale& locale) {
  return EditUnquoted(locale.dateFormat(QLocale::ShortFormat), [](QString part) {
    static const QRegularExpression weekday("d{3,}[^A-Za-z]*");
    static const QRegularExpression monthName("M{3,}");
    return part.remove(weekday).replace(monthName, "MM");
  });
}

// The long time without the zone token and the brackets, commas and blanks
// around it.
QString TimeWithoutZone(const QLocale& locale) {
  return EditUnquoted(locale.timeFormat(QLocale::LongFormat), [](QString part) {
    static const QRegularExpression zone("[ ,(\\[]*t+[ ,)\\]]*");
    return part.replace(zone, " ");
  });
}

struct AmPmTexts {
  std::string am, pm;
};

// The AM/PM texts in the case the pattern asks for ("AP" upper, "ap" lower),
// or nothing when they cannot be told apart once written.
std::optional<AmPmTexts> AmPmOf(const QLocale& locale, bool lower) {
  const QString am = lower ? locale.amText().toLower() : locale.amText().toUpper();
  const QString pm = lower ? locale.pmText().toLower() : locale.pmText().toUpper();
  const auto am8 = ToAnsiExactly(am), pm8 = ToAnsiExactly(pm);
  if (!am8 || !pm8 || am.isEmpty() || pm.isEmpty() || am.toUpper() == pm.toUpper())
    return std::nullopt;
  return AmPmTexts{*am8, *pm8};
}

RegionalFormats FormatsOf(const QLocale& locale) {
  static const QRegularExpression amPm("[aA][pP]?");
  static const QRegularExpression amPmWithBlanks(" *[aA][pP]? *");
  RegionalFormats formats;
  formats.shortDate = ToAnsi(TrimBlanks(ShortDatePattern(locale)));
  QString time = TimeWithoutZone(locale);
  std::optional<AmPmTexts> texts;
  EditUnquoted(time, [&](QString part) {
    const QRegularExpressionMatch mark = amPm.match(part);
    if (mark.hasMatch() && !texts) texts = AmPmOf(locale, mark.captured().front().isLower());
    return part;
  });
  if (texts) {
    time = EditUnquoted(time, [](QString part) { return part.replace(amPm, "AP"); });
    formats.amText = texts->am;
    formats.pmText = texts->pm;
  } else {
    time = EditUnquoted(
        time, [](QString part) { return part.replace(amPmWithBlanks, " ").replace(u'h', u'H'); });
  }
  formats.longTime = ToAnsi(TrimBlanks(time));
  return formats;
}

}  // namespace

RegionalFormats RegionalFormatsOf(const std::string& localeName) {
  return FormatsOf(QLocale(QString::fromStdString(localeName)));
}

RegionalFormats SystemRegionalFormats() {
  // The bare C locale names months in English; the program's texts are
  // Russian, so it takes the Russian forms then.
  const QLocale system = QLocale::system();
  return FormatsOf(system.language() == QLocale::C ? QLocale(QLocale::Russian) : system);
}

}  // namespace fw
