// The learning aids on the board: the hint names a step the board accepts, following the
// hints solves every shipped problem, the model window shows what the board would, and a
// practice problem is solved like any problem but never recorded.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "aids/frmmodel.h"
#include "aids/practice.h"
#include "display/display.h"
#include "engine/solver.h"
#include "tests/data/solutions.h"
#include "tests/mainwin/fixture.h"
#include "tests/mainwin/steps.h"
#include "ui/keys.h"

namespace mivalo::testing {
namespace {

class AidsTest : public MainWindowTest {
 public:
  AidsTest() { frm.AddLearningAids(); }

  // Composes the step on the keys as a student would, then executes it; the verdict a step
  // asks for is the right one.
  void PressStep(const RouteStep& solved) {
    const Step& st = solved.step;
    if (solved.why.kind == Explanation::Kind::Verdict) {
      const bool none = ProblemKind(s) == SystemKind::None;
      host.QueueModal("frmSentaku", [none](ui::Window& w) {
        w.Find(none ? "cmdKainashi" : "cmdKaiMusu")->Click();
      });
    }
    frm.ShikiKey(st.first - 1);
    frm.OpKey(KeyIndex(*st.op));
    if (st.withShiki) {
      frm.ShikiKey(st.second - 1);
    } else {
      if (st.number < 0) frm.NumberKey(10);
      for (char d : std::to_string(std::abs(st.number)))
        frm.NumberKey(d - '0');
    }
    frm.Execute();
  }

  std::string LastBox() const { return host.boxes().empty() ? "" : host.boxes().back().text; }

  // A box that the board shows when it refuses a step or a key.
  bool Refused() const {
    for (const auto& b : host.boxes()) {
      if (b.title != ui::Text(ui::Msg::AppTitle) && b.kind != ui::BoxKind::Plain) return true;
    }
    return false;
  }
};

TEST_F(AidsTest, TheMenuItemsAndKeysRunTheAids) {
  struct Item {
    ui::MenuItem* item;
    const char* name;
    const char* caption;
  };
  for (const Item& i :
       {Item{frm.mnuHint, "mnuHint", "ヒント(&T)"}, Item{frm.mnuModel, "mnuModel", "模範解答(&M)"},
        Item{frm.mnuPractice, "mnuPractice", "練習問題(&P)"}}) {
    ASSERT_NE(i.item, nullptr) << i.name;
    EXPECT_EQ(frm.Find(i.name), i.item);
    EXPECT_EQ(i.item->caption(), i.caption);
    EXPECT_EQ(i.item->parent(), "mnuRun");
  }
  // Added once, after 実行 in its menu.
  frm.AddLearningAids();
  std::vector<std::string> run;
  for (const auto& c : frm.controls()) {
    if (auto* m = dynamic_cast<ui::MenuItem*>(c.get()); m && m->parent() == "mnuRun")
      run.push_back(m->name());
  }
  EXPECT_EQ(run, (std::vector<std::string>{"mnuExe", "mnuHint", "mnuModel", "mnuPractice"}));

  struct Way {
    const char* name;
    std::function<void()> press;
    std::string event;  // the first event it brings
  };
  const std::vector<Way> ways = {
      {"mnuHint", [&] { frm.mnuHint->Click(); }, "BOX info \"ヒント\""},
      {"F2", [&] { frm.KeyCodeCommand(ui::key::F2, 0); }, "BOX info \"ヒント\""},
      {"mnuModel", [&] { frm.mnuModel->Click(); }, "FOCUS frmModel.cmdClose"},
      {"F3", [&] { frm.KeyCodeCommand(ui::key::F3, 0); }, "FOCUS frmModel.cmdClose"},
      {"mnuPractice", [&] { frm.mnuPractice->Click(); }, "practice"},
      {"F4", [&] { frm.KeyCodeCommand(ui::key::F4, 0); }, "practice"},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    PutProblem("x+y=5;x-y=1");
    host.QueueModal("frmModel", [](ui::Window& m) { m.Find("cmdClose")->Click(); });
    w.press();
    if (w.event == "practice") {
      EXPECT_TRUE(s.Practice);
      EXPECT_EQ(frm.lblCom[0]->caption(), " Ｐ1［練習］次の連立方程式");
    } else {
      ASSERT_FALSE(host.events().empty());
      EXPECT_EQ(host.events().front().rfind(w.event, 0), 0u) << host.events().front();
    }
    s.Practice = false;
  }
}

TEST_F(AidsTest, TheKeysWantNoModifierAndTheBoardWithoutTheAidsHasNone) {
  PutProblem("x+y=5;x-y=1");
  frm.KeyCodeCommand(ui::key::F2, ui::key::ShiftDown);
  frm.KeyCodeCommand(ui::key::F4, ui::key::AltDown);  // closes the window, in a real one
  EXPECT_TRUE(host.events().empty());
  EXPECT_FALSE(s.Practice);
  frm.KeyCodeCommand(ui::key::F2, ui::key::CtrlDown);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"操作が誤りです\r\n[CTRL] 113"});

  FrmMain plain(host, s);
  host.ClearRecord();
  for (int key : {ui::key::F2, ui::key::F3, ui::key::F4})
    plain.KeyCodeCommand(key, 0);
  EXPECT_TRUE(host.events().empty());
  EXPECT_EQ(plain.Find("mnuHint"), nullptr);
}

TEST_F(AidsTest, TheHintNamesTheStepAndWhatItDoesAndComposesNothing) {
  PutProblem("x+y=5;x-y=1");
  frm.ShikiKey(0);
  frm.OpKey(KeyIndex(Operation::Mul));
  host.ClearRecord();
  frm.ShowHint();
  ASSERT_EQ(host.boxes().size(), 1u);
  EXPECT_EQ(host.boxes()[0].kind, ui::BoxKind::Info);
  EXPECT_EQ(host.boxes()[0].title, "ヒント");
  EXPECT_EQ(host.boxes()[0].text,
            "①と②をたすと、y が消えて、x だけの式になります。\r\nあと 4 式で解けます。");
  EXPECT_EQ(s.ShikiCount, 2);
  EXPECT_EQ(frm.lblMess->caption(), "①×");
  EXPECT_EQ(s.InputStage, InputStage::Operator);
  EXPECT_EQ(host.beeps(), 0);
}

TEST_F(AidsTest, TheHintOnABoardThatIsDoneFullOrEmpty) {
  struct Row {
    const char* name;
    const char* problem;
    const char* keys;
    const char* text;
  };
  const std::vector<Row> rows = {
      {"solved", "x=2;x+y=5", "S1 O2 S0 E", "この問題は解けています。［次の問題］に進みましょう。"},
      {"solved while it loaded", "x=2;y=3", "",
       "この問題は解けています。［次の問題］に進みましょう。"},
      {"a verdict given", "x+y=3;x+y=5", "S0 O2 S1 E",
       "この問題は解けています。［次の問題］に進みましょう。"},
      // ③ to ⑫ all ① × 2 and ÷ 2 again: nothing fits after ⑫.
      {"full", "x+2y=7;3x-y=1",
       "S0 O1 N2 E S2 O3 N2 E S3 O1 N2 E S4 O3 N2 E S5 O1 N2 E "
       "S6 O3 N2 E S7 O1 N2 E S8 O3 N2 E S9 O1 N2 E S10 O3 N2 E",
       "このままでは⑫までに解けません。［訂正］で⑫を取り消しましょう。"},
      {"no problem on the board", "x+y=5 without a semicolon", "", "問題がありません。"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    host.QueueModal("frmSentaku", [](ui::Window& w) { w.Find("cmdKainashi")->Click(); });
    PutProblem(r.problem);
    testing::Press(frm, r.keys);
    host.ClearRecord();
    frm.ShowHint();
    EXPECT_EQ(LastBox(), r.text);
  }
}

// Following the hint from every point of a student's solve (the hand-written solution of
// each shipped problem) ends the problem, each step accepted by the board's own keys.
TEST_F(AidsTest, FollowingTheHintsSolvesEveryShippedProblemFromEveryPoint) {
  const auto& rows = datatest::SolveRows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const datatest::SolveRow& row = rows[i];
    for (std::size_t from = 0; from < row.steps.size(); ++from) {
      SCOPED_TRACE(std::string(row.name) + ", after " + std::to_string(from) + " steps");
      PutProblem(row.text, datatest::UnitOf(i), datatest::ProblemOf(i));
      for (std::size_t k = 0; k < from; ++k) {
        for (const auto& p : datatest::Presses(row.steps[k])) {
          switch (p.key) {
            case datatest::Press::Key::Shiki:
              frm.ShikiKey(p.index);
              break;
            case datatest::Press::Key::Operator:
              frm.OpKey(p.index);
              break;
            case datatest::Press::Key::Number:
              frm.NumberKey(p.index);
              break;
            case datatest::Press::Key::Execute:
              frm.Execute();
              break;
          }
        }
      }
      ASSERT_FALSE(s.Solved);
      const Route hint = frm.HintRoute();
      ASSERT_TRUE(hint.found);
      ASSERT_FALSE(hint.steps.empty());
      EXPECT_EQ(frm.HintText(hint).rfind(StepCaption(hint.steps[0].step), 0), 0u);
      host.ClearRecord();
      for (const RouteStep& st : hint.steps) {
        ASSERT_FALSE(s.Solved);
        const int before = s.ShikiCount;
        PressStep(st);
        ASSERT_FALSE(Refused()) << BoxTexts().front();
        ASSERT_EQ(s.ShikiCount, before + 1);
      }
      EXPECT_TRUE(s.Solved);
      const datatest::AnswerPair answers = datatest::AnswerTexts(row.expected);
      EXPECT_EQ(s.AnsX, answers.x);
      EXPECT_EQ(s.AnsY, answers.y);
    }
  }
}

// From every point of the model solution, the hint is the rest of it: the student who
// follows the textbook is told its next move, never to start again.
TEST_F(AidsTest, HintsFromPartWayAlongTheRouteContinueIt) {
  for (int unit = 1; unit <= kUnits; ++unit) {
    for (int problem = 1; problem <= kProblems; ++problem) {
      const std::string text = datatest::SolveRows()[(unit - 1) * 5 + problem - 1].text;
      PutProblem(text, unit, problem);
      const Route model = frm.ModelRoute();
      ASSERT_TRUE(model.found) << text;
      for (std::size_t from = 0; from < model.steps.size(); ++from) {
        SCOPED_TRACE(text + ", after " + std::to_string(from) + " steps");
        const Route hint = frm.HintRoute();
        ASSERT_TRUE(hint.found);
        ASSERT_EQ(hint.steps.size(), model.steps.size() - from);
        for (std::size_t k = 0; k < hint.steps.size(); ++k)
          EXPECT_EQ(hint.steps[k], model.steps[from + k]);
        PressStep(model.steps[from]);
      }
      EXPECT_TRUE(s.Solved) << text;
    }
  }
}

// A student who multiplied another equation than the textbook would is told to go on with
// it, not to start again.
TEST_F(AidsTest, TheHintUsesWhatTheStudentMade) {
  struct Row {
    const char* problem;
    const char* keys;  // the student's own first moves
    const char* hint;
  };
  const std::vector<Row> rows = {
      // ② × 5 where the textbook multiplies ① by 5 and ② by 2 (y).
      {"5x+2y=1;3x-5y=13", "S1 O1 N5 E", "①式を3倍すると、③と x の係数がそろいます。"},
      // ① × 2 and ② × 3 to meet x, where the textbook meets y: the student's way goes on.
      {"2x+3y=7;3x+2y=8", "S0 O1 N3 E S1 O1 N2 E",
       "③から④をひくと、x が消えて、y だけの式になります。"},
      // y found by the student's own subtraction: substituted into the simpler equation.
      {"x+y=5;x-y=1", "S0 O2 S1 E S2 O3 N2 E",
       "④を②に代入すると、y に 2 が入って、x だけの式になります。"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.problem);
    PutProblem(r.problem);
    testing::Press(frm, r.keys);
    host.ClearRecord();
    frm.ShowHint();
    EXPECT_EQ(LastBox().substr(0, LastBox().find('\r')), r.hint);
  }
}

TEST_F(AidsTest, TheModelWindowShowsTheStepsAsTheBoardDoesAndLeavesTheBoard) {
  PutProblem("x+y=5;3x+2y=13", 2, 1);
  const Route model = frm.ModelRoute();
  ASSERT_TRUE(model.found);
  const int last = 2 + static_cast<int>(model.steps.size());

  std::vector<std::string> captions;
  std::vector<std::vector<ui::Surface::Item>> drawn;
  std::vector<ui::Surface::Item> ansX, ansY;
  std::string title, length;
  host.QueueModal("frmModel", [&](ui::Window& w) {
    auto& m = static_cast<FrmModel&>(w);
    title = m.lblTitle->caption();
    length = m.lblLength->caption();
    for (int k = 0; k < kMaxShiki; ++k) {
      captions.push_back(m.lblCom[k]->caption());
      drawn.push_back(m.pctShiki[k]->items());
    }
    ansX = m.pctAns[0]->items();
    ansY = m.pctAns[1]->items();
    host.QueueAnswer(ui::Answer::OK);
    m.lblCopy->Click();
    m.cmdClose->Click();
  });
  frm.ShowModel();
  EXPECT_EQ(title, " Ｐ2［問1］の模範解答");
  EXPECT_EQ(length, "新しい式 " + std::to_string(model.steps.size()) + " 個で解けます");
  EXPECT_EQ(host.prints(), 1);
  EXPECT_NE(std::find(host.events().begin(), host.events().end(), "PRINT frmModel"),
            host.events().end());
  EXPECT_EQ(std::find(host.events().begin(), host.events().end(), "STUCK frmModel"),
            host.events().end());
  // The board is as it was.
  EXPECT_EQ(s.ShikiCount, 2);
  EXPECT_TRUE(frm.pctShiki[2]->items().empty());

  // The same steps made on the board draw the same.
  for (const RouteStep& st : model.steps)
    PressStep(st);
  ASSERT_TRUE(s.Solved);
  ASSERT_EQ(static_cast<int>(drawn.size()), kMaxShiki);
  for (int k = 0; k < kMaxShiki; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(drawn[k], frm.pctShiki[k]->items());
    if (k >= 2) {
      EXPECT_EQ(captions[k], k < last ? frm.lblCom[k]->caption() : "");
    }
  }
  EXPECT_EQ(ansX, frm.pctShiki[12]->items());
  EXPECT_EQ(ansY, frm.pctShiki[13]->items());
}

TEST_F(AidsTest, TheModelOfASpecialProblemGivesItsVerdict) {
  PutProblem("x+y=3;x+y=5", 6, 2);
  std::string caption, verdict;
  host.QueueModal("frmModel", [&](ui::Window& w) {
    auto& m = static_cast<FrmModel&>(w);
    caption = m.lblCom[2]->caption();
    ASSERT_EQ(m.pctAns[0]->items().size(), 1u);
    verdict = m.pctAns[0]->items()[0].text;
    m.cmdClose->Click();
  });
  frm.ShowModel();
  EXPECT_EQ(caption, "①から②をひくと");
  EXPECT_EQ(verdict, "解なし");
}

TEST_F(AidsTest, APracticeProblemIsSolvedButNotRecorded) {
  PutProblem("x+y=5;x-y=1", 1, 3);
  host.SetSeed(7);
  frm.PracticeProblem();
  ASSERT_TRUE(s.Practice);
  const std::string text = s.PracticeText;
  EXPECT_EQ(frm.lblCom[0]->caption(), " Ｐ1［練習］次の連立方程式");
  EXPECT_EQ(s.CurProblem, 3);
  ASSERT_EQ(s.ShikiCount, 2);
  EXPECT_EQ(frm.ProblemOnBoard(), text);

  // Solved like any problem, within kPracticeShiki, and map.dat is never written.
  const Route model = frm.ModelRoute();
  ASSERT_TRUE(model.found);
  for (const RouteStep& st : model.steps)
    PressStep(st);
  EXPECT_TRUE(s.Solved);
  EXPECT_LE(s.ShikiCount, kPracticeShiki);
  EXPECT_EQ(frm.lblMess->caption(), "解が出ました");
  EXPECT_FALSE(files->Exists(std::string(kAppDir) + "map.dat"));
  EXPECT_EQ(s.RecCount[3][1], 0);

  // Clear starts the same practice problem again; the next problem is the file's fourth.
  frm.ClearCommand();
  EXPECT_TRUE(s.Practice);
  EXPECT_EQ(s.PracticeText, text);
  EXPECT_FALSE(s.Solved);
  EXPECT_EQ(frm.lblCom[0]->caption(), " Ｐ1［練習］次の連立方程式");
  frm.NextProblem();
  EXPECT_FALSE(s.Practice);
  EXPECT_EQ(s.CurProblem, 4);
  EXPECT_EQ(frm.lblCom[0]->caption(), " Ｐ1［問4］次の連立方程式");
}

// The model solution of practice problems of every page, made on the board's own keys, ends
// each of them within kPracticeShiki; a verdict page gives its verdict.
TEST_F(AidsTest, TheModelOfEveryPagesPracticeProblemsEndsThemOnTheKeys) {
  for (int page = 1; page <= kUnits; ++page) {
    for (std::uint64_t seed : {11u, 12u, 13u}) {
      PutProblem("x+y=5;x-y=1", page, 1);
      host.SetSeed(seed);
      frm.PracticeProblem();
      SCOPED_TRACE(s.PracticeText);
      ASSERT_TRUE(s.Practice);
      const Route model = frm.ModelRoute();
      ASSERT_TRUE(model.found);
      host.ClearRecord();
      for (const RouteStep& st : model.steps) {
        PressStep(st);
        ASSERT_FALSE(Refused()) << BoxTexts().front();
      }
      EXPECT_TRUE(s.Solved);
      EXPECT_LE(s.ShikiCount, kPracticeShiki);
    }
  }
  EXPECT_FALSE(files->Exists(std::string(kAppDir) + "map.dat"));
}

TEST_F(AidsTest, PracticeProblemsDoNotRepeatAndTheSeedFixesThem) {
  auto ten = [&](std::uint64_t seed) {
    Shared fresh;
    ui::HeadlessHost h;
    h.SetFiles(std::make_unique<ui::MemoryFileSystem>());
    h.SetSeed(seed);
    fresh.AppDir = kAppDir;
    FrmMain window(h, fresh);
    fresh.CurUnit = 2;
    fresh.CurProblem = 1;
    std::vector<std::string> made;
    for (int i = 0; i < 12; ++i) {
      window.PracticeProblem();
      made.push_back(fresh.PracticeText);
    }
    return made;
  };
  const auto once = ten(42);
  for (std::size_t i = 0; i < once.size(); ++i) {
    for (std::size_t j = i + 1; j < once.size(); ++j)
      EXPECT_NE(once[i], once[j]) << i << " and " << j;
  }
  EXPECT_EQ(ten(42), once);
  EXPECT_NE(ten(43), once);
}

}  // namespace
}  // namespace mivalo::testing
