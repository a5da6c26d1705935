#include "qt_support/ansi_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/cp1251.h"

namespace fw {
namespace {

using test::Cp1251;

struct AnsiCase {
  const char* name;
  const char* text;  // UTF-8
  std::string ansi;  // what ToAnsi gives
  bool fits;         // every character has a Windows-1251 form
};

class AnsiTextTest : public testing::TestWithParam<AnsiCase> {};

TEST_P(AnsiTextTest, EncodesAndDecodes) {
  const AnsiCase& c = GetParam();
  const QString text = QString::fromUtf8(c.text);
  EXPECT_EQ(ToAnsi(text), c.ansi);
  EXPECT_EQ(ToAnsiExactly(text), c.fits ? std::optional(c.ansi) : std::nullopt);
  if (c.fits) EXPECT_EQ(FromAnsi(c.ansi), text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AnsiTextTest,
    testing::Values(AnsiCase{"Ascii", "Forum 12", "Forum 12", true},
                    AnsiCase{"Cyrillic", "Ёжик и ёлка", Cp1251("Ёжик и ёлка"), true},
                    AnsiCase{"Punctuation", "«№ 5» — €", Cp1251("«№ 5» — €"), true},
                    AnsiCase{"Empty", "", "", true},
                    AnsiCase{"OutsideBecomesQuestionMark", "a日b", "a?b", false},
                    AnsiCase{"GreekOutside", "Ωmega", "?mega", false},
                    // A SUB the user typed is kept, not taken for a failed character.
                    AnsiCase{"SubOfItsOwn", "a\x1A", "a\x1A", true}),
    [](const auto& info) { return info.param.name; });

TEST(AnsiTextTest, EveryHighByteDecodesToOneCharacter) {
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    if (byte == 0x98) continue;  // the one byte the code page leaves unassigned
    const std::string ansi(1, static_cast<char>(byte));
    const QString text = FromAnsi(ansi);
    ASSERT_EQ(text.size(), 1) << byte;
    EXPECT_EQ(ToAnsi(text), ansi) << byte;
  }
}

// Messages carry UTF-8 paths and Windows-1251 texts from files and the site.
TEST(AnsiTextTest, MessagesAreUtf8OrElseWindows1251) {
  EXPECT_EQ(FromMessage("/home/юзер/Forums.txt"), QString::fromUtf8("/home/юзер/Forums.txt"));
  EXPECT_EQ(FromMessage(Cp1251("Ошибка: форум")), QString::fromUtf8("Ошибка: форум"));
}

}  // namespace
}  // namespace fw
