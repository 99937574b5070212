#include "ui/keymap.h"

#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ui/keys.h"
#include "ui/utf8.h"

namespace ui {

namespace {

int TypedChar(int code, KeyMods m, char32_t typed) {
  switch (code) {
    case key::Enter:
      return m.ctrl ? chr::LineFeed : chr::Enter;
    case key::Backspace:
      return m.ctrl ? chr::Delete : chr::Backspace;
    case key::Escape:
      return chr::Escape;
    // Tab moves the focus and Space presses the focused button; neither types.
    case key::Tab:
    case key::Space:
      return -1;
    default:
      break;
  }
  if (m.ctrl && !m.alt) {
    if (code >= key::A && code <= key::Z) return chr::CtrlA + (code - key::A);
    // With Shift these keys are { | } and type nothing.
    if (!m.shift && code == key::BracketLeft) return chr::Escape;
    if (!m.shift && code == key::Backslash) return chr::FileSeparator;
    if (!m.shift && code == key::BracketRight) return chr::GroupSeparator;
    return -1;  // Ctrl with a digit or anything else types nothing
  }
  if (m.alt && !m.ctrl) return -1;  // Alt combinations are menu keys, not characters
  if (typed < static_cast<char32_t>(chr::Space) || typed == static_cast<char32_t>(chr::Delete))
    return -1;
  return static_cast<int>(typed);
}

// Keys that have a name rather than a character, by the name a browser gives their `code`
// (and, for the pad with Num Lock off, their `key`).
constexpr std::pair<std::string_view, int> kDomNamed[] = {
    {"Backspace", key::Backspace},
    {"Tab", key::Tab},
    {"Clear", key::Clear},
    {"Enter", key::Enter},
    {"NumpadEnter", key::Enter},
    {"ShiftLeft", key::Shift},
    {"ShiftRight", key::Shift},
    {"ControlLeft", key::Ctrl},
    {"ControlRight", key::Ctrl},
    {"AltLeft", key::Alt},
    {"AltRight", key::Alt},
    {"Pause", key::Pause},
    {"CapsLock", key::CapsLock},
    {"Escape", key::Escape},
    {"Space", key::Space},
    {"PageUp", key::PageUp},
    {"PageDown", key::PageDown},
    {"End", key::End},
    {"Home", key::Home},
    {"ArrowLeft", key::Left},
    {"ArrowUp", key::Up},
    {"ArrowRight", key::Right},
    {"ArrowDown", key::Down},
    {"PrintScreen", key::PrintScreen},
    {"Insert", key::Insert},
    {"Delete", key::Delete},
    {"MetaLeft", key::Meta},
    {"MetaRight", key::Meta},
    {"OSLeft", key::Meta},
    {"OSRight", key::Meta},
    {"ContextMenu", key::Menu},
    {"NumLock", key::NumLock},
    {"ScrollLock", key::ScrollLock},
    {"NumpadMultiply", key::PadMultiply},
    {"NumpadAdd", key::PadAdd},
    {"NumpadComma", key::PadSeparator},
    {"NumpadSubtract", key::PadSubtract},
    {"NumpadDivide", key::PadDivide},
};

// Punctuation keys by their place on the US layout, for keys whose character says nothing.
constexpr std::pair<std::string_view, int> kDomPunctuation[] = {
    {"Semicolon", key::Semicolon},  {"Equal", key::Equal},
    {"Comma", key::Comma},          {"Minus", key::Minus},
    {"Period", key::Period},        {"Slash", key::Slash},
    {"Backquote", key::Backquote},  {"BracketLeft", key::BracketLeft},
    {"Backslash", key::Backslash},  {"BracketRight", key::BracketRight},
    {"Quote", key::Quote},          {"IntlYen", key::Backslash},
    {"IntlBackslash", key::Oem102}, {"IntlRo", key::Oem102},
};

template <std::size_t N>
int Lookup(const std::pair<std::string_view, int> (&table)[N], std::string_view name) {
  for (const auto& [n, code] : table) {
    if (n == name) return code;
  }
  return 0;
}

// The one character a key types, or 0 when `key` is a name ("Enter", "Dead").
char32_t SingleChar(std::string_view key) {
  const std::vector<std::string> chars = Chars(key);
  if (chars.size() != 1) return 0;
  const std::string& c = chars[0];
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(c[i]); };
  switch (c.size()) {
    case 1:
      return b(0) < 0x80 ? b(0) : 0;
    case 2:
      return ((b(0) & 0x1Fu) << 6) | (b(1) & 0x3Fu);
    case 3:
      return ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
    case 4:
      return ((b(0) & 0x07u) << 18) | ((b(1) & 0x3Fu) << 12) | ((b(2) & 0x3Fu) << 6) |
             (b(3) & 0x3Fu);
    default:
      return 0;
  }
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

int DigitAfter(std::string_view code, std::string_view prefix) {
  if (code.size() != prefix.size() + 1 || !StartsWith(code, prefix)) return -1;
  const char d = code.back();
  return d >= '0' && d <= '9' ? d - '0' : -1;
}

}  // namespace

KeyStroke MakeKeyStroke(int code, KeyMods mods, char32_t typed) {
  KeyStroke k;
  k.code = code;
  if (mods.shift || code == key::Shift) k.shift |= key::ShiftDown;
  if (mods.ctrl || code == key::Ctrl) k.shift |= key::CtrlDown;
  if (mods.alt || code == key::Alt) k.shift |= key::AltDown;
  k.ch = TypedChar(code, mods, typed);
  return k;
}

int CharKeyCode(char32_t c) {
  if (c >= 'A' && c <= 'Z') return static_cast<int>(c);
  if (c >= 'a' && c <= 'z') return static_cast<int>(c - 'a' + 'A');
  if (c >= '0' && c <= '9') return static_cast<int>(c);
  // Shift with a digit key, then the punctuation keys with and without Shift.
  constexpr std::string_view kShiftedDigits = ")!@#$%^&*(";
  constexpr std::pair<std::string_view, int> kPunctuation[] = {
      {";:", key::Semicolon},    {"=+", key::Equal},       {",<", key::Comma},
      {"-_", key::Minus},        {".>", key::Period},      {"/?", key::Slash},
      {"`~", key::Backquote},    {"[{", key::BracketLeft}, {"\\|", key::Backslash},
      {"]}", key::BracketRight}, {"'\"", key::Quote},      {" ", key::Space}};
  if (c >= 0x80) return 0;
  const char ch = static_cast<char>(c);
  if (auto at = kShiftedDigits.find(ch); at != std::string_view::npos)
    return key::Digit0 + static_cast<int>(at);
  for (const auto& [chars, code] : kPunctuation) {
    if (chars.find(ch) != std::string_view::npos) return code;
  }
  return 0;
}

int PadKeyCode(char32_t c) {
  if (c >= '0' && c <= '9') return key::Pad0 + static_cast<int>(c - '0');
  switch (c) {
    case '*':
      return key::PadMultiply;
    case '+':
      return key::PadAdd;
    case ',':
      return key::PadSeparator;
    case '-':
      return key::PadSubtract;
    case '.':
      return key::PadDecimal;
    case '/':
      return key::PadDivide;
    default:
      return 0;
  }
}

int DomKeyCode(std::string_view code, std::string_view key) {
  if (int named = Lookup(kDomNamed, code)) return named;
  if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
    int n = 0;
    for (char d : code.substr(1)) {
      if (d < '0' || d > '9') return 0;
      n = n * 10 + (d - '0');
    }
    return n >= 1 && n <= 24 ? key::F1 + n - 1 : 0;
  }
  const char32_t typed = SingleChar(key);
  // The pad's digits and point, or with Num Lock off the moves they stand for.
  const int pad = DigitAfter(code, "Numpad");
  if (pad >= 0 || code == "NumpadDecimal") {
    if (typed != 0) return pad >= 0 ? key::Pad0 + pad : key::PadDecimal;
    return Lookup(kDomNamed, key);
  }
  // Digits by their place, so a layout that types "&" on the 1 key still gives key 1.
  if (const int digit = DigitAfter(code, "Digit"); digit >= 0) return key::Digit0 + digit;
  // Letters by what the layout types (AZERTY's A is on the Q place), else by their place.
  if ((typed >= 'a' && typed <= 'z') || (typed >= 'A' && typed <= 'Z')) return CharKeyCode(typed);
  if (code.size() == 4 && StartsWith(code, "Key") && code[3] >= 'A' && code[3] <= 'Z')
    return code[3];
  if (int byChar = CharKeyCode(typed); typed != 0 && byChar != 0) return byChar;
  return Lookup(kDomPunctuation, code);
}

KeyStroke DomKeyStroke(std::string_view code, std::string_view key, KeyMods mods) {
  return MakeKeyStroke(DomKeyCode(code, key), mods, SingleChar(key));
}

namespace {

KeyMods ModsOf(int shift) {
  return KeyMods{(shift & key::ShiftDown) != 0, (shift & key::CtrlDown) != 0,
                 (shift & key::AltDown) != 0};
}

// The `code` names a browser gives the key with that virtual-key code.
std::vector<std::string> DomCodesOf(int vk) {
  std::vector<std::string> out;
  for (const auto& table : {std::span<const std::pair<std::string_view, int>>(kDomNamed),
                            std::span<const std::pair<std::string_view, int>>(kDomPunctuation)}) {
    for (const auto& [name, code] : table) {
      if (code == vk) out.emplace_back(name);
    }
  }
  if (vk >= key::F1 && vk < key::F1 + 24) out.push_back("F" + std::to_string(vk - key::F1 + 1));
  if (vk >= key::Digit0 && vk <= key::Digit0 + 9)
    out.push_back("Digit" + std::to_string(vk - key::Digit0));
  if (vk >= key::Pad0 && vk <= key::Pad9) out.push_back("Numpad" + std::to_string(vk - key::Pad0));
  if (vk >= key::A && vk <= key::Z) out.push_back(std::string("Key") + static_cast<char>(vk));
  return out;
}

void AddDomKey(std::vector<DomKey>& keys, std::string code, std::string key, int shift) {
  for (DomKey& k : keys) {
    if (k.code == code && k.key == key) {
      k.mods |= OnlyShift(shift);
      return;
    }
  }
  keys.push_back(DomKey{std::move(code), std::move(key), OnlyShift(shift)});
}

}  // namespace

std::vector<DomKey> DomKeysOf(const CommandKey& k) {
  std::vector<DomKey> keys;
  for (int c = k.first; c <= k.last; ++c) {
    for (int shift = 0; shift < 8; ++shift) {
      if (((k.shifts >> shift) & 1u) == 0) continue;
      if (!k.typed) {
        for (std::string& code : DomCodesOf(c))
          AddDomKey(keys, std::move(code), "", shift);
        // Letters go by what the layout types as well as by their place.
        if (c >= key::A && c <= key::Z) {
          AddDomKey(keys, "", std::string(1, static_cast<char>(c - key::A + 'a')), shift);
          AddDomKey(keys, "", std::string(1, static_cast<char>(c)), shift);
        }
        continue;
      }
      // A typed character: the keys that type it with this shift state.
      const auto ch = static_cast<char32_t>(c);
      if (c < chr::Space || c == chr::Delete) {
        for (int vk : {key::Enter, key::Backspace, key::Escape, key::Tab}) {
          if (TypedChar(vk, ModsOf(shift), 0) != c) continue;
          for (std::string& code : DomCodesOf(vk))
            AddDomKey(keys, std::move(code), "", shift);
        }
      } else if (TypedChar(CharKeyCode(ch), ModsOf(shift), ch) == c) {
        AddDomKey(keys, "", Utf8Of(ch), shift);
      }
    }
  }
  return keys;
}

}  // namespace ui
