#include <span>
#include <string>
#include <vector>

#include "engine/operation.h"
#include "mainwin/frmmain.h"
#include "ui/keys.h"

namespace mivalo {

namespace {

// A board key: the keys it stands for, whether it is one of the learning aids' (there only
// with them), and what it does, given which of its keys it was (0 for the first); a key of the
// window sizes is there only with their menu items.
struct BoardKey {
  ui::CommandKey keys;
  bool aid;
  void (*run)(FrmMain& frm, int nth);
  bool zoom = false;
};

constexpr ui::ShiftSet kCtrl = ui::OnlyShift(ui::key::CtrlDown);
constexpr ui::ShiftSet kNotCtrl = ui::AllButShift(ui::key::CtrlDown);
constexpr ui::ShiftSet kAlone = ui::OnlyShift(0);  // with Alt, F4 closes the window

constexpr ui::CommandKey Typed(int first, int last = 0) {
  return {true, first, last > 0 ? last : first, ui::kAnyShift};
}
constexpr ui::CommandKey Pressed(int first, int last, ui::ShiftSet shifts) {
  return {false, first, last, shifts};
}

// The keyboard calls the handlers directly; each handler makes its own tests, so a key works
// whether or not the button it stands for is enabled. The one table serves the handlers and
// the hosts (CommandKeys).
std::span<const BoardKey> Keys() {
  namespace key = ui::key;
  namespace chr = ui::chr;
  static const BoardKey kKeys[] = {
      {Typed(chr::Enter), false, [](FrmMain& f, int) { f.Execute(); }},
      {Typed('0', '9'), false, [](FrmMain& f, int d) { f.NumberKey(d); }},
      {Typed(chr::Backspace), false, [](FrmMain& f, int) { f.CorrectionButton(); }},
      {Typed(chr::Escape), false, [](FrmMain& f, int) { f.CorrectionButton(); }},
      {Typed('*'), false, [](FrmMain& f, int) { f.OpKey(KeyIndex(Operation::Mul)); }},
      {Typed('+'), false, [](FrmMain& f, int) { f.OpKey(KeyIndex(Operation::Add)); }},
      {Typed('-'), false, [](FrmMain& f, int) { f.OpKey(KeyIndex(Operation::Sub)); }},
      {Typed('/'), false, [](FrmMain& f, int) { f.OpKey(KeyIndex(Operation::Div)); }},
      {Pressed(key::Insert, key::Insert, kNotCtrl), false,
       [](FrmMain& f, int) { f.OpKey(KeyIndex(Operation::Subst)); }},
      {Pressed(key::Delete, key::Delete, kNotCtrl), false,
       [](FrmMain& f, int) { f.CorrectionButton(); }},
      {Pressed(key::End, key::End, kNotCtrl), false, [](FrmMain& f, int) { f.ShowHelp(); }},
      {Pressed(key::F2, key::F2, kAlone), true, [](FrmMain& f, int) { f.ShowHint(); }},
      {Pressed(key::F3, key::F3, kAlone), true, [](FrmMain& f, int) { f.ShowModel(); }},
      {Pressed(key::F4, key::F4, kAlone), true, [](FrmMain& f, int) { f.PracticeProblem(); }},
      {Pressed(key::Digit1, key::Digit9, kCtrl), false, [](FrmMain& f, int n) { f.ShikiKey(n); }},
      {Pressed(key::Pad1, key::Pad9, kCtrl), false, [](FrmMain& f, int n) { f.ShikiKey(n); }},
      {Pressed(key::A, key::A, kCtrl), false, [](FrmMain& f, int) { f.ShikiKey(9); }},
      {Pressed(key::B, key::B, kCtrl), false, [](FrmMain& f, int) { f.ShikiKey(10); }},
      {Pressed(key::C, key::C, kCtrl), false, [](FrmMain& f, int) { f.UnitChangeButton(); }},
      {Pressed(key::D, key::D, kCtrl), false, [](FrmMain& f, int) { f.ShowRecordWindow(); }},
      {Pressed(key::N, key::N, kCtrl), false, [](FrmMain& f, int) { f.NextProblem(); }},
      {Pressed(key::Q, key::Q, kCtrl), false, [](FrmMain& f, int) { f.ConfirmExit(); }},
      {Pressed(key::Equal, key::Equal, kCtrl), false, [](FrmMain& f, int) { f.mnuZoomIn->Click(); },
       true},
      {Pressed(key::PadAdd, key::PadAdd, kCtrl), false,
       [](FrmMain& f, int) { f.mnuZoomIn->Click(); }, true},
      {Pressed(key::Minus, key::Minus, kCtrl), false,
       [](FrmMain& f, int) { f.mnuZoomOut->Click(); }, true},
      {Pressed(key::PadSubtract, key::PadSubtract, kCtrl), false,
       [](FrmMain& f, int) { f.mnuZoomOut->Click(); }, true},
      {Pressed(key::Digit0, key::Digit0, kCtrl), false,
       [](FrmMain& f, int) { f.mnuZoomReset->Click(); }, true},
      {Pressed(key::Pad0, key::Pad0, kCtrl), false,
       [](FrmMain& f, int) { f.mnuZoomReset->Click(); }, true},
  };
  return kKeys;
}

// Whether the board has the key now: the aids' and the sizes' only with their menu items.
bool Offered(const FrmMain& f, const BoardKey& k) {
  return (!k.aid || f.mnuHint != nullptr) && (!k.zoom || f.mnuZoomIn != nullptr);
}

}  // namespace

void FrmMain::KeyCharCommand(int code) {
  for (const BoardKey& k : Keys()) {
    // Ctrl+A and Ctrl+B type characters too; they pick equations through the key code.
    if (k.keys.Takes(true, code, 0)) {
      k.run(*this, code - k.keys.first);
      return;
    }
  }
}

void FrmMain::KeyCodeCommand(int code, int shift) {
  for (const BoardKey& k : Keys()) {
    if (k.keys.Takes(false, code, shift) && Offered(*this, k)) {
      k.run(*this, code - k.keys.first);
      return;
    }
  }
  // Any other key with Ctrl (but the Ctrl key itself) is no command.
  if (shift == ui::key::CtrlDown && code != ui::key::Ctrl)
    OpError("[CTRL] " + std::to_string(code));
}

std::vector<ui::CommandKey> FrmMain::CommandKeys() const {
  std::vector<ui::CommandKey> keys;
  for (const BoardKey& k : Keys()) {
    if (Offered(*this, k)) keys.push_back(k.keys);
  }
  return keys;
}

}  // namespace mivalo
