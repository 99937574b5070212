/*
 * Checks the small dialogs on a headless host: the choice between no solution and countless
 * solutions, the version box, and the print confirmation. The host records focus, showing, boxes
 * and printing as strings, and most checks compare that whole record, so an extra or misplaced
 * event fails as well. Whatever is to happen inside a modal showing or a box must be queued before
 * the call that opens it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/dialogs.h"
#include "ui/headless.h"

namespace {

using Events = std::vector<std::string>;

TEST(FrmSentaku, EachShowingLeavesTheAnswerOfTheButtonClicked) {
  ui::HeadlessHost host;
  struct {
    // Starts at a value that neither button gives, so the first click has to write its own answer.
    std::int16_t SpecialChoice = 7;
  } s;
  struct Case {
    const char* button;
    int choice;
  };
  // Several showings in a row, each answer overriding the last.
  const std::vector<Case> cases = {
      {"cmdKaiMusu", 1}, {"cmdKainashi", 0}, {"cmdKainashi", 0}, {"cmdKaiMusu", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    host.ClearRecord();
    // A new dialog is made for each showing, while the choice it writes to lives on outside it.
    mivalo::FrmSentaku dialog(host, s.SpecialChoice);
    host.QueueModal("frmSentaku", [&](ui::Window& w) { w.Find(c.button)->Click(); });
    host.ShowModal(dialog);
    EXPECT_EQ(s.SpecialChoice, c.choice);
    EXPECT_EQ(host.events(),
              (Events{"FOCUS frmSentaku.cmdKainashi", "SHOW frmSentaku", "UNLOAD frmSentaku"}));
  }
}

TEST(FrmSentaku, LooksAsDesignedAndHasNoWayOutButItsButtons) {
  ui::HeadlessHost host;
  struct {
    std::int16_t SpecialChoice = 1;
  } s;
  mivalo::FrmSentaku dialog(host, s.SpecialChoice);
  // None of these inputs may close the window. The queued action then ends with the dialog still
  // open, the host records STUCK and unloads it itself, and the choice keeps its starting value of
  // 1.
  host.QueueModal("frmSentaku", [](ui::Window& w) {
    w.Find("Label1")->Click();
    w.OnKeyDown(27, 0);  // Esc
    w.OnKeyPress(27);
    w.OnKeyDown(115, 4);  // Alt+F4
  });
  host.ShowModal(dialog);
  // Only the host's give-up closed it.
  EXPECT_EQ(host.events(), (Events{"FOCUS frmSentaku.cmdKainashi", "SHOW frmSentaku",
                                   "STUCK frmSentaku", "UNLOAD frmSentaku"}));
  EXPECT_EQ(s.SpecialChoice, 1);

  EXPECT_EQ(dialog.caption(), "特殊な解");
  EXPECT_FALSE(dialog.controlBox());
  EXPECT_FALSE(dialog.minButton());
  EXPECT_FALSE(dialog.maxButton());
  const ui::Size screen = host.ScreenSize();
  EXPECT_EQ(dialog.geometry(),
            (ui::Rect{(screen.width - 3315) / 2, (screen.height - 2820) / 2, 3315, 2820}));
  EXPECT_EQ(dialog.Find("Label1")->caption(), "解の種類を選んでください");
  EXPECT_EQ(dialog.Find("cmdKainashi")->caption(), "解なし");
  EXPECT_EQ(dialog.Find("cmdKaiMusu")->caption(), "解は無数にある");
  EXPECT_EQ(dialog.Find("cmdKainashi")->geometry(), (ui::Rect{240, 720, 2775, 495}));
  EXPECT_EQ(dialog.Find("cmdKaiMusu")->geometry(), (ui::Rect{240, 1680, 2775, 495}));
  // The tab order puts cmdKainashi first, which agrees with the focus event recorded above.
  EXPECT_LT(dialog.Find("cmdKainashi")->tabIndex(), dialog.Find("cmdKaiMusu")->tabIndex());
}

TEST(FrmVersion, ShowsProductAndVersionAndClosesWithOK) {
  ui::HeadlessHost host;
  mivalo::FrmVersion box(host);
  host.QueueModal("frmVersion", [](ui::Window& w) { w.Find("cmdOK")->Click(); });
  host.ShowModal(box);
  EXPECT_EQ(host.events(),
            (Events{"FOCUS frmVersion.cmdOK", "SHOW frmVersion", "UNLOAD frmVersion"}));

  EXPECT_EQ(box.caption(), "バージョン情報");
  EXPECT_TRUE(box.controlBox());
  EXPECT_EQ(box.geometry().width, 4455);
  EXPECT_EQ(box.geometry().height, 3720);
  EXPECT_EQ(box.geometry().left, (host.ScreenSize().width - 4455) / 2);
  const ui::Control* product = box.Find("lblProduct");
  const ui::Control* version = box.Find("lblVersion");
  // Both labels are dereferenced below, so the test stops here if either was not found.
  ASSERT_TRUE(product && version);
  EXPECT_EQ(product->caption(), "Hovenna Mivalo");
  EXPECT_EQ(version->caption(), "Version 1.70");
  EXPECT_EQ(product->geometry().left, 600);
  EXPECT_EQ(product->geometry().top, 360);
  EXPECT_EQ(version->geometry().left, 600);
  EXPECT_EQ(version->geometry().top, 960);
  // Only the order of the two sizes is fixed, not their values.
  EXPECT_GT(product->font().size, version->font().size);
  EXPECT_EQ(box.Find("cmdOK")->caption(), "OK");
  EXPECT_EQ(box.Find("cmdOK")->geometry(), (ui::Rect{1560, 2640, 1455, 615}));
}

// The question comes first, and any answer but OK in these cases ends the matter before PRINT.
// After printing, a success without a path stays silent, a success with a path names the saved
// file, and a failure warns, adding the reason if there is one. Failure takes precedence over a
// path: with false and "/app/x.pdf" the file is not mentioned.
TEST(ConfirmPrint, PrintsOnlyOnOKAndReportsWhatHappened) {
  struct Case {
    const char* name;
    ui::Answer answer;
    ui::PrintResult result;
    Events events;
  };
  // The common start of every expected record; each case appends the answer given, as in "-> OK".
  const std::string ask = R"(BOX warnokcancel "確認" "画面を印刷します" -> )";
  const std::vector<Case> cases = {
      {"cancel prints nothing", ui::Answer::Cancel, {true, "", ""}, {ask + "Cancel"}},
      {"printed on the printer: nothing more to say",
       ui::Answer::OK,
       {true, "", ""},
       {ask + "OK", "PRINT frmTest"}},
      {"no printer: says where the page was saved",
       ui::Answer::OK,
       {true, "/app/frmTest-20260506.pdf", ""},
       {ask + "OK", "PRINT frmTest",
        R"(BOX info "確認" "/app/frmTest-20260506.pdf　プリンターがないので、画面をこのファイルに保存しました" -> OK)"}},
      {"failure is reported with its reason",
       ui::Answer::OK,
       {false, "", "用紙がありません"},
       {ask + "OK", "PRINT frmTest",
        R"(BOX warning "確認" "画面を印刷できませんでした（用紙がありません）" -> OK)"}},
      {"failure without a reason",
       ui::Answer::OK,
       {false, "", ""},
       {ask + "OK", "PRINT frmTest", R"(BOX warning "確認" "画面を印刷できませんでした" -> OK)"}},
      {"a failed save is not reported as saved",
       ui::Answer::OK,
       {false, "/app/x.pdf", "書き込めません"},
       {ask + "OK", "PRINT frmTest",
        R"(BOX warning "確認" "画面を印刷できませんでした（書き込めません）" -> OK)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui::HeadlessHost host;
    ui::Window window(host, "frmTest");
    host.SetPrintResult(c.result);
    // Only the question gets a queued answer; the report box that may follow is recorded with OK
    // without one.
    host.QueueAnswer(c.answer);
    mivalo::ConfirmPrint(host, window);
    EXPECT_EQ(host.events(), c.events);
  }
}

}  // namespace
