/*
 * Checks the problem file ques.dat in two passes. The first takes it as plain lines: 36 of them,
 * six pages of one title followed by five problems, in characters code page 932 can hold. The
 * second loads each problem into a Board of its own, so the engine's parser has to accept it, and
 * then measures both equations against the width of the problem surface.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/data/board_run.h"
#include "tests/data/data_files.h"
#include "ui/cp932.h"

namespace {

using datatest::ReadDataLines;

TEST(ProblemFile, HoldsSixTitledPagesOfFiveProblems) {
  const auto lines = ReadDataLines("ques.dat");
  ASSERT_TRUE(lines) << "ques.dat cannot be read";
  ASSERT_EQ(lines->size(), 36u);
  for (std::size_t i = 0; i < lines->size(); ++i) {
    const std::string& line = (*lines)[i];
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + line);
    EXPECT_TRUE(ui::Utf8ToCp932(line).ok) << "code page 932 cannot hold this line";
    EXPECT_EQ(line.find('\r'), std::string::npos);
    const auto semicolons = std::count(line.begin(), line.end(), ';');
    if (i % 6 == 0) {
      EXPECT_FALSE(line.empty()) << "a page needs a title";
      EXPECT_EQ(semicolons, 0) << "a title line looks like a problem";
    } else {
      EXPECT_EQ(semicolons, 1) << "a problem is two equations joined by one \";\"";
    }
  }
}

TEST(ProblemFile, EveryProblemParsesWithoutAMessageAndFitsItsSurface) {
  const auto lines = ReadDataLines("ques.dat");
  ASSERT_TRUE(lines && lines->size() == 36u);
  for (int unit = 1; unit <= 6; ++unit) {
    for (int problem = 1; problem <= 5; ++problem) {
      // Skips the title at offset 0 of each page: page 2 problem 3 is at index 6 + 3 = 9.
      const std::string& text = (*lines)[6 * (unit - 1) + problem];
      SCOPED_TRACE("page " + std::to_string(unit) + " problem " + std::to_string(problem) + ": " +
                   text);
      datatest::Board board;
      EXPECT_TRUE(board.Load(text, unit));
      // The board and the selection dialog draw each equation as the file writes it.
      const auto semi = text.find(';');
      // Without this stop, npos + 1 would wrap to 0 and the second half would be the whole text.
      ASSERT_NE(semi, std::string::npos);
      for (const std::string& equation : {text.substr(0, semi), text.substr(semi + 1)})
        EXPECT_LE(datatest::DrawnWidth(equation), datatest::kProblemWidth) << equation;
    }
  }
}

}  // namespace
