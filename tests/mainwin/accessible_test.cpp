// What assistive technology reads for the board: each slot's equation on its drawing and its
// button, and the meaning of the keys whose captions are symbols.
#include <string>
#include <vector>

#include "tests/mainwin/fixture.h"
#include "tests/mainwin/steps.h"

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
  EXPECT_EQ(frm.pctShiki[12]->accessibleName(), "x = 5");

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
      {frm.imgJikkou, "実行"}, {frm.imgTeisei, "訂正"},
  };
  for (const auto& [control, name] : rows)
    EXPECT_EQ(control->accessibleName(), name) << control->FullName();
  // A digit says itself: its caption is its name.
  EXPECT_EQ(frm.cmdNumber[7]->accessibleName(), "");
  EXPECT_EQ(frm.cmdNumber[7]->caption(), "7");
}

}  // namespace
}  // namespace mivalo::testing
