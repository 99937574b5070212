// The study log from the board: what an attempt counts, when its row is written, and that a
// lock not had in time drops neither the row nor the solve.
#include <string>
#include <vector>

#include "records/records.h"
#include "records/studylog.h"
#include "tests/mainwin/fixture.h"
#include "tests/mainwin/steps.h"

namespace mivalo::testing {
namespace {

constexpr const char* kSolve = "S0 O0 S1 E S2 O3 N2 E S3 O4 S0 E S4 O2 N3 E";  // x+y=5;x-y=1

class StudyLogTest : public MainWindowTest {
 protected:
  std::string Path(const char* name) const { return std::string(kAppDir) + name; }
  std::vector<LogRow> Logged() const {
    const LogRead log = ReadLog(files->Bytes(Path(kLogName)));
    EXPECT_TRUE(log.ok) << log.reason;
    return log.rows;
  }
};

TEST_F(StudyLogTest, AnAttemptCountsWhatTheStudentDid) {
  s.Student = {"中村", "3組", "12"};
  PutProblem("x+y=5;x-y=1", 2, 4);
  frm.Execute();  // nothing composed: 操作が誤りです at ③
  Press(frm, "S0 O0 S1 E");
  frm.CorrectionButton();    // ③ taken back
  frm.CorrectionMenu();      // nothing left to take back: not counted
  Press(frm, "S0 O1 N0 E");  // ×0 refused
  frm.CorrectionButton();    // the composition taken back
  frm.ShowHint();
  host.QueueModal("frmModel", [](ui::Window& w) { w.Unload(); });
  frm.ShowModel();
  Press(frm, kSolve);
  ASSERT_TRUE(s.Solved);
  const std::vector<LogRow> rows = Logged();
  ASSERT_EQ(rows.size(), 1u);
  const LogRow& r = rows[0];
  EXPECT_EQ(r.name, "中村");
  EXPECT_EQ(r.group, "3組");
  EXPECT_EQ(r.number, "12");
  EXPECT_EQ(ProblemColumn(r), "2-4");
  EXPECT_EQ(r.text, "x+y=5;x-y=1");
  EXPECT_EQ(r.outcome, LogOutcome::Solved);
  EXPECT_EQ(r.made, 5);
  ASSERT_EQ(r.refusals.size(), 2u);
  EXPECT_EQ(r.refusals[0], (RefusedMove{3, "操作が誤りです", 1}));
  EXPECT_EQ(r.refusals[1].step, 3);
  EXPECT_EQ(r.corrections, 2);
  EXPECT_EQ(r.hints, 1);
  EXPECT_EQ(r.model, 1);
}

TEST_F(StudyLogTest, AProblemLeftWithoutAMoveIsNoRowAndOneLeftAfterAMoveIsUnsolved) {
  PutProblem("x+y=5;x-y=1", 1, 1);
  s.Problem[2][1] = s.Problem[3][1] = "x+y=5;x-y=1";
  frm.NextProblem();  // no move on 1-1; its own correction of the board is not the student's
  EXPECT_FALSE(files->Exists(Path(kLogName)));
  Press(frm, "S0 O0 S1 E");
  frm.NextProblem();
  const std::vector<LogRow> rows = Logged();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(ProblemColumn(rows[0]), "1-2");
  EXPECT_EQ(rows[0].outcome, LogOutcome::Unsolved);
  EXPECT_EQ(rows[0].name, kNoName) << "no name given";
  EXPECT_EQ(rows[0].corrections, 0);
}

// Eight programs saving back to back on a slow share kept 331 of 400 solves: a save that
// waits past the lock must keep its solve and its row until a save gets through.
TEST_F(StudyLogTest, ALockNotHadInTimeKeepsTheRowAndTheSolve) {
  files->HoldLock(Path(kMapLockName));
  PutProblem("x+y=5;x-y=1", 1, 1);
  Press(frm, kSolve);
  ASSERT_TRUE(s.Solved);
  EXPECT_TRUE(host.boxes().empty()) << host.boxes().front().text;
  EXPECT_FALSE(files->Exists(Path(kMapName)));
  EXPECT_FALSE(files->Exists(Path(kLogName)));
  EXPECT_EQ(s.RecCount[1][1], 1);
  EXPECT_EQ(s.LogPending.size(), 1u);

  files->ClearFaults();
  PutProblem("x+y=5;x-y=1", 1, 2);
  Press(frm, kSolve);
  const std::vector<std::string> map = files->Lines(Path(kMapName));
  ASSERT_EQ(map.size(), 90u);
  EXPECT_EQ(map[0], " 1 ") << "the kept solve";
  EXPECT_EQ(map[3], " 1 ") << "and this one";
  const std::vector<LogRow> rows = Logged();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(ProblemColumn(rows[0]), "1-1");
  EXPECT_EQ(ProblemColumn(rows[1]), "1-2");
  EXPECT_TRUE(s.LogPending.empty());
}

TEST_F(StudyLogTest, WhatNoSaveCouldWriteIsWrittenAtTheEndOrSaid) {
  files->HoldLock(Path(kMapLockName));
  PutProblem("x+y=5;x-y=1", 1, 1);
  Press(frm, kSolve);
  PutProblem("x+y=5;x-y=1", 1, 2);
  Press(frm, "S0 O0 S1 E");

  // Still held at the end: both files are said to be unwritten.
  frm.SaveBeforeEnd();
  std::vector<std::string> texts;
  for (const auto& b : host.boxes())
    texts.push_back(b.text);
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "マップの書き込みに失敗しました\r\nほかのプログラムが書き込み中です",
                       "学習の記録を書き込めませんでした"}));

  files->ClearFaults();
  host.ClearRecord();
  frm.SaveBeforeEnd();
  EXPECT_TRUE(host.boxes().empty());
  EXPECT_EQ(files->Lines(Path(kMapName))[0], " 1 ");
  const std::vector<LogRow> rows = Logged();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].outcome, LogOutcome::Solved);
  EXPECT_EQ(rows[1].outcome, LogOutcome::Unsolved);
  EXPECT_EQ(rows[1].made, 1);
}

}  // namespace
}  // namespace mivalo::testing
