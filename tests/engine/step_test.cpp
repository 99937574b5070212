// The decision of a step, which the board's Execute and the solver share: the order of its
// refusals, and a refused step that leaves the board as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/step.h"

namespace {

using mivalo::Operation;
using mivalo::Step;
using mivalo::StepVerdict;
using ui::Msg;

// A board of two parsed equations, each given a family of its own, so that a step between 1 and 2
// is not refused as one within a family. LastFamily is 2 to match, which makes 3 the next number
// to give out.
struct Problem {
  mivalo::Board s;
  explicit Problem(const std::string& first = "2x+3y=12", const std::string& second = "x-3y=3") {
    mivalo::ParseShiki(s, first, 1);
    mivalo::ParseShiki(s, second, 1);
    s.Family[1] = 1;
    s.Family[2] = 2;
    s.LastFamily = 2;
  }
};

// withShiki is left at its default, so the step works on equation `first` with the number n.
Step Number(Operation op, int first, int n) {
  Step s;
  s.op = op;
  s.first = first;
  s.number = n;
  return s;
}
// An empty `var` is a substitution that names no variable; for other operations it can stay empty.
Step Shiki(Operation op, int first, int second, const std::string& var = "") {
  Step s;
  s.op = op;
  s.withShiki = true;
  s.first = first;
  s.second = second;
  s.substVar = var;
  return s;
}

TEST(JudgeStep, RefusesInTheBoardsOrder) {
  struct Row {
    const char* name;
    int equations;  // ① × 2 until the board holds this many
    Step step;
    StepVerdict::Kind kind;
    // Msg::Count stands for no message: only the rows of kind Refused expect a text.
    Msg text;
  };
  using K = StepVerdict::Kind;
  // Several rows break two rules at once to fix which is met first: ＋ of 1 and 1 on a full board
  // is also within a family, and 代入 of 1 into 1 also names no variable.
  const std::vector<Row> rows = {
      {"a full board before anything else", 12, Shiki(Operation::Add, 1, 1), K::BoardFull,
       Msg::Count},
      {"an equation not on the board", 2, Number(Operation::Mul, 3, 2), K::Misplaced, Msg::Count},
      {"a second equation not on the board", 2, Shiki(Operation::Sub, 1, 3), K::Misplaced,
       Msg::Count},
      {"× takes no equation", 2, Shiki(Operation::Mul, 1, 2), K::Misplaced, Msg::Count},
      {"代入 takes no number", 2, Number(Operation::Subst, 1, 2), K::Misplaced, Msg::Count},
      {"no operation", 2, Step{}, K::Misplaced, Msg::Count},
      {"＋ within a family", 3, Shiki(Operation::Add, 3, 1), K::Refused, Msg::SameFamilyAdd},
      {"－ within a family", 2, Shiki(Operation::Sub, 2, 2), K::Refused, Msg::SameFamilySub},
      {"代入 within a family before its variable", 2, Shiki(Operation::Subst, 1, 1), K::Refused,
       Msg::SameFamilySubst},
      {"代入 with no variable", 2, Shiki(Operation::Subst, 1, 2), K::Refused,
       Msg::NoVariableToSubstitute},
      {"× 0", 2, Number(Operation::Mul, 1, 0), K::Refused, Msg::CannotMultiplyByZero},
      {"÷ 0", 2, Number(Operation::Div, 1, 0), K::Refused, Msg::CannotDivideByZeroKey},
      {"＋ 0 is a step", 2, Number(Operation::Add, 1, 0), K::Accepted, Msg::Count},
      {"－ of two families", 2, Shiki(Operation::Sub, 2, 1), K::Accepted, Msg::Count},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Problem p;
    // Each pass adds one equation of family 1, so with three equations, 3 and 1 are of the same
    // family.
    while (p.s.ShikiCount < r.equations)
      ASSERT_TRUE(mivalo::TryStep(p.s, Number(Operation::Mul, 1, 2)).done);
    const StepVerdict v = mivalo::JudgeStep(p.s, r.step);
    EXPECT_EQ(v.kind, r.kind);
    EXPECT_EQ(v.text, r.text);
  }
}

TEST(JudgeStep, SubstitutionNeedsTheVariableInTheTarget) {
  // Equation 1 gives y = 2, but 3x=6 has no y to put it into, so naming the variable is not
  // enough.
  Problem p("y=2", "3x=6");
  EXPECT_EQ(mivalo::SubstSource(p.s, 1), "y");
  EXPECT_EQ(mivalo::JudgeStep(p.s, Shiki(Operation::Subst, 1, 2, "y")).text,
            Msg::NoVariableToSubstitute);
  Problem q("y=2", "3x+y=6");
  EXPECT_EQ(mivalo::JudgeStep(q.s, Shiki(Operation::Subst, 1, 2, "y")).kind,
            StepVerdict::Kind::Accepted);
}

TEST(MakeStep, GivesFamiliesAndLeavesTheBoardAsItWasWhenTheEngineRefuses) {
  Problem p;
  ASSERT_TRUE(mivalo::TryStep(p.s, Number(Operation::Mul, 1, 3)).done);
  // A number step keeps the family of its equation.
  EXPECT_EQ(p.s.Family[3], 1);
  ASSERT_TRUE(mivalo::TryStep(p.s, Shiki(Operation::Add, 3, 2)).done);
  // Equations 3 and 2 are of families 1 and 2, so their sum starts a new one, LastFamily + 1 = 3.
  EXPECT_EQ(p.s.Family[4], 3);
  EXPECT_EQ(p.s.LastFamily, 3);

  // 15 nines times 7 is past what a term holds exactly: the engine refuses the step.
  Problem big("999999999999999x+y=1", "x-y=2");
  const mivalo::Outcome made = mivalo::TryStep(big.s, Number(Operation::Mul, 1, 7));
  EXPECT_FALSE(made.done);
  // The count, the slot of the new equation and the last family must all be as before the refused
  // step.
  EXPECT_EQ(big.s.ShikiCount, 2);
  EXPECT_EQ(big.s.TermCount[3], 0);
  EXPECT_EQ(big.s.LastFamily, 2);
  ASSERT_EQ(made.refusals.size(), 1u);
  EXPECT_EQ(made.refusals[0].Text(), ui::Text(Msg::TooLarge));
}

}  // namespace
