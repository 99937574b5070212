// Every executed step must keep the system's solutions: random legal steps on every shipped
// problem and on problems written in textbook forms or with large and fractional numbers,
// each new equation checked with the engine's exact fractions, which nothing can make round.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "display/display.h"
#include "engine/engine.h"
#include "tests/mainwin/fixture.h"

namespace mivalo::testing {
namespace {

constexpr int kStepsPerProblem = 10000;
// Equations with a term beyond this (or beyond 10^4 times the problem's largest) are taken
// back at once, so the walk keeps moving; up to there the steps reach the exponent form and
// the edge of what a term holds.
constexpr double kLargest = 1e18;

// The engine's exact fractions: they never wrap or round, so no step is too large to check.
using Q = Fraction;

bool IsZero(const Q& a) {
  return a.IsZero();
}

// "n" or "n/d", n with an optional "-", of any size.
Q Of(const std::string& text) {
  const auto bar = text.find('/');
  const std::string top = text.substr(0, bar);
  const bool negative = top[0] == '-';
  const Integer n = *Integer::OfDigits(negative ? top.substr(1) : top);
  const Integer d =
      bar == std::string::npos ? Integer(1) : *Integer::OfDigits(text.substr(bar + 1));
  return *Fraction::Of(negative ? -n : n, d);
}

std::string Text(const Q& q) {
  return q.IsWhole() ? q.Num().ToString() : q.Num().ToString() + "/" + q.Den().ToString();
}

// An equation as a·x + b·y = c.
struct Vec {
  Q a, b, c;
  friend bool operator==(const Vec&, const Vec&) = default;
};

std::string Text(const Vec& v) {
  return Text(v.a) + "x + " + Text(v.b) + "y = " + Text(v.c);
}

// Reads equation eq of the board by tag; terms without value count as nothing. Every other
// term must be exact (the display shows it as it is): a term that is not is a value the
// equation does not have.
bool ReadEquation(const Shared& s, int eq, Vec& v, std::string& why) {
  v = {};
  for (int i = 0; i < s.Count(eq); ++i) {
    const Term& t = s.Terms[i][eq];
    if (t.Tag == "=" || t.Den == 0) continue;
    if (!IsExact(t)) {
      why = "term " + std::to_string(i) + " is not exact: " + NumText(t.Num) + "/" + NumText(t.Den);
      return false;
    }
    const Q q = *FractionOf(t);
    if (t.Tag == "x") {
      v.a = v.a + q;
    } else if (t.Tag == "y") {
      v.b = v.b + q;
    } else if (t.Tag == "$") {
      v.c = v.c - q;
    } else if (t.Tag == "/") {
      v.c = v.c + q;
    } else {
      why = "term " + std::to_string(i) + " has the tag \"" + t.Tag + "\"";
      return false;
    }
  }
  return true;
}

enum class Kind { Single, Infinite, None };

// What the problem allows, and the test every derived equation must pass.
struct System {
  Vec e1, e2;
  Kind kind = Kind::Single;
  Q x, y;              // the solution, when single
  Vec normal;          // e1 × e2: every combination of e1 and e2 is orthogonal to it
  bool planar = true;  // e1 and e2 independent

  explicit System(const Vec& one, const Vec& two) : e1(one), e2(two) {
    const Q det = e1.a * e2.b - e2.a * e1.b;
    normal = {e1.b * e2.c - e1.c * e2.b, e1.c * e2.a - e1.a * e2.c, det};
    planar = !IsZero(normal.a) || !IsZero(normal.b) || !IsZero(normal.c);
    if (!IsZero(det)) {
      kind = Kind::Single;
      x = *Quotient(e1.c * e2.b - e2.c * e1.b, det);
      y = *Quotient(e1.a * e2.c - e2.a * e1.c, det);
    } else {
      // Consistent exactly when the constants obey the same dependence as the coefficients.
      const bool zeroCoefficients = IsZero(e1.a) && IsZero(e1.b) && IsZero(e2.a) && IsZero(e2.b);
      const bool consistent = zeroCoefficients ? IsZero(e1.c) && IsZero(e2.c) : !planar;
      kind = consistent ? Kind::Infinite : Kind::None;
    }
  }

  // True when v follows from the problem: it holds at the solution, or (with no single
  // solution) it is a combination of the problem's two equations.
  bool Follows(const Vec& v) const {
    if (kind == Kind::Single) return IsZero(v.a * x + v.b * y - v.c);
    if (planar) return IsZero(normal.a * v.a + normal.b * v.b + normal.c * v.c);
    const Vec& p = (IsZero(e1.a) && IsZero(e1.b) && IsZero(e1.c)) ? e2 : e1;
    return IsZero(p.a * v.b - p.b * v.a) && IsZero(p.b * v.c - p.c * v.b) &&
           IsZero(p.a * v.c - p.c * v.a);
  }
};

// One step as the student keys it: equation, operator key (0 ＋, 1 ×, 2 －, 3 ÷, 4 代入),
// then a second equation (second != 0) or a number.
struct Plan {
  int first = 1, op = 0, second = 0, number = 0;
};

Plan Random(const Shared& s, std::mt19937& rng) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<>(lo, hi)(rng); };
  Plan p;
  p.first = pick(1, s.ShikiCount);
  p.op = pick(0, 4);
  if (p.op == 4 || ((p.op == 0 || p.op == 2) && pick(0, 1) == 0)) {
    p.second = pick(1, s.ShikiCount);
  } else {
    const int size = pick(0, 9);
    p.number = size < 6 ? pick(0, 9) : size < 9 ? pick(10, 99) : pick(100, 1000);
    if (pick(0, 9) < 3) p.number = -p.number;
  }
  return p;
}

// A whole number the number keys can type, if q is one.
std::optional<int> Typable(const Q& q) {
  if (!q.IsWhole() || q.Num().Abs() > 1000) return std::nullopt;
  return static_cast<int>(*q.Num().ToDouble());
}

// A step towards a solution, as a student would try: divide by a lone coefficient, move the
// left constant over, substitute a found value, or line up and cancel a variable.
std::optional<Plan> Aimed(const Shared& s, std::mt19937& rng) {
  // Finishing moves first, then cancelling a variable, then lining one up.
  std::vector<Plan> finishing, cancelling, lining;
  std::vector<Vec> eq(s.ShikiCount + 1);
  std::vector<Q> left(s.ShikiCount + 1);
  for (int i = 1; i <= s.ShikiCount; ++i) {
    std::string why;
    if (!ReadEquation(s, i, eq[i], why)) return std::nullopt;
    for (int k = 0; k < s.Count(i); ++k) {
      const Term& t = s.Terms[k][i];
      if (t.Tag == "$" && t.Den != 0) left[i] = left[i] + *FractionOf(t);
    }
  }
  for (int i = 1; i <= s.ShikiCount; ++i) {
    const Vec& e = eq[i];
    if (!IsZero(left[i])) {
      if (auto k = Typable(left[i])) finishing.push_back({i, *k > 0 ? 2 : 0, 0, std::abs(*k)});
      continue;
    }
    const bool onlyX = !IsZero(e.a) && IsZero(e.b), onlyY = IsZero(e.a) && !IsZero(e.b);
    if (onlyX || onlyY) {
      const Q k = onlyX ? e.a : e.b;
      if (!k.IsWhole()) {
        if (auto m = Typable(Q{k.Den()})) finishing.push_back({i, 1, 0, *m});
      } else if (k.Num() != 1) {
        if (auto m = Typable(k)) finishing.push_back({i, 3, 0, *m});
      } else {
        for (int j = 1; j <= s.ShikiCount; ++j)
          if (s.Family[j] != s.Family[i] && !IsZero(onlyX ? eq[j].a : eq[j].b))
            finishing.push_back({i, 4, j, 0});
      }
    }
    for (int j = 1; j <= s.ShikiCount; ++j) {
      if (s.Family[j] == s.Family[i]) continue;
      for (const bool useX : {true, false}) {
        const Q ci = useX ? e.a : e.b, cj = useX ? eq[j].a : eq[j].b;
        if (IsZero(ci) || IsZero(cj)) continue;
        if (IsZero(ci - cj)) {
          cancelling.push_back({i, 2, j, 0});
        } else if (IsZero(ci + cj)) {
          cancelling.push_back({i, 0, j, 0});
        } else if (auto m = Typable(*Quotient(cj, ci))) {
          lining.push_back({i, 1, 0, *m});
        }
      }
    }
  }
  auto any = [&](const std::vector<Plan>& plans) {
    return plans[std::uniform_int_distribution<std::size_t>(0, plans.size() - 1)(rng)];
  };
  const bool eager = std::uniform_int_distribution<>(0, 9)(rng) < 8;
  if (!finishing.empty() && (eager || (cancelling.empty() && lining.empty())))
    return any(finishing);
  if (!cancelling.empty() && (eager || lining.empty())) return any(cancelling);
  if (!lining.empty()) return any(lining);
  return std::nullopt;
}

struct Problem {
  int unit, problem;
  std::string text;
  // What the two equations mean, written out by hand for the problems below; the shipped
  // ones are read from the board.
  std::optional<std::pair<Vec, Vec>> meant;
};

void PrintTo(const Problem& p, std::ostream* os) {
  *os << "page " << p.unit << " problem " << p.problem << " \"" << p.text << "\"";
}

std::vector<Problem> ShippedProblems() {
  // Without the file the suite has no instances, which GoogleTest reports as a failure.
  std::ifstream in(MIVALO_QUES_DAT);
  std::vector<Problem> out;
  std::string line;
  for (int i = 0; std::getline(in, line); ++i) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (i % 6 != 0) out.push_back({i / 6 + 1, i % 6, line, std::nullopt});  // every sixth: a title
  }
  return out;
}

// Problems as a teacher copies them from a textbook, and problems with large, small and
// fractional numbers, each with the equations it shows as a·x + b·y = c.
std::vector<Problem> WrittenProblems() {
  struct Row {
    const char* text;
    std::vector<const char*> one, two;
  };
  const std::vector<Row> rows = {
      {"y=2x-1;3x+y=9", {"-2", "1", "-1"}, {"3", "1", "9"}},
      {"x=3y+2;2x-y=9", {"1", "-3", "2"}, {"2", "-1", "9"}},
      {"2x=y+4;x+y=5", {"2", "-1", "4"}, {"1", "1", "5"}},
      {"3x+2=y;x+y=6", {"3", "-1", "-2"}, {"1", "1", "6"}},
      {"x+y=12-3;x-y=1", {"1", "1", "9"}, {"1", "-1", "1"}},
      {"y=0.5x+1.25;0.2x+y=2.3", {"-1/2", "1", "5/4"}, {"1/5", "1", "23/10"}},
      {"x=1/2y+3;1/3x+y=4", {"1", "-1/2", "3"}, {"1/3", "1", "4"}},
      {"2x+y=x+5;x=y+1", {"1", "1", "5"}, {"1", "-1", "1"}},
      {"0=2x-3y+6;x+y=7", {"-2", "3", "6"}, {"1", "1", "7"}},
      {"y=2.5x-0.75;x=3/4y+1/8", {"-5/2", "1", "-3/4"}, {"1", "-3/4", "1/8"}},
      {"3/-4x+y=2;x+y=1", {"-3/4", "1", "2"}, {"1", "1", "1"}},
      {"y=2x+1;4x-2y=3", {"-2", "1", "1"}, {"4", "-2", "3"}},    // no solution
      {"y=2x+1;4x-2y=-2", {"-2", "1", "1"}, {"4", "-2", "-2"}},  // infinitely many
      {"1000000000000000x+y=1;x-y=0", {"1000000000000000", "1", "1"}, {"1", "-1", "0"}},
      {"100000000000000000000x-y=0;x+y=1", {"100000000000000000000", "-1", "0"}, {"1", "1", "1"}},
      {"123456789012345x+987654321098765y=1;x+y=2",
       {"123456789012345", "987654321098765", "1"},
       {"1", "1", "2"}},
      {"999999999999999x+999999999999998y=1;x+y=1",
       {"999999999999999", "999999999999998", "1"},
       {"1", "1", "1"}},
      {"1/999999x+1/7y=1;x-y=0", {"1/999999", "1/7", "1"}, {"1", "-1", "0"}},
      {"2147483648x+y=1;x-y=0", {"2147483648", "1", "1"}, {"1", "-1", "0"}},
      {"0.000000000000001x+y=1;x+2y=3", {"1/1000000000000000", "1", "1"}, {"1", "2", "3"}},
  };
  std::vector<Problem> out;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    auto vec = [](const std::vector<const char*>& v) { return Vec{Of(v[0]), Of(v[1]), Of(v[2])}; };
    out.push_back({static_cast<int>(i / kProblems) + 1, static_cast<int>(i % kProblems) + 1, r.text,
                   std::pair{vec(r.one), vec(r.two)}});
  }
  return out;
}

double LargestTerm(const Shared& s) {
  double largest = 0;
  for (int eq = 1; eq <= 2; ++eq) {
    for (int i = 0; i < s.Count(eq); ++i)
      largest = std::max({largest, std::fabs(s.Terms[i][eq].Num), std::fabs(s.Terms[i][eq].Den)});
  }
  return largest;
}

class SoundnessTest : public MainWindowTest, public ::testing::WithParamInterface<Problem> {};

TEST_P(SoundnessTest, EveryExecutedStepFollowsFromTheProblem) {
  const Problem& problem = GetParam();
  const unsigned seed = 20261220u + static_cast<unsigned>(problem.unit * 10 + problem.problem);
  std::cout << "page " << problem.unit << " problem " << problem.problem << " \"" << problem.text
            << "\" seed " << seed << "\n";
  std::mt19937 rng(seed);
  auto chance = [&](double p) { return std::uniform_real_distribution<>(0, 1)(rng) < p; };

  PutProblem(problem.text, problem.unit, problem.problem);
  ASSERT_TRUE(host.boxes().empty()) << "the problem was refused";
  Vec e1, e2;
  std::string why;
  ASSERT_TRUE(ReadEquation(s, 1, e1, why)) << why;
  ASSERT_TRUE(ReadEquation(s, 2, e2, why)) << why;
  if (problem.meant) {
    // The board holds the equations the text shows, not some others.
    ASSERT_EQ(e1, problem.meant->first) << Text(e1);
    ASSERT_EQ(e2, problem.meant->second) << Text(e2);
  }
  const System system(e1, e2);
  const double limit = std::max(kLargest, 1e4 * LargestTerm(s));

  // How each equation on the board was made, for the report of a false one.
  std::vector<std::string> made(kMaxShiki + 1);
  auto history = [&](int upTo) {
    std::string out;
    for (int eq = 3; eq <= upTo; ++eq)
      out += "  " + MaruNo(eq) + " = " + made[eq] + "\n";
    return out;
  };
  auto reload = [&] {
    PutProblem(problem.text, problem.unit, problem.problem);
    s.OpToggle = OpToggle::Off;
    frm.EnableShikiButtons(true);
  };

  // The student's verdict, given by this test's own reading of the equation.
  bool verdictQueued = false;
  auto queueVerdict = [&] {
    if (verdictQueued) return;
    verdictQueued = true;
    host.QueueModal("frmSentaku", [&](ui::Window& w) {
      verdictQueued = false;
      Vec v;
      std::string reason;
      ASSERT_TRUE(ReadEquation(s, s.ShikiCount, v, reason)) << reason;
      const bool zero = IsZero(v.c);
      EXPECT_EQ(system.kind, zero ? Kind::Infinite : Kind::None)
          << "the dialog asks about " << ShikiText(s, s.ShikiCount)
          << ", which is not true of the problem\n"
          << history(s.ShikiCount);
      w.Find(zero ? "cmdKaiMusu" : "cmdKainashi")->Click();
    });
  };

  int executed = 0, tries = 0, refused = 0, solves = 0, exponent = 0;
  while (executed < kStepsPerProblem) {
    ASSERT_LT(++tries, kStepsPerProblem * 20) << "too few steps are accepted";
    host.ClearRecord();
    const int before = s.ShikiCount;

    // Compose: an equation, an operator, an operand. Some steps aim at a solution, so that
    // substitutions, answers and special verdicts come up often as well.
    const Plan plan = chance(0.5) ? Aimed(s, rng).value_or(Random(s, rng)) : Random(s, rng);
    frm.ShikiKey(plan.first - 1);
    frm.OpKey(plan.op);
    if (!host.boxes().empty()) {  // 代入 of an equation that is not x = c or y = c
      frm.ButtonCorrection();
      continue;
    }
    std::string step = MaruNo(plan.first) + KeyCaption(s.OpName);
    if (plan.second != 0) {
      frm.ShikiKey(plan.second - 1);
      step += MaruNo(plan.second);
    } else {
      if (plan.number < 0) frm.NumberKey(10);
      for (char digit : std::to_string(std::abs(plan.number)))
        frm.NumberKey(digit - '0');
      step += std::to_string(s.Operand);
    }
    queueVerdict();
    frm.Execute();

    if (s.ShikiCount == before) {  // refused: take the composition back
      refused += std::any_of(host.boxes().begin(), host.boxes().end(), [](const auto& box) {
        return box.text == "数が大きくなりすぎるため、この操作はできません";
      });
      frm.ButtonCorrection();
      continue;
    }
    ++executed;
    const int n = s.ShikiCount;
    made[n] = step + ": " + ShikiText(s, n);
    for (const auto& box : host.boxes()) {
      const bool expected =
          box.text == "解は出ませんでした。" ||
          box.text == "この式はどんなｘ、ｙでも成り立つので、解は求められません。";
      EXPECT_TRUE(expected) << "step " << executed << " reported \"" << box.text << "\"\n"
                            << history(n);
    }
    for (const auto& line : host.events())
      ASSERT_NE(line, "STUCK frmSentaku") << history(n);

    Vec v;
    ASSERT_TRUE(ReadEquation(s, n, v, why)) << why << " after step " << executed << "\n"
                                            << history(n);
    ASSERT_TRUE(system.Follows(v)) << "step " << executed << " made a false equation "
                                   << ShikiText(s, n) << " (" << Text(v) << ")\n"
                                   << history(n);

    bool large = false;
    for (int i = 0; i < s.Count(n); ++i) {
      large = large || std::fabs(s.Terms[i][n].Num) > limit || std::fabs(s.Terms[i][n].Den) > limit;
      exponent += IsExponentForm(s.Terms[i][n].Num) || IsExponentForm(s.Terms[i][n].Den);
    }

    if (s.Solved) {
      ++solves;
      reload();
    } else if (n == kMaxShiki && !frm.lblMess->caption().empty()) {
      // Out of room: the composed text, then ⑫ and a few more, so the board moves on.
      for (int k = std::uniform_int_distribution<>(2, 8)(rng); k > 0; --k)
        frm.ButtonCorrection();
    } else if (large || chance(n > 8 ? 0.5 : 0.1)) {
      frm.ButtonCorrection();
    }
  }
  std::cout << executed << " steps, " << solves << " solves, " << refused
            << " refused as too large, " << exponent << " terms in exponent form\n";
}

INSTANTIATE_TEST_SUITE_P(ShippedProblems, SoundnessTest, ::testing::ValuesIn(ShippedProblems()),
                         [](const ::testing::TestParamInfo<Problem>& info) {
                           return "page" + std::to_string(info.param.unit) + "_problem" +
                                  std::to_string(info.param.problem);
                         });

INSTANTIATE_TEST_SUITE_P(WrittenProblems, SoundnessTest, ::testing::ValuesIn(WrittenProblems()),
                         [](const ::testing::TestParamInfo<Problem>& info) {
                           std::string name;
                           for (char c : info.param.text)
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return "n" + std::to_string(info.index) + "_" + name.substr(0, 40);
                         });

}  // namespace
}  // namespace mivalo::testing
