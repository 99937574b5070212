// The solver: its steps are the board's (each made through the shared step decision) and
// end the problem, and no way is shorter, checked against a search of every step whose
// number the keys can type from -12 to 12.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/solver.h"
#include "engine/step.h"

namespace {

using mivalo::Board;
using mivalo::Found;
using mivalo::Operation;
using mivalo::ShikiAnswer;
using mivalo::Solution;
using mivalo::Step;
using mivalo::SystemKind;

Board Problem(const std::string& text) {
  Board s;
  const auto semi = text.find(';');
  mivalo::ParseShiki(s, text.substr(0, semi), 1);
  mivalo::ParseShiki(s, text.substr(semi + 1), 1);
  s.Family[1] = 1;
  s.Family[2] = 2;
  s.LastFamily = 2;
  return s;
}

// What the board has found so far; the same reading as the solution check's.
struct Ends {
  Found found;
  bool verdict = false;
  void Read(const Board& s, int eq, SystemKind kind) {
    const ShikiAnswer a = mivalo::AnswerOf(s, eq);
    found.x = found.x || a.kind == ShikiAnswer::Kind::X;
    found.y = found.y || a.kind == ShikiAnswer::Kind::Y;
    verdict = verdict || mivalo::IsVerdict(a, kind);
  }
  bool Done(SystemKind kind) const {
    return kind == SystemKind::Single ? found.x && found.y : verdict;
  }
  int Missing(SystemKind kind) const {
    return kind == SystemKind::Single ? !found.x + !found.y : !verdict;
  }
};

Ends EndsOf(const Board& s) {
  Ends e;
  for (int eq = 1; eq <= s.ShikiCount; ++eq)
    e.Read(s, eq, mivalo::ProblemKind(s));
  return e;
}

// Plays the steps on the board with the shared decision; true when each is made without a
// message and the problem ends with the last.
testing::AssertionResult Plays(Board s, const std::vector<mivalo::SolvedStep>& steps) {
  const SystemKind kind = mivalo::ProblemKind(s);
  Ends ends = EndsOf(s);
  for (const auto& solved : steps) {
    if (ends.Done(kind)) return testing::AssertionFailure() << "a step after the end";
    if (!mivalo::TryStep(s, solved.step).Clean()) {
      return testing::AssertionFailure() << "step " << s.ShikiCount << " not made";
    }
    ends.Read(s, s.ShikiCount, kind);
  }
  if (!ends.Done(kind)) return testing::AssertionFailure() << "the problem is not ended";
  return testing::AssertionSuccess();
}

// Every step of the board: each number operation with -12 to 12, each pair of equations,
// each substitution. At the last steps, where each step must find an answer, only those
// that can: a number step only on an equation already without one variable.
class BruteForce {
 public:
  explicit BruteForce(const Board& s) : board_(s), kind_(mivalo::ProblemKind(s)) {}

  // Whether some way of at most `most` steps ends the problem.
  bool Within(int most) {
    for (int d = 0; d <= most; ++d) {
      if (Search(board_, EndsOf(board_), d)) return true;
    }
    return false;
  }

 private:
  bool Search(const Board& s, const Ends& ends, int room) {
    if (ends.Done(kind_)) return true;
    const int missing = ends.Missing(kind_);
    if (room < missing || s.ShikiCount >= mivalo::kMaxShiki) return false;
    const bool last = room == missing;
    for (const Step& step : Steps(s, last)) {
      Board next = s;
      if (!mivalo::TryStep(next, step).Clean()) continue;
      Ends after = ends;
      after.Read(next, next.ShikiCount, kind_);
      if (last && after.Missing(kind_) == missing) continue;
      if (Search(next, after, room - 1)) return true;
    }
    return false;
  }

  std::vector<Step> Steps(const Board& s, bool last) const {
    std::vector<Step> out;
    const int n = s.ShikiCount;
    for (int i = 1; i <= n; ++i) {
      const bool oneVariable = mivalo::SumOfTag(s, i, mivalo::kTagX).IsZero() ||
                               mivalo::SumOfTag(s, i, mivalo::kTagY).IsZero();
      if (!last || oneVariable) {
        for (Operation op : {Operation::Mul, Operation::Div, Operation::Add, Operation::Sub}) {
          for (int k = -12; k <= 12; ++k) {
            Step st;
            st.op = op;
            st.first = i;
            st.number = k;
            out.push_back(st);
          }
        }
      }
      for (int j = 1; j <= n; ++j) {
        for (Operation op : {Operation::Add, Operation::Sub, Operation::Subst}) {
          Step st;
          st.op = op;
          st.withShiki = true;
          st.first = i;
          st.second = j;
          st.substVar = mivalo::SubstSource(s, i);
          if (op == Operation::Subst && st.substVar.empty()) continue;
          out.push_back(st);
        }
      }
    }
    return out;
  }

  Board board_;
  SystemKind kind_;
};

// Problems whose shortest way is short enough to search every step.
const std::vector<const char*> kSmallProblems = {
    "x+y=5;x-y=1",   "x+y=7;2x-y=2",  "3x+y=10;x+y=4", "x=2;x+y=5",      "y=3;2x+y=11",
    "3x+2y=7;x=-1",  "x=1/2;4x-3y=8", "x+y=3;x+y=5",   "x+2y=4;2x+4y=8", "2x-3y=1;4x-6y=5",
    "2x=4;x+y=3",    "x+y=3;x-y=1",   "2x+y=5;x+y=3",  "x+2y=5;x-y=2",   "x-y=1;2x-2y=2",
    "x+y=1;2x+2y=3", "-x+y=2;x+y=4",  "x+3y=7;x+y=3",
};

TEST(Solver, NeverLongerThanEverySmallStepTried) {
  for (const char* text : kSmallProblems) {
    SCOPED_TRACE(text);
    const Board s = Problem(text);
    const Solution solution = mivalo::FindSolution(s, mivalo::FoundOnBoard(s));
    ASSERT_EQ(solution.outcome, Solution::Outcome::Found);
    EXPECT_TRUE(Plays(s, solution.steps));
    const int length = static_cast<int>(solution.steps.size());
    ASSERT_LE(length, 5) << "too long a problem to search every step";
    BruteForce all(s);
    EXPECT_FALSE(all.Within(length - 1)) << "a shorter way than " << length << " steps";
  }
}

TEST(Solver, TheSameBoardGivesTheSameSteps) {
  Board s = Problem("3x+2y=12;x-y=-1");
  const Solution once = mivalo::FindSolution(s, mivalo::FoundOnBoard(s));
  // Family numbers say only which equations belong together.
  s.LastFamily = 40;
  const Solution again = mivalo::FindSolution(s, mivalo::FoundOnBoard(s));
  ASSERT_EQ(once.steps.size(), again.steps.size());
  for (std::size_t k = 0; k < once.steps.size(); ++k) {
    EXPECT_EQ(once.steps[k].step, again.steps[k].step);
    EXPECT_EQ(once.steps[k].purpose, again.steps[k].purpose);
  }
}

TEST(Solver, AnAnswerFoundBeforeIsNotLookedForAgain) {
  // x = 3 came from an equation since taken back: y alone is missing.
  const Board s = Problem("x+y=5;x-y=1");
  const Solution both = mivalo::FindSolution(s, {});
  const Solution onlyY = mivalo::FindSolution(s, Found{true, false});
  ASSERT_EQ(onlyY.outcome, Solution::Outcome::Found);
  EXPECT_LT(onlyY.steps.size(), both.steps.size());
  EXPECT_EQ(mivalo::FindSolution(s, Found{true, true}).steps.size(), 0u);
}

TEST(Solver, KeepsWithinTheRoomAndItsLimit) {
  const Board s = Problem("2x+3y=7;3x+2y=8");
  const Solution free = mivalo::FindSolution(s, {});
  ASSERT_EQ(free.outcome, Solution::Outcome::Found);
  const int last = 2 + static_cast<int>(free.steps.size());
  EXPECT_EQ(mivalo::FindSolution(s, {}, last).outcome, Solution::Outcome::Found);
  EXPECT_EQ(mivalo::FindSolution(s, {}, last - 1).outcome, Solution::Outcome::NoRoom);
  EXPECT_EQ(mivalo::FindSolution(s, {}, mivalo::kMaxShiki, 50).outcome, Solution::Outcome::GaveUp);
}

TEST(Solver, NumbersPastSixtyFourBitsStayExact) {
  // 10^19 is past what the search's 64-bit fractions hold: it goes on in the engine's
  // Fraction, and finds the way it finds for small numbers.
  const Board big = Problem("x+y=10000000000000000000;x-y=0");
  const Board small = Problem("x+y=10;x-y=0");
  const Solution solution = mivalo::FindSolution(big, {});
  ASSERT_EQ(solution.outcome, Solution::Outcome::Found);
  EXPECT_TRUE(Plays(big, solution.steps));
  const Solution same = mivalo::FindSolution(small, {});
  ASSERT_EQ(solution.steps.size(), same.steps.size());
  for (std::size_t k = 0; k < same.steps.size(); ++k)
    EXPECT_EQ(solution.steps[k].step, same.steps[k].step);
}

TEST(Solver, SaysWhatEachStepDoes) {
  using K = mivalo::Purpose::Kind;
  // ① × 3 meets ② in x, ② − ③ loses x, ÷ gives y, and so on.
  const Board s = Problem("x+2y=5;3x-y=1");
  const Solution solution = mivalo::FindSolution(s, {});
  ASSERT_EQ(solution.outcome, Solution::Outcome::Found);
  ASSERT_FALSE(solution.steps.empty());
  EXPECT_EQ(solution.steps.back().purpose.kind, K::Answer);
  for (const auto& solved : solution.steps) {
    const auto& p = solved.purpose;
    if (p.kind == K::Match) {
      EXPECT_FALSE(solved.step.withShiki);
      EXPECT_GE(p.other, 1);
    }
    if (p.kind == K::Answer || p.kind == K::Eliminate || p.kind == K::Match) {
      EXPECT_TRUE(p.var == "x" || p.var == "y");
    }
  }
  // A verdict ends a system without a single solution.
  const Board none = Problem("x+y=3;x+y=5");
  const Solution verdict = mivalo::FindSolution(none, {});
  ASSERT_EQ(verdict.steps.size(), 1u);
  EXPECT_EQ(verdict.steps[0].purpose.kind, K::Verdict);
}

}  // namespace
