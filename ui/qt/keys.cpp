#include <utility>

#include "ui/qt/support.h"

namespace ui {
namespace {

// Windows virtual-key codes of the keys that are not letters or digits.
int NamedKeyCode(int key, bool keypad) {
  static const std::pair<int, int> kNamed[] = {
      {Qt::Key_Backspace, 8},   {Qt::Key_Tab, 9},       {Qt::Key_Backtab, 9},
      {Qt::Key_Clear, 12},      {Qt::Key_Return, 13},   {Qt::Key_Enter, 13},
      {Qt::Key_Shift, 16},      {Qt::Key_Control, 17},  {Qt::Key_Alt, 18},
      {Qt::Key_Pause, 19},      {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},
      {Qt::Key_Space, 32},      {Qt::Key_PageUp, 33},   {Qt::Key_PageDown, 34},
      {Qt::Key_End, 35},        {Qt::Key_Home, 36},     {Qt::Key_Left, 37},
      {Qt::Key_Up, 38},         {Qt::Key_Right, 39},    {Qt::Key_Down, 40},
      {Qt::Key_Print, 44},      {Qt::Key_Insert, 45},   {Qt::Key_Delete, 46},
      {Qt::Key_Meta, 91},       {Qt::Key_Menu, 93},     {Qt::Key_NumLock, 144},
      {Qt::Key_ScrollLock, 145}};
  // The pad's operators have codes of their own; on the main keyboard the same characters
  // are the US layout's keys (Shift+8 is "*", Shift+= is "+").
  static const std::pair<int, int> kPad[] = {{Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},
                                             {Qt::Key_Comma, 108},    {Qt::Key_Minus, 109},
                                             {Qt::Key_Period, 110},   {Qt::Key_Slash, 111}};
  static const std::pair<int, int> kMain[] = {
      {Qt::Key_Exclam, 49},        {Qt::Key_At, 50},
      {Qt::Key_NumberSign, 51},    {Qt::Key_Dollar, 52},
      {Qt::Key_Percent, 53},       {Qt::Key_AsciiCircum, 54},
      {Qt::Key_Ampersand, 55},     {Qt::Key_Asterisk, 56},
      {Qt::Key_ParenLeft, 57},     {Qt::Key_ParenRight, 48},
      {Qt::Key_Semicolon, 186},    {Qt::Key_Colon, 186},
      {Qt::Key_Equal, 187},        {Qt::Key_Plus, 187},
      {Qt::Key_Comma, 188},        {Qt::Key_Less, 188},
      {Qt::Key_Minus, 189},        {Qt::Key_Underscore, 189},
      {Qt::Key_Period, 190},       {Qt::Key_Greater, 190},
      {Qt::Key_Slash, 191},        {Qt::Key_Question, 191},
      {Qt::Key_QuoteLeft, 192},    {Qt::Key_AsciiTilde, 192},
      {Qt::Key_BracketLeft, 219},  {Qt::Key_BraceLeft, 219},
      {Qt::Key_Backslash, 220},    {Qt::Key_Bar, 220},
      {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221},
      {Qt::Key_Apostrophe, 222},   {Qt::Key_QuoteDbl, 222}};
  for (const auto& [k, code] : kNamed) {
    if (k == key) return code;
  }
  if (keypad) {
    for (const auto& [k, code] : kPad) {
      if (k == key) return code;
    }
  }
  for (const auto& [k, code] : kMain) {
    if (k == key) return code;
  }
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
  return 0;
}

int KeyCode(int key, bool keypad) {
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return keypad ? 96 + (key - Qt::Key_0) : key;
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;  // Qt and Windows agree on 65..90
  return NamedKeyCode(key, keypad);
}

int TypedChar(int key, bool ctrl, bool alt, const QString& text) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return ctrl ? 10 : 13;
    case Qt::Key_Backspace:
      return ctrl ? 127 : 8;
    case Qt::Key_Escape:
      return 27;
    // Tab moves the focus and Space presses the focused button; neither types.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Space:
      return -1;
    default:
      break;
  }
  if (ctrl && !alt) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key - Qt::Key_A + 1;
    if (key == Qt::Key_BracketLeft) return 27;
    if (key == Qt::Key_Backslash) return 28;
    if (key == Qt::Key_BracketRight) return 29;
    return -1;  // Ctrl with a digit or anything else types nothing
  }
  if (alt && !ctrl) return -1;  // Alt combinations are menu keys, not characters
  if (text.isEmpty()) return -1;
  const char32_t c = text.toUcs4().value(0);
  if (c < 32 || c == 127) return -1;
  return static_cast<int>(c);
}

}  // namespace

KeyStroke TranslateKey(int qtKey, Qt::KeyboardModifiers mods, const QString& text) {
  KeyStroke k;
  const bool keypad = mods.testFlag(Qt::KeypadModifier);
  k.code = KeyCode(qtKey, keypad);
  if (mods.testFlag(Qt::ShiftModifier) || qtKey == Qt::Key_Shift) k.shift |= 1;
  if (mods.testFlag(Qt::ControlModifier) || qtKey == Qt::Key_Control) k.shift |= 2;
  if (mods.testFlag(Qt::AltModifier) || qtKey == Qt::Key_Alt) k.shift |= 4;
  k.ch = TypedChar(qtKey, mods.testFlag(Qt::ControlModifier), mods.testFlag(Qt::AltModifier), text);
  return k;
}

}  // namespace ui
