// The textbook's route of each method on the shipped problems, written out by hand as a
// teacher would solve them on the board, and the words for each kind of move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aids/route.h"
#include "display/display.h"
#include "engine/engine.h"
#include "engine/solver.h"

namespace mivalo {
namespace {

Board Start(const std::string& text) {
  const ProblemBoard problem = BoardOfProblem(text, 1);
  EXPECT_TRUE(problem.outcome.Clean());
  return problem.board;
}

// A move as a teacher jots it: ①+②, ②−③, ④→① (substituted into ①), ①×3, ③÷2, ⑤−3.
std::string Jotted(const Step& st) {
  if (st.withShiki) {
    const char* sign = st.op == Operation::Add ? "+" : st.op == Operation::Sub ? "−" : "→";
    return MaruNo(st.first) + sign + MaruNo(st.second);
  }
  const char* sign = st.op == Operation::Mul   ? "×"
                     : st.op == Operation::Div ? "÷"
                     : st.op == Operation::Add ? "+"
                                               : "−";
  const std::string n =
      st.number < 0 ? "(" + std::to_string(st.number) + ")" : std::to_string(st.number);
  return MaruNo(st.first) + sign + n;
}

std::string Jotted(const Route& r) {
  std::string out;
  for (const RouteStep& s : r.steps)
    out += (out.empty() ? "" : " ") + Jotted(s.step);
  return out;
}

TEST(TextbookRoute, EachShippedProblemIsSolvedAsTheTextbookDoes) {
  struct Row {
    const char* problem;
    Method method;
    const char* route;
  };
  using M = Method;
  const std::vector<Row> rows = {
      // Equal or opposite coefficients: added or subtracted as they stand, then divided,
      // and the value substituted into the simpler equation.
      {"x+y=5;x-y=1", M::AsTheyStand, "①+② ③÷2 ④→① ⑤−3"},
      {"x+y=7;2x-y=2", M::AsTheyStand, "①+② ③÷3 ④→① ⑤−3"},
      {"3x+y=10;x+y=4", M::AsTheyStand, "①−② ③÷2 ④→② ⑤−3"},
      {"2x+3y=13;2x-y=1", M::AsTheyStand, "①−② ③÷4 ④→② ⑤+3 ⑥÷2"},
      {"4x+3y=5;2x-3y=7", M::AsTheyStand, "①+② ③÷6 ④→① ⑤−8 ⑥÷3"},
      // One equation multiplied, by the smaller multiplier of the two variables.
      {"x+y=5;3x+2y=13", M::MultiplyOne, "①×2 ②−③ ④→① ⑤−3"},
      {"2x+y=7;x+3y=11", M::MultiplyOne, "②×2 ③−① ④÷5 ⑤→② ⑥−9"},
      {"3x+2y=12;x-y=-1", M::MultiplyOne, "②×2 ①+③ ④÷5 ⑤→② ⑥−2 ⑦÷(-1)"},
      {"5x-3y=1;2x+y=7", M::MultiplyOne, "②×3 ①+③ ④÷11 ⑤→② ⑥−4"},
      {"4x+3y=-2;x-2y=5", M::MultiplyOne, "②×4 ①−③ ④÷11 ⑤→② ⑥−4"},
      // Both multiplied to the least common multiple, never ① added to itself.
      {"2x+3y=7;3x+2y=8", M::MultiplyBoth, "①×3 ②×2 ③−④ ⑤÷5 ⑥→① ⑦−3 ⑧÷2"},
      {"3x+2y=4;2x+3y=1", M::MultiplyBoth, "①×2 ②×3 ④−③ ⑤÷5 ⑥→② ⑦+3 ⑧÷2"},
      {"5x+2y=1;3x-5y=13", M::MultiplyBoth, "①×5 ②×2 ③+④ ⑤÷31 ⑥→① ⑦−5 ⑧÷2"},
      {"4x-3y=-1;3x+4y=18", M::MultiplyBoth, "①×4 ②×3 ③+④ ⑤÷25 ⑥→① ⑦−8 ⑧÷(-3)"},
      {"7x+3y=2;5x-2y=-11", M::MultiplyBoth, "①×2 ②×3 ③+④ ⑤÷29 ⑥→① ⑦+7 ⑧÷3"},
      // x = c or y = c substituted first.
      {"x=2;x+y=5", M::Substitute, "①→② ③−2"},
      {"y=3;2x+y=11", M::Substitute, "①→② ③−3 ④÷2"},
      {"3x+2y=7;x=-1", M::Substitute, "②→① ③+3 ④÷2"},
      {"y=-2;3x-4y=17", M::Substitute, "①→② ③−8 ④÷3"},
      {"x=1/2;4x-3y=8", M::Substitute, "①→② ③−2 ④÷(-3)"},
      // Fractions cleared by the least common multiple, decimals by ten, first.
      {"1/2x+1/3y=2;x+y=5", M::ClearFirst, "①×6 ②×2 ③−④ ⑤→② ⑥−2"},
      {"0.5x+0.2y=1.3;x+y=5", M::ClearFirst, "①×10 ②×2 ③−④ ⑤÷3 ⑥→② ⑦−1"},
      {"1/3x-1/2y=-1;2x-y=2", M::ClearFirst, "①×6 ②−③ ④÷2 ⑤→② ⑥+4 ⑦÷2"},
      {"0.3x+0.4y=1.8;0.2x-0.1y=0.1", M::ClearFirst, "①×10 ②×10 ④×4 ③+⑤ ⑥÷11 ⑦→④ ⑧−4 ⑨÷(-1)"},
      {"1/2x+1/4y=3/2;0.2x-0.3y=1.4", M::ClearFirst, "①×4 ②×10 ③−④ ⑤÷4 ⑥→③ ⑦+2 ⑧÷2"},
      // The special systems: the elimination that shows 0 = k.
      {"3x-y=7;x+2y=7", M::MultiplyOne, "①×2 ②+③ ④÷7 ⑤→② ⑥−3 ⑦÷2"},
      {"x+y=3;x+y=5", M::Special, "①−②"},
      {"x+2y=4;2x+4y=8", M::Special, "①×2 ②−③"},
      {"2x-3y=1;4x-6y=5", M::Special, "①×2 ②−③"},
      {"2x+4y=3;3x-2y=1/2", M::ClearFirst, "②×2 ①+③ ④÷8 ⑤→① ⑥−1 ⑦÷4"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.problem);
    const Board s = Start(r.problem);
    EXPECT_EQ(MethodOf(s), r.method);
    const Route route = TextbookRoute(s, FoundOnBoard(s));
    ASSERT_TRUE(route.found);
    EXPECT_EQ(Jotted(route), r.route);
    // Every step says what it achieves.
    for (const RouteStep& st : route.steps)
      EXPECT_NE(st.why.kind, Explanation::Kind::Makes) << Words(st);
  }
}

TEST(TextbookRoute, AValueFoundIsSubstitutedUnlessEliminatingAgainIsShorter) {
  // 5x+3y=21;2x+3y=12: after x = 3 it is substituted, not subtracted again.
  Board s = Start("5x+3y=21;2x+3y=12");
  EXPECT_EQ(Jotted(TextbookRoute(s, FoundOnBoard(s))), "①−② ③÷3 ④→② ⑤−6 ⑥÷3");
  // 13x+7y=47;5x-3y=1: y's coefficients meet at 21, not x's at 65, and nothing is divided
  // by a negative number.
  s = Start("13x+7y=47;5x-3y=1");
  EXPECT_EQ(Jotted(TextbookRoute(s, FoundOnBoard(s))), "①×3 ②×7 ③+④ ⑤÷74 ⑥→② ⑦−10 ⑧÷(-3)");
}

TEST(TextbookRoute, NoRouteWhenItWouldPassTheLastEquation) {
  const Board s = Start("2x+3y=7;3x+2y=8");
  EXPECT_FALSE(TextbookRoute(s, FoundOnBoard(s), 8).found);
  EXPECT_TRUE(TextbookRoute(s, FoundOnBoard(s), 9).found);
}

// The words for each kind of move, as the hint and the model say them.
TEST(TextbookRoute, EachKindOfMoveIsExplainedByWhatItAchieves) {
  struct Row {
    const char* problem;
    std::vector<Step> before;  // made first
    std::vector<Step> steps;   // the first is explained, in the light of the rest
    const char* words;
  };
  auto n = [](Operation op, int eq, int k) {
    Step st;
    st.op = op;
    st.first = eq;
    st.number = k;
    return st;
  };
  auto e = [](Operation op, int a, int b, const char* var = "") {
    Step st;
    st.op = op;
    st.withShiki = true;
    st.first = a;
    st.second = b;
    st.substVar = var;
    return st;
  };
  using O = Operation;
  const std::vector<Row> rows = {
      {"x+y=5;x-y=1", {}, {e(O::Add, 1, 2)}, "①と②をたすと、y が消えて、x だけの式になります。"},
      {"x+y=5;x-y=1", {e(O::Add, 1, 2)}, {n(O::Div, 3, 2)}, "③式を2で割ると、x = 3 が求まります。"},
      {"x+y=5;x-y=1",
       {e(O::Add, 1, 2), n(O::Div, 3, 2)},
       {e(O::Subst, 4, 1, "x")},
       "④を①に代入すると、x に 3 が入って、y だけの式になります。"},
      {"x+2y=8;3x-y=3",
       {n(O::Mul, 2, 2), e(O::Add, 1, 3), n(O::Div, 4, 7), e(O::Subst, 5, 1, "x")},
       {n(O::Sub, 6, 2)},
       "⑥から2をひくと、左辺の数が右辺に移って、左辺は y の項だけになります。"},
      {"x+y=5;3x+2y=13",
       {},
       {n(O::Mul, 1, 2), e(O::Sub, 2, 3)},
       "①式を2倍すると、②と y の係数がそろいます。"},
      {"x+2y=8;3x-y=3",
       {},
       {n(O::Mul, 2, 2), e(O::Add, 1, 3)},
       "②式を2倍すると、①と y の係数の絶対値がそろいます。"},
      {"2x+3y=7;3x+2y=8",
       {},
       {n(O::Mul, 1, 3), n(O::Mul, 2, 2), e(O::Sub, 3, 4)},
       "①式を3倍すると、x の係数が 6 になります。②も何倍かして、x の係数の絶対値を 6 "
       "にそろえます。"},
      {"1/2x+1/3y=2;x+y=5",
       {},
       {n(O::Mul, 1, 6)},
       "①式を6倍すると、分母がはらわれて、係数が整数になります。"},
      {"0.5x+0.2y=1.3;x+y=5",
       {},
       {n(O::Mul, 1, 10)},
       "①式を10倍すると、小数がなくなって、係数が整数になります。"},
      {"x+y=3;x+y=5",
       {},
       {e(O::Sub, 1, 2)},
       "①から②をひくと、x も y も消えます。解の種類を考えましょう。"},
      {"2x+4y=6;x+y=5", {}, {n(O::Div, 1, 2)}, "①式を2で割ると、x の係数が 1 になります。"},
      {"4x+6y=8;x+y=5", {}, {n(O::Div, 1, 2)}, "①式を2で割ると、式の数が小さくなります。"},
      {"x+y=5;x-y=1", {}, {n(O::Mul, 1, 2)}, "①式を2倍すると、2x+2y=10 ができます。"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.words);
    Board s = Start(r.problem);
    for (const Step& st : r.before)
      ASSERT_TRUE(TryStepQuietly(s, st));
    const std::vector<Explanation> why = Explain(s, r.steps);
    ASSERT_EQ(why.size(), r.steps.size());
    EXPECT_EQ(Words({r.steps[0], why[0]}), r.words);
    EXPECT_EQ(std::string(Words({r.steps[0], why[0]})).find("解に近づきます"), std::string::npos);
  }
}

// A board from which the textbook's next move is asked: the continuation of what is there.
TEST(TextbookRoute, TheNextMoveContinuesTheBoard) {
  // ② × 2 made by the student on 5x+2y=1;3x-5y=13 (whose route multiplies both for y):
  // x's coefficients of ① and ③ are one multiplication apart.
  Board s = Start("5x+2y=1;3x-5y=13");
  Step st;
  st.op = Operation::Mul;
  st.first = 2;
  st.number = 5;
  ASSERT_TRUE(TryStepQuietly(s, st));
  const auto next = NextMove(s, FoundOnBoard(s));
  ASSERT_TRUE(next);
  EXPECT_EQ(Jotted(*next), "①×3");
  // A constant added to ① of a system with no solution: ① and ② still show 0 = k at once,
  // where ③ would leave a constant beside the 0 to take across first.
  s = Start("x+y=3;x+y=5");
  st.op = Operation::Add;
  st.first = 1;
  st.number = 1;
  ASSERT_TRUE(TryStepQuietly(s, st));
  EXPECT_EQ(Jotted(TextbookRoute(s, FoundOnBoard(s)).steps.at(0).step), "①−②");
  // Solved: nothing is next.
  s = Start("x=2;y=3");
  EXPECT_FALSE(NextMove(s, FoundOnBoard(s)));
}

}  // namespace
}  // namespace mivalo
