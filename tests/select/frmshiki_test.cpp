/*
 * Drives the problem-picking dialog on a headless host and checks what it draws, what it reports
 * and what it leaves in the shared state. The fixture fills that state with problems whose numbers
 * reveal their page and slot, then queues actions that run one after another while the dialog is
 * shown modally. Actions therefore have to be queued before the dialog is shown, and a sequence
 * has to end by closing it. Results are read in two places: inside the modal run for marks,
 * surfaces and message boxes, and after it for the chosen page and problem.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainwin/shared.h"
#include "select/frmshiki.h"
#include "ui/headless.h"

namespace {

using Events = std::vector<std::string>;
using Action = std::function<void(ui::Window&)>;

// LitMark accepts only these two colours for a mark: light red for the lit one, white for the
// rest.
const ui::Color kWhite = ui::StandardColor(15);
const ui::Color kLightRed = ui::StandardColor(12);

// Problem p of page u reads "x+y=<u><p>;x-y=<p>", so every surface tells where it came from.
std::string ProblemText(int p, int u) {
  // For p = 3 and u = 2 this gives "x+y=23;x-y=3". The upper number is unique to page and slot,
  // while the lower one repeats on each page.
  return "x+y=" + std::to_string(10 * u + p) + ";x-y=" + std::to_string(p);
}

// The constructor body runs after the dialog member has been built on s, and several tests change
// s later still. The tests thus rely on the dialog reading the shared state when it loads, not
// when it is constructed.
class Select : public ::testing::Test {
 protected:
  Select() {
    for (int u = 1; u <= mivalo::kUnits; ++u) {
      s.UnitName[u] = "単元" + std::to_string(u);
      for (int p = 1; p <= mivalo::kProblems; ++p)
        s.Problem[p][u] = ProblemText(p, u);
    }
    s.CurUnit = 2;
    s.CurProblem = 3;
  }

  // Shows the dialog modally and runs the actions inside it, as the student would.
  void Run(std::vector<Action> actions) {
    // Each action is moved into the queue under the window's name, so the queue order is the order
    // of the student's steps.
    for (auto& a : actions)
      host.QueueModal("frmShiki", std::move(a));
    host.ShowModal(dialog);
  }

  // The name is captured by value because the action runs after this function has returned. A
  // failed ASSERT leaves only the lambda, so the actions queued after it still run.
  static Action Click(std::string control) {
    return [control](ui::Window& w) {
      ui::Control* c = w.Find(control);
      ASSERT_NE(c, nullptr) << control;
      ASSERT_TRUE(c->Reachable()) << control;
      c->Click();
    };
  }
  // The index counts from 0 while pages count from 1, so Page(4) shows page 5.
  static Action Page(int index) {
    return [index](ui::Window& w) { static_cast<ui::ListBox*>(w.Find("lstPage"))->Select(index); };
  }
  static Action Check(std::function<void()> f) {
    return [f](ui::Window&) { f(); };
  }

  // The number drawn on the upper surface of slot k: "<u><p>" of the problem shown there.
  std::string Drawn(int surface) const {
    // The last item drawn is the number after the equals sign, so "x+y=23" yields "23". A surface
    // with nothing on it yields an empty string instead of reading past the end.
    const auto& items = static_cast<ui::Surface*>(dialog.Find("pctRei", surface))->items();
    return items.empty() ? "" : items.back().text;
  }
  // Returns the lit slot counted from 1, to compare directly with a problem number, or 0 when no
  // mark is lit. A second lit mark or an unexpected colour fails the test.
  int LitMark() const {
    int lit = 0;
    for (int k = 0; k < mivalo::FrmShiki::kSlots; ++k) {
      if (dialog.Find("lblMark", k)->back() == kLightRed) {
        EXPECT_EQ(lit, 0) << "two marks lit";
        lit = k + 1;
      } else {
        EXPECT_EQ(dialog.Find("lblMark", k)->back(), kWhite);
      }
    }
    return lit;
  }

  // The order of these members matters: the dialog is built from host and s, so both must be
  // constructed before it and destroyed after it.
  ui::HeadlessHost host;
  mivalo::Shared s;
  mivalo::FrmShiki dialog{host, s, s, s, s.AppDir};
};

TEST_F(Select, OpensOnTheBoardsPageAndOKKeepsTheProblem) {
  Run({Check([&] {
         EXPECT_EQ(dialog.Find("lblTitle")->caption(), "　単元2");
         EXPECT_EQ(static_cast<ui::ListBox*>(dialog.Find("lstPage"))->selected(), 1);
         // Problem p owns surfaces 2p-2 and 2p-1. For p = 3 these are surfaces 4 and 5, showing
         // "23" and "3".
         for (int p = 1; p <= 5; ++p) {
           EXPECT_EQ(Drawn(2 * p - 2), std::to_string(20 + p));
           EXPECT_EQ(Drawn(2 * p - 1), std::to_string(p));
         }
         EXPECT_EQ(LitMark(), 3);
         EXPECT_EQ(dialog.focus(), dialog.Find("cmdShiki", 0));
         EXPECT_FALSE(host.busy());
       }),
       Click("cmdOK")});
  EXPECT_EQ(s.PickResult, "OK");
  EXPECT_EQ(s.CurUnit, 2);
  EXPECT_EQ(s.CurProblem, 3);
  // The whole event list is compared, so drawing and focusing must be finished before the window
  // is shown, and any extra event fails the test.
  EXPECT_EQ(host.events(), (Events{"BUSY on", "BUSY off", "FOCUS frmShiki.cmdShiki(0)",
                                   "SHOW frmShiki", "UNLOAD frmShiki"}));
}

TEST_F(Select, WindowAndControlsAreLaidOutForTenSlotsWithFiveOffered) {
  // Loading alone creates and places the controls, so the layout can be checked without a modal
  // run or queued actions.
  dialog.Load();
  EXPECT_EQ(dialog.caption(), "問題選択");
  EXPECT_FALSE(dialog.controlBox());
  EXPECT_FALSE(dialog.minButton());
  EXPECT_FALSE(dialog.maxButton());
  EXPECT_TRUE(dialog.fixedBorder());
  EXPECT_EQ(dialog.back(), ui::Rgb(0xC0, 0xC0, 0xFF));
  const ui::Size screen = host.ScreenSize();
  EXPECT_EQ(dialog.geometry(),
            (ui::Rect{(screen.width - 9510) / 2, (screen.height - 5625) / 2, 9510, 5625}));

  struct Place {
    const char* control;
    ui::Rect at;
  };
  // Rectangles are left, top, width, height. Slots 0 to 3 stand 1320 apart, so the mark of slot 3
  // has top 360 + 3 * 1320 = 4320. Slot 4 starts a second column, 3120 further right and back at
  // top 360.
  const std::vector<Place> places = {
      {"lblMark(0)", {120, 360, 255, 1215}},  {"Kakko(0)", {360, 360, 375, 1215}},
      {"cmdShiki(0)", {120, 840, 615, 375}},  {"pctRei(0)", {720, 360, 2415, 615}},
      {"pctRei(1)", {720, 960, 2415, 615}},   {"lblMark(3)", {120, 4320, 255, 1215}},
      {"Kakko(2)", {360, 3000, 375, 1215}},   {"cmdShiki(2)", {120, 3480, 615, 375}},
      {"pctRei(7)", {720, 4920, 2415, 615}},  {"lblMark(4)", {3240, 360, 255, 1215}},
      {"Kakko(4)", {3480, 360, 375, 1215}},   {"cmdShiki(4)", {3240, 840, 615, 375}},
      {"pctRei(8)", {3840, 360, 2415, 615}},  {"pctRei(9)", {3840, 960, 2415, 615}},
      {"lblTitle", {120, 0, 9255, 255}},      {"lblMess", {6600, 3000, 2775, 615}},
      {"lstPage", {6600, 3840, 1335, 1650}},  {"cmdOK", {8160, 3840, 1095, 375}},
      {"cmdCancel", {8160, 4440, 1095, 375}}, {"cmdRecord", {8160, 5040, 1095, 390}},
      {"lblCopy", {9360, 5160, 135, 135}},
  };
  for (const auto& p : places) {
    ASSERT_NE(dialog.Find(p.control), nullptr) << p.control;
    EXPECT_EQ(dialog.Find(p.control)->geometry(), p.at) << p.control;
  }

  const char* circled[] = {"①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧", "⑨", "⑩"};
  std::vector<ui::Control*> tabOrder;
  for (int k = 0; k < mivalo::FrmShiki::kSlots; ++k) {
    SCOPED_TRACE(k);
    // All ten slots exist, but only the first five are visible, one for each problem of a page.
    const bool offered = k < 5;
    EXPECT_EQ(dialog.Find("cmdShiki", k)->caption(), std::string(circled[k]) + "式");
    EXPECT_EQ(static_cast<ui::Image*>(dialog.Find("Kakko", k))->picture(), "brace");
    for (const char* name : {"lblMark", "Kakko", "cmdShiki"}) {
      EXPECT_EQ(dialog.Find(name, k)->visible(), offered) << name;
    }
    for (int surface : {2 * k, 2 * k + 1}) {
      auto* pct = static_cast<ui::Surface*>(dialog.Find("pctRei", surface));
      EXPECT_EQ(pct->visible(), offered);
      EXPECT_FALSE(pct->border());
      EXPECT_EQ(pct->back(), ui::Rgb(255, 255, 255));
      EXPECT_EQ(pct->fore(), ui::Rgb(0, 0, 0));
      // Hidden slots stay inside the window.
      EXPECT_LE(pct->geometry().left + pct->geometry().width, 9510);
      EXPECT_LE(pct->geometry().top + pct->geometry().height, 5625);
    }
    tabOrder.push_back(dialog.Find("cmdShiki", k));
  }
  for (const char* name : {"lstPage", "cmdOK", "cmdCancel", "cmdRecord"}) {
    tabOrder.push_back(dialog.Find(name));
  }
  // Only a strictly rising order is required, not particular tab numbers: the slot buttons first,
  // then the page list and the other buttons.
  for (std::size_t i = 1; i < tabOrder.size(); ++i) {
    EXPECT_LT(tabOrder[i - 1]->tabIndex(), tabOrder[i]->tabIndex()) << tabOrder[i]->FullName();
  }

  auto* pages = static_cast<ui::ListBox*>(dialog.Find("lstPage"));
  EXPECT_EQ(pages->items(), (std::vector<std::string>{"ページ 1", "ページ 2", "ページ 3",
                                                      "ページ 4", "ページ 5", "ページ 6"}));
  auto* mess = static_cast<ui::Label*>(dialog.Find("lblMess"));
  EXPECT_EQ(mess->caption(), "①～⑩の問題を選んでください。");
  EXPECT_EQ(mess->back(), ui::Rgb(0, 0, 0xC0));
  EXPECT_EQ(mess->fore(), ui::Rgb(255, 255, 255));
  EXPECT_TRUE(mess->border());
  EXPECT_EQ(dialog.Find("lblTitle")->font(), (ui::Font{"ＭＳ ゴシック", 13.5, true}));
  EXPECT_EQ(dialog.Find("cmdOK")->caption(), "ＯＫ");
  EXPECT_EQ(dialog.Find("cmdCancel")->caption(), "中止");
  EXPECT_EQ(dialog.Find("cmdRecord")->caption(), "記録表示");
  EXPECT_EQ(dialog.Find("lblCopy")->back(), ui::Rgb(255, 0, 0));
}

TEST_F(Select, AnotherPageWithoutAPickGivesTheSameNumberThere) {
  // The board's problem 3 stays marked although no slot was clicked, so OK on page 5 selects
  // problem 3 there, drawn as 53 on surface 4.
  Run({Page(4), Check([&] {
         EXPECT_EQ(dialog.Find("lblTitle")->caption(), "　単元5");
         EXPECT_EQ(Drawn(4), "53");
         EXPECT_EQ(LitMark(), 3);
       }),
       Click("cmdOK")});
  EXPECT_EQ(s.PickResult, "OK");
  EXPECT_EQ(s.CurUnit, 5);
  EXPECT_EQ(s.CurProblem, 3);
}

TEST_F(Select, EveryPartOfASlotPicksItsProblem) {
  struct Case {
    const char* control;
    int picked;
  };
  const std::vector<Case> cases = {
      {"cmdShiki(0)", 1}, {"cmdShiki(4)", 5}, {"lblMark(1)", 2}, {"lblMark(4)", 5}, {"Kakko(3)", 4},
      {"pctRei(4)", 3},   {"pctRei(5)", 3},   {"pctRei(0)", 1},  {"pctRei(9)", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    ui::HeadlessHost h;
    // Each case gets its own host, dialog and copy of the state, so a pick from one case cannot
    // satisfy the next.
    mivalo::Shared shared = s;
    mivalo::FrmShiki d(h, shared, shared, shared, shared.AppDir);
    h.QueueModal("frmShiki", Click(c.control));
    // Runs inside ShowModal below, while d and c are still alive, which makes capturing them by
    // reference valid. Surfaces 4 and 5 both give problem 3, because 4 / 2 + 1 and 5 / 2 + 1 are
    // both 3.
    h.QueueModal("frmShiki", [&](ui::Window&) {
      EXPECT_EQ(d.PickProblem, c.picked);
      EXPECT_EQ(d.MarkedNo, c.picked);
      EXPECT_EQ(d.Find("lblMark", c.picked - 1)->back(), kLightRed);
    });
    h.QueueModal("frmShiki", Click("cmdOK"));
    h.ShowModal(d);
    EXPECT_EQ(shared.CurUnit, 2);
    EXPECT_EQ(shared.CurProblem, c.picked);
  }
}

TEST_F(Select, CancelAfterPicksAndPageChangesChangesNothing) {
  Run({Click("cmdShiki(0)"), Page(5), Click("pctRei(3)"), Page(0), Click("Kakko(4)"),
       Click("cmdCancel")});
  // The result text is compared exactly as the dialog writes it, so the spelling is part of what
  // callers see.
  EXPECT_EQ(s.PickResult, "CANSEL");
  EXPECT_EQ(s.CurUnit, 2);
  EXPECT_EQ(s.CurProblem, 3);
}

TEST_F(Select, MarkFollowsThePickAfterAPageChange) {
  Run({Click("cmdShiki(4)"), Page(0), Check([&] {
         // The mark must show the problem that ＯＫ will load, not the one on the board.
         EXPECT_EQ(LitMark(), 5);
         EXPECT_EQ(dialog.MarkedNo, 5);
       }),
       Page(3), Check([&] { EXPECT_EQ(LitMark(), 5); }), Click("cmdOK")});
  EXPECT_EQ(s.CurUnit, 4);
  EXPECT_EQ(s.CurProblem, 5);
}

TEST_F(Select, ProblemWithoutSemicolonIsReportedAndCanStillBePicked) {
  s.Problem[4][2] = "x+y=3";
  // Opening on page 1 draws its problem 4 first, which is what slot 4 keeps when page 2 cannot
  // replace it.
  s.CurUnit = 1;
  Run({Page(1), Check([&] {
         ASSERT_EQ(host.boxes().size(), 1u);
         EXPECT_EQ(host.boxes()[0].text, "式　x+y=3は誤りです");
         EXPECT_EQ(host.boxes()[0].kind, ui::BoxKind::Info);
         EXPECT_EQ(host.boxes()[0].title, "確認");
         // Its surfaces keep page 1's problem 4; the others show page 2.
         EXPECT_EQ(Drawn(6), "14");
         EXPECT_EQ(Drawn(7), "4");
         EXPECT_EQ(Drawn(8), "25");
         // The busy state must end even when drawing a page ran into a broken problem.
         EXPECT_FALSE(host.busy());
       }),
       Page(0), Page(1), Check([&] { EXPECT_EQ(host.boxes().size(), 2u); }), Click("cmdShiki(3)"),
       Click("cmdOK")});
  EXPECT_EQ(s.CurUnit, 2);
  EXPECT_EQ(s.CurProblem, 4);
}

// The preview reports what loading refuses, as for a problem without ";"; a problem whose
// invalid character ends the program when it is loaded is still drawn, as before.
TEST_F(Select, ProblemRefusedAtLoadIsReportedInThePreviewToo) {
  const std::vector<std::string> rows = {
      "x+y=" + std::string(400, '9') + ";x-y=4",
      "x+y=3/;x-y=4",
      "2x+3y;x-y=4",
  };
  for (const std::string& text : rows) {
    SCOPED_TRACE(text);
    ui::HeadlessHost h;
    // Only the shared state comes from the fixture. The fresh host starts with no boxes, so
    // exactly one box is expected per row.
    s.Problem[4][2] = text;
    s.Problem[5][2] = "x+y=#;x-y=5";
    mivalo::FrmShiki d{h, s, s, s, s.AppDir};
    h.QueueModal("frmShiki", [&](ui::Window& w) {
      ASSERT_EQ(h.boxes().size(), 1u);
      EXPECT_EQ(h.boxes()[0].text, "式　" + text + "は誤りです");
      auto drawn = [&](int surface) {
        return static_cast<ui::Surface*>(w.Find("pctRei", surface))->items().size();
      };
      // This dialog opens directly on page 2, so no earlier page has left anything on these
      // surfaces and they stay empty.
      EXPECT_EQ(drawn(6), 0u);
      EXPECT_EQ(drawn(7), 0u);
      EXPECT_GT(drawn(8), 0u);
      w.Find("cmdCancel")->Click();
    });
    h.ShowModal(d);
  }
}

TEST_F(Select, BrokenProblemOnTheFirstPageLeavesItsSurfacesBlank) {
  s.Problem[1][2] = "";
  Run({Check([&] {
         ASSERT_EQ(host.boxes().size(), 1u);
         EXPECT_EQ(host.boxes()[0].text, "式　は誤りです");
         EXPECT_EQ(Drawn(0), "");
         EXPECT_EQ(Drawn(1), "");
         // One broken problem does not stop the slots after it from being drawn.
         EXPECT_EQ(Drawn(2), "22");
       }),
       Click("cmdCancel")});
}

TEST_F(Select, RecordWindowOpensOverTheDialogAndReturnsToIt) {
  // Queued before Run because the record window opens from within a click in the dialog. The queue
  // goes by window name, so this action waits for frmPage and does not disturb the dialog's own.
  host.QueueModal("frmPage", [](ui::Window& w) {
    ui::Control* ok = w.Find("cmdOK");
    ASSERT_NE(ok, nullptr);
    ok->Click();
  });
  Run({Click("cmdShiki(1)"), Click("cmdRecord"), Check([&] {
         EXPECT_EQ(host.Top(), &dialog);
         EXPECT_EQ(dialog.PickProblem, 2);
       }),
       Click("cmdOK")});
  const auto& e = host.events();
  // A missing line gives the position e.size(). The chain of comparisons ends below that size, so
  // it proves both that all four events occurred and that they came in this order.
  const auto at = [&](const std::string& line) {
    return std::find(e.begin(), e.end(), line) - e.begin();
  };
  EXPECT_LT(at("SHOW frmShiki"), at("SHOW frmPage"));
  EXPECT_LT(at("SHOW frmPage"), at("UNLOAD frmPage"));
  EXPECT_LT(at("UNLOAD frmPage"), at("UNLOAD frmShiki"));
  EXPECT_LT(at("UNLOAD frmShiki"), static_cast<long>(e.size()));
  EXPECT_EQ(s.CurProblem, 2);
}

TEST_F(Select, RedSquarePrintsTheDialogAfterAsking) {
  // The answers are used in order: the first click is cancelled and prints nothing, the second is
  // confirmed, which gives a count of exactly 1.
  host.QueueAnswers({ui::Answer::Cancel, ui::Answer::OK});
  Run({Click("lblCopy"), Click("lblCopy"), Click("cmdCancel")});
  EXPECT_EQ(host.prints(), 1);
  const auto& e = host.events();
  EXPECT_NE(std::find(e.begin(), e.end(), "PRINT frmShiki"), e.end());
}

}  // namespace
