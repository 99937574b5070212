#pragma once

// The codes a window's keyboard handlers receive, as a Windows forms runtime hands them on:
// a pressed key comes as its virtual-key code with the shift state, a typed character as
// its character code.

namespace ui::key {

// --- virtual-key codes of pressed keys ---
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Clear = 12;
inline constexpr int Enter = 13;
inline constexpr int Shift = 16;
inline constexpr int Ctrl = 17;
inline constexpr int Alt = 18;
inline constexpr int Pause = 19;
inline constexpr int CapsLock = 20;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int PrintScreen = 44;
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
// The digit keys of the main keyboard are their characters, 48 to 57.
inline constexpr int Digit0 = '0';
inline constexpr int Digit1 = '1';
inline constexpr int Digit9 = '9';
// Letter keys are their capitals, 65 to 90, whatever the case typed.
inline constexpr int A = 'A';
inline constexpr int B = 'B';
inline constexpr int C = 'C';
inline constexpr int D = 'D';
inline constexpr int N = 'N';
inline constexpr int Q = 'Q';
inline constexpr int Z = 'Z';
inline constexpr int Meta = 91;
inline constexpr int Menu = 93;
inline constexpr int Pad0 = 96;
inline constexpr int Pad1 = 97;
inline constexpr int Pad9 = 105;
inline constexpr int PadMultiply = 106;
inline constexpr int PadAdd = 107;
inline constexpr int PadSeparator = 108;
inline constexpr int PadSubtract = 109;
inline constexpr int PadDecimal = 110;
inline constexpr int PadDivide = 111;
inline constexpr int F1 = 112;  // to F24 = 135
inline constexpr int F2 = 113;
inline constexpr int F3 = 114;
inline constexpr int F4 = 115;
inline constexpr int NumLock = 144;
inline constexpr int ScrollLock = 145;
// Punctuation keys, named as on the US layout.
inline constexpr int Semicolon = 186;
inline constexpr int Equal = 187;
inline constexpr int Comma = 188;
inline constexpr int Minus = 189;
inline constexpr int Period = 190;
inline constexpr int Slash = 191;
inline constexpr int Backquote = 192;
inline constexpr int BracketLeft = 219;
inline constexpr int Backslash = 220;
inline constexpr int BracketRight = 221;
inline constexpr int Quote = 222;
// The extra key left of Z on ISO keyboards, and the \ ろ key of Japanese ones.
inline constexpr int Oem102 = 226;

// --- the shift state of a pressed key: the bits of the modifiers held, added ---
inline constexpr int ShiftDown = 1;
inline constexpr int CtrlDown = 2;
inline constexpr int AltDown = 4;

}  // namespace ui::key

namespace ui::chr {

// --- character codes of typed keys that are no printable character ---
inline constexpr int CtrlA = 1;  // Ctrl with a letter types 1 to 26
inline constexpr int CtrlB = 2;
inline constexpr int Backspace = 8;
inline constexpr int LineFeed = 10;  // Ctrl+Enter
inline constexpr int Enter = 13;
inline constexpr int Escape = 27;          // also Ctrl+[
inline constexpr int FileSeparator = 28;   // Ctrl+backslash
inline constexpr int GroupSeparator = 29;  // Ctrl+]
inline constexpr int Space = 32;           // the first printable character
inline constexpr int Delete = 127;         // Ctrl+Backspace

}  // namespace ui::chr
