#pragma once

// Key translation shared by the backends: a pressed key as a Windows forms runtime reports
// it, from whatever the backend's toolkit says about the key.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// A key press: the virtual-key code with the shift state (1 Shift, 2 Ctrl, 4 Alt, added), and
// the character it types (-1 when none).
struct KeyStroke {
  int code = 0;  // 0 for a key without a virtual-key code
  int shift = 0;
  int ch = -1;
  friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

struct KeyMods {
  bool shift = false, ctrl = false, alt = false;
};

// Shift states as a set: bit s stands for shift state s (ui/keys.h, 0 to 7).
using ShiftSet = std::uint8_t;
inline constexpr ShiftSet kAnyShift = 0xFF;
constexpr ShiftSet OnlyShift(int s) {
  return static_cast<ShiftSet>(1u << s);
}
constexpr ShiftSet AllButShift(int s) {
  return static_cast<ShiftSet>(kAnyShift & ~OnlyShift(s));
}

// Keys a window takes as commands (Window::CommandKeys): the pressed keys with virtual-key
// codes first to last held with a shift state of `shifts`, or the typed characters first
// to last. A host keeps the platform's own use of them off them.
struct CommandKey {
  bool typed = false;
  int first = 0, last = 0;
  ShiftSet shifts = kAnyShift;
  bool Takes(bool isTyped, int code, int shift) const {
    return isTyped == typed && code >= first && code <= last && shift >= 0 && shift < 8 &&
           ((shifts >> shift) & 1u) != 0;
  }
};

// The same keys as a browser names them: a KeyboardEvent is one of them when its `code` (or,
// where code is empty, its `key`) is the one named and its modifiers (1 Shift, 2 Ctrl, 4 Alt,
// added) are in `mods`.
struct DomKey {
  std::string code, key;
  ShiftSet mods = kAnyShift;
  friend bool operator==(const DomKey&, const DomKey&) = default;
};
std::vector<DomKey> DomKeysOf(const CommandKey& k);

// The stroke of a key with virtual-key code `code` (0 for none) and the modifiers held; typed
// is the character the keyboard layout gives the key (0 for none). Enter, Backspace and Esc
// type their control characters, Ctrl with a letter types letter − 64, Tab and Space type
// nothing (they move the focus and press buttons), and neither do Ctrl with anything else
// nor Alt combinations (menu keys).
KeyStroke MakeKeyStroke(int code, KeyMods mods, char32_t typed);

// The code of a printable ASCII character's key on the US layout: letters their capitals,
// digits themselves, "+" the = key, "!" the 1 key; 0 for anything else.
int CharKeyCode(char32_t c);
// The same on the numeric pad: its digits and its * + , - . / keys; 0 for anything else.
int PadKeyCode(char32_t c);

// A browser's KeyboardEvent, by its `code` (the physical key, "KeyA", "Numpad7") and `key`
// (what the layout makes of it, "a", "Home", "Enter").
KeyStroke DomKeyStroke(std::string_view code, std::string_view key, KeyMods mods);
int DomKeyCode(std::string_view code, std::string_view key);

}  // namespace ui
