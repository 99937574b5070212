#include <utility>

#include "ui/keys.h"
#include "ui/qt/support.h"

namespace ui {
namespace {

// Windows virtual-key codes of the keys that are not letters or digits.
int NamedKeyCode(int qtKey, bool keypad) {
  static const std::pair<int, int> kNamed[] = {{Qt::Key_Backspace, key::Backspace},
                                               {Qt::Key_Tab, key::Tab},
                                               {Qt::Key_Backtab, key::Tab},
                                               {Qt::Key_Clear, key::Clear},
                                               {Qt::Key_Return, key::Enter},
                                               {Qt::Key_Enter, key::Enter},
                                               {Qt::Key_Shift, key::Shift},
                                               {Qt::Key_Control, key::Ctrl},
                                               {Qt::Key_Alt, key::Alt},
                                               {Qt::Key_Pause, key::Pause},
                                               {Qt::Key_CapsLock, key::CapsLock},
                                               {Qt::Key_Escape, key::Escape},
                                               {Qt::Key_Space, key::Space},
                                               {Qt::Key_PageUp, key::PageUp},
                                               {Qt::Key_PageDown, key::PageDown},
                                               {Qt::Key_End, key::End},
                                               {Qt::Key_Home, key::Home},
                                               {Qt::Key_Left, key::Left},
                                               {Qt::Key_Up, key::Up},
                                               {Qt::Key_Right, key::Right},
                                               {Qt::Key_Down, key::Down},
                                               {Qt::Key_Print, key::PrintScreen},
                                               {Qt::Key_Insert, key::Insert},
                                               {Qt::Key_Delete, key::Delete},
                                               {Qt::Key_Meta, key::Meta},
                                               {Qt::Key_Menu, key::Menu},
                                               {Qt::Key_NumLock, key::NumLock},
                                               {Qt::Key_ScrollLock, key::ScrollLock}};
  // The pad's operators have codes of their own; on the main keyboard the same characters
  // are the US layout's keys (Shift+8 is "*", Shift+= is "+").
  static const std::pair<int, int> kPad[] = {
      {Qt::Key_Asterisk, key::PadMultiply}, {Qt::Key_Plus, key::PadAdd},
      {Qt::Key_Comma, key::PadSeparator},   {Qt::Key_Minus, key::PadSubtract},
      {Qt::Key_Period, key::PadDecimal},    {Qt::Key_Slash, key::PadDivide}};
  static const std::pair<int, int> kMain[] = {{Qt::Key_Exclam, key::Digit0 + 1},
                                              {Qt::Key_At, key::Digit0 + 2},
                                              {Qt::Key_NumberSign, key::Digit0 + 3},
                                              {Qt::Key_Dollar, key::Digit0 + 4},
                                              {Qt::Key_Percent, key::Digit0 + 5},
                                              {Qt::Key_AsciiCircum, key::Digit0 + 6},
                                              {Qt::Key_Ampersand, key::Digit0 + 7},
                                              {Qt::Key_Asterisk, key::Digit0 + 8},
                                              {Qt::Key_ParenLeft, key::Digit0 + 9},
                                              {Qt::Key_ParenRight, key::Digit0},
                                              {Qt::Key_Semicolon, key::Semicolon},
                                              {Qt::Key_Colon, key::Semicolon},
                                              {Qt::Key_Equal, key::Equal},
                                              {Qt::Key_Plus, key::Equal},
                                              {Qt::Key_Comma, key::Comma},
                                              {Qt::Key_Less, key::Comma},
                                              {Qt::Key_Minus, key::Minus},
                                              {Qt::Key_Underscore, key::Minus},
                                              {Qt::Key_Period, key::Period},
                                              {Qt::Key_Greater, key::Period},
                                              {Qt::Key_Slash, key::Slash},
                                              {Qt::Key_Question, key::Slash},
                                              {Qt::Key_QuoteLeft, key::Backquote},
                                              {Qt::Key_AsciiTilde, key::Backquote},
                                              {Qt::Key_BracketLeft, key::BracketLeft},
                                              {Qt::Key_BraceLeft, key::BracketLeft},
                                              {Qt::Key_Backslash, key::Backslash},
                                              {Qt::Key_Bar, key::Backslash},
                                              {Qt::Key_BracketRight, key::BracketRight},
                                              {Qt::Key_BraceRight, key::BracketRight},
                                              {Qt::Key_Apostrophe, key::Quote},
                                              {Qt::Key_QuoteDbl, key::Quote}};
  for (const auto& [k, code] : kNamed) {
    if (k == qtKey) return code;
  }
  if (keypad) {
    for (const auto& [k, code] : kPad) {
      if (k == qtKey) return code;
    }
  }
  for (const auto& [k, code] : kMain) {
    if (k == qtKey) return code;
  }
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return key::F1 + (qtKey - Qt::Key_F1);
  return 0;
}

int KeyCode(int qtKey, bool keypad) {
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
    return (keypad ? key::Pad0 : key::Digit0) + (qtKey - Qt::Key_0);
  }
  // Qt and Windows agree on the letters.
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return key::A + (qtKey - Qt::Key_A);
  return NamedKeyCode(qtKey, keypad);
}

int TypedChar(int qtKey, bool ctrl, bool alt, const QString& text) {
  switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return ctrl ? chr::LineFeed : chr::Enter;
    case Qt::Key_Backspace:
      return ctrl ? chr::Delete : chr::Backspace;
    case Qt::Key_Escape:
      return chr::Escape;
    // Tab moves the focus and Space presses the focused button; neither types.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Space:
      return -1;
    default:
      break;
  }
  if (ctrl && !alt) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return chr::CtrlA + (qtKey - Qt::Key_A);
    if (qtKey == Qt::Key_BracketLeft) return chr::Escape;
    if (qtKey == Qt::Key_Backslash) return chr::FileSeparator;
    if (qtKey == Qt::Key_BracketRight) return chr::GroupSeparator;
    return -1;  // Ctrl with a digit or anything else types nothing
  }
  if (alt && !ctrl) return -1;  // Alt combinations are menu keys, not characters
  if (text.isEmpty()) return -1;
  const char32_t c = text.toUcs4().value(0);
  if (c < chr::Space || c == chr::Delete) return -1;
  return static_cast<int>(c);
}

}  // namespace

KeyStroke TranslateKey(int qtKey, Qt::KeyboardModifiers mods, const QString& text) {
  KeyStroke k;
  const bool keypad = mods.testFlag(Qt::KeypadModifier);
  k.code = KeyCode(qtKey, keypad);
  if (mods.testFlag(Qt::ShiftModifier) || qtKey == Qt::Key_Shift) k.shift |= key::ShiftDown;
  if (mods.testFlag(Qt::ControlModifier) || qtKey == Qt::Key_Control) k.shift |= key::CtrlDown;
  if (mods.testFlag(Qt::AltModifier) || qtKey == Qt::Key_Alt) k.shift |= key::AltDown;
  k.ch = TypedChar(qtKey, mods.testFlag(Qt::ControlModifier), mods.testFlag(Qt::AltModifier), text);
  return k;
}

}  // namespace ui
