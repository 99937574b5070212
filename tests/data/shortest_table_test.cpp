// The shipped problems' shortest solutions, worked out when the table was made: the table is
// what the solver gives today, and the aids take it without a search.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "aids/aids.h"
#include "aids/shipped.h"
#include "engine/engine.h"
#include "tests/data/data_files.h"

namespace {

std::vector<std::pair<std::string, int>> ShippedProblems() {
  const auto lines = datatest::ReadDataLines("ques.dat");
  EXPECT_TRUE(lines && lines->size() == 36u);
  std::vector<std::pair<std::string, int>> out;
  if (!lines) return out;
  for (std::size_t i = 0; i < lines->size(); ++i) {
    if (i % 6 != 0) out.emplace_back((*lines)[i], static_cast<int>(i / 6) + 1);
  }
  return out;
}

TEST(ShortestTable, IsCurrent) {
  std::ifstream in(MIVALO_SOURCE_DIR "/aids/shortest.inc", std::ios::binary);
  ASSERT_TRUE(in) << "aids/shortest.inc cannot be read";
  std::ostringstream kept;
  kept << in.rdbuf();
  EXPECT_EQ(kept.str(), mivalo::ShortestTableText(ShippedProblems()))
      << "aids/shortest.inc is not current: run scripts/shortest-table";
}

TEST(ShortestTable, EveryShippedStartIsKnownWithoutASearch) {
  for (const auto& [text, unit] : ShippedProblems()) {
    SCOPED_TRACE(text);
    const mivalo::Board start = mivalo::BoardOfProblem(text, unit).board;
    const mivalo::Found found = mivalo::FoundOnBoard(start);
    mivalo::Aids aids;  // nothing searched yet
    const mivalo::Solution* known = mivalo::ShortestKnown(aids, start, found);
    ASSERT_NE(known, nullptr);
    ASSERT_EQ(known->outcome, mivalo::Solution::Outcome::Found);
    // Replayed, it ends the problem in as many steps as a search finds, explained alike.
    const mivalo::Solution searched = mivalo::FindSolution(start, found);
    EXPECT_EQ(known->steps.size(), searched.steps.size());
    for (std::size_t k = 0; k < known->steps.size() && k < searched.steps.size(); ++k) {
      EXPECT_EQ(known->steps[k].step, searched.steps[k].step);
      EXPECT_EQ(known->steps[k].purpose, searched.steps[k].purpose);
    }
  }
}

TEST(ShortestTable, KnowsNoOtherBoard) {
  // A teacher's own problem, and a shipped one a step further on, are searched as before.
  mivalo::Aids aids;
  mivalo::Board own = mivalo::BoardOfProblem("2x+3y=12;x-y=1", 1).board;
  EXPECT_EQ(mivalo::ShortestKnown(aids, own, mivalo::FoundOnBoard(own)), nullptr);
  const std::string first = ShippedProblems().at(0).first;
  mivalo::Board on = mivalo::BoardOfProblem(first, 1).board;
  mivalo::Step step;
  step.op = mivalo::Operation::Mul;
  step.first = 1;
  step.number = 2;
  ASSERT_TRUE(mivalo::TryStepQuietly(on, step));
  EXPECT_EQ(mivalo::ShortestKnown(aids, on, mivalo::FoundOnBoard(on)), nullptr);
}

}  // namespace
