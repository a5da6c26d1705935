/*
 * Checks how text is cut into lines and joined again, and how lines of the form id=value are
 * looked up. SplitLines and JoinLinesCrLf are tested on plain text; IdOf and ValueOfLine take one
 * line apart, and FindName and ValueOf search a whole list by id. The last table fixes which
 * letters count as equal when ids are compared without regard to case.
 */
#include "common/line_list.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/support/cp1251.h"

namespace fw {
namespace {

using namespace std::string_view_literals;
using test::Cp1251;

struct CutCase {
  // A view with its own length, so that a case can hold bytes after a NUL; a plain C string would
  // end there and hide them.
  std::string_view text;
  Lines lines;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << testing::PrintToString(c.text); }

class LineCutting : public testing::TestWithParam<CutCase> {};

TEST_P(LineCutting, SplitsAtEveryKindOfBreak) {
  EXPECT_EQ(SplitLines(GetParam().text), GetParam().lines);
}

// CR LF is one break, so a CR must look at the byte after it: "a\r\r\nb" is a lone CR, then a
// pair, giving one empty line between. In "a\r\0\nb" the NUL stops the cutting before the LF is
// reached, which leaves just "a".
INSTANTIATE_TEST_SUITE_P(
    Breaks, LineCutting,
    testing::Values(CutCase{""sv, {}}, CutCase{"a"sv, {"a"}}, CutCase{"a\r\nb"sv, {"a", "b"}},
                    CutCase{"a\rb"sv, {"a", "b"}}, CutCase{"a\nb"sv, {"a", "b"}},
                    CutCase{"a\r\nb\nc\rd"sv, {"a", "b", "c", "d"}},
                    // LF CR is two breaks with an empty line between them.
                    CutCase{"a\n\rb"sv, {"a", "", "b"}}, CutCase{"a\r\r\nb"sv, {"a", "", "b"}},
                    // A final break makes no extra line; a doubled one makes one.
                    CutCase{"a\r\n"sv, {"a"}}, CutCase{"a\r"sv, {"a"}}, CutCase{"a\n"sv, {"a"}},
                    CutCase{"a\n\r"sv, {"a", ""}}, CutCase{"a\r\n\r\n"sv, {"a", ""}},
                    CutCase{"\r\n"sv, {""}}, CutCase{"\n\n\n"sv, {"", "", ""}},
                    // A NUL ends the text.
                    CutCase{"a\0b\r\nc"sv, {"a"}}, CutCase{"a\r\n\0b"sv, {"a"}},
                    CutCase{"\0a"sv, {}}, CutCase{"a\r\0\nb"sv, {"a"}},
                    // Blanks and tabs are kept.
                    CutCase{" a \t\r\n  "sv, {" a \t", "  "}}));

// The last line gets its break too, which keeps an empty list ("") distinct from a list of one
// empty line (CR LF). SplitLines drops that final break again, so it adds no line on reading back.
TEST(JoinLinesCrLf, EndsEveryLineWithCrLf) {
  EXPECT_EQ(JoinLinesCrLf({}), "");
  EXPECT_EQ(JoinLinesCrLf({""}), "\r\n");
  EXPECT_EQ(JoinLinesCrLf({"a", "", "b=c"}), "a\r\n\r\nb=c\r\n");
}

// The five-line example file and what each of its lines counts as.
class ExampleFile : public testing::Test {
 protected:
  // Rows 2 and 3 have no equals sign and so no id, while row 4 starts with one and has an empty
  // id. The tests refer to these rows by index.
  Lines lines_ = {Cp1251("12=Общие вопросы"), Cp1251("34=Сети=и=протоколы"), "",
                  Cp1251("просто заметка"), Cp1251("=Без номера")};
};

TEST_F(ExampleFile, IdIsTextBeforeFirstEqualsAndValueIsTheRest) {
  EXPECT_EQ(IdOf(lines_[0]), "12");
  EXPECT_EQ(ValueOfLine(lines_[1]), Cp1251("Сети=и=протоколы"));
  EXPECT_EQ(IdOf(lines_[2]), std::nullopt);
  EXPECT_EQ(IdOf(lines_[3]), std::nullopt);
  EXPECT_EQ(ValueOfLine(lines_[3]), lines_[3]);  // shown as the whole line
  // An empty id is still an id, unlike the missing one of the two lines before.
  EXPECT_EQ(IdOf(lines_[4]), "");
  EXPECT_EQ(ValueOfLine(lines_[4]), Cp1251("Без номера"));
}

TEST_F(ExampleFile, LookupsFindOnlyLinesWithAnId) {
  struct Lookup {
    std::string id;
    std::optional<std::size_t> row;
    std::string value;
  };
  // Rows are zero-based and count lines without an id. "1" finds nothing although "12" begins with
  // it, since the whole id must match; the note's own text finds nothing because that line has no
  // id.
  const Lookup lookups[] = {
      {"12", 0, Cp1251("Общие вопросы")}, {"34", 1, Cp1251("Сети=и=протоколы")},
      {"", 4, Cp1251("Без номера")},      {Cp1251("просто заметка"), std::nullopt, ""},
      {"56", std::nullopt, ""},           {"1", std::nullopt, ""},
  };
  for (const auto& lookup : lookups) {
    EXPECT_EQ(FindName(lines_, lookup.id), lookup.row) << lookup.id;
    // ValueOf gives an empty string when no line matches, so only FindName can tell a missing id
    // from an empty value.
    EXPECT_EQ(ValueOf(lines_, lookup.id), lookup.value) << lookup.id;
  }
}

TEST(FindName, EmptyIdIsNotFoundWithoutALineStartingWithEquals) {
  EXPECT_EQ(FindName({"", "abc", "12=x"}, ""), std::nullopt);
  EXPECT_EQ(ValueOf({"", "abc"}, ""), "");
}

// The line without an id is passed over but still counted, hence row 1. All three later lines
// match when case is ignored, and the search stops at the first.
TEST(FindName, FirstMatchingLineWins) {
  const Lines lines = {"x", "ab=first", "AB=second", "ab=third"};
  EXPECT_EQ(FindName(lines, "Ab"), 1u);
  EXPECT_EQ(ValueOf(lines, "aB"), "first");
}

// Ids are compared untrimmed: "12 " with its blank finds row 0, "12" does not.
TEST(FindName, BlanksBelongToTheId) {
  const Lines lines = {"12 =with blank", " 34=leading"};
  EXPECT_EQ(FindName(lines, "12"), std::nullopt);
  EXPECT_EQ(FindName(lines, "12 "), 0u);
  EXPECT_EQ(FindName(lines, "34"), std::nullopt);
  EXPECT_EQ(ValueOf(lines, " 34"), "leading");
}

struct FoldCase {
  std::string a, b;
  bool same;
};

void PrintTo(const FoldCase& c, std::ostream* os) {
  *os << testing::PrintToString(c.a) << " ~ " << testing::PrintToString(c.b);
}

class IdFolding : public testing::TestWithParam<FoldCase> {};

TEST_P(IdFolding, FoldsAsciiAndCyrillicLettersOnly) {
  // Each pair is compared both ways round, and FoldId must agree with SameIdIgnoringCase, so that
  // folded ids can be compared directly with the same outcome.
  EXPECT_EQ(SameIdIgnoringCase(GetParam().a, GetParam().b), GetParam().same);
  EXPECT_EQ(SameIdIgnoringCase(GetParam().b, GetParam().a), GetParam().same);
  EXPECT_EQ(FoldId(GetParam().a) == FoldId(GetParam().b), GetParam().same);
}

// In Windows-1251 the letters А to Я sit 0x20 below their small forms, as in ASCII, but Ё (0xA8)
// and ё (0xB8) are only 0x10 apart and need a case of their own. Shifting by 0x20 without a range
// check would wrongly join "@" (0x40) with "`" (0x60), or 0xA0 with 0xC0.
INSTANTIATE_TEST_SUITE_P(Letters, IdFolding,
                         testing::Values(FoldCase{"ab", "AB", true},
                                         FoldCase{"Forum-7", "fORUM-7", true},
                                         FoldCase{"ab", "ab ", false}, FoldCase{"", "", true},
                                         FoldCase{Cp1251("Форум"), Cp1251("фОРУМ"), true},
                                         FoldCase{Cp1251("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"),
                                                  Cp1251("абвгдежзийклмнопрстуфхцчшщъыьэюя"), true},
                                         FoldCase{Cp1251("Ёж"), Cp1251("ёЖ"), true},
                                         // Ё is its own letter, not Е.
                                         FoldCase{Cp1251("Ё"), Cp1251("е"), false},
                                         // Other letters of the code page are compared exactly.
                                         FoldCase{Cp1251("Ў"), Cp1251("ў"), false},
                                         FoldCase{Cp1251("Є"), Cp1251("є"), false},
                                         // Bytes that differ by 0x20 but are no letters stay apart.
                                         FoldCase{"@", "`", false}, FoldCase{"[", "{", false},
                                         FoldCase{"\xA0", "\xC0", false},
                                         FoldCase{"\xE0", "\xC0", true}));

}  // namespace
}  // namespace fw
