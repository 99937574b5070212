// The check of each equation for an answer, and the verdicts on 0 = k.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/mainwin/fixture.h"
#include "tests/mainwin/steps.h"

namespace mivalo::testing {
namespace {

constexpr const char* kNineStars = "★★★★★★★★★";

class CheckTest : public MainWindowTest {
 protected:
  // Puts the terms as equation ③ of a board that has no answer yet and checks it.
  void CheckTerms(const std::vector<Term>& terms) {
    PutProblem("2x+3y=12;x-3y=3");
    for (std::size_t i = 0; i < terms.size(); ++i)
      s.Terms[i][3] = terms[i];
    s.TermCount[3] = static_cast<std::int16_t>(terms.size());
    s.ShikiCount = 3;
    frm.CheckShiki(3);
  }
  int Shown(const std::string& form) const {
    return static_cast<int>(std::count(host.events().begin(), host.events().end(), "SHOW " + form));
  }
  int Records() const { return s.RecCount[1][1]; }
  // No solve of problem 1 anywhere: a save counts on top of the file, not of memory.
  void NoRecords() {
    s.RecCount[1][1] = 0;
    files->RemoveFile(std::string(kAppDir) + "map.dat");
  }
  // The verdict the student gives when the verdict dialog next opens.
  void Answer(const char* button) {
    host.QueueModal("frmSentaku", [button](ui::Window& w) { w.Find(button)->Click(); });
  }
};

Term T(double num, const char* tag, double den) {
  return Term{num, tag, den};
}
const Term kEq{0, "=", 0};
constexpr double kTwo53 = 9007199254740992;

struct TermsRow {
  const char* name;
  std::vector<Term> terms;
  const char* ansX;
  const char* ansY;
};

TEST_F(CheckTest, AnswerTests) {
  const std::vector<TermsRow> rows = {
      {"x = 3", {T(1, "x", 1), T(0, "y", 1), T(0, "$", 1), kEq, T(3, "/", 1)}, "x=3", ""},
      {"x = 3/2", {T(1, "x", 1), T(0, "y", 1), T(0, "$", 1), kEq, T(3, "/", 2)}, "x=3/2", ""},
      {"x = 0", {T(1, "x", 1), T(0, "y", 1), T(0, "$", 1), kEq, T(0, "/", 1)}, "x=0", ""},
      {"y = -1/2", {T(0, "x", 1), T(1, "y", 1), T(0, "$", 1), kEq, T(-1, "/", 2)}, "", "y=-1/2"},
      {"y after substituting x",
       {T(0, "x", 1), T(0, "$", 1), T(1, "y", 1), kEq, T(4, "/", 1)},
       "",
       "y=4"},
      {"2x = 6 is no answer",
       {T(2, "x", 1), T(0, "y", 1), T(0, "$", 1), kEq, T(6, "/", 1)},
       "",
       ""},
      {"x + 1 = 4 is no answer",
       {T(1, "x", 1), T(0, "y", 1), T(1, "$", 1), kEq, T(4, "/", 1)},
       "",
       ""},
      {"x + y = 4 is no answer",
       {T(1, "x", 1), T(1, "y", 1), T(0, "$", 1), kEq, T(4, "/", 1)},
       "",
       ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    CheckTerms(row.terms);
    EXPECT_EQ(s.AnsX, row.ansX);
    EXPECT_EQ(s.AnsY, row.ansY);
    EXPECT_EQ(frm.pctShiki[12]->items().empty(), s.AnsX.empty());
    EXPECT_EQ(frm.pctShiki[13]->items().empty(), s.AnsY.empty());
    EXPECT_TRUE(host.boxes().empty());
  }
  CheckTerms(rows[1].terms);  // the fraction is stacked in the answer box
  const auto& items = frm.pctShiki[12]->items();
  EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const auto& i) { return i.text == "―"; }));
}

// A missing x, y or "/" term was read as the term at position 0, so y = 2 without an x term
// was no answer; a repeated tag counted only its last term.
TEST_F(CheckTest, MissingTermsCountAsZeroAndRepeatedTagsAreSummed) {
  const std::vector<TermsRow> rows = {
      {"y = 2 without an x term", {T(1, "y", 1), T(0, "$", 1), kEq, T(2, "/", 1)}, "", "y=2"},
      {"x = 3 without a y term", {T(1, "x", 1), T(0, "$", 2), kEq, T(3, "/", 1)}, "x=3", ""},
      {"x = 3 without a constant term", {T(1, "x", 1), T(0, "y", 1), kEq, T(3, "/", 1)}, "x=3", ""},
      {"constants on the left that cancel",
       {T(1, "x", 1), T(0, "y", 1), T(2, "$", 1), T(-2, "$", 1), kEq, T(5, "/", 1)},
       "x=5",
       ""},
      {"two right-hand terms",
       {T(1, "x", 1), T(0, "y", 1), T(0, "$", 1), kEq, T(2, "/", 1), T(1, "/", 2)},
       "x=5/2",
       ""},
      {"an absent x term beside y",
       {T(0, "x", 0), T(1, "y", 1), T(0, "$", 1), kEq, T(7, "/", 1)},
       "",
       "y=7"},
      // Summed in doubles, 2^53 + 1 rounded: the x terms read as 0, and the right side as a
      // value it did not have.
      {"large x terms that cancel to one",
       {T(kTwo53, "x", 1), T(1, "x", 1), T(-kTwo53, "x", 1), T(0, "y", 1), T(0, "$", 1), kEq,
        T(3, "/", 1)},
       "x=3",
       ""},
      {"a right side too large to hold exactly is no answer",
       {T(1, "x", 1), T(0, "y", 1), T(0, "$", 1), kEq, T(kTwo53, "/", 1), T(1, "/", 1)},
       "",
       ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    CheckTerms(row.terms);
    EXPECT_EQ(s.AnsX, row.ansX);
    EXPECT_EQ(s.AnsY, row.ansY);
  }
}

struct SolveRow {
  const char* name;
  const char* problem;
  const char* keys;
  const char* ansX;
  const char* ansY;
  int ansXShiki, ansYShiki;
};

TEST_F(CheckTest, BothAnswersFinishTheProblemOnceInEitherOrder) {
  const std::vector<SolveRow> rows = {
      {"x first", "x=2;x+y=5", "S0 O4 S1 E S2 O2 N2 E", "x=2", "y=3", 1, 4},
      {"y first", "y=3;x+y=5", "S0 O4 S1 E S2 O2 N3 E", "x=2", "y=3", 4, 1},
      {"both made", "x+y=5;x-y=1", "S0 O0 S1 E S2 O3 N2 E S0 O2 S3 E", "x=3", "y=2", 4, 5},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    PutProblem(row.problem);
    NoRecords();
    frm.ShikiKey(0);  // starts the clock
    frm.timClock->Tick();
    frm.timClock->Tick();
    frm.ButtonCorrection();
    Press(frm, row.keys);
    EXPECT_EQ(s.AnsX, row.ansX);
    EXPECT_EQ(s.AnsY, row.ansY);
    EXPECT_EQ(s.AnsXShiki, row.ansXShiki);
    EXPECT_EQ(s.AnsYShiki, row.ansYShiki);
    EXPECT_EQ(frm.lblMess->caption(), "解が出ました");
    EXPECT_TRUE(frm.lblStar[0]->visible());
    EXPECT_TRUE(frm.lblStar[1]->visible());
    EXPECT_FALSE(frm.timClock->enabled());
    EXPECT_FALSE(frm.pctShiki[12]->items().empty());
    EXPECT_FALSE(frm.pctShiki[13]->items().empty());
    EXPECT_EQ(Records(), 1);
    EXPECT_EQ(s.RecSec[1][1], 2);
    EXPECT_TRUE(s.Solved);
  }
}

TEST_F(CheckTest, LaterAnswerReplacesAndRedrawsButKeepsTheFirstNumber) {
  PutProblem("x+y=5;x-y=1");
  Press(frm, "S0 O0 S1 E S2 O3 N2 E");  // ④ x=3
  ASSERT_EQ(s.AnsXShiki, 4);
  frm.pctShiki[12]->Clear();
  Press(frm, "S3 O1 N1 E");  // ⑤ = ④ × 1
  EXPECT_EQ(s.AnsX, "x=3");
  EXPECT_FALSE(frm.pctShiki[12]->items().empty());
  EXPECT_EQ(s.AnsXShiki, 4);
}

TEST_F(CheckTest, ProblemSolvedByItsOwnEquationsFinishesWhileLoading) {
  PutProblem("x=2;y=3");
  EXPECT_EQ(s.AnsX, "x=2");
  EXPECT_EQ(s.AnsY, "y=3");
  EXPECT_EQ(frm.lblMess->caption(), "解が出ました");
  EXPECT_TRUE(frm.lblStar[0]->visible());
  EXPECT_EQ(Records(), 1);
  EXPECT_FALSE(s.Solved);  // only Execute marks the board solved
}

// A problem finished while it loaded was checked and recorded again by the next step.
TEST_F(CheckTest, SolveFinishedWhileLoadingIsRecordedOnce) {
  PutProblem("x=2;y=3");
  ASSERT_EQ(Records(), 1);
  Press(frm, "S0 O1 N1 E");
  EXPECT_EQ(Records(), 1);
  EXPECT_TRUE(s.Solved);
}

// Skipping the check of such a step left the composed step in the message line and the clock
// that the step's first pick had started running on the solved board.
TEST_F(CheckTest, StepOnAProblemFinishedWhileLoadingLeavesTheBoardShowingTheSolve) {
  struct Row {
    const char* name;
    const char* keys;
  };
  const std::vector<Row> rows = {
      {"a number step", "S0 O1 N1 E"},
      {"after the message was taken back", "C S1 O0 N4 E"},
      {"an equation step", "S0 O0 S1 E"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    NoRecords();
    PutProblem("x=2;y=3");
    Press(frm, r.keys);
    EXPECT_EQ(s.ShikiCount, 3);
    EXPECT_TRUE(s.Solved);
    EXPECT_EQ(frm.lblMess->caption(), "解が出ました");
    EXPECT_FALSE(frm.timClock->enabled());
    EXPECT_TRUE(frm.lblStar[0]->visible());
    EXPECT_TRUE(frm.lblStar[1]->visible());
    EXPECT_FALSE(frm.pctShiki[12]->items().empty());
    EXPECT_EQ(Records(), 1);
  }
}

struct SpecialRow {
  const char* name;
  const char* problem;
  const char* keys;
  const char* wrong;  // the button of the wrong verdict
  const char* right;
  const char* retry;  // the box after the wrong verdict
  const char* verdict;
  const char* line;
  int slot;
};

TEST_F(CheckTest, SpecialSolutionAskedUntilTheVerdictIsRight) {
  const std::vector<SpecialRow> rows = {
      {"no solution", "x+y=3;x+y=5", "S0 O2 S1 E", "cmdKaiMusu", "cmdKainashi",
       "解が無数にある？もう一度考えてみましょう", "解なし", "　　　解なし", 3},
      {"infinitely many", "x+2y=4;2x+4y=8", "S0 O1 N2 E S2 O2 S1 E", "cmdKainashi", "cmdKaiMusu",
       "解なし？もう一度考えてみましょう", "解は無数にある", "解は無数にある", 4},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    PutProblem(row.problem);
    NoRecords();
    Answer(row.wrong);
    Answer(row.wrong);
    // The clock keeps counting while the dialog is open.
    host.QueueModal("frmSentaku", [&](ui::Window& w) {
      frm.timClock->Tick();
      frm.timClock->Tick();
      frm.timClock->Tick();
      w.Find(row.right)->Click();
    });
    Press(frm, row.keys);
    EXPECT_EQ(Shown("frmSentaku"), 3);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>(2, row.retry));
    EXPECT_EQ(host.boxes()[0].kind, ui::BoxKind::Plain);
    EXPECT_EQ(s.AnsX, row.verdict);
    EXPECT_EQ(s.AnsY, " ");
    EXPECT_EQ(frm.lblCom[row.slot]->caption(), kNineStars);
    ASSERT_FALSE(frm.pctShiki[row.slot]->items().empty());
    EXPECT_EQ(frm.pctShiki[row.slot]->items().back().text, row.line);
    EXPECT_EQ(Records(), 1);
    EXPECT_EQ(s.RecSec[1][1], 3);
    EXPECT_TRUE(s.Solved);
    // A verdict is not the finish of x and y.
    EXPECT_TRUE(frm.timClock->enabled());
    EXPECT_FALSE(frm.lblStar[0]->visible());
    EXPECT_NE(frm.lblMess->caption(), "解が出ました");
  }
}

TEST_F(CheckTest, ProblemEquationReadingZeroEqualsKAsksWhileLoading) {
  struct Row {
    const char* problem;
    const char* button;
    const char* verdict;
  };
  for (const Row& row : {Row{"0=5;x+y=3", "cmdKainashi", "解なし"},
                         Row{"0x+0y=0;x+y=3", "cmdKaiMusu", "解は無数にある"}}) {
    SCOPED_TRACE(row.problem);
    NoRecords();
    Answer(row.button);
    PutProblem(row.problem);
    EXPECT_EQ(s.AnsX, row.verdict);
    EXPECT_EQ(frm.lblCom[2]->caption(), kNineStars);
    EXPECT_EQ(Records(), 1);
    EXPECT_FALSE(s.Solved);
  }
}

// Every 0 = 0 was taken for "infinitely many solutions", although combining equations that
// already depend on each other gives 0 = 0 on any system.
TEST_F(CheckTest, ZeroEqualsZeroOpensNoDialogUnlessTheSystemHasInfinitelyManySolutions) {
  const std::vector<std::pair<const char*, const char*>> rows = {
      {"single solution", "x+y=5;x-y=1"},
      {"no solution", "x+y=3;x+y=5"},
      // Numbers past 2^31 once left the kind of system unknown, and the dialog came up.
      {"single solution beyond 32 bits", "3000000000x+y=5;x-y=1"},
      {"no solution beyond 32 bits", "3000000000x+3000000000y=5;3000000000x+3000000000y=10"},
      {"single solution just past 2^31", "2147483648x+y=1;x-y=0"},
      // And past 64 bits, where the products of the exact test once had no value.
      {"single solution beyond 64 bits", "10000000000000000000x+y=1;10000000000000000000x-y=0"},
  };
  for (const auto& [name, problem] : rows) {
    SCOPED_TRACE(name);
    PutProblem(problem);
    NoRecords();
    Press(frm, "S0 O0 S1 E S2 O2 S1 E S3 O2 S0 E");  // ③ = ① + ②, ④ = ③ − ②, ⑤ = ④ − ①
    ASSERT_EQ(s.ShikiCount, 5);
    EXPECT_EQ(Shown("frmSentaku"), 0);
    ASSERT_EQ(host.boxes().size(), 1u);
    EXPECT_EQ(host.boxes()[0].text, "この式はどんなｘ、ｙでも成り立つので、解は求められません。");
    EXPECT_EQ(host.boxes()[0].kind, ui::BoxKind::Info);
    EXPECT_EQ(host.boxes()[0].title, "確認");
    EXPECT_EQ(s.AnsX, "");
    EXPECT_EQ(Records(), 0);
    EXPECT_FALSE(s.Solved);
    EXPECT_TRUE(frm.cmdShiki[4]->visible());  // an ordinary equation the student can use
    frm.ButtonCorrection();
    EXPECT_EQ(s.ShikiCount, 4);
  }
}

// The verdict went to slot ShikiCount, which does not exist when 0 = k is the twelfth.
TEST_F(CheckTest, VerdictOnAFullBoardStaysInsideTheSlots) {
  PutProblem("x+2y=4;2x+4y=8");
  Press(frm, "S0 O1 N2 E");  // ③ = ① × 2
  for (int k = 4; k <= 11; ++k)
    Press(frm, "S0 O1 N1 E");
  ASSERT_EQ(s.ShikiCount, 11);
  Answer("cmdKaiMusu");
  Press(frm, "S2 O2 S1 E");  // ⑫ = ③ − ② reads 0 = 0
  EXPECT_EQ(s.AnsX, "解は無数にある");
  EXPECT_EQ(frm.lblMess->caption(), kNineStars);
  ASSERT_EQ(frm.pctShiki[12]->items().size(), 1u);
  EXPECT_EQ(frm.pctShiki[12]->items()[0].text, "解は無数にある");
  EXPECT_EQ(frm.lblCom[11]->caption(), "③から②をひくと");
  EXPECT_TRUE(s.Solved);
}

TEST_F(CheckTest, DialogClosedWithoutAnAnswerGivesNoVerdict) {
  PutProblem("x+y=3;x+y=5");
  NoRecords();
  Press(frm, "S0 O2 S1 E");  // nothing queued: the host closes the dialog unanswered
  EXPECT_EQ(Shown("frmSentaku"), 1);
  EXPECT_EQ(s.AnsX, "");
  EXPECT_EQ(Records(), 0);
  EXPECT_FALSE(s.Solved);
}

TEST_F(CheckTest, EquationOutsideTheBoardIsNotChecked) {
  PutProblem("2x+3y=12;x-3y=3");
  s.Terms[0][3] = T(1, "x", 1);
  s.TermCount[3] = 1;
  for (int n : {0, 3, 13})
    frm.CheckShiki(n);
  EXPECT_EQ(s.AnsX, "");
}

}  // namespace
}  // namespace mivalo::testing
