// What assistive technology reads for the board: each slot's equation on its drawing and its
// button, and the meaning of the keys whose captions are symbols.
#include <string>
#include <vector>

#include "tests/mainwin/fixture.h"
#include "tests/mainwin/steps.h"
#include "ui/accessible.h"

namespace mivalo::testing {
namespace {

class AccessibleTest : public MainWindowTest {};

TEST_F(AccessibleTest, SlotsAreNamedWithTheEquationDrawnInThem) {
  PutProblem("2x+3y=12;x-3y=3");
  EXPECT_EQ(frm.pctShiki[0]->accessibleName(), "2x + 3y = 12");
  EXPECT_EQ(frm.cmdShiki[0]->accessibleName(), "式① 2x + 3y = 12");
  EXPECT_EQ(frm.cmdShiki[1]->accessibleName(), "式② x \u2212 3y = 3");
  EXPECT_EQ(frm.cmdShiki[2]->accessibleName(), "式③");

  Press(frm, "S0 O0 S1 E");  // ① + ② = 3x = 15
  EXPECT_EQ(frm.pctShiki[2]->accessibleName(), "3x = 15");
  EXPECT_EQ(frm.cmdShiki[2]->accessibleName(), "式③ 3x = 15");
  Press(frm, "S2 O3 N3 E");  // ③ ÷ 3 gives the x answer
  EXPECT_EQ(frm.cmdShiki[3]->accessibleName(), "式④ x = 5");
  // The answer reads as an answer.
  EXPECT_EQ(frm.pctShiki[12]->accessibleName(), "答え x = 5");

  // Taking a step back empties the slot and its names.
  frm.cmdTeisei->Click();
  EXPECT_EQ(frm.pctShiki[3]->accessibleName(), "");
  EXPECT_EQ(frm.cmdShiki[3]->accessibleName(), "式④");
  frm.ClearBoard();
  EXPECT_EQ(frm.cmdShiki[2]->accessibleName(), "式③");
  EXPECT_EQ(frm.pctShiki[12]->accessibleName(), "");
}

TEST_F(AccessibleTest, AVerdictPrintedAloneNamesItsSlot) {
  PutProblem("x+y=3;x+y=5");
  host.QueueModal("frmSentaku", [](ui::Window& w) { w.Find("cmdKainashi")->Click(); });
  Press(frm, "S0 O2 S1 E");  // 0 = -2: no solution
  ASSERT_TRUE(s.Solved);
  EXPECT_EQ(frm.pctShiki[3]->accessibleName(), "解なし");
}

TEST_F(AccessibleTest, KeysAreNamedByWhatTheyDo) {
  const std::vector<std::pair<ui::Control*, std::string>> rows = {
      {frm.cmdOPR[0], "たす"}, {frm.cmdOPR[1], "かける"},   {frm.cmdOPR[2], "ひく"},
      {frm.cmdOPR[3], "わる"}, {frm.cmdOPR[4], "代入する"}, {frm.cmdNumber[10], "マイナス"},
  };
  for (const auto& [control, name] : rows)
    EXPECT_EQ(control->accessibleName(), name) << control->FullName();
  // Pictures beside the buttons that say the same are decoration: no name, so no reading.
  for (ui::Control* picture :
       {static_cast<ui::Control*>(frm.imgJikkou), static_cast<ui::Control*>(frm.imgTeisei),
        static_cast<ui::Control*>(frm.imgKakko[0])})
    EXPECT_EQ(ui::AccessibleName(*picture), "") << picture->FullName();
  // A digit says itself: its caption is its name.
  EXPECT_EQ(frm.cmdNumber[7]->accessibleName(), "");
  EXPECT_EQ(frm.cmdNumber[7]->caption(), "7");
}

// A reader hears the work as it happens, wherever the focus is: the composing line, each new
// equation with its caption, the verdict and the answers.
TEST_F(AccessibleTest, TheWorkIsAnnouncedAsItHappens) {
  PutProblem("x+y=5;x-y=1");
  Press(frm, "S0 O0 S1 E");
  EXPECT_EQ(host.announced(),
            (std::vector<std::string>{"①", "①＋", "①＋②", "①と②をたすと 2x = 6"}));
  Press(frm, "S2 O3 N2 E S3 O4 S0 E S4 O2 N3 E");
  ASSERT_TRUE(s.Solved);
  const std::vector<std::string>& said = host.announced();
  ASSERT_GE(said.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(said.end() - 3, said.end()),
            (std::vector<std::string>{"解が出ました", "答え x = 3", "答え y = 2"}));
}

TEST_F(AccessibleTest, TheVerdictDialogNamesTheEquationThatAsks) {
  PutProblem("x+y=3;x+y=5");
  std::string asked;
  host.QueueModal("frmSentaku", [&asked](ui::Window& w) {
    asked = w.Find("Label1")->accessibleName();
    w.Find("cmdKainashi")->Click();
  });
  Press(frm, "S0 O2 S1 E");
  EXPECT_EQ(asked, "式③ 0 = \u22122 から、解の種類を選んでください");
}

}  // namespace
}  // namespace mivalo::testing
