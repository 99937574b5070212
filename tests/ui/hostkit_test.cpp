// The host kit: what every host decides the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ui/headless.h"
#include "ui/hostkit.h"
#include "ui/pictures.h"
#include "ui/window.h"

namespace {

// Tests the decisions a host takes from shared code rather than making itself: which buttons a box
// has and how it is titled, how text and units are converted, which face role a font name gets,
// how windows are stacked and which pictures are built in. Each test calls those functions
// directly, and HeadlessHost stands in where a host is needed. The kinds listed here drive both
// the button test and the headless answer test, so a kind left out is checked by neither. The
// stack tests use a small window whose load handler each test supplies.
constexpr ui::BoxKind kKinds[] = {
    ui::BoxKind::Info,         ui::BoxKind::Warning, ui::BoxKind::Fatal, ui::BoxKind::Question,
    ui::BoxKind::WarnOkCancel, ui::BoxKind::YesNo,   ui::BoxKind::Plain};

TEST(BoxLooks, EnterAndEscapeAnswerWithAButtonOfTheBox) {
  for (ui::BoxKind kind : kKinds) {
    const ui::BoxLook& look = ui::LookOf(kind);
    const auto buttons = look.buttons();
    ASSERT_FALSE(buttons.empty()) << ui::BoxKindName(kind);
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), look.byDefault), buttons.end())
        << ui::BoxKindName(kind);
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), look.byEscape), buttons.end())
        << ui::BoxKindName(kind);
    // A box that asks can be left without saying yes.
    if (buttons.size() > 1) {
      EXPECT_NE(look.byEscape, look.byDefault) << ui::BoxKindName(kind);
    }
  }
}

TEST(BoxLooks, OnlyThePlainBoxTakesTheProgramsName) {
  EXPECT_EQ(ui::BoxTitle(ui::BoxKind::Plain, "確認"), "Mivalo");
  EXPECT_EQ(ui::BoxTitle(ui::BoxKind::Info, "確認"), "確認");
  EXPECT_EQ(ui::BoxTitle(ui::BoxKind::YesNo, "終了"), "終了");
}

TEST(BoxLooks, TheHeadlessHostAnswersAsEnterWould) {
  ui::HeadlessHost host;
  for (ui::BoxKind kind : kKinds)
    EXPECT_EQ(host.MsgBox("?", kind, "t"), ui::LookOf(kind).byDefault) << ui::BoxKindName(kind);
}

TEST(DisplayText, EveryLineEndBecomesOneLineFeed) {
  // A CR LF pair counts as one line end, while a CR with no LF after it counts as one by itself.
  // So "\r\r\n" gives two feeds: one for the lone CR, one for the pair.
  const struct {
    const char* in;
    const char* out;
  } kRows[] = {
      {"a\r\nb", "a\nb"},
      {"a\rb", "a\nb"},
      {"a\nb", "a\nb"},
      {"a\r\n\r\nb", "a\n\nb"},
      {"a\r", "a\n"},
      {"\r\r\n", "\n\n"},
      {"①式\r\nを2倍", "①式\nを2倍"},
      {"", ""},
  };
  for (const auto& row : kRows)
    EXPECT_EQ(ui::DisplayText(row.in), row.out) << ui::Quote(row.in);
}

TEST(Units, PixelsAt96Dpi) {
  // At 96 dpi a pixel is 1440 / 96 = 15 twips, so 9555 gives exactly 637. The next two rows pin
  // rounding to the nearest: 7 / 15 is under a half and gives 0, 8 / 15 is over it and gives 1.
  EXPECT_EQ(ui::TwipsToPixels(9555), 637);
  EXPECT_EQ(ui::TwipsToPixels(7), 0);
  EXPECT_EQ(ui::TwipsToPixels(8), 1);
  // A point is 96 / 72 pixels, so 9 points give 12 and 13.5 give 18.
  EXPECT_EQ(ui::PointsToPixels(9), 12);
  EXPECT_EQ(ui::PointsToPixels(13.5), 18);
  EXPECT_EQ(ui::PointsToPixels(0), 1);  // never a face of no size
}

TEST(FaceRoles, JapaneseAndEnglishNamesAgree) {
  EXPECT_EQ(ui::RoleOfFace("ＭＳ 明朝"), ui::FaceRole::Mincho);
  EXPECT_EQ(ui::RoleOfFace("MS Mincho"), ui::FaceRole::Mincho);
  EXPECT_EQ(ui::RoleOfFace("ＭＳ Ｐ明朝"), ui::FaceRole::PMincho);
  EXPECT_EQ(ui::RoleOfFace("ＭＳ ゴシック"), ui::FaceRole::Gothic);
  EXPECT_EQ(ui::RoleOfFace("MS PGothic"), ui::FaceRole::PGothic);
  // Names that are neither Mincho nor Gothic fall back to the proportional Gothic, and so does the
  // name a default Font carries.
  EXPECT_EQ(ui::RoleOfFace("System"), ui::FaceRole::PGothic);
  EXPECT_EQ(ui::RoleOfFace("Arial"), ui::FaceRole::PGothic);
  EXPECT_EQ(ui::RoleOfFace(ui::Font{}.name), ui::FaceRole::PGothic);
}

// Hands the load event to a replaceable function, so a test can look at the stack, or unload the
// window, in the middle of a load. An empty onLoad is skipped, as for the main window below.
class Form : public ui::Window {
 public:
  Form(ui::Host& h, std::string name) : Window(h, std::move(name)) {}
  std::function<void()> onLoad;

 protected:
  void OnLoad() override {
    if (onLoad) onLoad();
  }
};

TEST(WindowStack, AModalShowIsPendingWhileItsLoadHandlerRuns) {
  ui::HeadlessHost host;
  ui::WindowStack stack;
  Form main(host, "frmMain"), dialog(host, "frmShiki");
  std::vector<bool> seen;
  dialog.onLoad = [&] {
    seen.push_back(stack.ModalPending(dialog));
    seen.push_back(stack.Loading() == &dialog);
    seen.push_back(stack.ModalPending(main));
  };
  ASSERT_TRUE(stack.Load(main));
  stack.Push(main);
  ASSERT_TRUE(stack.LoadModal(dialog));
  // The answers were taken inside LoadModal: the dialog is pending and is the window loading, and
  // the main window is not pending. Both states must be gone once LoadModal returns.
  EXPECT_EQ(seen, (std::vector<bool>{true, true, false}));
  EXPECT_FALSE(stack.ModalPending(dialog));
  EXPECT_EQ(stack.Loading(), nullptr);

  stack.Push(dialog);
  stack.Push(main);  // already there: stays below
  EXPECT_EQ(stack.Top(), &dialog);
  EXPECT_EQ(stack.Below(dialog), &main);
  EXPECT_EQ(stack.Below(main), nullptr);
  stack.Remove(dialog);
  EXPECT_EQ(stack.Top(), &main);
  EXPECT_FALSE(stack.Contains(dialog));
}

TEST(WindowStack, ALoadHandlerThatUnloadsEndsTheShow) {
  ui::HeadlessHost host;
  ui::WindowStack stack;
  Form dialog(host, "frmShiki");
  // Unloading from inside the handler makes LoadModal return false, which tells the caller not to
  // go on with the show. The pending mark must be cleared on this path too.
  dialog.onLoad = [&] { dialog.Unload(); };
  EXPECT_FALSE(stack.LoadModal(dialog));
  EXPECT_FALSE(stack.ModalPending(dialog));
}

}  // namespace

namespace {

// Every name the windows give an image has its SVG built in, stretched over the control as
// every host draws it.
TEST(Pictures, EveryNamedPictureIsBuiltInAndStretches) {
  for (const char* name : {"brace", "jikkou", "teisei", "pencil"}) {
    const std::string_view svg = ui::PictureSvg(name);
    ASSERT_FALSE(svg.empty()) << name;
    EXPECT_EQ(svg.substr(0, 4), "<svg") << name;  // inlined into a page as it is
    EXPECT_NE(svg.find("viewBox="), std::string_view::npos) << name;
    EXPECT_NE(svg.find("preserveAspectRatio=\"none\""), std::string_view::npos) << name;
  }
  // An unknown or empty name gives an empty view, not an error, so callers can test for it.
  EXPECT_TRUE(ui::PictureSvg("nothing").empty());
  EXPECT_TRUE(ui::PictureSvg("").empty());
}

}  // namespace
