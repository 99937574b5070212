/*
 * Checks how a term is added to an equation on the board and how the terms carrying one tag are
 * summed into a coefficient. Terms is indexed by term first and equation second, and TermCount of
 * an equation says how many of its terms are in use. AppendTerm writes to the equation numbered
 * ShikiCount, while SumOfTag is told which equation to read. The tests fill the board's fields
 * directly, so they can also set counts and equation numbers that the functions have to refuse or
 * cut short.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "tests/engine/terms.h"

namespace {

using mivalo::Board;
using mivalo::Term;

TEST(AppendTerm, WritesAtTheEndOfEquationShikiCount) {
  Board s;
  s.ShikiCount = 3;
  // Only the count decides what belongs to an equation. It is still 0 here, so the first append
  // overwrites this term and the second lands in place 1.
  s.Terms[0][3] = {9, "y", 9};  // stale term of a removed equation
  EXPECT_TRUE(mivalo::AppendTerm(s, {2, "x", 1}));
  EXPECT_TRUE(mivalo::AppendTerm(s, {0, "=", 0}));
  EXPECT_EQ(s.TermCount[3], 2);
  EXPECT_EQ(s.Terms[0][3], (Term{2, "x", 1}));
  EXPECT_EQ(s.Terms[1][3], (Term{0, "=", 0}));
}

struct RefuseRow {
  const char* name;
  int shikiCount;
  int termCount;  // of the slot, when it is one
};

TEST(AppendTerm, RefusesEverythingOutsideTheArrays) {
  const std::vector<RefuseRow> rows = {
      {"no equation yet", 0, 0},           {"past the last equation", 13, 0},
      {"negative equation number", -1, 0}, {"equation already full", 5, 21},
      {"count beyond the array", 5, 30},   {"negative count", 5, -1},
  };
  for (const auto& r : rows) {
    Board s;
    s.ShikiCount = static_cast<std::int16_t>(r.shikiCount);
    // The test must not index the array with the very numbers it tries out: -1 would write before
    // its start.
    if (Board::ValidShiki(r.shikiCount)) s.TermCount[r.shikiCount] = r.termCount;
    // Taken after the setup, so any difference found later was written by the refused call.
    const Board before = s;
    EXPECT_FALSE(mivalo::AppendTerm(s, {1, "x", 1})) << r.name;
    EXPECT_EQ(s.TermCount, before.TermCount) << r.name;
    EXPECT_EQ(s.Terms, before.Terms) << r.name;
  }
}

// Expected parts of 0/0 stand for a sum that has no value.
struct SumRow {
  const char* name;
  std::vector<Term> terms;
  double num, den;
  int count;
  const char* reads;  // "0", "1" or neither
};

TEST(SumOfTag, OneTermAsItStandsSeveralSummedExactly) {
  using namespace termtest;
  const double big = 9007199254740992;  // 2^53
  const double huge = std::ldexp(1, 60);
  // A single term is returned unreduced, so 2/2 does not read as 1, while several are added and
  // reduced: 1/2 + 1/3 gives 5/6 and 1/2 + 2/4 gives 1/1. The count covers terms that have the tag
  // and a denominator other than 0, and it stays 2 even when their sum has no value.
  const std::vector<SumRow> rows = {
      {"no x term is 0", {Y(1, 1), kEq, R(2, 1)}, 0, 1, 0, "0"},
      {"a term without value counts for nothing", {X(5, 0), kEq, R(2, 1)}, 0, 1, 0, "0"},
      {"one term as it stands: 2/2 is not 1/1", {X(2, 2), kEq}, 2, 2, 1, ""},
      {"one term keeps its negative denominator", {X(3, -4), kEq}, 3, -4, 1, ""},
      {"a zero over any denominator is 0", {X(0, 5), kEq}, 0, 5, 1, "0"},
      {"several summed and reduced", {X(1, 2), Y(1, 1), X(1, 3), kEq}, 5, 6, 2, ""},
      {"a sum that reduces to one", {X(1, 2), X(2, 4), kEq}, 1, 1, 2, "1"},
      {"a sum takes the sign up", {X(1, -2), X(0, 1)}, -1, 2, 2, ""},
      {"a sum of zeros is 0/1", {X(0, 5), X(0, 3)}, 0, 1, 2, "0"},
      {"a term without value among several", {X(2, 2), X(5, 0), X(1, 1)}, 2, 1, 2, ""},
      // Summed in doubles, 2^53 + 1 rounded to 2^53 and the x term read as 0.
      {"large terms do not round", {X(big, 1), X(1, 1), X(-big, 1)}, 1, 1, 3, "1"},
      {"a sum the display shows exactly far beyond 2^53",
       {X(1e20, 1), X(1.5e20, 1)},
       2.5e20,
       1,
       2,
       ""},
      // A double holds 2^61, but the display would show 2.30584300921369E+18.
      {"a sum the display cannot show has no value", {X(huge, 1), X(huge, 1)}, 0, 0, 2, ""},
      {"a sum a double cannot hold has no value", {X(big, 1), X(1, 1)}, 0, 0, 2, ""},
      {"a denominator past 64 bits: no value", {X(1, 3037000500), X(1, 3037000501)}, 0, 0, 2, ""},
      // Past 64 bits the sum once had no value at all, and 0 was not read as 0.
      {"numbers past 64 bits that cancel are 0", {X(1e19, 1), X(-1e19, 1)}, 0, 1, 2, "0"},
  };
  for (const auto& r : rows) {
    Board s;
    for (std::size_t i = 0; i < r.terms.size(); ++i)
      s.Terms[i][2] = r.terms[i];
    s.TermCount[2] = static_cast<std::int16_t>(r.terms.size());
    const mivalo::Coefficient c = mivalo::SumOfTag(s, 2, "x");
    EXPECT_EQ(c.term.Num, r.num) << r.name;
    EXPECT_EQ(c.term.Den, r.den) << r.name;
    EXPECT_EQ(c.terms, r.count) << r.name;
    // Parts of 0/0 must not read as zero although the numerator is 0. The std::string makes this a
    // comparison of text and not of pointers.
    EXPECT_EQ(c.IsZero(), std::string(r.reads) == "0") << r.name;
    EXPECT_EQ(c.IsOne(), std::string(r.reads) == "1") << r.name;
  }
}

TEST(SumOfTag, StaysInsideTheBoard) {
  Board s;
  // With the count at 30, reading has to stop at kMaxTerms. Each term there is 1, so the sum
  // equals the number of terms read.
  s.TermCount[3] = 30;  // a count beyond the array is read up to the array's end
  for (int i = 0; i < mivalo::kMaxTerms; ++i)
    s.Terms[i][3] = {1, "y", 1};
  EXPECT_EQ(mivalo::SumOfTag(s, 3, "y").term.Num, mivalo::kMaxTerms);
  // Equation numbers 13 and 0 give a coefficient of no terms, not a read outside the board.
  EXPECT_EQ(mivalo::SumOfTag(s, 13, "y").terms, 0);
  EXPECT_EQ(mivalo::SumOfTag(s, 0, "y").terms, 0);
}

}  // namespace
