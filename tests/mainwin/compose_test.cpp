// Composing an operation with the equation, operator and number keys.
#include <string>
#include <tuple>
#include <vector>

#include "tests/mainwin/fixture.h"
#include "tests/mainwin/steps.h"

namespace mivalo::testing {
namespace {

// Feeds short key scripts to the main window and checks what each leaves behind: the message line,
// the stage and operand fields in s, the enabled key groups and the boxes shown. In a script S
// picks an equation by zero-based index, O an operator, N a digit (N10 is minus) and R reloads.
// The table tests reuse one window for their rows, so a row loads its problem first and, where a
// reload would keep old state, the loop resets it afterwards.
constexpr const char* kProblem = "2x+3y=12;x-3y=3";
// ① is x=2 here, so the substitution key O4 accepts it; ① of kProblem has two variables and is
// refused.
constexpr const char* kSubstProblem = "x=2;x+y=5";

class ComposeTest : public MainWindowTest {
 protected:
  // Everything a refused key must leave alone.
  auto Composing() const {
    // make_tuple copies the values, so a snapshot taken before a key can be compared with one
    // taken after it; references would follow the change and compare equal. The clock is left out
    // because a refused first pick still starts it.
    return std::make_tuple(s.InputStage, s.OperandKind, s.ButtonStage, s.OpToggle, s.FirstShiki,
                           s.SecondShiki, s.OpName, s.Operand, s.OperandSign,
                           frm.lblMess->caption());
  }
};

// groups is the text of Groups(): J for Execute, N for the numbers, O for the operators and S for
// the equations, each followed by 1 when enabled or 0 when not.
struct PathRow {
  const char* name;
  const char* problem;
  const char* keys;
  const char* mess;
  InputStage inputStage;
  ButtonStage buttonStage;
  OperandKind operandKind;
  // Compared only when operandKind is Number; the 0 in the other rows is a filler.
  int operand;
  const char* groups;
};

TEST_F(ComposeTest, UsualPathRecordsTheOperationAndSwitchesKeyGroups) {
  // The message keeps the keys in the order pressed, while Operand holds the value: 4, minus, 2
  // shows 4（－2） but gives 4, then -4, then -42. An equation operand moves ButtonStage to Ready,
  // whereas a number stays at WantOperand because more digits may follow.
  const std::vector<PathRow> rows = {
      {"first equation enables the operators", kProblem, "S0", "①", InputStage::First,
       ButtonStage::WantOperator, OperandKind::Equation, 0, "J0 N0 O1 S1"},
      {"plus waits for an equation or a number", kProblem, "S0 O0", "①＋", InputStage::Operator,
       ButtonStage::WantOperand, OperandKind::Operator, 0, "J0 N1 O0 S1"},
      {"times waits for a number only", kProblem, "S0 O1", "①×", InputStage::Operator,
       ButtonStage::WantOperand, OperandKind::Operator, 0, "J0 N1 O0 S0"},
      {"second equation completes and enables only Execute", kProblem, "S0 O0 S1", "①＋②",
       InputStage::Complete, ButtonStage::Ready, OperandKind::Equation, 0, "J1 N0 O0 S1"},
      {"a digit completes and keeps the number keys", kProblem, "S0 O1 N3", "①×3",
       InputStage::Complete, ButtonStage::WantOperand, OperandKind::Number, 3, "J1 N1 O0 S0"},
      {"further digits extend the number", kProblem, "S0 O1 N1 N2", "①×12", InputStage::Complete,
       ButtonStage::WantOperand, OperandKind::Number, 12, "J1 N1 O0 S0"},
      {"a leading zero is shown but not counted", kProblem, "S0 O1 N0 N5", "①×05",
       InputStage::Complete, ButtonStage::WantOperand, OperandKind::Number, 5, "J1 N1 O0 S0"},
      {"1000 itself is accepted", kProblem, "S0 O1 N1 N0 N0 N0", "①×1000", InputStage::Complete,
       ButtonStage::WantOperand, OperandKind::Number, 1000, "J1 N1 O0 S0"},
      {"digits after the minus key go inside its parentheses", kProblem, "S0 O2 N10 N5",
       "①－（－5）", InputStage::Complete, ButtonStage::WantOperand, OperandKind::Number, -5,
       "J1 N1 O0 S1"},
      {"minus after digits negates and takes the later digits", kProblem, "S0 O0 N4 N10 N2",
       "①＋4（－2）", InputStage::Complete, ButtonStage::WantOperand, OperandKind::Number, -42,
       "J1 N1 O0 S1"},
      {"the minus key alone completes with 0", kProblem, "S0 O3 N10", "①÷（－）",
       InputStage::Complete, ButtonStage::WantOperand, OperandKind::Number, 0, "J1 N1 O0 S0"},
      {"a number replaces a second equation from the keyboard", kProblem, "S0 O0 S1 N7", "①＋②7",
       InputStage::Complete, ButtonStage::Ready, OperandKind::Number, 7, "J1 N0 O0 S1"},
      {"substitution waits for an equation only", kSubstProblem, "S0 O4", "①代入",
       InputStage::Operator, ButtonStage::WantOperand, OperandKind::Operator, 0, "J0 N0 O0 S1"},
      {"substitution target completes", kSubstProblem, "S0 O4 S1", "①代入②", InputStage::Complete,
       ButtonStage::Ready, OperandKind::Equation, 0, "J1 N0 O0 S1"},
      {"a pick after a reload that kept stage 2 goes to stage 3", kProblem, "S0 O0 R S0", "①",
       InputStage::First, ButtonStage::Ready, OperandKind::Equation, 0, "J1 N0 O0 S1"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    PutProblem(row.problem);
    Press(frm, row.keys);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(host.boxes().empty()) << host.boxes().front().text;
    EXPECT_EQ(frm.lblMess->caption(), row.mess);
    EXPECT_EQ(s.InputStage, row.inputStage);
    EXPECT_EQ(s.ButtonStage, row.buttonStage);
    EXPECT_EQ(s.OperandKind, row.operandKind);
    if (row.operandKind == OperandKind::Number) {
      EXPECT_EQ(s.Operand, row.operand);
    }
    EXPECT_EQ(Groups(frm), row.groups);
    EXPECT_EQ(s.FirstShiki, 1);
    EXPECT_TRUE(frm.timClock->enabled());
    // Reset what a reload keeps, so the next row starts as after start-up.
    s.OpToggle = OpToggle::Off;
    // A row ending in × or ÷ leaves the equation keys off, which would otherwise carry over into
    // the next row.
    frm.EnableShikiButtons(true);
  }
}

// A first digit already completes the operand, so the focus moves just as it does for a second
// equation, although the number can still grow.
TEST_F(ComposeTest, CompleteOperandMovesTheFocusToExecute) {
  for (const char* keys : {"S0 O0 S1", "S0 O1 N2"}) {
    SCOPED_TRACE(keys);
    PutProblem(kProblem);
    Press(frm, keys);
    EXPECT_EQ(frm.focus(), frm.cmdJikkou);
  }
}

struct RefusalRow {
  const char* name;
  const char* problem;
  const char* before;  // keys that set the board up
  const char* key;     // the refused key
  const char* text;
  bool beep;  // an OpError beeps; a refusal of what the key would compute does not
};

TEST_F(ComposeTest, RefusedKeysReportAndChangeNoComposingState) {
  const std::string wrong = "操作が誤りです\r\n";
  const std::string solved = wrong + "問題を変更してください";
  // The limit applies to the absolute value after the new digit: 100 followed by 1 would be 1001
  // and 1000 followed by 0 would be 10000, so both are refused, and -1000 behaves alike.
  // Substitution is refused at the operator key itself, before a target is picked.
  const std::vector<RefusalRow> rows = {
      {"equation beyond the board", kProblem, "", "S2", "式がありません", false},
      {"equation after the first equation", kProblem, "S0", "S1", "操作が誤りです\r\n", true},
      {"equation after a complete operand", kProblem, "S0 O0 S1", "S0", "操作が誤りです\r\n", true},
      {"equation after times", kProblem, "S0 O1", "S1",
       "操作が誤りです\r\n式と式をかけることはできません", true},
      {"equation after divide", kProblem, "S0 O3", "S1",
       "操作が誤りです\r\n式と式をわることはできません", true},
      {"operator before an equation", kProblem, "", "O0", "操作が誤りです\r\n", true},
      {"second operator", kProblem, "S0 O0", "O1", "操作が誤りです\r\n", true},
      {"substitution of an equation with two variables", kProblem, "S0", "O4",
       "ｘ＝定数、ｙ＝定数　の形の式しか、代入できません", false},
      {"substitution of 2x = 4 (coefficient not 1)", "2x=4;x+y=3", "S0", "O4",
       "ｘ＝定数、ｙ＝定数　の形の式しか、代入できません", false},
      {"substitution of x + 1 = 3 (constant on the left)", "x+1=3;x+y=3", "S0", "O4",
       "ｘ＝定数、ｙ＝定数　の形の式しか、代入できません", false},
      {"number with nothing chosen", kProblem, "", "N1", "操作が誤りです\r\n", true},
      {"number before the operator", kProblem, "S0", "N1", "操作が誤りです\r\n", true},
      {"number after substitution", kSubstProblem, "S0 O4", "N1", "操作が誤りです\r\n", true},
      {"number after a substitution target", kSubstProblem, "S0 O4 S1", "N1", "操作が誤りです\r\n",
       true},
      {"digit that makes 1001", kProblem, "S0 O1 N1 N0 N0", "N1",
       "絶対値が１０００を越える数は、入力できません。", false},
      {"digit after 1000", kProblem, "S0 O1 N1 N0 N0 N0", "N0",
       "絶対値が１０００を越える数は、入力できません。", false},
      {"digit after -1000", kProblem, "S0 O1 N10 N1 N0 N0 N0", "N0",
       "絶対値が１０００を越える数は、入力できません。", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    PutProblem(row.problem);
    Press(frm, row.before);
    // Drops what the setup keys recorded, so the single box and the beep count belong to the
    // refused key alone.
    host.ClearRecord();
    const auto before = Composing();
    Press(frm, row.key);
    ASSERT_EQ(host.boxes().size(), 1u);
    EXPECT_EQ(host.boxes()[0].text, row.text);
    EXPECT_EQ(host.boxes()[0].kind, ui::BoxKind::Info);
    EXPECT_EQ(host.boxes()[0].title, "確認");
    EXPECT_EQ(host.beeps(), row.beep ? 1 : 0);
    EXPECT_EQ(Composing(), before);
    s.OpToggle = OpToggle::Off;
    frm.EnableShikiButtons(true);
  }
}

TEST_F(ComposeTest, SolvedBoardRefusesEveryKeyAndLeavesTheClock) {
  for (const char* key : {"S0", "O0", "N1"}) {
    SCOPED_TRACE(key);
    PutProblem(kProblem);
    // After × a digit would normally be accepted, so the refusal of N1 can come only from Solved.
    // S0 and O0 would be refused here anyway; for them the second line of the text shows that
    // Solved is tested first.
    Press(frm, "S0 O1");
    s.Solved = true;
    frm.timClock->SetEnabled(false);
    host.ClearRecord();
    const auto before = Composing();
    Press(frm, key);
    ASSERT_EQ(host.boxes().size(), 1u);
    EXPECT_EQ(host.boxes()[0].text, "操作が誤りです\r\n問題を変更してください");
    EXPECT_EQ(host.beeps(), 1);
    EXPECT_EQ(Composing(), before);
    EXPECT_FALSE(frm.timClock->enabled());
    s.Solved = false;
    frm.EnableShikiButtons(true);
  }
}

TEST_F(ComposeTest, FirstPickStartsTheClockEvenWhenRefused) {
  // An empty slot, the x answer box and a valid equation all start it.
  for (int index : {5, 12, 0}) {
    SCOPED_TRACE(index);
    PutProblem(kProblem);
    // From the second pass on, the clock was left running by the previous one, so this also
    // requires loading to stop it.
    ASSERT_FALSE(frm.timClock->enabled());
    frm.pctShiki[index]->Click();
    EXPECT_TRUE(frm.timClock->enabled());
    if (index != 0) {
      EXPECT_EQ(BoxTexts(), std::vector<std::string>{"式がありません"});
    }
  }
}

TEST_F(ComposeTest, SubstitutionAcceptsOnlyXOrYEqualToAConstant) {
  const std::vector<std::pair<const char*, const char*>> rows = {
      {"x=2/3;x+y=5", "x"},  // a fraction on the right is any constant
      {"y=-4;x+y=5", "y"},
      {"x+0y=7;x+y=5", "x"},  // a zero y term is no y
      {"0x+y=1.5;x+y=5", "y"},
  };
  for (const auto& [problem, var] : rows) {
    SCOPED_TRACE(problem);
    PutProblem(problem);
    Press(frm, "S0 O4");
    EXPECT_TRUE(host.boxes().empty());
    EXPECT_EQ(s.SubstVar, var);
    EXPECT_EQ(s.OpName, Operation::Subst);
  }
  PutProblem(kProblem);
  // Plants a leftover name: ① has both variables, so the refused key must empty SubstVar instead
  // of leaving the old "x" in it.
  s.SubstVar = "x";
  Press(frm, "S0 O4");
  EXPECT_EQ(s.SubstVar, "");
}

TEST_F(ComposeTest, MinusKeyAgainAddsParenthesesAndKeepsTheSign) {
  PutProblem(kProblem);
  Press(frm, "S0 O1 N10 N3 N10 N1");
  EXPECT_EQ(frm.lblMess->caption(), "①×（－3）（－1）");
  // The second minus opens new parentheses but does not flip the sign back: -3 followed by 1
  // becomes -(3 × 10 + 1) = -31, not 31 or -3 - 1.
  EXPECT_EQ(s.Operand, -31);
  EXPECT_EQ(s.OperandSign, -1);
}

}  // namespace
}  // namespace mivalo::testing
