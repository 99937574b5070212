// The guarded lookup every reader runs first, and the problem file loader.
#include "bank/bank.h"

#include <gtest/gtest.h>

#include "ui/headless.h"
#include "ui/memfiles.h"

namespace {

using mivalo::FileExists;
using mivalo::LoadQuestions;
using ui::Answer;
using ui::BoxKind;
using Lines = std::vector<std::string>;

constexpr const char* kDir = "/prog/";
const std::string kQues = std::string(kDir) + "ques.dat";

struct ExpectedBox {
  std::string text;
  BoxKind kind;
  std::string title;
};

class BankTest : public ::testing::Test {
 protected:
  BankTest() {
    auto files = std::make_unique<ui::MemoryFileSystem>();
    files_ = files.get();
    host_.SetFiles(std::move(files));
    s_.AppDir = kDir;
  }
  void ExpectBoxes(const std::vector<ExpectedBox>& expected) {
    ASSERT_EQ(host_.boxes().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(host_.boxes()[i].text, expected[i].text);
      EXPECT_EQ(host_.boxes()[i].kind, expected[i].kind);
      EXPECT_EQ(host_.boxes()[i].title, expected[i].title);
    }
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
  mivalo::Shared s_;
};

const ExpectedBox kDiskPrompt{"ディスクを入れてから［ＯＫ］ボタンを押してください",
                              BoxKind::WarnOkCancel, "指示"};

TEST_F(BankTest, FileExistsReportsEveryOutcomeOfTheLookup) {
  struct Row {
    const char* name;
    std::vector<int> errors;  // queued lookup errors, then the file is found
    bool fileThere;
    std::vector<Answer> answers;
    bool result;
    std::vector<ExpectedBox> boxes;
  };
  const std::string p = kQues;
  const std::vector<Row> rows = {
      {"found: no message", {}, true, {}, true, {}},
      {"not found",
       {},
       false,
       {},
       false,
       {{p + "　ファイルが見つかりません", BoxKind::Warning, "確認"}}},
      {"76 path not found",
       {76},
       true,
       {},
       false,
       {{p + "　パスが見つかりません", BoxKind::Warning, "確認"}}},
      {"64 bad file name",
       {64},
       true,
       {},
       false,
       {{p + "　パスが見つかりません", BoxKind::Warning, "確認"}}},
      {"68 device unavailable",
       {68},
       true,
       {},
       false,
       {{p + "　ドライブ名が不正です", BoxKind::Warning, "確認"}}},
      {"75 access error, without the path",
       {75},
       true,
       {},
       false,
       {{"　ディスクが読めません", BoxKind::Warning, "確認"}}},
      {"other number shown with a blank before it",
       {52},
       true,
       {},
       false,
       {{"CODE: 52　エラーが発生しました", BoxKind::Warning, "確認"}}},
      {"71 then Cancel: no further message", {71}, true, {Answer::Cancel}, false, {kDiskPrompt}},
      {"71 twice, OK twice, then the disk is ready",
       {71, 71},
       true,
       {Answer::OK, Answer::OK},
       true,
       {kDiskPrompt, kDiskPrompt}},
      {"71 then ready, but no file there",
       {71},
       false,
       {Answer::OK},
       false,
       {kDiskPrompt, {p + "　ファイルが見つかりません", BoxKind::Warning, "確認"}}},
      {"71 again after OK, then Cancel",
       {71, 71, 71},
       true,
       {Answer::OK, Answer::OK, Answer::Cancel},
       false,
       {kDiskPrompt, kDiskPrompt, kDiskPrompt}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    host_.ClearRecord();
    files_->ClearFaults();
    files_->RemoveFile(p);
    if (row.fileThere) files_->SetFile(p, {"x"});
    files_->QueueLookupErrors(p, row.errors);
    for (Answer a : row.answers)
      host_.QueueAnswer(a);
    EXPECT_EQ(FileExists(host_, p), row.result);
    ExpectBoxes(row.boxes);
  }
}

TEST_F(BankTest, FolderOfThatNameIsNotFound) {
  files_->AddFolder(kQues);
  EXPECT_FALSE(FileExists(host_, kQues));
  ExpectBoxes({{kQues + "　ファイルが見つかりません", BoxKind::Warning, "確認"}});
}

TEST_F(BankTest, LoadQuestionsFillsUnitsAndProblemsInFileOrder) {
  Lines lines = Numbered(36);
  lines[0] = "";                       // empty title
  lines[1] = " 2x+y=3 , \"q\";x-y=0";  // stored character for character
  lines[2] = "x+y=2";                  // no ";": loads like any other line
  files_->SetFile(kQues, lines);
  ASSERT_TRUE(LoadQuestions(s_, host_));
  EXPECT_TRUE(host_.boxes().empty());
  for (int u = 1; u <= 6; ++u) {
    EXPECT_EQ(s_.UnitName[u], lines[6 * (u - 1)]) << "unit " << u;
    for (int p = 1; p <= 5; ++p) {
      EXPECT_EQ(s_.Problem[p][u], lines[6 * (u - 1) + p]) << "problem " << p << " of unit " << u;
    }
  }
}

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
    s_ = mivalo::Shared{};
    s_.AppDir = kDir;
    files_->SetFile(kQues, Numbered(row.lineCount));
    if (row.invalidAt >= 0) files_->MarkInvalidCp932(kQues, row.invalidAt);
    if (row.readFailsAfter >= 0) files_->FailReadAfter(kQues, row.readFailsAfter);
    EXPECT_EQ(LoadQuestions(s_, host_), row.result);
    if (row.result) {
      EXPECT_TRUE(host_.boxes().empty());
      EXPECT_EQ(s_.UnitName[6], "L31");
      EXPECT_EQ(s_.Problem[5][6], "L36");
    } else {
      ExpectBoxes({readError});
    }
  }
}

TEST_F(BankTest, LoadQuestionsWithoutTheFileShowsOnlyTheLookupMessage) {
  EXPECT_FALSE(LoadQuestions(s_, host_));
  ExpectBoxes({{"/prog/ques.dat　ファイルが見つかりません", BoxKind::Warning, "確認"}});
  EXPECT_EQ(files_->ReadCount(kQues), 0);
}

}  // namespace
