// The problem file loader.
#include "bank/bank.h"

#include <gtest/gtest.h>

#include "tests/support/boxes.h"
#include "ui/headless.h"
#include "ui/memfiles.h"

namespace {

using mivalo::LoadQuestions;
using ui::Answer;
using ui::BoxKind;
using Lines = std::vector<std::string>;

// Ends in a slash because the file name is simply appended to it.
constexpr const char* kDir = "/prog/";
const std::string kQues = std::string(kDir) + "ques.dat";

using testsupport::ExpectedBox;

// Runs the loader against a file system in memory and a host that records message boxes, so a test
// can plant a file or a fault and then check what was reported. The host owns the file system;
// files_ is only a view into it.
class BankTest : public ::testing::Test {
 protected:
  BankTest() {
    auto files = std::make_unique<ui::MemoryFileSystem>();
    // The pointer is taken before the move, which leaves the local one null.
    files_ = files.get();
    host_.SetFiles(std::move(files));
  }
  void ExpectBoxes(const std::vector<ExpectedBox>& expected) {
    testsupport::ExpectBoxes(host_, expected);
  }
  // A problem file whose line n (1-based) reads "L<n>".
  static Lines Numbered(int count) {
    Lines lines;
    for (int n = 1; n <= count; ++n)
      lines.push_back("L" + std::to_string(n));
    return lines;
  }

  ui::HeadlessHost host_;
  ui::MemoryFileSystem* files_ = nullptr;
  mivalo::Bank s_;
};

// Each unit takes six lines, its title and then five problems. Problem 3 of unit 2 is therefore
// expected at index 6 * 1 + 3 = 9, the tenth line.
TEST_F(BankTest, LoadQuestionsFillsUnitsAndProblemsInFileOrder) {
  Lines lines = Numbered(36);
  lines[0] = "";                       // empty title
  lines[1] = " 2x+y=3 , \"q\";x-y=0";  // stored character for character
  lines[2] = "x+y=2";                  // no ";": loads like any other line
  files_->SetFile(kQues, lines);
  ASSERT_TRUE(LoadQuestions(s_, kDir, host_));
  EXPECT_TRUE(host_.boxes().empty());
  for (int u = 1; u <= 6; ++u) {
    EXPECT_EQ(s_.UnitName[u], lines[6 * (u - 1)]) << "unit " << u;
    for (int p = 1; p <= 5; ++p) {
      EXPECT_EQ(s_.Problem[p][u], lines[6 * (u - 1) + p]) << "problem " << p << " of unit " << u;
    }
  }
}

// One file path serves every row, so the recorded boxes, planted faults and bank are reset first;
// otherwise a row could pass or fail on what the previous one left.
TEST_F(BankTest, LoadQuestionsByLengthAndFault) {
  const ExpectedBox readError{"データファイルの読み込みエラーです。", BoxKind::Warning, "確認"};
  struct Row {
    const char* name;
    int lineCount;
    int invalidAt;       // 0-based line of bytes not valid in the code page, -1 none
    int readFailsAfter;  // -1 none
    bool result;
  };
  const std::vector<Row> rows = {
      {"36 lines load", 36, -1, -1, true},
      {"35 lines are a read error", 35, -1, -1, false},
      {"37 lines: the extra one is ignored", 37, -1, -1, true},
      {"empty file", 0, -1, -1, false},
      {"invalid code page bytes on line 10", 36, 9, -1, false},
      {"invalid code page bytes after line 36 are never read", 37, 36, -1, true},
      {"read fails part way", 36, -1, 20, false},
      {"open for reading fails", 36, -1, 0, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    host_.ClearRecord();
    files_->ClearFaults();
    s_ = mivalo::Bank{};
    files_->SetFile(kQues, Numbered(row.lineCount));
    if (row.invalidAt >= 0) files_->MarkInvalidCp932(kQues, row.invalidAt);
    if (row.readFailsAfter >= 0) files_->FailReadAfter(kQues, row.readFailsAfter);
    // A failing row is checked for its result and its single box only; what the bank holds after a
    // failure part way is not pinned down here.
    EXPECT_EQ(LoadQuestions(s_, kDir, host_), row.result);
    if (row.result) {
      EXPECT_TRUE(host_.boxes().empty());
      // The last unit begins at index 6 * 5 = 30, which is L31, and its fifth problem is L36.
      // Seeing both shows that loading reached the end.
      EXPECT_EQ(s_.UnitName[6], "L31");
      EXPECT_EQ(s_.Problem[5][6], "L36");
    } else {
      ExpectBoxes({readError});
    }
  }
}

TEST_F(BankTest, LoadQuestionsWithoutTheFileShowsOnlyTheLookupMessage) {
  EXPECT_FALSE(LoadQuestions(s_, kDir, host_));
  ExpectBoxes({{"/prog/ques.dat　ファイルが見つかりません", BoxKind::Warning, "確認"}});
  // A read count of zero shows that the loader stopped at the lookup, so no read error can follow
  // the first message.
  EXPECT_EQ(files_->ReadCount(kQues), 0);
}

TEST_F(BankTest, ProblemFileOverTheCapIsADataReadError) {
  // The first 36 lines would load, but a file of this size is no problem file.
  Lines lines = Numbered(37);
  lines[36] = std::string(64 * 1024, 'x');
  files_->SetFile(kQues, lines);
  EXPECT_FALSE(LoadQuestions(s_, kDir, host_));
  ExpectBoxes({{"データファイルの読み込みエラーです。", BoxKind::Warning, "確認"}});
  // The title is still empty, so the first lines were not stored before the file was refused.
  EXPECT_EQ(s_.UnitName[1], "");
}

}  // namespace
