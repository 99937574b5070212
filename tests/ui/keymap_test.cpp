// A browser's key events become the strokes a Windows forms runtime reports, the same ones the
// Qt backend makes of Qt's keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/keymap.h"

namespace {

// Checks the translation between browser key events and Windows key strokes in both directions.
// One table sends a DOM code, key text and modifiers through DomKeyStroke and compares the virtual
// key code, shift state and typed character. Another looks up the main and pad key codes of single
// characters. The last test turns a window's command keys into the DOM keys a page must hold back,
// then feeds each of those through DomKeyStroke again to see that the window would take it. Both
// directions must therefore agree on codes and modifiers.
struct DomRow {
  const char* name;
  const char* code;
  const char* key;
  ui::KeyMods mods;
  ui::KeyStroke want;
};

// The members stand in the order Shift, Ctrl, Alt. In a stroke's shift state they weigh 1, 2 and
// 4, so AltGr, which is Ctrl with Alt, comes out as 6.
constexpr ui::KeyMods kNone{};
constexpr ui::KeyMods kShift{true, false, false};
constexpr ui::KeyMods kCtrl{false, true, false};
constexpr ui::KeyMods kAlt{false, false, true};
constexpr ui::KeyMods kCtrlShift{true, true, false};
constexpr ui::KeyMods kAltGr{false, true, true};

// The wanted stroke is key code, shift state, character, with -1 for no character. Ctrl with a
// letter types the letter's code less 64, so Ctrl+Q gives 81 - 64 = 17. Pad keys need both
// strings: Numpad7 is 103 when the key text is "7" but 36 when it is "Home". A modifier key
// reports its own bit once, whether or not the event already has it. On other layouts a typed "+"
// takes the code of the US plus key, while "ф" has no US key and falls back to the key's place.
const DomRow kDomKeys[] = {
    {"Insert types nothing", "Insert", "Insert", kNone, {45, 0, -1}},
    {"Delete", "Delete", "Delete", kNone, {46, 0, -1}},
    {"End with Shift keeps its code", "End", "End", kShift, {35, 1, -1}},
    {"Insert with Alt", "Insert", "Insert", kAlt, {45, 4, -1}},
    {"digit key types its digit", "Digit7", "7", kNone, {55, 0, 55}},
    {"pad digit has a code of its own", "Numpad7", "7", kNone, {103, 0, 55}},
    {"pad 0", "Numpad0", "0", kNone, {96, 0, 48}},
    {"pad 7 without Num Lock is Home", "Numpad7", "Home", kNone, {36, 0, -1}},
    {"pad 0 without Num Lock is Insert", "Numpad0", "Insert", kNone, {45, 0, -1}},
    {"pad point without Num Lock is Delete", "NumpadDecimal", "Delete", kNone, {46, 0, -1}},
    {"pad 5 without Num Lock is Clear", "Numpad5", "Clear", kNone, {12, 0, -1}},
    {"Ctrl+digit types nothing", "Digit1", "1", kCtrl, {49, 2, -1}},
    {"Ctrl+pad 0 types nothing", "Numpad0", "0", kCtrl, {96, 2, -1}},
    {"Ctrl+pad 9", "Numpad9", "9", kCtrl, {105, 2, -1}},
    {"Ctrl+A types control character 1", "KeyA", "a", kCtrl, {65, 2, 1}},
    {"Ctrl+B types 2", "KeyB", "b", kCtrl, {66, 2, 2}},
    {"Ctrl+Q types 17", "KeyQ", "q", kCtrl, {81, 2, 17}},
    {"Ctrl+Z types 26", "KeyZ", "z", kCtrl, {90, 2, 26}},
    {"Ctrl+[ is Esc", "BracketLeft", "[", kCtrl, {219, 2, 27}},
    {"Ctrl+Shift+[ types nothing", "BracketLeft", "{", kCtrlShift, {219, 3, -1}},
    {"Ctrl key itself carries Ctrl", "ControlLeft", "Control", kNone, {17, 2, -1}},
    {"right Ctrl reported with its modifier", "ControlRight", "Control", kCtrl, {17, 2, -1}},
    {"Shift key itself carries Shift", "ShiftLeft", "Shift", kNone, {16, 1, -1}},
    {"Ctrl+Shift+1 is key 1 with shift 3", "Digit1", "!", kCtrlShift, {49, 3, -1}},
    {"Enter types 13", "Enter", "Enter", kNone, {13, 0, 13}},
    {"pad Enter types 13", "NumpadEnter", "Enter", kNone, {13, 0, 13}},
    {"Ctrl+Enter types line feed", "Enter", "Enter", kCtrl, {13, 2, 10}},
    {"Backspace types 8", "Backspace", "Backspace", kNone, {8, 0, 8}},
    {"Ctrl+Backspace types 127", "Backspace", "Backspace", kCtrl, {8, 2, 127}},
    {"Esc types 27", "Escape", "Escape", kNone, {27, 0, 27}},
    {"Space presses a button, types nothing", "Space", " ", kNone, {32, 0, -1}},
    {"Tab moves the focus, types nothing", "Tab", "Tab", kNone, {9, 0, -1}},
    {"main keyboard plus", "Equal", "+", kShift, {187, 1, 43}},
    {"pad plus", "NumpadAdd", "+", kNone, {107, 0, 43}},
    {"main keyboard minus", "Minus", "-", kNone, {189, 0, 45}},
    {"pad minus", "NumpadSubtract", "-", kNone, {109, 0, 45}},
    {"main keyboard star", "Digit8", "*", kShift, {56, 1, 42}},
    {"pad star", "NumpadMultiply", "*", kNone, {106, 0, 42}},
    {"main keyboard slash", "Slash", "/", kNone, {191, 0, 47}},
    {"pad slash", "NumpadDivide", "/", kNone, {111, 0, 47}},
    {"small letter", "KeyA", "a", kNone, {65, 0, 97}},
    {"capital letter", "KeyA", "A", kShift, {65, 1, 65}},
    {"Alt+letter is a menu key, types nothing", "KeyF", "f", kAlt, {70, 4, -1}},
    {"AltGr types its character", "KeyQ", "@", kAltGr, {81, 6, 64}},
    {"F1", "F1", "F1", kNone, {112, 0, -1}},
    {"F12", "F12", "F12", kNone, {123, 0, -1}},
    {"F24", "F24", "F24", kNone, {135, 0, -1}},
    {"left arrow", "ArrowLeft", "ArrowLeft", kNone, {37, 0, -1}},
    {"down arrow", "ArrowDown", "ArrowDown", kNone, {40, 0, -1}},
    {"page down", "PageDown", "PageDown", kNone, {34, 0, -1}},
    {"AZERTY: the letter the layout types", "KeyQ", "a", kNone, {65, 0, 97}},
    {"AZERTY: the 1 key typing & is still key 1", "Digit1", "&", kNone, {49, 0, 38}},
    {"Cyrillic letter: the key's place", "KeyA", "ф", kNone, {65, 0, 1092}},
    {"Japanese layout: + is Shift with the ; key", "Semicolon", "+", kShift, {187, 1, 43}},
    {"Japanese layout: * is Shift with the : key", "Quote", "*", kShift, {56, 1, 42}},
    {"Japanese layout: the ろ key", "IntlRo", "\\", kNone, {220, 0, 92}},
    {"a dead key types nothing yet", "BracketLeft", "Dead", kNone, {219, 0, -1}},
    {"key without a code still types", "", "é", kNone, {0, 0, 233}},
    {"unknown key, no character", "Lang1", "Unidentified", kNone, {0, 0, -1}},
};

TEST(DomKeys, TranslateAsWindowsDoes) {
  for (const DomRow& row : kDomKeys) {
    const ui::KeyStroke got = ui::DomKeyStroke(row.code, row.key, row.mods);
    // The row name and all three parts of the stroke go into the message, since the table is one
    // test and the row would otherwise be hard to find.
    EXPECT_EQ(got, row.want) << row.name << ": got code " << got.code << " shift " << got.shift
                             << " char " << got.ch;
  }
}

TEST(KeyCodes, CharactersFindTheirKeysOnTheUsLayout) {
  struct Row {
    char32_t c;
    int main, pad;
  };
  // Zero means no such key. A shifted character finds the key it shares on the US layout, so ')'
  // gives 48, the code of the 0 key, but has no pad key. '0' has both: 48 on the main keys and 96
  // on the pad.
  const Row rows[] = {{'a', 65, 0},    {'Z', 90, 0},    {'0', 48, 96},   {'9', 57, 105},
                      {')', 48, 0},    {'(', 57, 0},    {'*', 56, 106},  {'+', 187, 107},
                      {',', 188, 108}, {'-', 189, 109}, {'.', 190, 110}, {'/', 191, 111},
                      {'"', 222, 0},   {' ', 32, 0},    {U'①', 0, 0},    {'\t', 0, 0}};
  for (const Row& r : rows) {
    EXPECT_EQ(ui::CharKeyCode(r.c), r.main) << static_cast<int>(r.c);
    EXPECT_EQ(ui::PadKeyCode(r.c), r.pad) << static_cast<int>(r.c);
  }
}

}  // namespace

namespace ui {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in DomKey's own
// namespace; in the unnamed one it would not be used. The cast prints the modifier set as a
// number, 195 for 0xC3.
void PrintTo(const DomKey& k, std::ostream* os) {
  *os << "{\"" << k.code << "\", \"" << k.key << "\", " << static_cast<int>(k.mods) << "}";
}
}  // namespace ui

namespace {

// A window's command keys as the page is handed them: what the browser would otherwise take
// for itself is kept off exactly those keys, with the modifiers that make them.
TEST(DomKeys, CommandKeysAsTheBrowserNamesThem) {
  using ui::DomKey;
  // In a ShiftSet, bit n stands for shift state n, not for one modifier. OnlyShift(2) is thus 1 <<
  // 2 = 0x04, Ctrl and nothing else.
  constexpr ui::ShiftSet kCtrlOnly = ui::OnlyShift(2);
  constexpr ui::ShiftSet kWithoutCtrl = 0x33;  // 0, Shift, Alt, Shift+Alt
  // A character is typed without Ctrl and without Alt, or with both (AltGr).
  constexpr ui::ShiftSet kTypes = 0xC3;
  // A command key is a range from first to last with the shift states it accepts; typed says
  // whether the range holds characters or key codes. The wanted keys are compared as a vector, so
  // their order counts.
  struct Row {
    const char* name;
    ui::CommandKey keys;
    std::vector<DomKey> want;
  };
  // Typed keys lose the states in which they type something else: Enter keeps 0x33 because
  // Ctrl+Enter types 10, not 13, while Esc keeps all eight states. A letter given by code needs
  // three entries, its place and both cases of its character, so that it is caught on any layout.
  // AllButShift(2) clears bit 2 of 0xFF and leaves 0xFB.
  const Row rows[] = {
      {"plus typed: never Ctrl+plus, the browser's zoom",
       {true, '+', '+', ui::kAnyShift},
       {{"", "+", kTypes}}},
      {"Enter typed: both Enter keys, not with Ctrl (a line feed)",
       {true, 13, 13, ui::kAnyShift},
       {{"Enter", "", kWithoutCtrl}, {"NumpadEnter", "", kWithoutCtrl}}},
      {"Esc typed with any modifier", {true, 27, 27, ui::kAnyShift}, {{"Escape", "", 0xFF}}},
      {"digits typed", {true, '1', '2', ui::kAnyShift}, {{"", "1", kTypes}, {"", "2", kTypes}}},
      {"Ctrl+A by its place and by what the layout types",
       {false, 'A', 'A', kCtrlOnly},
       {{"KeyA", "", kCtrlOnly}, {"", "a", kCtrlOnly}, {"", "A", kCtrlOnly}}},
      {"Ctrl+1 to Ctrl+3 on the main keys",
       {false, '1', '3', kCtrlOnly},
       {{"Digit1", "", kCtrlOnly}, {"Digit2", "", kCtrlOnly}, {"Digit3", "", kCtrlOnly}}},
      {"Ctrl with a pad digit", {false, 97, 97, kCtrlOnly}, {{"Numpad1", "", kCtrlOnly}}},
      {"F2 alone", {false, 113, 113, ui::OnlyShift(0)}, {{"F2", "", 0x01}}},
      {"Insert but with Ctrl", {false, 45, 45, ui::AllButShift(2)}, {{"Insert", "", 0xFB}}},
  };
  for (const Row& row : rows) {
    const std::vector<DomKey> got = ui::DomKeysOf(row.keys);
    EXPECT_EQ(got, row.want) << row.name;
    // And back: each key the page is handed reaches the window as one it takes.
    for (const DomKey& d : got) {
      // Walks the eight shift states and skips those missing from the set. The three bits of s
      // then become the modifiers: s = 6 gives Ctrl and Alt without Shift.
      for (int s = 0; s < 8; ++s) {
        if (((d.mods >> s) & 1) == 0) continue;
        const ui::KeyMods mods{(s & 1) != 0, (s & 2) != 0, (s & 4) != 0};
        // Entries known only by place have no key text, but a pad digit's code depends on it, so
        // "1" is supplied to make Numpad1 come out as 97. NumpadEnter gets the same "1" and must
        // still type 13. A row with another pad digit would need its own text here.
        const std::string key = !d.key.empty() ? d.key : d.code.rfind("Numpad", 0) == 0 ? "1" : "";
        const ui::KeyStroke k = ui::DomKeyStroke(d.code, key, mods);
        // Typed ranges are matched on the character with shift 0, and the others on key code and
        // shift state, so each row is asked in its own terms.
        const bool taken =
            row.keys.typed ? row.keys.Takes(true, k.ch, 0) : row.keys.Takes(false, k.code, k.shift);
        EXPECT_TRUE(taken) << row.name << ": " << d.code << d.key << " with " << s;
      }
    }
  }
}

}  // namespace
