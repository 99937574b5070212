#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "tests/engine/terms.h"
#include "tests/support/refusals.h"

namespace {

using mivalo::Arith;
using mivalo::Term;
using namespace termtest;
using Terms = std::vector<Term>;

Terms TermsOf(const mivalo::Board& s, int eq) {
  Terms out;
  for (int i = 0; i < s.TermCount[eq]; ++i)
    out.push_back(s.Terms[i][eq]);
  return out;
}

// Puts equations on the board: a text is parsed, a list of terms is written as it is.
struct Board {
  mivalo::Board s;
  mivalo::Refusals said;  // what the routines refused, in order
  void Parse(const std::string& text) { mivalo::ParseShiki(s, text, 1); }
  void Put(const Terms& terms) {
    ++s.ShikiCount;
    for (const Term& t : terms)
      ASSERT_TRUE(mivalo::AppendTerm(s, t));
  }
  // Raises ShikiCount as the executing step does and returns the routine's answer.
  bool Step(const std::function<mivalo::Outcome(mivalo::Board&, int)>& routine) {
    ++s.ShikiCount;
    const mivalo::Outcome made = routine(s, s.ShikiCount);
    said.insert(said.end(), made.refusals.begin(), made.refusals.end());
    return made.done;
  }
  Terms Newest() const { return TermsOf(s, s.ShikiCount); }
};

struct StepRow {
  const char* name;
  std::vector<std::string> texts;  // equations 1, 2, ...
  std::function<mivalo::Outcome(mivalo::Board&, int)> step;
  Terms expected;
};

void RunRows(const std::vector<StepRow>& rows) {
  for (const auto& row : rows) {
    Board b;
    for (const auto& t : row.texts)
      b.Parse(t);
    EXPECT_TRUE(b.Step(row.step)) << row.name;
    EXPECT_EQ(b.Newest(), row.expected) << row.name;
    EXPECT_TRUE(b.said.empty()) << row.name;
  }
}

auto MulDiv(int eq, Arith op, int n) {
  return [=](mivalo::Board& s, int) { return mivalo::MulDivShiki(s, eq, op, n); };
}
auto AddSub(int eq, Arith op, int n) {
  return [=](mivalo::Board& s, int) { return mivalo::AddSubConst(s, eq, op, n); };
}
auto Add(int a, int b) {
  return [=](mivalo::Board& s, int n) { return mivalo::AddShiki(s, n, a, b); };
}
auto Sub(int a, int b) {
  return [=](mivalo::Board& s, int n) { return mivalo::SubShiki(s, n, a, b); };
}
auto Subst(int source, int target) {
  return [=](mivalo::Board& s, int) { return mivalo::SubstShiki(s, source, target); };
}

TEST(MulDivShiki, EveryValueTermTimesOrOverTheNumber) {
  RunRows({
      {"times three keeps the five terms",
       {"2x+3y=12"},
       MulDiv(1, Arith::Mul, 3),
       {X(6, 1), Y(9, 1), L(0, 1), kEq, R(36, 1)}},
      {"absent term left out, zero keeps its denominator",
       {"2x=6"},
       MulDiv(1, Arith::Div, 2),
       {X(1, 1), L(0, 2), kEq, R(3, 1)}},
      {"dividing by a negative gives positive denominators",
       {"2x+3y=12"},
       MulDiv(1, Arith::Div, -4),
       {X(-1, 2), Y(-3, 4), L(0, 4), kEq, R(-3, 1)}},
      {"parsed decimals come out in lowest terms",
       {"1.5x-0.5y=1"},
       MulDiv(1, Arith::Mul, 1),
       {X(3, 2), Y(-1, 2), L(0, 1), kEq, R(1, 1)}},
      {"the second equation",
       {"x=1", "x+y=4"},
       MulDiv(2, Arith::Mul, -1),
       {X(-1, 1), Y(-1, 1), L(0, 1), kEq, R(-4, 1)}},
  });
}

TEST(AddSubConst, TheNumberGoesToBothSides) {
  RunRows({
      {"adding five",
       {"2x+3y=12"},
       AddSub(1, Arith::Add, 5),
       {X(2, 1), Y(3, 1), L(5, 1), kEq, R(17, 1)}},
      {"adding zero brings constants to lowest terms",
       {"2x+3y=1.5"},
       AddSub(1, Arith::Add, 0),
       {X(2, 1), Y(3, 1), L(0, 1), kEq, R(3, 2)}},
      {"subtracting",
       {"x-y+1/2=3"},
       AddSub(1, Arith::Sub, 2),
       {X(1, 1), Y(-1, 1), L(-3, 2), kEq, R(1, 1)}},
      {"absent variable copied as it is",
       {"2x=6"},
       AddSub(1, Arith::Add, 1),
       {X(2, 1), Y(0, 0), L(1, 1), kEq, R(7, 1)}},
  });
}

TEST(AddSubShiki, ParsedLayoutsCombineTermByTerm) {
  RunRows({
      {"sum", {"2x+3y=12", "x-3y=3"}, Add(1, 2), {X(3, 1), Y(0, 1), L(0, 1), kEq, R(15, 1)}},
      {"difference", {"2x+3y=12", "x-3y=3"}, Sub(1, 2), {X(1, 1), Y(6, 1), L(0, 1), kEq, R(9, 1)}},
      {"fractions",
       {"1/2x+y=3/4", "1/3x-y=1/4"},
       Add(1, 2),
       {X(5, 6), Y(0, 1), L(0, 1), kEq, R(1, 1)}},
      {"absent in both stays absent",
       {"2x=6", "x=1"},
       Sub(1, 2),
       {X(1, 1), Y(0, 0), L(0, 1), kEq, R(5, 1)}},
  });
}

TEST(SubstShiki, ParsedSourcesGiveTheKnownLayouts) {
  RunRows({
      {"x = 3 into 2x+3y=12",
       {"x=3", "2x+3y=12"},
       Subst(1, 2),
       {X(0, 1), L(6, 1), Y(3, 1), kEq, R(12, 1)}},
      {"y = 2 into x+2y=7",
       {"y=2", "x+2y=7"},
       Subst(1, 2),
       {X(1, 1), Y(0, 1), L(4, 1), kEq, R(7, 1)}},
      {"fractional value in lowest terms",
       {"x=1/2", "4x+y=5"},
       Subst(1, 2),
       {X(0, 1), L(2, 1), Y(1, 1), kEq, R(5, 1)}},
      {"negative value",
       {"y=-3", "2x-y=1"},
       Subst(1, 2),
       {X(2, 1), Y(0, 1), L(3, 1), kEq, R(1, 1)}},
  });
}

// Combining by position once added a "$" of one equation to the "y" of the other when their
// layouts differed.
TEST(AddSubShiki, DifferentLayoutsCombineLikeTermsByTag) {
  RunRows({
      {"substituted equation plus a parsed one",
       {"x=3", "2x+3y=12", "x+y=5"},
       [](mivalo::Board& s, int n) {
         // equation 4: x 0, $ 6, y 3, =, / 12
         const mivalo::Outcome first = mivalo::SubstShiki(s, 1, 2);
         if (!first.done) return first;
         ++s.ShikiCount;
         return mivalo::AddShiki(s, n + 1, 4, 3);
       },
       {X(1, 1), L(6, 1), Y(4, 1), kEq, R(17, 1)}},
      {"a term only the second has is carried in its place",
       {"2x=6", "x+y=5"},
       Add(1, 2),
       {X(3, 1), Y(1, 1), L(0, 1), kEq, R(11, 1)}},
      {"carried term negated for a difference",
       {"2x=6", "x+y=5"},
       Sub(1, 2),
       {X(1, 1), Y(-1, 1), L(0, 1), kEq, R(1, 1)}},
  });
  {
    // A first equation whose left constant has no value (no text makes one any more).
    Board b;
    b.Put({X(2, 1), Y(3, 1), L(0, 0), kEq, R(0, 1)});
    b.Parse("x+y+1=5");
    ASSERT_TRUE(b.Step(Sub(1, 2)));
    EXPECT_EQ(b.Newest(), (Terms{X(1, 1), Y(2, 1), L(-1, 1), kEq, R(-5, 1)}));
  }
  // A lost term: 2x=6 halved is x, "$", "=", "/", where position 1 is the constant.
  Board b;
  b.Parse("2x=6");
  b.Parse("x+y=5");
  ASSERT_TRUE(
      b.Step([](mivalo::Board& s, int) { return mivalo::MulDivShiki(s, 1, Arith::Div, 2); }));
  ASSERT_TRUE(b.Step(Sub(3, 2)));
  EXPECT_EQ(b.Newest(), (Terms{X(0, 1), Y(-1, 1), L(0, 2), kEq, R(-2, 1)}));
}

TEST(AddSubShiki, LikeTermsOfOneTagAreSummed) {
  Board b;
  b.Put({X(1, 1), L(2, 1), L(3, 1), kEq, R(4, 1)});                    // x + 2 + 3 = 4
  b.Put({X(1, 1), Y(1, 1), L(1, 1), L(1, 1), kEq, R(1, 1), R(1, 1)});  // x + y + 2 = 2
  ASSERT_TRUE(b.Step(Sub(1, 2)));
  // x + 2 + 3 - (x + y + 2) = 4 - 2
  EXPECT_EQ(b.Newest(), (Terms{X(0, 1), Y(-1, 1), L(0, 1), L(3, 1), kEq, R(2, 1)}));
}

// The target's own constant was dropped, so 2x+3y+1=12 with x = 3 became 6+3y=12.
TEST(SubstShiki, TargetConstantIsKeptInTheOneConstantTerm) {
  RunRows({
      {"x walk", {"x=3", "2x+3y+1=12"}, Subst(1, 2), {X(0, 1), L(7, 1), Y(3, 1), kEq, R(12, 1)}},
      {"y walk", {"y=2", "x+2y-1/2=7"}, Subst(1, 2), {X(1, 1), Y(0, 1), L(7, 2), kEq, R(7, 1)}},
  });
  Board b;
  b.Parse("x=3");
  b.Parse("2x+3y=12");
  ASSERT_TRUE(b.Step(AddSub(2, Arith::Add, 4)));  // 2x+3y+4=16
  ASSERT_TRUE(b.Step(Subst(1, 3)));
  const Terms got = b.Newest();
  EXPECT_EQ(got, (Terms{X(0, 1), L(10, 1), Y(3, 1), kEq, R(16, 1)}));
  EXPECT_EQ(std::count_if(got.begin(), got.end(), [](const Term& t) { return t.Tag == "$"; }), 1);
}

// A source that lost its y (or x) term once ran the walk of the other variable as well,
// reading its first term as the missing one.
TEST(SubstShiki, SourceWithoutTheOtherVariableRunsOneWalk) {
  const std::vector<StepRow> rows = {
      {"x = 3 without a y term",
       {"x=3", "2x+3y=12"},
       Subst(3, 2),
       {X(0, 1), L(6, 1), Y(3, 1), kEq, R(12, 1)}},
      {"y = 2 without an x term",
       {"y=2", "x+2y=7"},
       Subst(3, 2),
       {X(1, 1), Y(0, 1), L(4, 1), kEq, R(7, 1)}},
  };
  for (const auto& row : rows) {
    Board b;
    for (const auto& t : row.texts)
      b.Parse(t);
    // times one leaves the absent term out: x, "$", "=", "/" or y, "$", "=", "/"
    ASSERT_TRUE(b.Step(MulDiv(1, Arith::Mul, 1))) << row.name;
    ASSERT_EQ(b.s.TermCount[3], 4) << row.name;
    EXPECT_TRUE(b.Step(row.step)) << row.name;
    EXPECT_EQ(b.Newest(), row.expected) << row.name;
    EXPECT_TRUE(b.said.empty()) << row.name;
  }
}

TEST(SubstShiki, SourceOfOneVariableWithOtherCoefficientUsesItsValue) {
  RunRows({
      {"2x = 6 gives x = 3",
       {"2x=6", "2x+3y=12"},
       Subst(1, 2),
       {X(0, 1), L(6, 1), Y(3, 1), kEq, R(12, 1)}},
      {"x + 1 = 4 gives x = 3",
       {"x+1=4", "2x+3y=12"},
       Subst(1, 2),
       {X(0, 1), L(6, 1), Y(3, 1), kEq, R(12, 1)}},
      {"a long source is read whole",
       {"x=3", "2x+3y=12"},
       [](mivalo::Board& s, int) {
         // equation 3 of eight terms: x + 0y + 0y + 0 + 0 + 0 = 3
         s.TermCount[3] = 0;
         for (const Term& t :
              {X(1, 1), Y(0, 1), Y(0, 1), L(0, 1), L(0, 1), L(0, 1), kEq, R(3, 1)}) {
           mivalo::AppendTerm(s, t);
         }
         ++s.ShikiCount;
         return mivalo::SubstShiki(s, 3, 2);
       },
       {X(0, 1), L(6, 1), Y(3, 1), kEq, R(12, 1)}},
  });
}

struct RefusalRow {
  const char* name;
  std::vector<Terms> equations;
  std::function<mivalo::Outcome(mivalo::Board&, int)> step;
  const char* text;
};

Terms Long(const Terms& head, const Term& filler, const Terms& tail) {
  Terms t = head;
  while (t.size() + tail.size() < 21)
    t.push_back(filler);
  t.insert(t.end(), tail.begin(), tail.end());
  return t;
}

// A step whose equation would not fit in the 21 term positions once wrote past the end of
// an equation's column; it must refuse and make no equation.
TEST(Transformations, StepThatWouldOverrunRefusesWithoutWriting) {
  const char* tooLong = "式が長くなりすぎるため、この操作はできません";
  const char* tooLarge = "数が大きくなりすぎるため、この操作はできません";
  const std::vector<RefusalRow> rows = {
      {"substitution adds the constant term",
       {{X(1, 1), kEq, R(3, 1)}, Long({X(2, 1)}, Y(0, 1), {kEq, R(5, 1)})},
       Subst(1, 2),
       tooLong},
      {"sum carries a term the first lacks",
       {Long({X(1, 1)}, X(0, 1), {kEq, R(1, 1)}), {X(1, 1), Y(1, 1), kEq, R(2, 1)}},
       Add(1, 2),
       tooLong},
      {"adding a number needs a constant term",
       {Long({X(1, 1)}, Y(0, 1), {kEq, R(1, 1)})},
       AddSub(1, Arith::Add, 2),
       tooLong},
      {"source not solved for one variable",
       {{X(1, 1), Y(1, 1), kEq, R(3, 1)}, {X(1, 1), kEq, R(1, 1)}},
       Subst(1, 2),
       "ｘ＝定数、ｙ＝定数　の形の式しか、代入できません"},
      {"target without the variable",
       {{Y(1, 1), kEq, R(3, 1)}, {X(1, 1), Y(0, 1), kEq, R(1, 1)}},
       Subst(1, 2),
       "代入する変数がありません"},
      // Values past 2^53 were once stored rounded, so the equation shown was not the one made.
      {"product that would round",
       {{X(1990019980009998, 1), kEq, R(1, 1)}},
       MulDiv(1, Arith::Mul, 999),
       tooLarge},
      {"sum that would lose the smaller term",
       {{X(9007199254740992, 1), kEq, R(0, 1)}, {X(1, 1), kEq, R(0, 1)}},
       Add(1, 2),
       tooLarge},
      {"substituted value times a coefficient that would round",
       {{X(1, 1), kEq, R(1990019980009998, 1)}, {X(999, 1), Y(1, 1), kEq, R(0, 1)}},
       Subst(1, 2),
       tooLarge},
  };
  for (const auto& row : rows) {
    Board b;
    for (const auto& e : row.equations)
      b.Put(e);
    const int slot = b.s.ShikiCount + 1;
    b.s.Terms[0][slot] = {9, "x", 9};  // stale term: must stay as it was
    EXPECT_FALSE(b.Step(row.step)) << row.name;
    EXPECT_EQ(b.s.TermCount[slot], 0) << row.name;
    EXPECT_EQ(b.s.Terms[0][slot], (Term{9, "x", 9})) << row.name;
    ASSERT_EQ(b.said.size(), 1u) << row.name;
    EXPECT_EQ(b.said[0].Text(), row.text) << row.name;
    EXPECT_EQ(b.said[0].kind, mivalo::Refusal::Kind::Refused) << row.name;
  }
}

struct BadCallRow {
  const char* name;
  int shikiCount;
  std::function<mivalo::Outcome(mivalo::Board&)> call;
};

TEST(Transformations, EquationNumbersOutsideTheBoardAreRefused) {
  const std::vector<BadCallRow> rows = {
      {"no slot for the new equation", 0,
       [](mivalo::Board& s) { return mivalo::MulDivShiki(s, 1, Arith::Mul, 2); }},
      {"slot past the board", 13,
       [](mivalo::Board& s) { return mivalo::AddSubConst(s, 1, Arith::Add, 2); }},
      {"source past the board", 3,
       [](mivalo::Board& s) { return mivalo::MulDivShiki(s, 13, Arith::Mul, 2); }},
      {"negative source", 3,
       [](mivalo::Board& s) { return mivalo::AddSubConst(s, -1, Arith::Add, 2); }},
      {"second equation zero", 3, [](mivalo::Board& s) { return mivalo::AddShiki(s, 3, 1, 0); }},
      {"new equation past the board", 3,
       [](mivalo::Board& s) { return mivalo::SubShiki(s, 21, 1, 2); }},
      {"substitution target past the board", 3,
       [](mivalo::Board& s) { return mivalo::SubstShiki(s, 1, 99); }},
      {"operator not its own", 3,
       [](mivalo::Board& s) { return mivalo::MulDivShiki(s, 1, Arith::Add, 2); }},
  };
  for (const auto& row : rows) {
    Board b;
    b.Parse("x=3");
    b.Parse("2x+3y=12");
    b.s.ShikiCount = static_cast<std::int16_t>(row.shikiCount);
    const auto counts = b.s.TermCount;
    const mivalo::Outcome made = row.call(b.s);
    EXPECT_FALSE(made.done) << row.name;
    EXPECT_EQ(b.s.TermCount, counts) << row.name;
    EXPECT_EQ(made.refusals.size(), 1u) << row.name;
  }
}

TEST(Transformations, CountBeyondTheArrayIsReadOnlyToItsEnd) {
  Board b;
  b.Parse("2x+3y=12");
  for (int i = 5; i < 21; ++i)
    b.s.Terms[i][1] = Y(0, 1);
  b.s.TermCount[1] = 30;
  ASSERT_TRUE(b.Step(MulDiv(1, Arith::Mul, 2)));
  EXPECT_EQ(b.s.TermCount[2], 21);
  EXPECT_EQ(b.s.Terms[4][2], R(24, 1));
}

// Multiplying 2x+3y=13 by 999 again and again once went on past 2^53: the constant came out
// rounded, and adding 2x-y=1 to such an equation and taking the sum away again gave 0=0.
TEST(Transformations, RepeatedProductsStopBeforeTheyWouldRound) {
  Board b;
  b.Parse("2x+3y=13");
  double x = 2, y = 3, c = 13;
  int made = 0;
  while (b.Step(MulDiv(b.s.ShikiCount, Arith::Mul, 999))) {
    x *= 999, y *= 999, c *= 999;
    EXPECT_EQ(b.Newest(), (Terms{X(x, 1), Y(y, 1), L(0, 1), kEq, R(c, 1)})) << made;
    ++made;
  }
  EXPECT_EQ(made, 4);  // 13 × 999^5 passes 2^53
  EXPECT_EQ(b.s.TermCount[b.s.ShikiCount], 0);
  ASSERT_EQ(b.said.size(), 1u);
  EXPECT_EQ(b.said[0].Text(), "数が大きくなりすぎるため、この操作はできません");
}

// Issue A's keyboard steps on problem 1-1 end in ⑧ × 1000 on x 1E+14/7: it was stored as the
// decimal 1.42857142857143E+16 over 1; 10^17/7 is what the display can show exactly.
TEST(Transformations, ExactExponentFormsAreKeptNotMadeDecimals) {
  Board b;
  b.Put({X(1e14, 7), Y(1e14, 7), L(0, 7), kEq, R(5e14, 7)});
  ASSERT_TRUE(b.Step(MulDiv(1, Arith::Mul, 1000)));
  EXPECT_EQ(b.Newest(), (Terms{X(1e17, 7), Y(1e17, 7), L(0, 7), kEq, R(5e17, 7)}));
  EXPECT_TRUE(b.said.empty());
}

// Each link of a substitution once had to be a term: x = 1E+22/2^22 is 5^22, which no term
// holds, and the step was refused although the constant it makes, 1E+22, is one.
TEST(Transformations, ChainedStepDecidesOnItsResultOnly) {
  Board b;
  b.Put({X(4194304, 1), Y(0, 1), L(0, 1), kEq, R(1e22, 1)});
  b.Put({X(4194304, 1), Y(1, 1), L(0, 1), kEq, R(0, 1)});
  ASSERT_TRUE(b.Step(Subst(1, 2)));
  EXPECT_EQ(b.Newest(), (Terms{X(0, 1), L(1e22, 1), Y(1, 1), kEq, R(0, 1)}));
  EXPECT_TRUE(b.said.empty());
}

// Overflow once left 1/1 in the term and made the equation all the same: x 1/1, y 1000/1.
TEST(Transformations, OverflowIsRefusedWithoutAnEquation) {
  Board b;
  b.Put({X(1e306, 1), Y(1, 1), kEq, R(2, 1)});
  EXPECT_FALSE(b.Step(MulDiv(1, Arith::Mul, 1000)));
  EXPECT_EQ(b.s.TermCount[2], 0);
  ASSERT_EQ(b.said.size(), 1u);
  EXPECT_EQ(b.said[0].Text(), "数が大きくなりすぎるため、この操作はできません");
}

// A step that meets several refusals on its way says each, in the order met: a division by
// 0 (which the executing step refuses before) cautions once per value and still makes the
// equation with the 0/1 each leaves.
TEST(Transformations, DivisionByZeroIsCautionedForEachValueInOrder) {
  Board b;
  b.Parse("2x+3y=12");
  ASSERT_TRUE(b.Step(MulDiv(1, Arith::Div, 0)));
  EXPECT_EQ(b.Newest(), (Terms{X(0, 1), Y(0, 1), L(0, 1), kEq, R(0, 1)}));
  const mivalo::Refusal caution{ui::Msg::CannotDivideByZero, {}, mivalo::Refusal::Kind::Caution};
  EXPECT_EQ(b.said, mivalo::Refusals(4, caution));
}

// Adding a number to an equation whose left constant had no value (a text without one,
// or an equation that lost it) once changed only the right side.
TEST(AddSubConst, SideWithoutConstantStillReceivesTheNumber) {
  // Such constants came from texts without "=" or with nothing after a bar, which are
  // refused now; the routine still treats them soundly.
  struct Row {
    const char* name;
    Terms equation;
    Arith op;
    Terms expected;
  };
  const std::vector<Row> rows = {
      {"left constant without value",
       {X(2, 1), Y(3, 1), L(0, 0), kEq, R(0, 1)},
       Arith::Add,
       {X(2, 1), Y(3, 1), L(5, 1), kEq, R(5, 1)}},
      {"right constant without value",
       {X(1, 1), Y(0, 0), L(0, 1), kEq, R(3, 0)},
       Arith::Sub,
       {X(1, 1), Y(0, 0), L(-2, 1), kEq, R(-2, 1)}},
  };
  for (const auto& row : rows) {
    Board b;
    b.Put(row.equation);
    ASSERT_TRUE(b.Step(AddSub(1, row.op, row.op == Arith::Add ? 5 : 2))) << row.name;
    EXPECT_EQ(b.Newest(), row.expected) << row.name;
  }
  Board b;
  b.Put({X(2, 1), Y(3, 1), kEq});  // no constant term at all
  ASSERT_TRUE(b.Step(AddSub(1, Arith::Add, 5)));
  EXPECT_EQ(b.Newest(), (Terms{X(2, 1), Y(3, 1), L(5, 1), kEq, R(5, 1)}));
}

}  // namespace
