/*
 * Translates a Qt key press into the program's own KeyStroke, with Windows-style key codes.
 * Printable ASCII keys go through the character tables, with the number pad tried first, and the
 * rest through a table of named keys. The typed character travels separately from the key code, so
 * the window's key preview can report a key-down and a character independently.
 */
#include <utility>

#include "ui/keymap.h"
#include "ui/keys.h"
#include "ui/qt/support.h"

namespace ui {
namespace {

// Windows virtual-key codes of the keys that have a name rather than a character.
int NamedKeyCode(int qtKey) {
  // Several Qt keys may share one code. Qt reports Shift+Tab as Backtab, which becomes Tab here
  // while the shift state is passed on apart; Return and the pad's Enter both become Enter.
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
  for (const auto& [k, code] : kNamed) {
    if (k == qtKey) return code;
  }
  // Both sides number the function keys in one unbroken run, so the distance from F1 carries over:
  // F5 gives key::F1 + 4.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return key::F1 + (qtKey - Qt::Key_F1);
  // 0 means no code; the key preview then sends no key-down, though a typed character can still
  // follow.
  return 0;
}

// Qt names the keys of printable ASCII characters by the character's own code.
int KeyCode(int qtKey, bool keypad) {
  if (qtKey >= Qt::Key_Space && qtKey <= Qt::Key_AsciiTilde) {
    const auto c = static_cast<char32_t>(qtKey);
    // The pad's digits and operators have codes of their own.
    if (keypad) {
      // A result of 0 means the pad has no code of its own for this character, and the ordinary
      // one below applies.
      if (const int pad = PadKeyCode(c)) return pad;
    }
    return CharKeyCode(c);
  }
  return NamedKeyCode(qtKey);
}

}  // namespace

KeyStroke TranslateKey(int qtKey, Qt::KeyboardModifiers mods, const QString& text) {
  KeyMods m;
  m.shift = mods.testFlag(Qt::ShiftModifier);
  m.ctrl = mods.testFlag(Qt::ControlModifier);
  m.alt = mods.testFlag(Qt::AltModifier);
  // UCS-4 keeps a character outside the basic plane whole, where the first QChar would be half a
  // surrogate pair. Only the first character counts; 0 stands for none, as with Shift alone.
  const char32_t typed = text.isEmpty() ? 0 : text.toUcs4().value(0);
  return MakeKeyStroke(KeyCode(qtKey, mods.testFlag(Qt::KeypadModifier)), m, typed);
}

}  // namespace ui
