// Practice problems: each page's draws are of the kind the page teaches, read and drawn as
// the program reads and draws a problem, solved by the textbook's route of the page's
// method within kPracticeShiki, and none made twice in a run.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "aids/aids.h"
#include "aids/practice.h"
#include "bank/bank.h"
#include "display/display.h"
#include "engine/engine.h"
#include "engine/step.h"

namespace mivalo {
namespace {

constexpr int kWidth = 161;  // the board's boxes of ① and ②, in pixels
// Page kUnits must give both a special and an ordinary system among these eight draws, so a
// smaller count can make that check fail.
constexpr int kSeeds = 8;

// One problem text in both forms the test needs: the terms on the board, and the reading with its
// fault and the text of each equation.
struct Read {
  Board board;
  ProblemReading text;
};

// Refusals are reported with EXPECT because an ASSERT cannot be used in a function that returns a
// value; the caller asserts on the fault and the equation count before it trusts the board.
Read ReadText(const std::string& text) {
  Read r;
  const ProblemBoard problem = BoardOfProblem(text, 1);
  r.text = problem.reading;
  r.board = problem.board;
  EXPECT_TRUE(problem.outcome.refusals.empty());
  return r;
}

// Terms is indexed by position from 0, then by equation from 1. The first term with the tag is
// returned, and an absent one gives an empty Term, which the callers recognise by its zero fields.
Term Coefficient(const Board& s, int eq, const char* tag) {
  for (int i = 0; i < s.Count(eq); ++i) {
    if (s.Terms[i][eq].Tag == tag) return s.Terms[i][eq];
  }
  return {};
}

// Whether a variable's coefficients are equal or opposite, or one a multiple of the other.
bool Meets(double p, double q) {
  // The test on p keeps two missing variables, 0 and 0, from counting as equal.
  return p != 0 && std::fabs(p) == std::fabs(q);
}
// Either may be the multiple, signs aside: 2 and -6 pass since 6 mod 2 is 0, while 4 and 6 fail
// with remainders 4 and 2. Equal sizes are left to Meets, so a pair is never both.
bool Multiple(double p, double q) {
  return p != 0 && q != 0 && !Meets(p, q) &&
         (std::fmod(std::fabs(p), std::fabs(q)) == 0 || std::fmod(std::fabs(q), std::fabs(p)) == 0);
}

TEST(Practice, EachPageDrawsItsKindWithinTheLimits) {
  for (int page = 1; page <= kUnits; ++page) {
    int special = 0;
    for (int seed = 1; seed <= kSeeds; ++seed) {
      // The seed is fixed by the loop, so a failing draw can be repeated from the page and seed in
      // the message. The empty list excludes no text.
      const auto made = MakePractice(page, static_cast<std::uint64_t>(seed) * 1000003, {}, kWidth);
      ASSERT_TRUE(made) << "page " << page << " seed " << seed;
      SCOPED_TRACE(made->text);
      const Read r = ReadText(made->text);
      ASSERT_EQ(r.text.fault, ProblemReading::Fault::None);
      ASSERT_EQ(r.board.ShikiCount, 2);
      EXPECT_LE(ShikiExtent(r.text.first), kWidth);
      EXPECT_LE(ShikiExtent(r.text.second), kWidth);
      // Coefficients as written.
      for (int eq = 1; eq <= 2; ++eq) {
        for (const char* tag : {kTagX, kTagY}) {
          const Term t = Coefficient(r.board, eq, tag);
          // A zero denominator marks a term without value, so there is nothing to measure.
          if (t.Den == 0) continue;
          EXPECT_LE(std::fabs(t.Num), kPracticeCoefficient);
          EXPECT_LE(t.Den, kPracticeCoefficient);
        }
        // As a textbook prints it: the first coefficient positive.
        const Term first = Coefficient(r.board, eq, kTagX).Num != 0
                               ? Coefficient(r.board, eq, kTagX)
                               : Coefficient(r.board, eq, kTagY);
        // The product has the sign of the fraction whichever part carries the minus: -1/2 gives
        // -2.
        EXPECT_GT(first.Num * first.Den, 0) << "equation " << eq;
      }
      ASSERT_TRUE(made->model.found);
      // Each step writes one equation after the two given ones, so a route of seven steps ends at
      // ⑨.
      EXPECT_LE(2 + static_cast<int>(made->model.steps.size()), kPracticeShiki);
      Board start = r.board;
      // The two given equations start as separate families, numbered as Load in
      // tests/data/board_run.cpp numbers them.
      start.Family[1] = 1;
      start.Family[2] = 2;
      start.LastFamily = 2;
      const Method kinds[] = {Method::AsTheyStand, Method::MultiplyOne, Method::MultiplyBoth,
                              Method::Substitute, Method::ClearFirst};
      if (page <= 5) {
        // Pages 1 to 5 each teach one method, in the order of kinds; the last page mixes them and
        // has no entry.
        EXPECT_EQ(MethodOf(start), kinds[page - 1]);
      }

      const Term a1 = Coefficient(r.board, 1, kTagX), b1 = Coefficient(r.board, 1, kTagY);
      const Term a2 = Coefficient(r.board, 2, kTagX), b2 = Coefficient(r.board, 2, kTagY);
      const SystemKind kind = ProblemKind(r.board);
      switch (page) {
        case 1:
          EXPECT_TRUE(Meets(a1.Num, a2.Num) || Meets(b1.Num, b2.Num));
          break;
        case 2:
          EXPECT_TRUE(Multiple(a1.Num, a2.Num) || Multiple(b1.Num, b2.Num));
          EXPECT_FALSE(Meets(a1.Num, a2.Num) || Meets(b1.Num, b2.Num));
          break;
        case 3:
          // With neither variable equal nor a multiple, multiplying one equation by a whole number
          // cannot line up either of them.
          EXPECT_FALSE(Meets(a1.Num, a2.Num) || Meets(b1.Num, b2.Num) || Multiple(a1.Num, a2.Num) ||
                       Multiple(b1.Num, b2.Num));
          break;
        case 4:
          // One equation is x = c or y = c.
          EXPECT_TRUE(AnswerOf(r.board, 1).kind != ShikiAnswer::Kind::Nothing ||
                      AnswerOf(r.board, 2).kind != ShikiAnswer::Kind::Nothing);
          break;
        case 5:
          EXPECT_TRUE(a1.Den > 1 || b1.Den > 1 || a2.Den > 1 || b2.Den > 1);
          break;
        default:
          special += kind != SystemKind::Single;
          break;
      }
      if (page != kUnits) {
        EXPECT_EQ(kind, SystemKind::Single);
      }
    }
    if (page == kUnits) {
      // The last page must mix: at least one system without a single solution, but not all eight.
      EXPECT_GT(special, 0);
      EXPECT_LT(special, kSeeds);
    }
  }
}

TEST(Practice, NoneOfTheRecentOnesIsDrawnAgain) {
  const auto first = MakePractice(3, 99, {}, kWidth);
  ASSERT_TRUE(first);
  // The same page, seed and exclusions must give the same text; the next draw changes only the
  // exclusions, so a different text can come from nothing else.
  EXPECT_EQ(MakePractice(3, 99, {}, kWidth)->text, first->text);
  const auto other = MakePractice(3, 99, {first->text}, kWidth);
  ASSERT_TRUE(other);
  EXPECT_NE(other->text, first->text);
}

TEST(Practice, AHundredOfAPageInARunAreAllDifferent) {
  for (int page = 1; page <= kUnits; ++page) {
    SCOPED_TRACE(page);
    Aids aids;
    std::set<std::string> texts;
    for (int k = 0; k < 100; ++k) {
      // The seed is the same on each call, so what sets one problem apart from the next has to
      // come from the state kept in aids.
      const auto text = NextPractice(aids, page, 12345, kWidth);
      ASSERT_TRUE(text) << "problem " << k;
      EXPECT_TRUE(texts.insert(*text).second) << *text << " again as problem " << k;
      EXPECT_EQ(aids.ModelOf, *text);
      EXPECT_TRUE(aids.Model.found);
    }
  }
}

TEST(Practice, BoxesTooNarrowForAnyDrawGiveNone) {
  EXPECT_FALSE(MakePractice(1, 5, {}, 20));
  // Pages run from 1 to kUnits; the numbers just outside give no problem even with boxes of the
  // usual width.
  EXPECT_FALSE(MakePractice(0, 5, {}, kWidth));
  EXPECT_FALSE(MakePractice(kUnits + 1, 5, {}, kWidth));
}

}  // namespace
}  // namespace mivalo
