/*
 * Gives hosts shared rules for drawing boxes, text and fonts, and keeps track of which windows are
 * open or loading. The box functions all read one table indexed by BoxKind, so hosts agree on
 * buttons and default answers. WindowStack holds plain pointers to windows in the order they were
 * shown, with the top one last.
 */
#include "ui/hostkit.h"

#include <algorithm>
#include <cmath>

#include "ui/messages.h"
#include "ui/window.h"

namespace ui {

namespace {

// By BoxKind, in its order.
constexpr BoxLook kLooks[] = {
    // Info
    {{Answer::OK}, 1, Answer::OK, Answer::OK, BoxIcon::Information, false},
    // Warning
    {{Answer::OK}, 1, Answer::OK, Answer::OK, BoxIcon::Warning, false},
    // Fatal
    {{Answer::OK}, 1, Answer::OK, Answer::OK, BoxIcon::Critical, false},
    // Question
    {{Answer::OK, Answer::Cancel}, 2, Answer::OK, Answer::Cancel, BoxIcon::Question, false},
    // WarnOkCancel
    {{Answer::OK, Answer::Cancel}, 2, Answer::OK, Answer::Cancel, BoxIcon::Warning, false},
    // YesNo
    {{Answer::Yes, Answer::No}, 2, Answer::Yes, Answer::No, BoxIcon::None, false},
    // Plain
    {{Answer::OK}, 1, Answer::OK, Answer::OK, BoxIcon::None, true},
};
// Checks the number of rows only, and relies on Plain being the last kind; the order of the rows
// must be kept by hand.
static_assert(std::size(kLooks) == static_cast<std::size_t>(BoxKind::Plain) + 1,
              "a look for every kind of box");

constexpr FaceName kFaces[] = {
    {"ＭＳ 明朝", FaceRole::Mincho},        {"MS Mincho", FaceRole::Mincho},
    {"ＭＳ Ｐ明朝", FaceRole::PMincho},     {"MS PMincho", FaceRole::PMincho},
    {"ＭＳ ゴシック", FaceRole::Gothic},    {"MS Gothic", FaceRole::Gothic},
    {"ＭＳ Ｐゴシック", FaceRole::PGothic}, {"MS PGothic", FaceRole::PGothic},
    {"System", FaceRole::PGothic},
};

}  // namespace

const BoxLook& LookOf(BoxKind kind) {
  return kLooks[static_cast<std::size_t>(kind)];
}

std::string BoxTitle(BoxKind kind, const std::string& title) {
  return LookOf(kind).programTitle ? Text(Msg::AppTitle) : title;
}

std::string ButtonCaption(Answer a) {
  switch (a) {
    case Answer::OK:
      return "OK";
    case Answer::Cancel:
      return Text(Msg::ButtonCancel);
    case Answer::Yes:
      return Text(Msg::ButtonYes);
    case Answer::No:
      return Text(Msg::ButtonNo);
  }
  return "OK";
}

// At 96 pixels and 72 points to the inch, 9 points give 12 pixels and 10 give 13. The result is at
// least 1, so a tiny size still has a height.
int PointsToPixels(double points) {
  return std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0)));
}

// Turns each "\r\n" or lone '\r' into one '\n' and leaves a lone '\n' alone: "a\r\nb\rc" becomes
// "a\nb\nc".
std::string DisplayText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::span<const FaceName> FaceNames() {
  return kFaces;
}

// The name must match a table entry exactly, case included; any other face is taken as
// proportional gothic.
FaceRole RoleOfFace(std::string_view name) {
  for (const FaceName& f : kFaces) {
    if (f.name == name) return f.role;
  }
  return FaceRole::PGothic;
}

bool WindowStack::Load(Window& w) {
  // A load handler may load another window, so the outer one is remembered and put back
  // afterwards.
  Window* outer = loading_;
  loading_ = &w;
  w.Load();
  loading_ = outer;
  return !w.unloaded();
}

bool WindowStack::LoadModal(Window& w) {
  // Entered before the load, so ModalPending already answers true for the window while its load
  // handler runs.
  modalPending_.push_back(&w);
  Load(w);
  modalPending_.erase(std::find(modalPending_.begin(), modalPending_.end(), &w));
  return !w.unloaded();
}

bool WindowStack::ModalPending(const Window& w) const {
  return std::find(modalPending_.begin(), modalPending_.end(), &w) != modalPending_.end();
}

void WindowStack::Push(Window& w) {
  // A window already on the stack keeps its place; pushing it again does not raise it.
  if (!Contains(w)) shown_.push_back(&w);
}

void WindowStack::Remove(const Window& w) {
  shown_.erase(std::remove(shown_.begin(), shown_.end(), &w), shown_.end());
}

bool WindowStack::Contains(const Window& w) const {
  return std::find(shown_.begin(), shown_.end(), &w) != shown_.end();
}

// Null both for the bottom window and for one that is not on the stack.
Window* WindowStack::Below(const Window& w) const {
  const auto at = std::find(shown_.begin(), shown_.end(), &w);
  return at == shown_.begin() || at == shown_.end() ? nullptr : *(at - 1);
}

}  // namespace ui
