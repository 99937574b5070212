#pragma once

#include <string>

#include "engine/board.h"

namespace ui {
class Surface;
}

namespace mivalo {

// --- display text (pure) ---
std::string ShikiText(const Board& s, int n);
std::string TermText(const Term& t, const std::string& textSoFar);
std::string NumText(double value);
std::string MaruNo(int n);
// The equation as assistive technology reads it: "2x + 3y = 12", a minus as U+2212, no
// fraction dot. Reading it again gives the same text.
std::string SpokenShiki(const std::string& text);

// --- typesetting onto a surface ---
void DrawShiki(const std::string& text, ui::Surface& surface);
int DrawFrac(const std::string& numerator, const std::string& denominator, int column,
             ui::Surface& surface, int w);
void PrintAt(int x, int y, const std::string& text, ui::Surface& surface);
void PrintCell(int column, int row, const std::string& text, ui::Surface& surface);

}  // namespace mivalo
