// The two keyboard commands of the board.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/mainwin/fixture.h"

namespace mivalo::testing {
namespace {

// Drives the board through its two key handlers, OnKeyPress with characters and OnKeyDown with key
// codes plus a shift mask, and checks the message label, the shared state and the host's boxes and
// events. SetUp runs the real start-up on a small bank, then empties the record. The table tests
// reload the same problem for every row, cancel any composition, compose up to a given point with
// Prepare, clear the record again and send one key, so what is checked comes from that key alone.
class KeysTest : public MainWindowTest {
 protected:
  void SetUp() override {
    SetBank({{"2x+3y=12;x-3y=3", "x+y=2;x-y=0"}});
    // Ninety lines, three for each of thirty problems, the layout MapLines builds in the load
    // tests. Without the file, start-up reports it missing in a box.
    files->SetFile("/app/map.dat", std::vector<std::string>(90, " 0 "));
    files->SetFile("/app/usage.txt", {"使い方"});
    Start();
    host.ClearRecord();
  }

  bool Logged(const std::string& line) const {
    const auto& e = host.events();
    // Matches the whole event line, so the caller passes the full text, such as "SHOW frmHelp".
    return std::find(e.begin(), e.end(), line) != e.end();
  }
};

// What is composed before the key: nothing, ① picked, or ① × picked.
enum class Before { Nothing, First, FirstTimes, FirstTimesThree };

// The cases are cumulative: each runs the steps of the one before it and adds one, so
// FirstTimesThree leaves ①×3 ready to execute. The handlers are called directly, which keeps the
// key under test the first one that goes through OnKeyPress or OnKeyDown.
void Prepare(FrmMain& frm, Before before) {
  if (before == Before::Nothing) return;
  frm.ShikiKey(0);
  if (before == Before::First) return;
  frm.OpKey(1);
  if (before == Before::FirstTimes) return;
  frm.NumberKey(3);
}

TEST_F(KeysTest, TypedCharactersReachTheBoardKeys) {
  struct Row {
    const char* name;
    int code;
    Before before;
    std::string mess;  // lblMess afterwards
    int shikiCount;
  };
  // Executing ①×3 is the one row that adds an equation, taking the count from 2 to 3. Codes 1, 2
  // and 3 are the characters that Ctrl+A, B and C produce; they must do nothing here because
  // OnKeyDown already acts on those keys, and one stroke would otherwise count twice.
  const std::vector<Row> rows = {
      {"enter executes", 13, Before::FirstTimesThree, "", 3},
      {"digit 0", '0', Before::FirstTimes, "①×0", 2},
      {"digit 7", '7', Before::FirstTimes, "①×7", 2},
      {"digit 9", '9', Before::FirstTimes, "①×9", 2},
      {"ctrl+a char does nothing", 1, Before::First, "①", 2},
      {"ctrl+b char does nothing", 2, Before::First, "①", 2},
      {"backspace corrects", 8, Before::FirstTimes, "", 2},
      {"esc corrects", 27, Before::FirstTimes, "", 2},
      {"star is times", '*', Before::First, "①×", 2},
      {"plus", '+', Before::First, "①＋", 2},
      {"minus is the operator, never the operand sign", '-', Before::First, "①－", 2},
      {"slash is divide", '/', Before::First, "①÷", 2},
      {"other characters do nothing", 'x', Before::First, "①", 2},
      {"space does nothing", ' ', Before::First, "①", 2},
      {"ctrl+c char does nothing", 3, Before::First, "①", 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    PutProblem("2x+3y=12;x-3y=3");
    // Rows such as "digit 7" end with a composition in progress; correcting here makes Prepare
    // start from nothing.
    frm.ButtonCorrection();
    Prepare(frm, r.before);
    host.ClearRecord();
    frm.OnKeyPress(r.code);
    EXPECT_EQ(frm.lblMess->caption(), r.mess);
    EXPECT_EQ(s.ShikiCount, r.shikiCount);
    EXPECT_TRUE(host.boxes().empty());
  }
}

// The refusal must leave the composition as it was: still ①×, still Mul, still at the operator
// stage. The box text has no "[CTRL]" part, unlike the refusals of Ctrl keys.
TEST_F(KeysTest, MinusTypedAtTheOperandIsRefusedAsASecondOperator) {
  Prepare(frm, Before::FirstTimes);
  host.ClearRecord();
  frm.OnKeyPress('-');
  EXPECT_EQ(frm.lblMess->caption(), "①×");
  EXPECT_EQ(s.OpName, Operation::Mul);
  EXPECT_EQ(s.InputStage, InputStage::Operator);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"操作が誤りです\r\n"});
}

TEST_F(KeysTest, PressedKeysReachTheBoardAndItsCommands) {
  struct Row {
    const char* name;
    int code, shift;
    Before before;
    std::string mess;   // lblMess afterwards
    std::string box;    // the one box shown, "" for none
    std::string event;  // an event that must have happened, "" for none
  };
  // The refusal of a Ctrl key ends in its decimal key code, so Ctrl+0 gives "[CTRL] 48".
  const std::string wrong = "操作が誤りです\r\n[CTRL] ";
  // Insert gets this answer because ① is 2x+3y=12, not an equation of the form x = constant or y =
  // constant.
  const std::string substOnly = "ｘ＝定数、ｙ＝定数　の形の式しか、代入できません";
  // The second number is a bit mask: 1 Shift, 2 Ctrl, 4 Alt, so 3 is Ctrl+Shift and 6 is Ctrl+Alt.
  // Only a mask of exactly 2 picks an equation in these rows: code 49 gives ① with 2 and nothing
  // with 3 or 6.
  const std::vector<Row> rows = {
      {"insert is substitution", 45, 0, Before::First, "①", substOnly, ""},
      {"shift+insert too", 45, 1, Before::First, "①", substOnly, ""},
      {"alt+insert too", 45, 4, Before::First, "①", substOnly, ""},
      {"ctrl+shift+insert too", 45, 3, Before::First, "①", substOnly, ""},
      {"delete corrects", 46, 0, Before::FirstTimes, "", "", ""},
      {"shift+delete corrects", 46, 1, Before::FirstTimes, "", "", ""},
      {"end opens the help", 35, 0, Before::First, "①", "", "SHOW frmHelp"},
      {"alt+end opens the help", 35, 4, Before::First, "①", "", "SHOW frmHelp"},
      {"other keys do nothing", 65, 0, Before::First, "①", "", ""},
      {"ctrl+shift+1 does nothing", 49, 3, Before::Nothing, "", "", ""},
      {"ctrl+alt+1 does nothing", 49, 6, Before::Nothing, "", "", ""},
      {"ctrl+1 picks ①", 49, 2, Before::Nothing, "①", "", ""},
      {"ctrl+9 picks ⑨", 57, 2, Before::Nothing, "⑨", "", ""},
      {"ctrl+pad 1 picks ①", 97, 2, Before::Nothing, "①", "", ""},
      {"ctrl+pad 9 picks ⑨", 105, 2, Before::Nothing, "⑨", "", ""},
      {"ctrl+a picks ⑩", 65, 2, Before::Nothing, "⑩", "", ""},
      {"ctrl+b picks ⑪", 66, 2, Before::Nothing, "⑪", "", ""},
      {"the ctrl key alone does nothing", 17, 2, Before::First, "①", "", ""},
      {"ctrl+c changes the unit", 67, 2, Before::First, "①", "", "SHOW frmShiki"},
      {"ctrl+d shows the records", 68, 2, Before::First, "①", "", "SHOW frmPage"},
      {"ctrl+0 is a wrong move", 48, 2, Before::First, "①", wrong + "48", "BEEP"},
      {"ctrl+pad 0 is a wrong move", 96, 2, Before::First, "①", wrong + "96", "BEEP"},
      {"ctrl+insert is a wrong move", 45, 2, Before::First, "①", wrong + "45", "BEEP"},
      {"ctrl+delete is a wrong move", 46, 2, Before::First, "①", wrong + "46", "BEEP"},
      {"ctrl+end is a wrong move", 35, 2, Before::First, "①", wrong + "35", "BEEP"},
      {"ctrl+z is a wrong move", 90, 2, Before::First, "①", wrong + "90", "BEEP"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    PutProblem("2x+3y=12;x-3y=3");
    frm.ButtonCorrection();
    // Has to follow PutProblem, which leaves the count at 2, and precede the key, since the rows
    // pick up to ⑪.
    s.ShikiCount = 12;  // every equation key answers with its own circled number
    Prepare(frm, r.before);
    host.ClearRecord();
    frm.OnKeyDown(r.code, r.shift);
    EXPECT_EQ(frm.lblMess->caption(), r.mess);
    // Compares the full list, so an empty box column demands that no box appears and a filled one
    // demands exactly one.
    EXPECT_EQ(BoxTexts(),
              r.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.box});
    if (!r.event.empty()) {
      EXPECT_TRUE(Logged(r.event));
    }
    // None of these keys may move to another problem; Ctrl+N has its own test.
    EXPECT_EQ(s.CurProblem, 1);
  }
}

// The keys the board hands a host are those its handlers take: F2, F3 and F4 only with the
// learning aids, and each Ctrl key in the list is a command, never the "[CTRL]" refusal.
TEST_F(KeysTest, TheBoardsCommandKeysAreThoseItTakes) {
  // Fetches the key list anew on every call, so the answers after AddLearningAids reflect the keys
  // it adds.
  auto takes = [this](int code, int shift) {
    for (const ui::CommandKey& k : frm.CommandKeys()) {
      if (k.Takes(false, code, shift)) return true;
    }
    return false;
  };
  EXPECT_FALSE(takes(113, 0));  // F2
  EXPECT_TRUE(takes(35, 0));    // End
  EXPECT_TRUE(takes(68, 2));    // Ctrl+D
  EXPECT_FALSE(takes(68, 0));   // D alone
  frm.AddLearningAids();
  for (int f : {113, 114, 115}) {
    EXPECT_TRUE(takes(f, 0)) << f;
    EXPECT_FALSE(takes(f, 4)) << f;  // Alt+F4 is the window's
  }
  // Checks that the list and the handler agree, without fixing the outcome per key. Ctrl+Z, code
  // 90, draws the "[CTRL]" refusal, so the list must not take it; Ctrl+1, code 49, picks ①, so the
  // list must.
  for (int code : {49, 57, 65, 66, 69, 90, 80, 97, 105}) {  // 1 9 A B E Z P, pad 1 and 9
    host.ClearRecord();
    frm.OnKeyDown(code, 2);
    const auto& boxes = host.boxes();
    // Looks only for the "[CTRL]" mark: a box with another message still means the key was taken
    // as a command.
    const bool refused = std::any_of(boxes.begin(), boxes.end(), [](const auto& b) {
      return b.text.find("[CTRL]") != std::string::npos;
    });
    EXPECT_EQ(refused, !takes(code, 2)) << code;
  }
}

// SetUp gives unit 1 a second problem, so the move from problem 1 lands on x+y=2;x-y=0 and loads
// its two equations without a message.
TEST_F(KeysTest, CtrlNGoesToTheNextProblem) {
  frm.OnKeyDown(78, 2);
  EXPECT_EQ(s.CurProblem, 2);
  EXPECT_EQ(s.ShikiCount, 2);
  EXPECT_TRUE(host.boxes().empty());
}

TEST_F(KeysTest, KeysWorkWhateverTheButtonsState) {
  // The number keys are disabled at stage 0; after ① × the typed digit still reaches the key.
  frm.OnKeyDown(49, 2);
  frm.OnKeyPress('*');
  // Disabled after the operator is typed, so the digit meets disabled buttons whatever state the
  // earlier keys left them in.
  frm.EnableNumbers(false);
  frm.OnKeyPress('4');
  EXPECT_EQ(frm.lblMess->caption(), "①×4");
  EXPECT_EQ(s.Operand, 4);
}

TEST_F(KeysTest, CtrlQAsksUnlessTheProgramWasGivenACommandLine) {
  struct Row {
    const char* name;
    std::string commandLine;
    std::vector<ui::Answer> answers;
    bool ends;
    int boxes;
  };
  // The last row queues no answer because no question may be asked when a command line is set.
  const std::vector<Row> rows = {
      {"ok ends", "", {ui::Answer::OK}, true, 1},
      {"cancel stays", "", {ui::Answer::Cancel}, false, 1},
      {"command line ends without asking", "/auto", {}, true, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    host.ClearRecord();
    host.SetCommandLine(r.commandLine);
    for (ui::Answer a : r.answers)
      host.QueueAnswer(a);
    bool ended = false;
    // The headless host ends the program by throwing ProgramEnded. With Cancel, OnKeyDown returns
    // normally and ended stays false.
    try {
      frm.OnKeyDown(81, 2);
    } catch (const ui::ProgramEnded&) {
      ended = true;
    }
    EXPECT_EQ(ended, r.ends);
    // An ASSERT rather than an EXPECT, because boxes()[0] is read below and must exist.
    ASSERT_EQ(static_cast<int>(host.boxes().size()), r.boxes);
    if (r.boxes) {
      EXPECT_EQ(host.boxes()[0].text, "終了してもいいですか");
      EXPECT_EQ(host.boxes()[0].kind, ui::BoxKind::Question);
      EXPECT_EQ(host.boxes()[0].title, "確認");
    }
  }
}

}  // namespace
}  // namespace mivalo::testing
