// What a screen reader is told about each control.
#include "ui/accessible.h"

#include <gtest/gtest.h>

#include "ui/headless.h"

namespace {

// The windows name their sign keys themselves (たす for ＋); a caption is read as it stands.
TEST(AccessibleName, ACaptionIsReadWithoutItsAccessKeyMark) {
  ui::HeadlessHost host;
  ui::Window w(host, "frmTest");
  struct Row {
    const char* caption;
    const char* said;
  };
  const Row rows[] = {{"①式", "①式"}, {"代入", "代入"},        {"7", "7"},
                      {"＋", "＋"},   {"はい(&Y)", "はい(Y)"}, {"A&&B", "A&B"}};
  auto& b = w.Add<ui::Button>("cmdKey");
  for (const Row& r : rows) {
    b.SetCaption(r.caption);
    EXPECT_EQ(ui::AccessibleName(b), r.said) << r.caption;
  }
}

TEST(AccessibleName, AGivenNameComesFirstAndAMenuDropsItsMark) {
  ui::HeadlessHost host;
  ui::Window w(host, "frmTest");
  auto& s = w.Add<ui::Surface>("pctShiki", 0);
  s.Print("x ");
  EXPECT_EQ(ui::AccessibleName(s), "");
  s.SetAccessibleName("2x+3y=12");
  EXPECT_EQ(ui::AccessibleName(s), "2x+3y=12");
  // A name the program gave a key comes before what its caption would say.
  auto& b = w.Add<ui::Button>("cmdOPR", 0);
  b.SetCaption("＋");
  b.SetAccessibleName("たし算");
  EXPECT_EQ(ui::AccessibleName(b), "たし算");
  auto& m = w.Add<ui::MenuItem>("mnuFile");
  m.SetCaption("ﾌｧｲﾙ(&F)");
  EXPECT_EQ(ui::AccessibleName(m), "ﾌｧｲﾙ(F)");
}

}  // namespace
