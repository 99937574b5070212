#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "tests/engine/terms.h"
#include "ui/headless.h"

namespace {

using mivalo::Board;
using mivalo::Term;
using namespace termtest;

struct ParseRow {
  const char* name;
  const char* text;
  Term x, y, left, right;
};

TEST(ParseShiki, ReadsTheFiveTermsOfEachText) {
  const std::vector<ParseRow> rows = {
      {"whole numbers", "2x+3y=12", X(2, 1), Y(3, 1), L(0, 1), R(12, 1)},
      {"unit coefficients and negative right side", "x-y=-1", X(1, 1), Y(-1, 1), L(0, 1), R(-1, 1)},
      {"fractions", "1/2x+y=3/4", X(1, 2), Y(1, 1), L(0, 1), R(3, 4)},
      {"dot and decimals", "1/2･x-0.5y=1.5", X(1, 2), Y(-5, 10), L(0, 1), R(15, 10)},
      {"left constant before the equals sign", "2x+3y+1=5", X(2, 1), Y(3, 1), L(1, 1), R(5, 1)},
      {"missing y has no value", "2x=6", X(2, 1), Y(0, 0), L(0, 1), R(6, 1)},
      {"no equals sign leaves the left constant without value", "2x+3y", X(2, 1), Y(3, 1), L(0, 0),
       R(0, 1)},
      {"empty text", "", X(0, 0), Y(0, 0), L(0, 0), R(0, 1)},
      {"blanks and dots are ignored", "2 x + 3 y = 1 2", X(2, 1), Y(3, 1), L(0, 1), R(12, 1)},
      {"several decimal digits", "0.125x=1", X(125, 1000), Y(0, 0), L(0, 1), R(1, 1)},
      {"point without digits", "x=3.", X(1, 1), Y(0, 0), L(0, 1), R(3, 1)},
      {"empty token after a fraction bar is one", "2/x=1", X(1, 1), Y(0, 0), L(0, 1), R(1, 1)},
      {"empty token after a point is one", "3.x=1", X(1, 1), Y(0, 0), L(0, 1), R(1, 1)},
      {"plus alone is one, minus alone minus one", "+x-y=0", X(1, 1), Y(-1, 1), L(0, 1), R(0, 1)},
      {"decimal left constant reads as a fraction", "2x+3y+1.5=4", X(2, 1), Y(3, 1), L(1, 5),
       R(4, 1)},
      {"left fraction", "x+1/3=2", X(1, 1), Y(0, 0), L(1, 3), R(2, 1)},
      {"negative decimal keeps its sign", "-0.5x=1", X(-5, 10), Y(0, 0), L(0, 1), R(1, 1)},
      {"fractions are not reduced", "3/6x=2/4", X(3, 6), Y(0, 0), L(0, 1), R(2, 4)},
      {"constant before a variable runs into its token", "3+2x=1", X(3, 1), Y(0, 0), L(0, 1),
       R(1, 1)},
      {"a variable written twice keeps the last", "2x+5x=1", X(5, 1), Y(0, 0), L(0, 1), R(1, 1)},
      {"nothing after the bar gives no denominator", "x=3/", X(1, 1), Y(0, 0), L(0, 1), R(3, 0)},
      {"a huge digit string is the largest finite value",
       "x=9999999999999999999999999999999999999999999999999999999999999999999999999999999999"
       "9999999999999999999999999999999999999999999999999999999999999999999999999999999999"
       "9999999999999999999999999999999999999999999999999999999999999999999999999999999999"
       "99999999999999999999999999999999999999999999999999999999999999999999999999999999",
       X(1, 1), Y(0, 0), L(0, 1), R(DBL_MAX, 1)},
  };
  for (const auto& row : rows) {
    Board s;
    ui::HeadlessHost host;
    mivalo::ParseShiki(s, host, row.text, 1);
    ASSERT_EQ(s.ShikiCount, 1) << row.name;
    ASSERT_EQ(s.TermCount[1], 5) << row.name;
    EXPECT_EQ(s.Terms[0][1], row.x) << row.name;
    EXPECT_EQ(s.Terms[1][1], row.y) << row.name;
    EXPECT_EQ(s.Terms[2][1], row.left) << row.name;
    EXPECT_EQ(s.Terms[3][1], (Term{0, "=", 0})) << row.name;
    EXPECT_EQ(s.Terms[4][1], row.right) << row.name;
    EXPECT_TRUE(host.boxes().empty()) << row.name;
  }
}

struct NumberRow {
  const char* name;
  const char *head, *sep, *tail;
  double num, den;
};

TEST(ParseNumber, PiecesToNumeratorAndDenominator) {
  const std::string manyDigits(400, '5');
  const std::vector<NumberRow> rows = {
      {"whole number", "", "", "12", 12, 1},
      {"head over tail without separator", "3", "", "4", 3, 4},
      {"fraction", "-3", "/", "4", -3, 4},
      {"decimal", "1", ".", "25", 125, 100},
      {"negative zero head keeps the sign", "-0", ".", "5", -5, 10},
      {"signs inside a token end its value", "12-3", "", "", 12, 0},
      {"sign without digits is zero", "+", "/", "-", 0, 0},
      {"huge decimal stays finite", "1", ".", manyDigits.c_str(), DBL_MAX, DBL_MAX},
  };
  for (const auto& r : rows) {
    Term t{0, "y", 0};
    mivalo::ParseNumber(r.head, r.sep, r.tail, t);
    EXPECT_EQ(t.Num, r.num) << r.name;
    EXPECT_EQ(t.Den, r.den) << r.name;
    EXPECT_EQ(t.Tag, "y") << r.name;
  }
}

TEST(ParseShiki, TwoCallsMakeTheProblemsEquations) {
  Board s;
  ui::HeadlessHost host;
  s.TermCount[1] = 3;  // stale count in the slot: the new equation still starts at 0
  mivalo::ParseShiki(s, host, "2x+3y=12", 1);
  mivalo::ParseShiki(s, host, "x-3y=3", 1);
  EXPECT_EQ(s.ShikiCount, 2);
  EXPECT_EQ(s.TermCount[1], 5);
  EXPECT_EQ(s.TermCount[2], 5);
  EXPECT_EQ(s.Terms[0][2], X(1, 1));
  EXPECT_EQ(s.Terms[4][2], R(3, 1));
}

struct BadRow {
  const char* name;
  const char* text;
  const char* character;
};

TEST(ParseShiki, InvalidCharacterIsReportedAndEndsTheProgram) {
  const std::vector<BadRow> rows = {
      {"upper-case letter", "2X+3y=12", "X"},
      {"full-width digit", "2x+３y=12", "３"},
      {"tab", "2x+3y=\t12", "\t"},
      {"other letter", "2x+3z=12", "z"},
  };
  for (const auto& row : rows) {
    Board s;
    ui::HeadlessHost host;
    mivalo::ParseShiki(s, host, "x=1", 4);
    EXPECT_THROW(mivalo::ParseShiki(s, host, row.text, 4), ui::ProgramEnded) << row.name;
    ASSERT_EQ(host.boxes().size(), 2u) << row.name;
    const auto& warn = host.boxes()[0];
    EXPECT_EQ(warn.text, std::string("ページ 4の問題 ") + row.text + " の中に不正な文字　" +
                             row.character + "　があります")
        << row.name;
    EXPECT_EQ(warn.kind, ui::BoxKind::Warning) << row.name;
    EXPECT_EQ(warn.title, "確認") << row.name;
    EXPECT_EQ(host.boxes()[1].text, "回復不可能なエラーなので終了します") << row.name;
    EXPECT_EQ(host.boxes()[1].kind, ui::BoxKind::Fatal) << row.name;
    EXPECT_EQ(host.events().back(), "END") << row.name;
    EXPECT_EQ(s.ShikiCount, 1) << row.name;
    EXPECT_EQ(s.TermCount[2], 0) << row.name;
  }
}

TEST(ParseShiki, FullBoardAppendsNothing) {
  Board s;
  ui::HeadlessHost host;
  s.ShikiCount = 12;
  mivalo::ParseShiki(s, host, "x=1", 1);
  EXPECT_EQ(s.ShikiCount, 12);
  EXPECT_EQ(s.TermCount[12], 0);
  ASSERT_EQ(host.boxes().size(), 1u);
  EXPECT_EQ(host.boxes()[0].title, "確認");
}

}  // namespace
