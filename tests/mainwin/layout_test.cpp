// The window's controls, the key groups by stage, the board reset, the wrong-move report and
// the clock.
#include <string>
#include <vector>

#include "tests/mainwin/fixture.h"

namespace mivalo::testing {
namespace {

// Checks the window object directly, without the start-up handler. The first tests read what
// construction alone sets up: positions, colours, menus and tab order. The later ones put the
// controls or the shared state into a known condition, call a handler, click or tick, and compare
// both sides, since a button's enabled flag and the stage kept in the state can differ. Tests that
// need equations load them with PutProblem, which also stops the clock and clears the host's
// record.
class FrameTest : public MainWindowTest {};

// Key preview gives the form the keys ahead of the focused control; without it the keyboard
// commands would depend on which button has the focus. The clock already runs after construction
// and is stopped by the board reset. Its interval matters because one tick is counted as one
// second.
TEST_F(FrameTest, WindowIsAFixedWhiteBoardThatPreviewsKeys) {
  EXPECT_EQ(frm.name(), "frmMain");
  EXPECT_EQ(frm.caption(), "Mivalo");
  EXPECT_EQ(frm.geometry().width, 9555);
  EXPECT_EQ(frm.geometry().height, 6330);
  EXPECT_EQ(frm.back(), ui::Rgb(255, 255, 255));
  EXPECT_TRUE(frm.keyPreview());
  EXPECT_TRUE(frm.timClock->enabled());
  EXPECT_FALSE(frm.timPrompt->enabled());
  EXPECT_EQ(frm.timClock->interval(), 1000);
  EXPECT_EQ(frm.timPrompt->interval(), 1000);
}

TEST_F(FrameTest, ControlsStandWhereTheBoardNeedsThem) {
  struct Row {
    const char* control;
    ui::Rect at;  // width/height 0: not checked
    const char* caption;
    bool visible;
  };
  // Indexes start at 0 while the circled captions start at ①, so cmdShiki(1) is ②. Among the
  // equation buttons listed just that one is visible, since a fresh board has room for the two
  // given equations; the drawings of later slots are visible from the start.
  const std::vector<Row> rows = {
      {"lblCom(0)", {0, 120, 3255, 0}, "次の連立方程式を", true},
      {"lblCom(1)", {0, 360, 3255, 0}, "解きなさい。", true},
      {"imgKakko(0)", {0, 600, 375, 1500}, "", true},
      {"pctShiki(1)", {360, 1350, 2415, 750}, "", true},
      {"cmdShiki(1)", {2760, 1440, 0, 0}, "②", true},
      {"lblMess", {240, 2160, 2535, 375}, "", true},
      {"pctShiki(4)", {240, 5400, 2535, 735}, "", true},
      {"lblCom(4)", {240, 5040, 2535, 0}, "", true},
      {"cmdShiki(4)", {2760, 5520, 0, 0}, "⑤", false},
      {"pctShiki(9)", {3360, 5400, 2055, 735}, "", true},
      {"cmdShiki(5)", {5400, 600, 0, 0}, "⑥", false},
      {"lblCom(11)", {6000, 1200, 2055, 0}, "", true},
      {"cmdShiki(11)", {8040, 1680, 0, 0}, "⑫", false},
      {"fraSousa", {6120, 2400, 1335, 1695}, "操作", true},
      {"fraNumber", {7800, 2400, 1695, 2055}, "数値", true},
      {"pctShiki(13)", {6360, 5190, 1215, 750}, "", true},
      {"imgKakko(2)", {6000, 4440, 0, 0}, "", true},
      {"lblStar(1)", {6000, 5940, 1695, 255}, "★★★★★★★", false},
      {"cmdHelp", {8400, 360, 1095, 495}, "使い方", true},
      {"cmdNext", {8400, 1080, 1095, 495}, "次の問題", true},
      {"lblNext", {8160, 1200, 255, 255}, "", false},
      {"cmdSelect", {8400, 1800, 1095, 495}, "単元変更", true},
      {"cmdJikkou", {8040, 4680, 1455, 495}, "実行", true},
      {"imgTeisei", {7560, 5400, 0, 0}, "", true},
      {"cmdTeisei", {8040, 5400, 1455, 495}, "訂正", true},
      {"cmdOPR(4)", {0, 0, 0, 0}, "代入", true},
      {"cmdNumber(10)", {0, 0, 0, 0}, "-", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.control);
    ui::Control* c = frm.Find(r.control);
    // A misspelt name or index ends the test here instead of dereferencing null below.
    ASSERT_NE(c, nullptr);
    const ui::Rect& g = c->geometry();
    // One non-zero coordinate switches on both checks: lblCom(0) at 0, 120 has its left edge
    // compared too. cmdOPR(4), given as four zeros, is tested for caption and visibility only.
    if (r.at.left || r.at.top) {
      EXPECT_EQ(g.left, r.at.left);
      EXPECT_EQ(g.top, r.at.top);
    }
    if (r.at.width) {
      EXPECT_EQ(g.width, r.at.width);
    }
    if (r.at.height) {
      EXPECT_EQ(g.height, r.at.height);
    }
    EXPECT_EQ(c->caption(), r.caption);
    EXPECT_EQ(c->visible(), r.visible);
  }
}

TEST_F(FrameTest, KeysLieInsideTheirFrameWithoutOverlapping) {
  // Key positions are relative to their frame, so they are held against 0 and the frame's size,
  // not against its position in the window.
  auto inside = [](const ui::Rect& key, const ui::Rect& frame) {
    return key.left >= 0 && key.top >= 0 && key.left + key.width <= frame.width &&
           key.top + key.height <= frame.height;
  };
  // Strict comparisons let keys share an edge: one from 0 to 100 and its neighbour starting at 100
  // do not overlap, because 100 < 100 is false.
  auto overlap = [](const ui::Rect& a, const ui::Rect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
  };
  // Keys are compared within their own group. The two groups lie in different frames, so equal
  // coordinates across them would mean nothing.
  std::vector<std::vector<ui::Button*>> groups = {{frm.cmdOPR.begin(), frm.cmdOPR.end()},
                                                  {frm.cmdNumber.begin(), frm.cmdNumber.end()}};
  for (const auto& keys : groups) {
    for (size_t i = 0; i < keys.size(); ++i) {
      SCOPED_TRACE(keys[i]->FullName());
      ASSERT_NE(keys[i]->container(), nullptr);
      EXPECT_TRUE(inside(keys[i]->geometry(), keys[i]->container()->geometry()));
      for (size_t j = i + 1; j < keys.size(); ++j) {
        EXPECT_FALSE(overlap(keys[i]->geometry(), keys[j]->geometry())) << keys[j]->FullName();
      }
    }
  }
  // The number pad reads like a calculator's: 7 above 4 above 1, a wide 0 under 1 and 2.
  const auto& n = frm.cmdNumber;
  // Top grows downwards, so the smaller value is the higher row.
  EXPECT_LT(n[7]->geometry().top, n[4]->geometry().top);
  EXPECT_LT(n[4]->geometry().top, n[1]->geometry().top);
  EXPECT_LT(n[1]->geometry().top, n[0]->geometry().top);
  EXPECT_EQ(n[0]->geometry().top, n[10]->geometry().top);
  EXPECT_LT(n[0]->geometry().left, n[10]->geometry().left);
  // The 0 must reach past the middle of the 2: with 1 and 2 at 400 wide each, it needs more than
  // 400 + 200 = 600.
  EXPECT_GT(n[0]->geometry().width, n[1]->geometry().width + n[2]->geometry().width / 2);
  EXPECT_EQ(n[7]->geometry().left, n[1]->geometry().left);
  EXPECT_LT(n[7]->geometry().left, n[8]->geometry().left);
  // 代入 is the wide key below the four operators.
  EXPECT_GT(frm.cmdOPR[4]->geometry().top, frm.cmdOPR[3]->geometry().top);
  EXPECT_GT(frm.cmdOPR[4]->geometry().width, frm.cmdOPR[0]->geometry().width);
}

// Hidden equation buttons are included because they appear as equations are added. The tightest
// spot is ⑫ at 8040, 1680 beside cmdSelect at 8400, 1800: they stay apart only if the button is at
// most 360 wide or at most 120 high. Widening the equation buttons can therefore break this test.
TEST_F(FrameTest, CommandsOfTheRightEdgeAreNotCoveredByEquationButtons) {
  auto overlap = [](const ui::Rect& a, const ui::Rect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
  };
  for (ui::Button* eq : frm.cmdShiki) {
    for (ui::Control* c : std::vector<ui::Control*>{frm.cmdHelp, frm.cmdNext, frm.cmdSelect,
                                                    frm.lblNext, frm.fraSousa, frm.fraNumber}) {
      EXPECT_FALSE(overlap(eq->geometry(), c->geometry()))
          << eq->FullName() << " " << c->FullName();
    }
  }
}

TEST_F(FrameTest, SurfacesAndLabelsHaveTheirColoursAndFonts) {
  const ui::Color cyan = ui::Rgb(128, 255, 255);
  for (int k = 0; k < 14; ++k) {
    SCOPED_TRACE(k);
    // Indexes 2 to 11 are the slots for equations made while solving. The two given equations at 0
    // and 1 and the two answer boxes at 12 and 13 have no border.
    const bool slot = k >= 2 && k <= 11;
    EXPECT_EQ(frm.pctShiki[k]->border(), slot);
    if (slot) {
      EXPECT_EQ(frm.pctShiki[k]->back(), cyan);
    }
    EXPECT_TRUE(frm.pctShiki[k]->font().bold);
    EXPECT_EQ(frm.pctShiki[k]->font().name, k == 0 ? "ＭＳ ゴシック" : "ＭＳ 明朝");
  }
  EXPECT_EQ(frm.lblMess->back(), ui::Rgb(0, 0, 192));
  EXPECT_EQ(frm.lblMess->fore(), ui::Rgb(255, 255, 255));
  for (ui::Label* star : frm.lblStar) {
    EXPECT_EQ(star->back(), ui::Rgb(0, 0, 0));
    EXPECT_EQ(star->fore(), ui::StandardColor(14));
  }
  EXPECT_EQ(frm.lblNext->back(), ui::Rgb(255, 0, 0));
  EXPECT_EQ(frm.imgKakko[0]->picture(), "brace");
  EXPECT_EQ(frm.imgKakko[2]->picture(), "brace");
  EXPECT_EQ(frm.imgJikkou->picture(), "jikkou");
  EXPECT_EQ(frm.imgTeisei->picture(), "teisei");
  // The brace pictures use indexes 0 and 2 with a gap between them, so a loop over this array has
  // to expect null.
  EXPECT_EQ(frm.Find("imgKakko", 1), nullptr);
}

TEST_F(FrameTest, MenusCarryTheirCaptionsAndParents) {
  struct Row {
    const char* name;
    const char* caption;
    const char* parent;
  };
  const std::vector<Row> rows = {
      {"mnuFile", "ﾌｧｲﾙ(&F)", ""},
      {"mnuOpen", "単元変更(&C)", "mnuFile"},
      {"mnuPrint", "印刷(&P)", "mnuFile"},
      {"mnuEnd", "終了(&X)", "mnuFile"},
      {"mnuEdit", "編集(&E)", ""},
      {"mnuTeisei", "訂正(&D)", "mnuEdit"},
      {"mnuReset", "クリア(&C)", "mnuEdit"},
      {"mnuDisplay", "表示(&V)", ""},
      {"mnuKiroku", "実行記録(&R)", "mnuDisplay"},
      {"mnuRun", "実行(&R)", ""},
      {"mnuExe", "実行(&R)", "mnuRun"},
      {"mnuHelp", "ヘルプ(&H)", ""},
      {"mnuDispHelp", "使い方(&U)", "mnuHelp"},
      {"mnuVersion", "バージョン情報(&V)", "mnuHelp"},
  };
  std::vector<std::string> order;
  // Controls are kept in the order they were added, and the cast picks the menu items out of them.
  for (const auto& c : frm.controls()) {
    if (dynamic_cast<ui::MenuItem*>(c.get()) != nullptr) order.push_back(c->name());
  }
  // Catches an added or dropped item, and keeps the indexing of the order list below within
  // bounds.
  ASSERT_EQ(order.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    // The backend builds the menu bar in the order the items were added.
    EXPECT_EQ(order[i], rows[i].name);
    auto* m = static_cast<ui::MenuItem*>(frm.Find(rows[i].name));
    EXPECT_EQ(m->caption(), rows[i].caption);
    EXPECT_EQ(m->parent(), rows[i].parent);
    // Only top-level menus, those without a parent, may lack a click handler.
    EXPECT_TRUE(m->onClick || std::string(rows[i].parent).empty());
  }
}

TEST_F(FrameTest, TabOrderRunsThroughTheKeysWithoutRepeats) {
  std::vector<int> seen;
  // Compares each button's index with those already seen, so a newly added button that reuses a
  // number fails under its own name.
  for (const auto& c : frm.controls()) {
    if (dynamic_cast<ui::Button*>(c.get()) == nullptr) continue;
    SCOPED_TRACE(c->FullName());
    EXPECT_GE(c->tabIndex(), 0);
    for (int t : seen)
      EXPECT_NE(t, c->tabIndex());
    seen.push_back(c->tabIndex());
  }
  // Checks the joints between the groups: equations, then operators, then the pad starting at 7
  // and ending at the minus key, then execute.
  EXPECT_LT(frm.cmdShiki[0]->tabIndex(), frm.cmdOPR[0]->tabIndex());
  EXPECT_LT(frm.cmdOPR[4]->tabIndex(), frm.cmdNumber[7]->tabIndex());
  EXPECT_LT(frm.cmdNumber[10]->tabIndex(), frm.cmdJikkou->tabIndex());
}

TEST_F(FrameTest, ButtonStageSwitchesExecuteNumbersAndOperators) {
  struct Row {
    const char* name;
    ButtonStage stage;
    bool jikkou, numbers, ops;
  };
  // At most one group is live per stage, which leads the user through operator, operand and
  // execute in turn.
  const std::vector<Row> rows = {
      {"stage 0 disables all three", ButtonStage::Idle, false, false, false},
      {"stage 1 waits for an operator", ButtonStage::WantOperator, false, false, true},
      {"stage 2 waits for an operand", ButtonStage::WantOperand, false, true, false},
      {"stage 3 is ready to execute", ButtonStage::Ready, true, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Start from the opposite of what the stage sets, and a pattern on the equation buttons.
    frm.cmdJikkou->SetEnabled(!r.jikkou);
    frm.EnableNumbers(!r.numbers);
    frm.EnableOps(!r.ops);
    for (int k = 0; k < 12; ++k)
      frm.cmdShiki[k]->SetEnabled(k % 3 == 0);
    frm.SetButtonStage(r.stage);
    EXPECT_EQ(frm.cmdJikkou->enabled(), r.jikkou);
    for (ui::Button* b : frm.cmdNumber)
      EXPECT_EQ(b->enabled(), r.numbers) << b->FullName();
    for (ui::Button* b : frm.cmdOPR)
      EXPECT_EQ(b->enabled(), r.ops) << b->FullName();
    // Buttons 0, 3, 6 and 9 were on and the rest off. The stage must not touch them, and this mix
    // would expose a blanket switch in either direction.
    for (int k = 0; k < 12; ++k)
      EXPECT_EQ(frm.cmdShiki[k]->enabled(), k % 3 == 0);
  }
}

// Values outside the four stages are ignored rather than treated as Idle. One live number key
// among dead ones is a mix that no stage produces, so a partial change shows up.
TEST_F(FrameTest, UnknownButtonStageChangesNothing) {
  for (int stage : {-1, 4, 100}) {
    SCOPED_TRACE(stage);
    frm.cmdJikkou->SetEnabled(true);
    frm.EnableNumbers(false);
    frm.EnableOps(true);
    frm.cmdNumber[3]->SetEnabled(true);
    frm.SetButtonStage(static_cast<ButtonStage>(stage));
    EXPECT_TRUE(frm.cmdJikkou->enabled());
    EXPECT_TRUE(frm.cmdNumber[3]->enabled());
    EXPECT_FALSE(frm.cmdNumber[4]->enabled());
    EXPECT_TRUE(frm.cmdOPR[2]->enabled());
  }
}

// Enabled and visible are independent: switching the group reveals nothing, and a slot shown later
// already has the group's state.
TEST_F(FrameTest, EnablingAGroupLeavesVisibilityAlone) {
  frm.EnableShikiButtons(false);
  for (ui::Button* b : frm.cmdShiki)
    EXPECT_FALSE(b->enabled());
  frm.EnableShikiButtons(true);
  for (int k = 0; k < 12; ++k) {
    EXPECT_TRUE(frm.cmdShiki[k]->enabled());
    EXPECT_EQ(frm.cmdShiki[k]->visible(), k < 2);  // hidden buttons are enabled too
  }
}

// Each field first gets a value different from its reset value, so the checks can tell reset from
// untouched. What survives is as much a part of the contract as what is cleared, because callers
// such as PutProblem set the rest themselves.
TEST_F(FrameTest, ClearBoardEmptiesTheBoardAndLeavesWhatLoadingRedraws) {
  // A board in the middle of a composed step on a solved problem.
  for (int k = 0; k < 14; ++k)
    frm.pctShiki[k]->Print("drawn");
  for (int k = 0; k < 12; ++k) {
    frm.cmdShiki[k]->SetVisible(true);
    frm.lblCom[k]->SetCaption("caption");
  }
  for (ui::Label* star : frm.lblStar)
    star->SetVisible(true);
  frm.lblMess->SetCaption("①＋②");
  frm.lblNext->SetVisible(true);
  frm.timPrompt->SetEnabled(true);
  frm.timClock->SetEnabled(true);
  // Leaves execute enabled and the operators disabled, the pattern looked for again at the end.
  frm.SetButtonStage(ButtonStage::Ready);
  frm.EnableShikiButtons(false);
  s.Solved = true;
  s.ShikiCount = 4;
  s.ElapsedSec = 99;
  s.FirstShiki = 1;
  s.SecondShiki = 2;
  s.AnsX = "x=1";
  s.AnsY = "y=2";
  s.OpName = Operation::Add;
  s.Operand = 7;
  s.InputStage = InputStage::Complete;
  // TermCount is indexed by equation number from 1, whereas drawings and buttons start at 0:
  // TermCount[3] belongs to pctShiki[2].
  for (int n = 1; n <= 12; ++n)
    s.TermCount[n] = 5;
  s.Terms[0][3] = Term{2, "x", 1};
  s.Family = {0, 1, 2, 3, 4};
  s.LastFamily = 4;
  s.AnsXShiki = 3;
  s.AnsYShiki = 4;
  s.ButtonStage = ButtonStage::Ready;
  s.OpToggle = OpToggle::On;
  s.OperandKind = OperandKind::Number;
  s.OperandSign = -1;
  s.SubstVar = "x";
  s.CurUnit = 2;
  s.CurProblem = 4;

  frm.ClearBoard();

  // Reset.
  for (int k = 2; k < 14; ++k)
    EXPECT_TRUE(frm.pctShiki[k]->items().empty()) << k;
  for (int k = 2; k < 12; ++k) {
    EXPECT_FALSE(frm.cmdShiki[k]->visible()) << k;
    EXPECT_EQ(frm.lblCom[k]->caption(), "") << k;
  }
  for (ui::Label* star : frm.lblStar)
    EXPECT_FALSE(star->visible());
  // A reset board does not count time; the clock starts again with the first equation pick.
  EXPECT_FALSE(frm.timClock->enabled());
  EXPECT_FALSE(s.Solved);
  EXPECT_EQ(frm.lblMess->caption(), "");
  EXPECT_EQ(s.ShikiCount, 0);
  EXPECT_EQ(s.ElapsedSec, 0);
  EXPECT_EQ(s.FirstShiki, 0);
  EXPECT_EQ(s.SecondShiki, 0);
  EXPECT_EQ(s.AnsX, "");
  EXPECT_EQ(s.AnsY, "");
  EXPECT_EQ(s.OpName, std::nullopt);
  EXPECT_EQ(s.Operand, 0);
  EXPECT_EQ(s.InputStage, InputStage::None);
  for (int n = 3; n <= 12; ++n)
    EXPECT_EQ(s.TermCount[n], 0) << n;

  // Left alone.
  for (int k = 0; k < 2; ++k) {
    // The single item is the "drawn" text printed above, so the given equations' surfaces were
    // neither wiped nor redrawn.
    EXPECT_EQ(frm.pctShiki[k]->items().size(), 1u) << k;
    EXPECT_EQ(frm.lblCom[k]->caption(), "caption") << k;
    EXPECT_TRUE(frm.cmdShiki[k]->visible()) << k;
  }
  // A loader has to zero these two counts itself, as PutProblem does between ClearBoard and
  // SetProblem.
  EXPECT_EQ(s.TermCount[1], 5);
  EXPECT_EQ(s.TermCount[2], 5);
  // Old terms stay in the table although the counts from 3 up are zeroed.
  EXPECT_EQ(s.Terms[0][3], (Term{2, "x", 1}));
  EXPECT_EQ(s.Family[4], 4);
  EXPECT_EQ(s.LastFamily, 4);
  EXPECT_EQ(s.AnsXShiki, 3);
  EXPECT_EQ(s.AnsYShiki, 4);
  // To return to idle, a caller sets this field and calls SetButtonStage as well; the board reset
  // does neither, so execute stays enabled below.
  EXPECT_EQ(s.ButtonStage, ButtonStage::Ready);
  EXPECT_EQ(s.OpToggle, OpToggle::On);
  EXPECT_EQ(s.OperandKind, OperandKind::Number);
  EXPECT_EQ(s.OperandSign, -1);
  EXPECT_EQ(s.SubstVar, "x");
  EXPECT_EQ(s.CurUnit, 2);
  EXPECT_EQ(s.CurProblem, 4);
  // The prompt timer and its label survive, unlike the clock, so whoever loads the next problem
  // has to switch them off separately.
  EXPECT_TRUE(frm.timPrompt->enabled());
  EXPECT_TRUE(frm.lblNext->visible());
  EXPECT_TRUE(frm.cmdJikkou->enabled());
  for (ui::Button* b : frm.cmdOPR)
    EXPECT_FALSE(b->enabled());
  for (ui::Button* b : frm.cmdShiki)
    EXPECT_FALSE(b->enabled());
}

// The event list holds the beep and the box, two entries with the beep first. An empty detail
// still leaves the line break, and the exact text is compared elsewhere, so trimming it would
// break those tests too.
TEST_F(FrameTest, OpErrorBeepsThenShowsTheDetailBelowTheMessage) {
  struct Row {
    const char* name;
    std::string detail, text;
  };
  const std::vector<Row> rows = {
      {"detail on the second line", "問題を変更してください",
       "操作が誤りです\r\n問題を変更してください"},
      {"empty detail ends in the line break", "", "操作が誤りです\r\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    host.ClearRecord();
    frm.OpError(r.detail);
    ASSERT_EQ(host.events().size(), 2u);
    EXPECT_EQ(host.events()[0], "BEEP");
    ASSERT_EQ(host.boxes().size(), 1u);
    EXPECT_EQ(host.boxes()[0].text, r.text);
    EXPECT_EQ(host.boxes()[0].kind, ui::BoxKind::Info);
    EXPECT_EQ(host.boxes()[0].title, "確認");
  }
}

// Four ticks are sent but three are counted: a tick on a disabled timer does not reach the
// handler.
TEST_F(FrameTest, ClockCountsSecondsOnlyWhileRunning) {
  frm.timClock->SetEnabled(true);
  for (int i = 0; i < 3; ++i)
    frm.timClock->Tick();
  EXPECT_EQ(s.ElapsedSec, 3);
  frm.timClock->SetEnabled(false);
  frm.timClock->Tick();
  EXPECT_EQ(s.ElapsedSec, 3);
}

// 32767 is the largest signed 16-bit value. From 32766 the first tick reaches it and the next two
// leave it there.
TEST_F(FrameTest, ClockStopsAtTheLargestCountInsteadOfWrappingNegative) {
  frm.timClock->SetEnabled(true);
  s.ElapsedSec = 32766;
  frm.timClock->Tick();
  EXPECT_EQ(s.ElapsedSec, 32767);
  frm.timClock->Tick();
  frm.timClock->Tick();
  EXPECT_EQ(s.ElapsedSec, 32767);
}

// Drawings 12 and 13 lie past the twelve equation buttons, but a click still takes the
// equation-key path. PutProblem stopped the clock, so finding it running shows that even a failed
// pick starts it. The missing-equation box comes without a beep, unlike the wrong-move report.
TEST_F(FrameTest, AnswerBoxClickActsAsAnEquationKeyBeyondTheBoard) {
  PutProblem("x+y=3;x-y=1");
  // Unsolved: the clock starts, then the equation is missing.
  frm.pctShiki[12]->Click();
  EXPECT_TRUE(frm.timClock->enabled());
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"式がありません"});
  EXPECT_EQ(host.beeps(), 0);

  // Solved: refused as a wrong move, the clock left stopped.
  host.ClearRecord();
  // The first click started the clock; it is stopped by hand so that the check below shows the
  // solved test comes before the start.
  frm.timClock->SetEnabled(false);
  s.Solved = true;
  frm.pctShiki[13]->Click();
  EXPECT_FALSE(frm.timClock->enabled());
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"操作が誤りです\r\n問題を変更してください"});
  EXPECT_EQ(host.beeps(), 1);
}

TEST_F(FrameTest, PicturesAndMenuItemsRunTheirButtonsHandlers) {
  struct Row {
    // The same ①× is composed for every row, and only the executing ones add the 3 that completes
    // the step.
    const char* control;
    bool executes;            // else it corrects
    ButtonStage buttonStage;  // after it: the button correction resets it, the menu's keeps it
  };
  const std::vector<Row> rows = {
      {"cmdJikkou", true, ButtonStage::Idle},  {"imgJikkou", true, ButtonStage::Idle},
      {"mnuExe", true, ButtonStage::Idle},     {"cmdTeisei", false, ButtonStage::Idle},
      {"imgTeisei", false, ButtonStage::Idle}, {"mnuTeisei", false, ButtonStage::WantOperand},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.control);
    PutProblem("2x+3y=12;x-3y=3");
    frm.ButtonCorrection();
    frm.cmdShiki[0]->Click();
    frm.cmdOPR[1]->Click();
    if (r.executes) frm.cmdNumber[3]->Click();
    frm.Find(r.control)->Click();
    // Executing ①×3 appends its result as equation ③; correcting leaves the two given ones.
    EXPECT_EQ(s.ShikiCount, r.executes ? 3 : 2);
    EXPECT_EQ(s.InputStage, InputStage::None);
    // The operator click moved the stage to WantOperand. The menu correction empties the composed
    // step but keeps that stage, so the number keys' stage and the input stage differ afterwards.
    EXPECT_EQ(s.ButtonStage, r.buttonStage);
  }
}

TEST_F(FrameTest, EquationDrawingClickPicksItsEquation) {
  PutProblem("x+y=3;x-y=1");
  // Drawing index 1 becomes equation number 2 in the shared state.
  frm.pctShiki[1]->Click();
  EXPECT_EQ(s.FirstShiki, 2);
  EXPECT_EQ(frm.lblMess->caption(), "②");
  // An empty slot's drawing behaves as its hidden button.
  frm.ButtonCorrection();
  host.ClearRecord();
  // Index 5 stands for ⑥ while the board holds two equations, so the pick is answered with a box.
  frm.pctShiki[5]->Click();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"式がありません"});
}

}  // namespace
}  // namespace mivalo::testing
