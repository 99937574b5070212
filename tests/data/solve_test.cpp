#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/display.h"
#include "tests/data/board_run.h"
#include "tests/data/data_files.h"

namespace {

using namespace datatest;

struct SolveRow {
  const char* name;
  const char* text;  // the problem line of ques.dat, in file order
  Outcome expected;
  std::vector<Step> steps;
};

// One way through each shipped problem, as a student would press the keys.
const std::vector<SolveRow>& Rows() {
  static const std::vector<SolveRow> rows = {
      // Page 1: the equations added or subtracted as they stand.
      {"1-1 add to lose y",
       "x+y=5;x-y=1",
       Unique(3, 2),
       {Add(1, 2), Div(3, 2), Subst(4, 1), SubN(5, 3)}},
      {"1-2 add to lose y",
       "x+y=7;2x-y=2",
       Unique(3, 4),
       {Add(1, 2), Div(3, 3), Subst(4, 1), SubN(5, 3)}},
      {"1-3 subtract to lose y",
       "3x+y=10;x+y=4",
       Unique(3, 1),
       {Sub(1, 2), Div(3, 2), Subst(4, 2), SubN(5, 3)}},
      {"1-4 subtract to lose x",
       "2x+3y=13;2x-y=1",
       Unique(2, 3),
       {Sub(1, 2), Div(3, 4), Subst(4, 2), AddN(5, 3), Div(6, 2)}},
      {"1-5 negative answer, division by a negative number",
       "4x+3y=5;2x-3y=7",
       Unique(2, -1),
       {Add(1, 2), Div(3, 6), Subst(4, 2), SubN(5, 4), Div(6, -3)}},
      // Page 2: one equation multiplied first.
      {"2-1 subtracting the doubled equation leaves x",
       "x+y=5;3x+2y=13",
       Unique(3, 2),
       {Mul(1, 2), Sub(2, 3), Subst(4, 1), SubN(5, 3)}},
      {"2-2 double the second",
       "2x+y=7;x+3y=11",
       Unique(2, 3),
       {Mul(2, 2), Sub(3, 1), Div(4, 5), Subst(5, 1), SubN(6, 3), Div(7, 2)}},
      {"2-3 negative right side, times -1 at the end",
       "3x+2y=12;x-y=-1",
       Unique(2, 3),
       {Mul(2, 2), Add(1, 3), Div(4, 5), Subst(5, 2), SubN(6, 2), Mul(7, -1)}},
      {"2-4 triple the second",
       "5x-3y=1;2x+y=7",
       Unique(2, 3),
       {Mul(2, 3), Add(1, 3), Div(4, 11), Subst(5, 2), SubN(6, 4)}},
      {"2-5 negative answer",
       "4x+3y=-2;x-2y=5",
       Unique(1, -2),
       {Mul(2, 4), Sub(1, 3), Div(4, 11), Subst(5, 2), SubN(6, 4)}},
      // Page 3: both multiplied.
      {"3-1 three times and twice",
       "2x+3y=7;3x+2y=8",
       Unique(2, 1),
       {Mul(1, 3), Mul(2, 2), Sub(3, 4), Div(5, 5), Subst(6, 1), SubN(7, 3), Div(8, 2)}},
      {"3-2 negative y",
       "3x+2y=4;2x+3y=1",
       Unique(2, -1),
       {Mul(1, 3), Mul(2, 2), Sub(3, 4), Div(5, 5), Subst(6, 1), SubN(7, 6), Div(8, 2)}},
      {"3-3 add after multiplying",
       "5x+2y=1;3x-5y=13",
       Unique(1, -2),
       {Mul(1, 5), Mul(2, 2), Add(3, 4), Div(5, 31), Subst(6, 1), SubN(7, 5), Div(8, 2)}},
      {"3-4 two-digit coefficients",
       "4x-3y=-1;3x+4y=18",
       Unique(2, 3),
       {Mul(1, 3), Mul(2, 4), Sub(3, 4), Div(5, -25), Subst(6, 1), AddN(7, 9), Div(8, 4)}},
      {"3-5 negative x",
       "7x+3y=2;5x-2y=-11",
       Unique(-1, 3),
       {Mul(1, 2), Mul(2, 3), Add(3, 4), Div(5, 29), Subst(6, 1), AddN(7, 7), Div(8, 3)}},
      // Page 4: substitution from an equation x = c or y = c.
      {"4-1 x given", "x=2;x+y=5", Unique(2, 3), {Subst(1, 2), SubN(3, 2)}},
      {"4-2 y given", "y=3;2x+y=11", Unique(4, 3), {Subst(1, 2), SubN(3, 3), Div(4, 2)}},
      {"4-3 x given second and negative",
       "3x+2y=7;x=-1",
       Unique(-1, 5),
       {Subst(2, 1), AddN(3, 3), Div(4, 2)}},
      {"4-4 negative y into a negative coefficient",
       "y=-2;3x-4y=17",
       Unique(3, -2),
       {Subst(1, 2), SubN(3, 8), Div(4, 3)}},
      {"4-5 a fraction substituted",
       "x=1/2;4x-3y=8",
       Unique(Rational(1, 2), -2),
       {Subst(1, 2), SubN(3, 2), Div(4, -3)}},
      // Page 5: fractions and decimals in the coefficients.
      {"5-1 fractions cleared by 6",
       "1/2x+1/3y=2;x+y=5",
       Unique(2, 3),
       {Mul(1, 6), Mul(2, 2), Sub(3, 4), Subst(5, 2), SubN(6, 2)}},
      {"5-2 decimals cleared by 10",
       "0.5x+0.2y=1.3;x+y=5",
       Unique(1, 4),
       {Mul(1, 10), Mul(2, 2), Sub(3, 4), Div(5, 3), Subst(6, 2), SubN(7, 1)}},
      {"5-3 fractions with a negative right side",
       "1/3x-1/2y=-1;2x-y=2",
       Unique(3, 4),
       {Mul(1, 6), Sub(3, 2), Div(4, -2), Subst(5, 2), AddN(6, 4), Div(7, 2)}},
      {"5-4 decimals in both",
       "0.3x+0.4y=1.8;0.2x-0.1y=0.1",
       Unique(2, 3),
       {Mul(1, 10), Mul(2, 10), Mul(4, 4), Add(3, 5), Div(6, 11), Subst(7, 4), SubN(8, 4),
        Div(9, -1)}},
      {"5-5 a fraction and a decimal equation",
       "1/2x+1/4y=3/2;0.2x-0.3y=1.4",
       Unique(4, -2),
       {Mul(1, 4), Mul(2, 10), Sub(3, 4), Div(5, 4), Subst(6, 3), AddN(7, 2), Div(8, 2)}},
      // Page 6: special solutions among a review.
      {"6-1 review",
       "3x-y=7;x+2y=7",
       Unique(3, 2),
       {Mul(1, 2), Add(3, 2), Div(4, 7), Subst(5, 2), SubN(6, 3), Div(7, 2)}},
      {"6-2 parallel lines: no solution", "x+y=3;x+y=5", NoSolution(), {Sub(1, 2)}},
      {"6-3 one line twice: infinitely many", "x+2y=4;2x+4y=8", Infinite(), {Mul(1, 2), Sub(3, 2)}},
      {"6-4 no solution after doubling", "2x-3y=1;4x-6y=5", NoSolution(), {Mul(1, 2), Sub(3, 2)}},
      {"6-5 fraction answers",
       "2x+4y=3;3x-2y=1/2",
       Unique(Rational(1, 2), Rational(1, 2)),
       {Mul(2, 2), Add(1, 3), Div(4, 8), Subst(5, 1), SubN(6, 1), Div(7, 4)}},
  };
  return rows;
}

TEST(ShippedProblems, EachSolvesOnTheBoardToItsExactSolution) {
  const auto lines = ReadDataLines("ques.dat");
  ASSERT_TRUE(lines && lines->size() == 36u);
  const auto& rows = Rows();
  ASSERT_EQ(rows.size(), 30u) << "one row for each problem of the file";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SolveRow& row = rows[i];
    SCOPED_TRACE(row.name);
    const int unit = static_cast<int>(i) / 5 + 1;
    const std::string& text = (*lines)[6 * (unit - 1) + 1 + i % 5];
    ASSERT_EQ(text, row.text) << "ques.dat no longer holds the problem this row solves";

    Board board;
    ASSERT_TRUE(board.Load(text, unit));
    EXPECT_EQ(board.Exact(), row.expected) << "the system is not the one intended";
    for (const Step& step : row.steps) {
      ASSERT_TRUE(board.Apply(step));
      // The step shows in full in its slot.
      const int n = board.count();
      const std::string shown = mivalo::ShikiText(board.shared(), n);
      EXPECT_LE(DrawnWidth(shown), SlotWidth(n)) << Caption(step) << " " << shown;
    }
    EXPECT_EQ(board.Found(), board.Exact());
    if (board.Found().kind == Outcome::Kind::Unique) {
      // The answer boxes show "x=" and "y=" with the value.
      const std::string answers = board.AnswerText();
      const auto comma = answers.find("、");
      ASSERT_NE(comma, std::string::npos);
      EXPECT_LE(DrawnWidth(answers.substr(0, comma)), kAnswerWidth) << answers;
      EXPECT_LE(DrawnWidth(answers.substr(comma + std::string("、").size())), kAnswerWidth)
          << answers;
    }
  }
}

// The test's own pieces must catch a wrong path and a wrong answer, or the table above
// proves nothing.
TEST(ShippedProblems, TheBoardRulesRefuseWhatTheProgramRefuses) {
  struct Refusal {
    const char* name;
    std::vector<Step> steps;  // the last one is refused
  };
  const std::vector<Refusal> refusals = {
      {"an equation with itself", {Add(1, 1)}},
      {"an equation with its own multiple", {Mul(1, 2), Sub(3, 1)}},
      {"substituting from an equation that is not x = c", {Subst(1, 2)}},
      {"multiplying by 0", {Mul(1, 0)}},
      {"a number beyond the keys", {AddN(1, 1001)}},
      {"an equation not yet made", {Div(3, 2)}},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    Board board;
    ASSERT_TRUE(board.Load("x+y=5;x-y=1", 1));
    for (std::size_t k = 0; k + 1 < r.steps.size(); ++k)
      ASSERT_TRUE(board.Apply(r.steps[k]));
    EXPECT_FALSE(board.Apply(r.steps.back()));
  }
}

}  // namespace
