/*
 * Checks the text forms of equations: a whole line, a single term, a number, an equation's number,
 * and the version read aloud. A line is built term by term, and each term is written with regard
 * to the text before it, which decides whether a plus is needed. The tables give terms as
 * numerator, tag and denominator, where "$" marks the constant on the left and "/" the right side.
 * SpokenShiki works on finished text instead, so its rows are plain strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/display.h"
#include "engine/engine.h"

namespace {

using mivalo::Board;
using mivalo::Term;
using Terms = std::vector<Term>;

// Its value is zero, yet it is always written, unlike a zero term on the left.
const Term kEq{0, "=", 0};

struct LineRow {
  const char* name;
  Terms terms;
  const char* text;
};

// Zero terms vanish: in 1/2･x+1/3･y=5/6 the "$" term of 0 leaves no trace. If nothing is left
// before the equals sign, a 0 is written there, which gives "0=5". A whole coefficient of 1 or -1
// shows only its sign, but a fractional one such as 1/3 is written out, with a dot between it and
// the letter.
TEST(ShikiText, WritesTheLineAsATextbookDoes) {
  const std::vector<LineRow> rows = {
      {"whole coefficients", {{2, "x", 1}, {3, "y", 1}, {0, "$", 1}, kEq, {7, "/", 1}}, "2x+3y=7"},
      {"unit coefficients, sign of the right side from the number",
       {{1, "x", 1}, {-1, "y", 1}, {0, "$", 1}, kEq, {-4, "/", 1}},
       "x-y=-4"},
      {"fractional coefficients with the dot",
       {{1, "x", 2}, {1, "y", 3}, {0, "$", 1}, kEq, {5, "/", 6}},
       "1/2･x+1/3･y=5/6"},
      {"negative fraction first",
       {{-1, "x", 2}, {1, "y", 3}, {0, "$", 1}, kEq, {5, "/", 6}},
       "-1/2･x+1/3･y=5/6"},
      {"substituted layout: constant first, then y with its plus",
       {{0, "x", 1}, {6, "$", 1}, {2, "y", 1}, kEq, {10, "/", 1}},
       "6+2y=10"},
      {"empty left side reads zero",
       {{0, "x", 1}, {0, "y", 0}, {0, "$", 1}, kEq, {0, "/", 1}},
       "0=0"},
      {"empty left side, right side five",
       {{0, "x", 1}, {0, "y", 0}, {0, "$", 1}, kEq, {5, "/", 1}},
       "0=5"},
      {"first term y goes without plus",
       {{0, "x", 1}, {1, "y", 1}, {0, "$", 1}, kEq, {3, "/", 2}},
       "y=3/2"},
      {"unit coefficient after text gets plus or minus alone",
       {{2, "x", 1}, {1, "y", 1}, kEq, {1, "/", 1}},
       "2x+y=1"},
      {"minus one after text", {{2, "x", 1}, {-1, "y", 1}, kEq, {1, "/", 1}}, "2x-y=1"},
      {"fractional unit coefficient is written out",
       {{1, "x", 3}, {-1, "y", 2}, kEq, {1, "/", 1}},
       "1/3･x-1/2･y=1"},
      {"left constant fraction and negative constant",
       {{1, "x", 1}, {-3, "$", 2}, kEq, {1, "/", 1}},
       "x-3/2=1"},
      {"positive left constant after text",
       {{1, "x", 1}, {3, "$", 4}, kEq, {1, "/", 1}},
       "x+3/4=1"},
      {"decimal value after a collapse", {{1.5, "x", 1}, kEq, {0.25, "/", 1}}, "1.5x=0.25"},
      {"exponent form of a huge value", {{1, "x", 1}, kEq, {2.5e20, "/", 1}}, "x=2.5E+20"},
      {"other tag with a value gives the tag",
       {{1, "x", 1}, {4, "?", 1}, kEq, {1, "/", 1}},
       "x?=1"},
      {"other tag with zero gives nothing", {{1, "x", 1}, {0, "?", 1}, kEq, {1, "/", 1}}, "x=1"},
      {"no terms", {}, ""},
  };
  for (const auto& row : rows) {
    Board s;
    s.TermCount[3] = static_cast<std::int16_t>(row.terms.size());
    // The term index comes first and the equation second, so this fills one equation across the
    // rows of the array.
    for (std::size_t i = 0; i < row.terms.size(); ++i)
      s.Terms[i][3] = row.terms[i];
    EXPECT_EQ(mivalo::ShikiText(s, 3), row.text) << row.name;
  }
}

// An equation number of 0, 13 or below zero gives an empty text instead of reading outside the
// board. A stored count of 40 is cut to the 21 terms the array holds, so the result is "x"
// followed by twenty "+x".
TEST(ShikiText, OutsideTheBoardIsEmptyAndLongCountsStopAtTheArray) {
  Board s;
  EXPECT_EQ(mivalo::ShikiText(s, 0), "");
  EXPECT_EQ(mivalo::ShikiText(s, 13), "");
  EXPECT_EQ(mivalo::ShikiText(s, -5), "");
  for (int i = 0; i < 21; ++i)
    s.Terms[i][1] = {1, "x", 1};
  s.TermCount[1] = 40;
  std::string expected = "x";
  for (int i = 1; i < 21; ++i)
    expected += "+x";
  EXPECT_EQ(mivalo::ShikiText(s, 1), expected);
}

// soFar is the text already written before the term; an empty one makes it the first term.
struct TermRow {
  const char* name;
  Term t;
  const char* soFar;
  const char* text;
};

// A plus appears only when text stands before the term and the term is not the right side: {4,
// "y", 1} gives "4y" at the start and "+4y" after "2x". A zero right side drops its denominator
// and reads "0". A denominator of 0 is simply written, as nothing is divided here.
TEST(TermText, EachTagAndSign) {
  const std::vector<TermRow> rows = {
      {"zero right side still reads zero", {0, "/", 7}, "x", "0"},
      {"zero term disappears", {0, "y", 1}, "x", ""},
      {"right side never takes plus", {3, "/", 1}, "x", "3"},
      {"right side fraction", {-2, "/", 3}, "", "-2/3"},
      {"first term without plus", {4, "y", 1}, "", "4y"},
      {"later term with plus", {4, "y", 1}, "2x", "+4y"},
      {"negative decimal below one keeps its minus right before the point",
       {-0.5, "$", 1},
       "x",
       "-.5"},
      {"positive decimal below one gets its zero", {0.5, "/", 1}, "", "0.5"},
      {"denominator text without an added zero", {1, "x", 0.5}, "", "1/.5･x"},
      {"no value but a numerator", {2, "x", 0}, "", "2/0･x"},
      {"negative denominator written as it is", {3, "/", -4}, "", "3/-4"},
  };
  for (const auto& r : rows)
    EXPECT_EQ(mivalo::TermText(r.t, r.soFar), r.text) << r.name;
}

// The zero is added only if the text begins with the point. That of -0.5 begins with a minus, so
// it stays "-.5". Negative zero loses its sign, and 1e-5 is written in full digits, not with an
// exponent.
TEST(NumText, AddsTheZeroBeforeALeadingPoint) {
  EXPECT_EQ(mivalo::NumText(0.5), "0.5");
  EXPECT_EQ(mivalo::NumText(-0.5), "-.5");
  EXPECT_EQ(mivalo::NumText(12), "12");
  EXPECT_EQ(mivalo::NumText(-0.0), "0");
  EXPECT_EQ(mivalo::NumText(1e-5), "0.00001");
}

TEST(MaruNo, CircledUpToThirteenThenInParentheses) {
  // Outside 1 to 13 the number stands in parentheses, with a blank where a minus would go: "( 14)"
  // but "(-3)".
  const std::vector<std::pair<int, const char*>> rows = {
      {1, "①"}, {10, "⑩"}, {12, "⑫"}, {13, "⑬"}, {14, "( 14)"}, {0, "( 0)"}, {-3, "(-3)"}};
  for (const auto& [n, text] : rows)
    EXPECT_EQ(mivalo::MaruNo(n), text) << n;
}

}  // namespace

namespace {

// What a screen reader and the tooltip get for an equation: its own signs, spaced as read.
TEST(SpokenShiki, ReadsTheEquationAsWritten) {
  const struct {
    const char* name;
    const char* text;
    const char* spoken;
  } rows[] = {
      {"problem text", "2x+3y=12", "2x + 3y = 12"},
      {"a minus between terms is subtraction", "x-y=1", "x \u2212 y = 1"},
      {"a minus at the start or after = is a sign", "-x+y=-1", "\u2212x + y = \u22121"},
      {"the fraction's dot is not read", "1/2･x+1/3･y=5/6", "1/2x + 1/3y = 5/6"},
      {"decimals stay whole", "0.5x+0.2y=1.3", "0.5x + 0.2y = 1.3"},
      {"an answer", "y=9990/7", "y = 9990/7"},
      {"blanks of a problem text are not read", "x + y = 5", "x + y = 5"},
      {"a verdict is left as it is", "解なし", "解なし"},
      {"empty", "", ""},
  };
  for (const auto& row : rows) {
    const std::string spoken = mivalo::SpokenShiki(row.text);
    EXPECT_EQ(spoken, row.spoken) << row.name;
    // Reading the result again must change nothing, so the function has to accept its own spaces
    // and U+2212 minus signs without doubling or altering them.
    EXPECT_EQ(mivalo::SpokenShiki(spoken), spoken) << row.name << ": read again";
  }
}

}  // namespace
