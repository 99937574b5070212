/*
 * Proves that a control held as a plain ui::Control is handed to the handler for its real class,
 * and that a typed lookup yields a control only when the class matches. EveryKind supplies one
 * window with all nine kinds. The first test visits them through one lambda per class, and the
 * second asks for them under right and wrong types. A compile-time check covers a visitor that
 * lacks a handler.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>

#include "ui/control.h"
#include "ui/headless.h"
#include "ui/window.h"

namespace {

// A backend that leaves out a kind cannot be built.
struct NoFrames : ui::ControlVisitor {
  void Visit(ui::Button&) override {}
  void Visit(ui::Label&) override {}
  void Visit(ui::Surface&) override {}
  void Visit(ui::TextBox&) override {}
  void Visit(ui::ListBox&) override {}
  void Visit(ui::Image&) override {}
  void Visit(ui::MenuItem&) override {}
  void Visit(ui::Timer&) override {}
};
// The one handler left out is for ui::Frame. With a default body for it in ControlVisitor the
// class could be created, and the build would stop here.
static_assert(std::is_abstract_v<NoFrames>);

class EveryKind : public ui::Window {
 public:
  explicit EveryKind(ui::Host& h) : Window(h, "frmKinds") {
    Add<ui::Button>("cmdKey", 0);
    // The same name with another index is a separate control, so a lookup of cmdKey(1) must not
    // end at the first button.
    Add<ui::Button>("cmdKey", 1);
    Add<ui::Label>("lblMess");
    Add<ui::Surface>("pctShiki", 2);
    Add<ui::TextBox>("txtMap", 0);
    Add<ui::ListBox>("lstPage");
    Add<ui::Image>("imgKakko", 0);
    Add<ui::MenuItem>("mnuFile");
    Add<ui::Timer>("timClock");
    Add<ui::Frame>("fraSousa");
  }
};

TEST(ControlDispatch, EachKindReachesTheHandlerForItsOwnClass) {
  ui::HeadlessHost host;
  EveryKind w(host);
  const struct {
    const char* control;
    const char* kind;
  } rows[] = {
      {"cmdKey(1)", "button"},  {"lblMess", "label"},   {"pctShiki(2)", "surface"},
      {"txtMap(0)", "textbox"}, {"lstPage", "listbox"}, {"imgKakko(0)", "image"},
      {"mnuFile", "menu"},      {"timClock", "timer"},  {"fraSousa", "frame"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.control);
    ui::Control* c = w.Find(row.control);
    ASSERT_NE(c, nullptr);
    // Fresh for each row: if no handler runs, the name stays empty and the pointer null, and the
    // row cannot pass on the result of the one before.
    std::string seen;
    const ui::Control* at = nullptr;
    auto note = [&](const char* kind, const ui::Control& x) {
      seen = kind;
      at = &x;
    };
    ui::VisitControl(
        *c, [&](ui::Button& x) { note("button", x); }, [&](ui::Label& x) { note("label", x); },
        [&](ui::Surface& x) { note("surface", x); }, [&](ui::TextBox& x) { note("textbox", x); },
        [&](ui::ListBox& x) { note("listbox", x); }, [&](ui::Image& x) { note("image", x); },
        [&](ui::MenuItem& x) { note("menu", x); }, [&](ui::Timer& x) { note("timer", x); },
        [&](ui::Frame& x) { note("frame", x); });
    EXPECT_EQ(seen, row.kind);
    // The address shows that the handler got the control itself and not a copy.
    EXPECT_EQ(at, c);
    // The const path, which the state printer takes.
    EXPECT_STREQ(ui::KindName(std::as_const(*c)), row.kind);
  }
}

TEST(ControlDispatch, CheckedFindRefusesAnotherKindAndAMissingName) {
  ui::HeadlessHost host;
  EveryKind w(host);
  EXPECT_EQ(w.Find<ui::Button>("cmdKey", 1), w.Find("cmdKey", 1));
  EXPECT_NE(w.Find<ui::Button>("cmdKey(1)"), nullptr);
  EXPECT_EQ(w.Find<ui::ListBox>("lstPage"), w.Find("lstPage"));
  // Needed beside the line above, which would also hold if both lookups gave null.
  EXPECT_NE(w.Find<ui::ListBox>("lstPage"), nullptr);

  EXPECT_EQ(w.Find<ui::ListBox>("cmdKey", 1), nullptr);  // a button
  EXPECT_EQ(w.Find<ui::Label>("pctShiki(2)"), nullptr);  // a surface is no label
  EXPECT_EQ(w.Find<ui::Button>("cmdKey", 2), nullptr);   // no such index
  EXPECT_EQ(w.Find<ui::Button>("cmdNone"), nullptr);
}

}  // namespace
