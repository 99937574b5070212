#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"

namespace {

using mivalo::Board;
using mivalo::Term;

TEST(AppendTerm, WritesAtTheEndOfEquationShikiCount) {
  Board s;
  s.ShikiCount = 3;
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
    if (Board::ValidShiki(r.shikiCount)) s.TermCount[r.shikiCount] = r.termCount;
    const Board before = s;
    EXPECT_FALSE(mivalo::AppendTerm(s, {1, "x", 1})) << r.name;
    EXPECT_EQ(s.TermCount, before.TermCount) << r.name;
    EXPECT_EQ(s.Terms, before.Terms) << r.name;
  }
}

}  // namespace
