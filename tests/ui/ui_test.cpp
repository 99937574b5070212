/*
 * Checks the text helpers, the zoom steps, control lookup and the record kept by the headless
 * host. Tests that need a host construct their own, so queued answers and recorded events do not
 * pass from one test to another. Dialog is a window they share: its OK button unloads it, which
 * lets a queued modal action end ShowModal. Expected events are compared as exact text, so a
 * change to the record's wording or order fails here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui/headless.h"
#include "ui/utf8.h"
#include "ui/zoom.h"

namespace {

TEST(Utf8, SplitsByCodePoint) {
  // The text is 11 bytes but 7 characters, since ･ and ① take three bytes each in UTF-8.
  const auto chars = ui::Chars("1/2･x①a");
  ASSERT_EQ(chars.size(), 7u);
  EXPECT_EQ(chars[3], "･");
  EXPECT_EQ(chars[5], "①");
  EXPECT_EQ(ui::CharCount("　ページ"), 4u);
  EXPECT_EQ(ui::LastChars("2026/05/06", 5), "05/06");
  // Asking for more characters than there are gives the whole text: 3 here, not 5.
  EXPECT_EQ(ui::LastChars("5/6", 5), "5/6");
}

TEST(Utf8, StrayBytesAreCharactersOfTheirOwn) {
  // E3 opens a three-byte sequence that b cannot continue. The literal is split because the hex
  // escape would otherwise take in the b as another digit.
  const std::string bad = std::string("a\xE3") + "b";
  EXPECT_EQ(ui::Chars(bad).size(), 3u);
}

TEST(Quote, EscapesQuotesBackslashesAndLineEnds) {
  EXPECT_EQ(ui::Quote("a\"b\\c\r\nd"), R"("a\"b\\c\r\nd")");
}

TEST(Colors, StandardNumbersAndText) {
  EXPECT_EQ(ui::ColorText(ui::StandardColor(12)), "#FF0000");
  EXPECT_EQ(ui::ColorText(ui::StandardColor(14)), "#FFFF00");
  EXPECT_EQ(ui::ColorText(ui::StandardColor(15)), "#FFFFFF");
  EXPECT_EQ(ui::FontSizeText(13.5), "13.5");
  EXPECT_EQ(ui::FontSizeText(12), "12");
}

class Dialog : public ui::Window {
 public:
  explicit Dialog(ui::Host& h) : Window(h, "frmTest") {
    auto& ok = Add<ui::Button>("cmdOK");
    ok.onClick = [this] { Unload(); };
    for (int i = 0; i < 3; ++i)
      Add<ui::Button>("cmdKey", i);
  }
};

TEST(HeadlessHost, BoxesAnswerFromTheQueueElseTheFirstButton) {
  ui::HeadlessHost host;
  host.QueueAnswers({ui::Answer::Cancel});
  EXPECT_EQ(host.MsgBox("a", ui::BoxKind::Question, "確認"), ui::Answer::Cancel);
  EXPECT_EQ(host.MsgBox("b", ui::BoxKind::YesNo, "確認"), ui::Answer::Yes);
  ui::PlainBox(host, "c");
  ASSERT_EQ(host.events().size(), 3u);
  EXPECT_EQ(host.events()[0], R"(BOX question "確認" "a" -> Cancel)");
  EXPECT_EQ(host.events()[2], R"(BOX plain "Mivalo" "c" -> OK)");
}

TEST(HeadlessHost, ModalQueueRunsInsideTheWindowAndUnloadsWhenStuck) {
  ui::HeadlessHost host;
  Dialog d(host);
  host.QueueModal("frmTest", [](ui::Window& w) { w.Find("cmdOK")->Click(); });
  host.ShowModal(d);
  EXPECT_EQ(host.events(), (std::vector<std::string>{"SHOW frmTest", "UNLOAD frmTest"}));

  Dialog again(host);
  // The first dialog's events would otherwise precede these in the comparison. Nothing is queued
  // this time, so the host records STUCK and unloads the window itself.
  host.ClearRecord();
  host.ShowModal(again);
  EXPECT_EQ(host.events(),
            (std::vector<std::string>{"SHOW frmTest", "STUCK frmTest", "UNLOAD frmTest"}));
}

TEST(HeadlessHost, FatalExitShowsItsBoxAndEndsObservably) {
  ui::HeadlessHost host;
  EXPECT_THROW(ui::FatalExit(host), ui::ProgramEnded);
  ASSERT_EQ(host.boxes().size(), 1u);
  EXPECT_EQ(host.boxes()[0].text, "回復不可能なエラーなので終了します");
  EXPECT_EQ(host.boxes()[0].kind, ui::BoxKind::Fatal);
  EXPECT_EQ(host.events().back(), "END");
}

TEST(Window, FindsControlsByNameAndIndex) {
  ui::HeadlessHost host;
  Dialog d(host);
  ASSERT_NE(d.Find("cmdKey(2)"), nullptr);
  EXPECT_EQ(d.Find("cmdKey(2)")->FullName(), "cmdKey(2)");
  EXPECT_EQ(d.Find("cmdKey(3)"), nullptr);
  EXPECT_EQ(d.Find("cmdKey(x)"), nullptr);
  EXPECT_NE(d.Find("cmdOK"), nullptr);
}

TEST(Surface, PrintMovesToTheNextLine) {
  ui::HeadlessHost host;
  ui::Window w(host, "frmTest");
  auto& s = w.Add<ui::Surface>("pct");
  s.SetFontSize(13.5);
  s.SetCurrent(30, 12);
  s.Print("x ");
  EXPECT_EQ(s.items()[0], (ui::Surface::Item{30, 12, "x ", 13.5}));
  // Print goes back to x 0, not to the 30 it started from, and moves down from 12 by one line of
  // the surface's font.
  EXPECT_EQ(s.currentX(), 0);
  EXPECT_EQ(s.currentY(), 12 + host.LineHeight(s.font()));
  s.Clear();
  EXPECT_TRUE(s.items().empty());
  EXPECT_EQ(s.currentY(), 0);
}

}  // namespace

// The menu's sizes step as a browser's zoom does and never leave the limits; a damaged
// setting reads as the standard size.
TEST(Zoom, StepsStayWithinTheLimits) {
  EXPECT_DOUBLE_EQ(ui::ZoomIn(1.0), 1.1);
  EXPECT_DOUBLE_EQ(ui::ZoomOut(1.0), 0.9);
  // A size between steps (the largest that fits the screen) goes to the next one either way.
  EXPECT_DOUBLE_EQ(ui::ZoomIn(1.3), 1.5);
  EXPECT_DOUBLE_EQ(ui::ZoomOut(1.3), 1.25);
  EXPECT_DOUBLE_EQ(ui::ZoomIn(ui::kZoomMax), ui::kZoomMax);
  EXPECT_DOUBLE_EQ(ui::ZoomOut(ui::kZoomMin), ui::kZoomMin);
  EXPECT_DOUBLE_EQ(ui::ClampZoom(99), ui::kZoomMax);
  // NaN compares false with both limits, so a plain clamp would hand it back unchanged.
  EXPECT_DOUBLE_EQ(ui::ClampZoom(std::nan("")), 1.0);
}
