// Moving between problems, the unit change, clearing, ending, the marker and the menus.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/mainwin/fixture.h"

namespace mivalo::testing {
namespace {

// Each test starts from a window already loaded on unit 1, problem 1, with the start-up boxes and
// events dropped, so what it finds in the host came from its own clicks. Dialog answers are queued
// before the click that opens the dialog, because that click runs the dialog to its end. The
// results are then read from the shared state s, the controls of frm and the host's record.
class NavigateTest : public MainWindowTest {
 public:
  void SetUp() override {
    // Unit 2 stays empty, so the tests that change unit pick from unit 3.
    SetBank(
        {{"x+y=1;x-y=1", "x+y=2;x-y=2", "x+y=3;x-y=3", "x+y=4;x-y=4", "x+y=5;x-y=5"},
         {},
         {"2x+y=1;x-2y=1", "2x+y=2;x-2y=2", "2x+y=3;x-2y=3", "2x+y=4;x-2y=4", "2x+y=5;x-2y=5"}});
    // Three lines for each of 6 × 5 problems make the 90. With the file present, start-up has no
    // missing record file to report.
    files->SetFile("/app/map.dat", std::vector<std::string>(90, " 0 "));
    Start();
    host.ClearRecord();
  }

  bool Logged(const std::string& line) const {
    const auto& e = host.events();
    return std::find(e.begin(), e.end(), line) != e.end();
  }

  // The selection dialog closes with ＯＫ on (unit, problem), or with 中止.
  void QueuePick(int unit, int problem) {
    // The handler runs later, when the window opens, so unit and problem are captured by value.
    host.QueueModal("frmShiki", [this, unit, problem](ui::Window& w) {
      s.PickResult = "OK";
      s.CurUnit = static_cast<std::int16_t>(unit);
      s.CurProblem = static_cast<std::int16_t>(problem);
      w.Unload();
    });
  }
  void QueueCancel() {
    // Unit and problem stay untouched, so PickResult alone carries the cancel.
    host.QueueModal("frmShiki", [this](ui::Window& w) {
      s.PickResult = "CANSEL";
      w.Unload();
    });
  }

  // Equation ③ made, the marker blinking, and a step half composed: ① then ＋.
  void MakeBusyBoard(bool solved) {
    frm.cmdShiki[0]->Click();
    frm.cmdOPR[1]->Click();
    frm.cmdNumber[2]->Click();
    frm.cmdJikkou->Click();
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    ASSERT_EQ(s.ShikiCount, 3);
    frm.cmdShiki[0]->Click();
    frm.cmdOPR[0]->Click();
    ASSERT_EQ(s.ButtonStage, ButtonStage::WantOperand);
    // Solved, the marker and the clock are set by hand, so that a later reset is visible: 12
    // seconds have to fall to 0.
    s.Solved = solved;
    frm.timPrompt->SetEnabled(true);
    frm.lblNext->SetVisible(true);
    s.ElapsedSec = 12;
    host.ClearRecord();
  }
};

// Four ways to load a problem, run on an unsolved and on a solved board. All four leave two
// equations, Solved off, the clock at 0 and a new heading. The next and selection buttons also put
// the keys back to idle and stop the marker, while the two menu commands leave both as they were.
TEST_F(NavigateTest, LoadingCommandsResetTheirOwnShareOfTheBoard) {
  struct Row {
    const char* name;
    std::function<void(NavigateTest&)> run;
    int unit, problem;
    bool keysReset;      // ButtonStage, OpToggle and the key groups
    bool markerStopped;  // timPrompt and lblNext
  };
  const std::vector<Row> rows = {
      {"next", [](NavigateTest& t) { t.frm.cmdNext->Click(); }, 1, 2, true, true},
      {"unit change, button",
       [](NavigateTest& t) {
         t.QueuePick(3, 4);
         t.frm.cmdSelect->Click();
       },
       3, 4, true, true},
      {"unit change, menu",
       [](NavigateTest& t) {
         t.QueuePick(3, 4);
         t.frm.mnuOpen->Click();
       },
       3, 4, false, false},
      {"clear",
       [](NavigateTest& t) {
         t.host.QueueAnswer(ui::Answer::Yes);
         t.frm.mnuReset->Click();
       },
       1, 1, false, false},
  };
  for (bool solved : {false, true}) {
    for (const Row& r : rows) {
      SCOPED_TRACE(std::string(r.name) + (solved ? ", solved board" : ", unsolved board"));
      // The rows share one window, so each must undo the one before. The menu row ends on unit 3,
      // problem 4, yet the clear row expects 1, 1; it also leaves the keys at WantOperand, which
      // ButtonCorrection has to end before a new step can be composed.
      PutProblem(*s.ProblemText(1, 1));
      frm.ButtonCorrection();
      MakeBusyBoard(solved);
      s.OpToggle = OpToggle::On;  // as after a single pick

      r.run(*this);

      EXPECT_EQ(s.CurUnit, r.unit);
      EXPECT_EQ(s.CurProblem, r.problem);
      EXPECT_EQ(s.ShikiCount, 2);
      EXPECT_FALSE(s.Solved);
      EXPECT_EQ(s.ElapsedSec, 0);
      // Index 2 is the button of ③, which the busy board had and the loaded one lacks.
      EXPECT_FALSE(frm.cmdShiki[2]->visible());
      EXPECT_EQ(frm.lblCom[0]->caption(), " Ｐ" + std::to_string(r.unit) + "［問" +
                                              std::to_string(r.problem) + "］次の連立方程式");
      EXPECT_EQ(s.ButtonStage, r.keysReset ? ButtonStage::Idle : ButtonStage::WantOperand);
      EXPECT_EQ(s.OpToggle, r.keysReset ? OpToggle::Off : OpToggle::On);
      // The number keys are on while an operand is awaited, so they stay on just where the keys
      // were not reset.
      for (ui::Button* b : frm.cmdNumber)
        EXPECT_EQ(b->enabled(), !r.keysReset) << b->FullName();
      EXPECT_EQ(frm.timPrompt->enabled(), !r.markerStopped);
      EXPECT_EQ(frm.lblNext->visible(), !r.markerStopped);
      EXPECT_EQ(frm.lblMess->caption(), "");
      EXPECT_EQ(s.InputStage, InputStage::None);
    }
  }
}

TEST_F(NavigateTest, NextWalksTheUnitThenAsksAtItsEnd) {
  for (int p = 2; p <= 5; ++p) {
    frm.cmdNext->Click();
    EXPECT_EQ(s.CurProblem, p);
    EXPECT_EQ(frm.lblCom[0]->caption(), " Ｐ1［問" + std::to_string(p) + "］次の連立方程式");
    EXPECT_EQ(s.ShikiCount, 2);
  }
  EXPECT_TRUE(host.boxes().empty());

  // No: back to problem 1 of the same unit.
  host.QueueAnswer(ui::Answer::No);
  // The fifth click, made on problem 5, brings the question in place of a load.
  frm.cmdNext->Click();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"単元終了。単元を変えますか"});
  EXPECT_EQ(host.boxes()[0].kind, ui::BoxKind::YesNo);
  EXPECT_EQ(host.boxes()[0].title, "確認");
  EXPECT_EQ(s.CurUnit, 1);
  EXPECT_EQ(s.CurProblem, 1);
  EXPECT_FALSE(Logged("SHOW frmShiki"));
}

TEST_F(NavigateTest, EndOfUnitYesOpensTheSelection) {
  // Setting the number directly reaches the end of the unit without walking there.
  s.CurProblem = 5;
  QueuePick(3, 2);
  host.QueueAnswer(ui::Answer::Yes);
  frm.cmdNext->Click();
  EXPECT_TRUE(Logged("SHOW frmShiki"));
  EXPECT_EQ(s.CurUnit, 3);
  EXPECT_EQ(s.CurProblem, 2);
  EXPECT_EQ(frm.lblCom[0]->caption(), " Ｐ3［問2］次の連立方程式");
}

// The marker is stopped before the answer is known, but the keys, Solved and the equations change
// only once a problem is picked. A cancel therefore leaves ③ and the half-composed step in place.
TEST_F(NavigateTest, EndOfUnitYesThenCancelKeepsTheBoardWithTheMarkerStopped) {
  MakeBusyBoard(true);
  s.CurProblem = 5;
  host.QueueAnswer(ui::Answer::Yes);
  QueueCancel();
  frm.cmdNext->Click();
  EXPECT_EQ(s.CurUnit, 1);
  EXPECT_EQ(s.CurProblem, 5);
  EXPECT_EQ(s.ShikiCount, 3);
  EXPECT_TRUE(s.Solved);
  EXPECT_EQ(s.ButtonStage, ButtonStage::WantOperand);
  EXPECT_FALSE(frm.timPrompt->enabled());
  EXPECT_FALSE(frm.lblNext->visible());
}

TEST_F(NavigateTest, NextSkipsAnUnsolvedProblemWithoutRecordingIt) {
  frm.cmdShiki[0]->Click();
  s.ElapsedSec = 30;
  // Writes are compared with this count, not with zero, so any made during start-up do not matter.
  const int writes = files->WriteCount("/app/map.dat");
  s.LastFamily = 7;
  frm.cmdNext->Click();
  EXPECT_EQ(files->WriteCount("/app/map.dat"), writes);
  EXPECT_EQ(s.RecCount[1][1], 0);
  EXPECT_FALSE(frm.timClock->enabled());
  // Family ids keep growing over the run.
  EXPECT_EQ(s.LastFamily, 7);
  EXPECT_EQ(s.Family[1], 1);
  EXPECT_EQ(s.Family[2], 2);
}

TEST_F(NavigateTest, UnitChangeShowsTheBusyPointerBeforeTheDialog) {
  for (ui::Control* command : std::vector<ui::Control*>{frm.cmdSelect, frm.mnuOpen}) {
    SCOPED_TRACE(command->FullName());
    host.ClearRecord();
    QueueCancel();
    command->Click();
    const auto& e = host.events();
    const auto busy = std::find(e.begin(), e.end(), "BUSY on");
    const auto shown = std::find(e.begin(), e.end(), "SHOW frmShiki");
    // Both events must be present before their positions are compared; a missing one would give
    // the end iterator.
    ASSERT_NE(busy, e.end());
    ASSERT_NE(shown, e.end());
    EXPECT_LT(busy, shown);
    EXPECT_EQ(s.CurProblem, 1);
  }
}

TEST_F(NavigateTest, SelectionClosedWithoutAnAnswerDoesNotReuseAnEarlierPick) {
  QueuePick(3, 4);
  frm.cmdSelect->Click();
  frm.cmdShiki[0]->Click();
  // The earlier OK is still stored. If a command read it again, the problem would be reloaded and
  // the pick of ① lost, which the last two checks would show.
  ASSERT_EQ(s.PickResult, "OK");
  // The dialog goes away without ＯＫ or 中止 (nothing queued for it).
  frm.cmdSelect->Click();
  frm.mnuOpen->Click();
  EXPECT_EQ(s.FirstShiki, 1);
  EXPECT_EQ(frm.lblMess->caption(), "①");
}

TEST_F(NavigateTest, ClearAsksAndReloadsTheSameProblem) {
  MakeBusyBoard(true);
  host.QueueAnswer(ui::Answer::No);
  frm.mnuReset->Click();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"クリアしてもいいですか？"});
  EXPECT_EQ(host.boxes()[0].kind, ui::BoxKind::YesNo);
  EXPECT_EQ(s.ShikiCount, 3);
  EXPECT_TRUE(s.Solved);

  frm.mnuReset->Click();  // Yes, the first button
  EXPECT_EQ(s.ShikiCount, 2);
  EXPECT_FALSE(s.Solved);
  EXPECT_EQ(s.CurProblem, 1);
  // Clearing reloads the board but leaves the marker's timer running.
  EXPECT_TRUE(frm.timPrompt->enabled());
}

TEST_F(NavigateTest, EndFromTheMenuNeverAsks) {
  host.SetCommandLine("");
  EXPECT_THROW(frm.mnuEnd->Click(), ui::ProgramEnded);
  EXPECT_TRUE(host.boxes().empty());
  EXPECT_EQ(host.events().back(), "END");
}

TEST_F(NavigateTest, MarkerBlinksOnlyWhileItsTimerRuns) {
  // A tick while the timer is disabled changes nothing. Once enabled, each tick flips the label,
  // starting from hidden: shown, hidden, shown.
  frm.timPrompt->Tick();
  EXPECT_FALSE(frm.lblNext->visible());
  frm.timPrompt->SetEnabled(true);
  std::vector<bool> seen;
  for (int i = 0; i < 3; ++i) {
    frm.timPrompt->Tick();
    seen.push_back(frm.lblNext->visible());
  }
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

TEST_F(NavigateTest, MenusAndButtonsOpenTheirWindows) {
  struct Row {
    const char* control;
    const char* event;
  };
  const std::vector<Row> rows = {
      {"cmdHelp", "SHOW frmHelp"},    {"mnuDispHelp", "SHOW frmHelp"},
      {"mnuKiroku", "SHOW frmPage"},  {"mnuVersion", "SHOW frmVersion"},
      {"cmdSelect", "SHOW frmShiki"}, {"mnuOpen", "SHOW frmShiki"},
      {"mnuPrint", "PRINT frmMain"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.control);
    host.ClearRecord();
    frm.Find(r.control)->Click();
    EXPECT_TRUE(Logged(r.event));
    // Only the board is left open, so every dialog has closed again by the time Click returns.
    EXPECT_TRUE(host.openWindows().size() == 1 && host.Top() == &frm);
  }
}

TEST_F(NavigateTest, PrintAsksFirst) {
  host.QueueAnswer(ui::Answer::Cancel);
  frm.mnuPrint->Click();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"画面を印刷します"});
  EXPECT_EQ(host.prints(), 0);
  // With no answer queued the box takes its first button, so this time the page is printed.
  frm.mnuPrint->Click();
  EXPECT_EQ(host.prints(), 1);
}

TEST_F(NavigateTest, HelpOpensOnTheUsagePageAtTheBoardsWidth) {
  // Another file name is put in first, so that the handler can see the command replace it.
  s.HelpFile = "example3.txt";
  files->SetFile("/app/usage.txt", {"使い方"});
  bool ran = false;
  host.QueueModal("frmHelp", [&](ui::Window& w) {
    ran = true;
    EXPECT_EQ(s.HelpFile, "usage.txt");
    EXPECT_EQ(w.geometry().width, 9555);
    w.Unload();
  });
  frm.cmdHelp->Click();
  // The checks in the handler count only if the window opened, hence the flag.
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace mivalo::testing
