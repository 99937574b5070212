// Executing a composed operation and taking steps back.
#include <string>
#include <vector>

#include "display/display.h"
#include "tests/mainwin/fixture.h"
#include "tests/mainwin/steps.h"

namespace mivalo::testing {
namespace {

constexpr const char* kProblem = "2x+3y=12;x-3y=3";

class ExecuteTest : public MainWindowTest {};

struct StepRow {
  const char* name;
  const char* problem;
  const char* keys;
  const char* caption;
  const char* text;  // display text of the new equation ③
  bool newFamily;
};

TEST_F(ExecuteTest, EachOperationIsCaptionedDrawnAndLeavesTheBoardReady) {
  const std::vector<StepRow> rows = {
      {"times", kProblem, "S0 O1 N3 E", "①式を3倍すると", "6x+9y=36", false},
      {"times a negative number", kProblem, "S0 O1 N10 N2 E", "①式を-2倍すると", "-4x-6y=-24",
       false},
      {"divide", kProblem, "S0 O3 N2 E", "①式を2で割ると", "x+3/2･y=6", false},
      {"add a number", kProblem, "S0 O0 N5 E", "①に5をたすと", "2x+3y+5=17", false},
      {"add 0 is accepted", kProblem, "S0 O0 N0 E", "①に0をたすと", "2x+3y=12", false},
      {"subtract a number", kProblem, "S0 O2 N4 E", "①から4をひくと", "2x+3y-4=8", false},
      {"add two equations", kProblem, "S0 O0 S1 E", "①と②をたすと", "3x=15", true},
      {"subtract two equations", kProblem, "S0 O2 S1 E", "①から②をひくと", "x+6y=9", true},
      {"second minus first", kProblem, "S1 O2 S0 E", "②から①をひくと", "-x-6y=-9", true},
      {"substitute", "x=2;x+y=5", "S0 O4 S1 E", "①を②に代入すると", "2+y=5", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    PutProblem(row.problem);
    s.LastFamily = 7;
    Press(frm, row.keys);
    EXPECT_TRUE(host.boxes().empty()) << host.boxes().front().text;
    ASSERT_EQ(s.ShikiCount, 3);
    EXPECT_EQ(frm.lblCom[2]->caption(), row.caption);
    EXPECT_EQ(ShikiText(s, 3), row.text);
    EXPECT_FALSE(frm.pctShiki[2]->items().empty());
    if (row.newFamily) {
      EXPECT_EQ(s.Family[3], 8);
      EXPECT_EQ(s.LastFamily, 8);
    } else {
      EXPECT_EQ(s.Family[3], s.Family[1]);
      EXPECT_EQ(s.LastFamily, 7);
    }
    // Ready for the next step: ③ can be picked.
    EXPECT_TRUE(frm.cmdShiki[2]->visible());
    EXPECT_EQ(frm.lblMess->caption(), "");
    EXPECT_EQ(s.InputStage, InputStage::None);
    EXPECT_EQ(s.FirstShiki, 0);
    EXPECT_EQ(s.ButtonStage, ButtonStage::Idle);
    EXPECT_EQ(Groups(frm), "J0 N0 O0 S1");
    EXPECT_FALSE(s.Solved);
  }
}

struct ExecRefusalRow {
  const char* name;
  const char* problem;
  const char* keys;  // ends with the composition that Execute refuses
  const char* text;
};

TEST_F(ExecuteTest, RefusedOperationsLeaveTheBoardAndTheComposition) {
  const std::vector<ExecRefusalRow> rows = {
      {"times 0", kProblem, "S0 O1 N0", "０をかけることはできません"},
      {"divide by 0", kProblem, "S0 O3 N10", "０では割れません"},
      {"an equation plus itself", kProblem, "S0 O0 S0", "同じ式を変形した式はたせません"},
      {"an equation minus itself", kProblem, "S0 O2 S0", "同じ式を変形したしきはひけません"},
      {"③ minus ① when ③ is ① times 3", kProblem, "S0 O1 N3 E S2 O2 S0",
       "同じ式を変形したしきはひけません"},
      {"substituting into an equation of the same family", "x=2;x+y=5", "S0 O1 N1 E S0 O4 S2",
       "同じ式を変形したしきは代入できません"},
      {"substituting y into an equation without y", "y=3;2x=4", "S0 O4 S1",
       "代入する変数がありません"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    PutProblem(row.problem);
    Press(frm, row.keys);
    host.ClearRecord();
    const int count = s.ShikiCount;
    const std::string mess = frm.lblMess->caption();
    for (int attempt = 0; attempt < 2; ++attempt) {  // the same refusal each time
      frm.cmdJikkou->Click();
      ASSERT_EQ(BoxTexts(), std::vector<std::string>{row.text});
      EXPECT_EQ(host.boxes()[0].title, "確認");
      EXPECT_EQ(host.boxes()[0].kind, ui::BoxKind::Info);
      EXPECT_EQ(host.beeps(), 0);
      EXPECT_EQ(s.ShikiCount, count);
      EXPECT_EQ(s.InputStage, InputStage::Complete);
      EXPECT_EQ(frm.lblMess->caption(), mess);
      EXPECT_TRUE(frm.cmdJikkou->enabled());
      host.ClearRecord();
    }
  }
}

TEST_F(ExecuteTest, ExecuteAtTheWrongTimeIsAnOperationError) {
  struct Row {
    const char* name;
    const char* keys;
    bool solved;
    const char* text;
  };
  const std::vector<Row> rows = {
      {"nothing composed", "", false, "操作が誤りです\r\n"},
      {"operator without operand", "S0 O1", false, "操作が誤りです\r\n"},
      {"after the button correction of a complete composition", "S0 O1 N2 C", false,
       "操作が誤りです\r\n"},
      {"solved board", "S0 O1 N2", true, "操作が誤りです\r\n問題を変更してください"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    PutProblem(kProblem);
    Press(frm, row.keys);
    s.Solved = row.solved;
    host.ClearRecord();
    frm.Execute();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{row.text});
    EXPECT_EQ(host.beeps(), 1);
    EXPECT_EQ(s.ShikiCount, 2);
    s.Solved = false;
    frm.EnableShikiButtons(true);
  }
}

// ① times 1, nine times: equations ③ to ⑪.
constexpr const char* kNineCopies =
    "S0 O1 N1 E S0 O1 N1 E S0 O1 N1 E S0 O1 N1 E S0 O1 N1 E S0 O1 N1 E S0 O1 N1 E "
    "S0 O1 N1 E S0 O1 N1 E";

TEST_F(ExecuteTest, TwelfthEquationWithoutAnswerLeavesTheBoardOutOfRoom) {
  PutProblem(kProblem);
  Press(frm, kNineCopies);
  ASSERT_EQ(s.ShikiCount, 11);
  ASSERT_TRUE(host.boxes().empty());

  Press(frm, "S1 O1 N2 E");
  EXPECT_EQ(s.ShikiCount, 12);
  ASSERT_EQ(host.boxes().size(), 1u);
  EXPECT_EQ(host.boxes()[0].text, "解は出ませんでした。");
  EXPECT_EQ(host.boxes()[0].kind, ui::BoxKind::Plain);
  EXPECT_EQ(host.boxes()[0].title, "Mivalo");
  EXPECT_EQ(frm.lblCom[11]->caption(), "②式を2倍すると");
  EXPECT_FALSE(frm.cmdShiki[11]->visible());
  EXPECT_EQ(frm.lblMess->caption(), "②×2");
  EXPECT_EQ(s.InputStage, InputStage::Complete);

  host.ClearRecord();
  frm.Execute();
  EXPECT_EQ(BoxTexts(),
            std::vector<std::string>{"いっぱいです。式を［訂正］または［クリア］してください"});
  EXPECT_EQ(s.ShikiCount, 12);

  frm.ButtonCorrection();  // first the composed text
  EXPECT_EQ(frm.lblMess->caption(), "");
  EXPECT_EQ(s.ShikiCount, 12);
  frm.ButtonCorrection();  // then equation ⑫
  EXPECT_EQ(s.ShikiCount, 11);
  EXPECT_EQ(s.TermCount[12], 0);
  EXPECT_EQ(frm.lblCom[11]->caption(), "");
  EXPECT_TRUE(frm.pctShiki[11]->items().empty());
}

TEST_F(ExecuteTest, FindingBothAnswersFinishesTheBoard) {
  PutProblem("x=2;x+y=5");              // ① already gives x
  Press(frm, "S0 O4 S1 E S2 O2 N2 E");  // ③ 2+y=5, ④ y=3
  EXPECT_TRUE(s.Solved);
  EXPECT_EQ(s.AnsX, "x=2");
  EXPECT_EQ(s.AnsY, "y=3");
  EXPECT_TRUE(frm.lblNext->visible());
  EXPECT_TRUE(frm.timPrompt->enabled());
  EXPECT_FALSE(frm.timClock->enabled());
  EXPECT_EQ(Groups(frm).substr(3, 5), "N1 O1");
  EXPECT_FALSE(frm.cmdShiki[3]->visible());
  EXPECT_EQ(frm.lblMess->caption(), "解が出ました");

  host.ClearRecord();
  Press(frm, "S0 O0 N1 E C");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>(5, "操作が誤りです\r\n問題を変更してください"));
  EXPECT_EQ(s.ShikiCount, 4);
}

struct CorrectionRow {
  const char* name;
  const char* problem;
  const char* keys;
  // After the button correction, then after the menu correction on the same board.
  int buttonCount, menuCount;
  const char* buttonAnsX;
  const char* menuAnsX;
};

TEST_F(ExecuteTest, ButtonAndMenuCorrectionsSideBySide) {
  const std::vector<CorrectionRow> rows = {
      {"only the problem's equations: nothing is removed", kProblem, "", 2, 2, "", ""},
      {"a composition is taken back first", kProblem, "S0 O1 N3 E S0 O1 N2", 3, 3, "", ""},
      {"the newest equation goes", kProblem, "S0 O1 N3 E", 2, 2, "", ""},
      {"the equation that gave x: its answer goes with the button only", "x+y=5;x-y=1",
       "S0 O0 S1 E S2 O3 N2 E", 3, 3, "", "x=3"},
  };
  for (const auto& row : rows) {
    for (const bool menu : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (menu ? " / menu" : " / button"));
      PutProblem(row.problem);
      Press(frm, row.keys);
      const auto groups = Groups(frm);
      const ButtonStage buttonStage = s.ButtonStage;
      const OpToggle toggle = s.OpToggle;
      host.ClearRecord();
      Press(frm, menu ? "M" : "C");
      EXPECT_TRUE(host.boxes().empty());
      EXPECT_EQ(s.ShikiCount, menu ? row.menuCount : row.buttonCount);
      EXPECT_EQ(s.AnsX, menu ? row.menuAnsX : row.buttonAnsX);
      EXPECT_EQ(frm.pctShiki[12]->items().empty(), s.AnsX.empty());
      EXPECT_EQ(frm.lblMess->caption(), "");
      EXPECT_EQ(s.InputStage, InputStage::None);
      EXPECT_EQ(s.FirstShiki, 0);
      EXPECT_EQ(s.SecondShiki, 0);
      EXPECT_FALSE(frm.cmdShiki[s.ShikiCount]->visible());
      if (menu) {
        EXPECT_EQ(Groups(frm), groups);
        EXPECT_EQ(s.ButtonStage, buttonStage);
        EXPECT_EQ(s.OpToggle, toggle);
      } else {
        EXPECT_EQ(Groups(frm).substr(3), "N0 O0 S1");
        EXPECT_EQ(Groups(frm).substr(0, 2), groups.substr(0, 2));  // Execute left alone
        EXPECT_EQ(s.ButtonStage, ButtonStage::Idle);
        EXPECT_EQ(s.OpToggle, OpToggle::Off);
      }
    }
  }
}

TEST_F(ExecuteTest, CorrectionsOnASolvedBoard) {
  for (const bool menu : {false, true}) {
    SCOPED_TRACE(menu ? "menu" : "button");
    PutProblem("x=2;x+y=5");
    Press(frm, "S0 O4 S1 E S2 O2 N2 E");
    ASSERT_TRUE(s.Solved);
    host.ClearRecord();
    Press(frm, menu ? "M" : "C");
    if (!menu) {
      EXPECT_EQ(BoxTexts(), std::vector<std::string>{"操作が誤りです\r\n問題を変更してください"});
      EXPECT_EQ(frm.lblMess->caption(), "解が出ました");
      EXPECT_EQ(s.ShikiCount, 4);
      continue;
    }
    EXPECT_EQ(frm.lblMess->caption(), "");  // first the message line
    EXPECT_EQ(s.ShikiCount, 4);
    Press(frm, "M");  // then the equation that solved it; the answers stay
    EXPECT_EQ(s.ShikiCount, 3);
    EXPECT_TRUE(s.Solved);
    EXPECT_EQ(s.AnsY, "y=3");
    EXPECT_TRUE(frm.lblStar[0]->visible());
    EXPECT_FALSE(frm.pctShiki[13]->items().empty());
    EXPECT_TRUE(host.boxes().empty());
  }
}

TEST_F(ExecuteTest, TakingBackTheEquationThatGaveYShowsItsNumber) {
  PutProblem("x+y=5;x-y=1");
  Press(frm, "S0 O2 S1 E S2 O3 N2 E");  // ③ 2y=4, ④ y=2
  ASSERT_EQ(s.AnsY, "y=2");
  host.ClearRecord();
  frm.ButtonCorrection();
  ASSERT_EQ(host.boxes().size(), 1u);
  EXPECT_EQ(host.boxes()[0].text, " 4");
  EXPECT_EQ(host.boxes()[0].kind, ui::BoxKind::Plain);
  EXPECT_EQ(s.AnsY, "");
  EXPECT_TRUE(frm.pctShiki[13]->items().empty());
}

// The number of the equation that gave an answer went stale once that equation was taken
// back, so a later answer in the same slot survived its own correction.
TEST_F(ExecuteTest, AnswerEquationNumberIsForgottenWithItsEquation) {
  PutProblem("x+y=5;x-y=1");
  Press(frm, "S0 O0 S1 E S2 O3 N2 E");  // ③ 2x=6, ④ x=3
  ASSERT_EQ(s.AnsXShiki, 4);
  Press(frm, "C");  // ④ goes, and x with it
  EXPECT_EQ(s.AnsXShiki, 0);
  Press(frm, "S2 O1 N1 E S3 O3 N2 E");  // ④ 2x=6 again, ⑤ x=3
  ASSERT_EQ(s.AnsX, "x=3");
  EXPECT_EQ(s.AnsXShiki, 5);
  Press(frm, "C");
  EXPECT_EQ(s.AnsX, "");
  EXPECT_TRUE(frm.pctShiki[12]->items().empty());
}

// Family ids are 16-bit and only grow; when they ran out, new ids collided with old ones.
TEST_F(ExecuteTest, FamilyIdsStayDistinctWhenTheCounterRunsOut) {
  PutProblem(kProblem);
  s.LastFamily = kInt16Max - 1;
  Press(frm, "S0 O0 S1 E S2 O1 N2 E");  // ③ = ① + ② takes the last id, ④ = ③ × 2 shares it
  ASSERT_EQ(s.Family[3], kInt16Max);
  Press(frm, "S0 O2 S1 E");  // ⑤ = ① − ② needs a new id
  EXPECT_GT(s.Family[5], 2);
  EXPECT_NE(s.Family[5], s.Family[3]);
  EXPECT_EQ(s.Family[3], s.Family[4]);
  EXPECT_EQ(s.LastFamily, s.Family[5]);
  host.ClearRecord();
  Press(frm, "S3 O2 S2 E");  // ④ − ③ is still one family
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"同じ式を変形したしきはひけません"});
}

// The substitution target was tested at positions 0 and 1, which hold other terms once an
// equation lost its x term: x was "substituted" into an equation without x.
TEST_F(ExecuteTest, SubstitutionTargetIsFoundByTag) {
  PutProblem("x=2;3y=6");
  Press(frm, "S1 O1 N1 E");  // ③ 3y=6, its absent x term left out: y stands at position 0
  ASSERT_EQ(s.Terms[0][3].Tag, "y");
  host.ClearRecord();
  Press(frm, "S0 O4 S2 E");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"代入する変数がありません"});
  EXPECT_EQ(s.SubstVar, "");
  EXPECT_EQ(s.ShikiCount, 3);
}

TEST_F(ExecuteTest, StepTheEngineRefusesLeavesTheBoardAndTheComposition) {
  PutProblem(kProblem);
  // ③ holds as many terms as an equation can, and no left constant to add the number to.
  std::vector<Term> terms = {{1, "x", 1}, {1, "y", 1}};
  while (terms.size() < kMaxTerms - 2)
    terms.push_back({0, "x", 1});
  terms.push_back({0, "=", 0});
  terms.push_back({5, "/", 1});
  for (std::size_t i = 0; i < terms.size(); ++i)
    s.Terms[i][3] = terms[i];
  s.TermCount[3] = kMaxTerms;
  s.ShikiCount = 3;
  s.Family[3] = 1;
  frm.cmdShiki[2]->SetVisible(true);

  Press(frm, "S2 O0 N1");
  host.ClearRecord();
  frm.Execute();
  EXPECT_EQ(host.boxes().size(), 1u);  // the engine's own report
  EXPECT_EQ(s.ShikiCount, 3);
  EXPECT_EQ(s.TermCount[4], 0);
  EXPECT_EQ(s.InputStage, InputStage::Complete);
  EXPECT_EQ(frm.lblMess->caption(), "③＋1");
  EXPECT_EQ(frm.lblCom[3]->caption(), "");
}

TEST_F(ExecuteTest, ShowNewShikiOutsideTheBoardDrawsNothing) {
  PutProblem(kProblem);
  for (int n : {0, 13}) {
    host.ClearRecord();
    frm.ShowNewShiki("x", n);
    EXPECT_EQ(BoxTexts(),
              std::vector<std::string>{"いっぱいです。式を［訂正］または［クリア］してください"});
  }
  for (const auto* label : frm.lblCom)
    EXPECT_NE(label->caption(), "x");
}

}  // namespace
}  // namespace mivalo::testing
