#pragma once

#include <optional>
#include <string>
#include <vector>

namespace datatest {

// The lines of a shipped data file as kept in the repository (UTF-8, LF); nullopt when the
// file cannot be read.
std::optional<std::vector<std::string>> ReadDataLines(const std::string& name);

// The whole file, byte for byte; nullopt when it cannot be read.
std::optional<std::string> ReadDataFile(const std::string& name);

// Widths of the surfaces that show equations, in pixels (15 twips to the pixel).
inline constexpr int kProblemWidth = 161;   // equations ① and ②, and the selection dialog
inline constexpr int kNearSlotWidth = 169;  // equations ③ to ⑤
inline constexpr int kFarSlotWidth = 137;   // equations ⑥ to ⑫
inline constexpr int kAnswerWidth = 81;     // the x and y answer boxes
int SlotWidth(int equation);

// Typesets the text as the program does and returns the right edge of the cells it takes:
// every sign one cell, a number one cell per character, a fraction as many cells as its
// bar spans.
int DrawnWidth(const std::string& text);

}  // namespace datatest
