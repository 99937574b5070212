/*
 * Replays a worked solution for each of the 30 shipped problems on a Board and checks that the
 * steps reach the exact answer and that the drawn text fits its slots. For each row the data line
 * is matched first, then the board is loaded, then the steps are applied in order, since a later
 * step may use an equation made by an earlier one. A second test feeds the same Board steps it has
 * to refuse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/display.h"
#include "tests/data/board_run.h"
#include "tests/data/data_files.h"
#include "tests/data/solutions.h"

namespace {

using namespace datatest;

TEST(ShippedProblems, EachSolvesOnTheBoardToItsExactSolution) {
  const auto lines = ReadDataLines("ques.dat");
  ASSERT_TRUE(lines && lines->size() == 36u);
  const auto& rows = SolveRows();
  ASSERT_EQ(rows.size(), 30u) << "one row for each problem of the file";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SolveRow& row = rows[i];
    SCOPED_TRACE(row.name);
    const int unit = static_cast<int>(i) / 5 + 1;
    // Each unit takes six lines, and the first of them is skipped: row 7 is in unit 2, so the
    // index is 6 * 1 + 1 + 2 = 9.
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
      // The separator takes several bytes in UTF-8, so its whole size is skipped, not one char.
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
    // Only the last step may fail; the ones before it must succeed, or the refusal would have
    // another cause.
    for (std::size_t k = 0; k + 1 < r.steps.size(); ++k)
      ASSERT_TRUE(board.Apply(r.steps[k]));
    EXPECT_FALSE(board.Apply(r.steps.back()));
  }
}

}  // namespace
