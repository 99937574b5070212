#pragma once

#include <string>

#include "engine/board.h"
#include "engine/step.h"

namespace ui {
class Label;
class Surface;
}  // namespace ui

namespace mivalo {

// --- display text (pure) ---
std::string ShikiText(const Board& s, int n);
std::string TermText(const Term& t, const std::string& textSoFar);
std::string NumText(double value);
std::string MaruNo(int n);
// The caption the board writes above the equation a step makes: "①式を3倍すると"; "" for a
// step without an operation.
std::string StepCaption(const Step& step);
// The equation as assistive technology reads it: "2x + 3y = 12", a minus as U+2212, no
// fraction dot. Reading it again gives the same text.
std::string SpokenShiki(const std::string& text);

// --- typesetting onto a surface ---
void DrawShiki(const std::string& text, ui::Surface& surface);
// The width in pixels that DrawShiki gives the text: its cells, from the first to the last.
int ShikiWidth(const std::string& text);
// Where DrawShiki's ink ends, in pixels: the last text it prints, to its last character (a
// digit or letter half an em wide, any other character a whole em), not to the end of its
// cell. An equation fits its box when this is within the box's width.
int ShikiExtent(const std::string& text);
int DrawFrac(const std::string& numerator, const std::string& denominator, int column,
             ui::Surface& surface, int w);
void PrintAt(int x, int y, const std::string& text, ui::Surface& surface);
void PrintCell(int column, int row, const std::string& text, ui::Surface& surface);

// A step caption in its label, in one line: outside Japanese a caption wider than the label at
// size points is set smaller (to 7.5 points at the least) rather than cut; in Japanese, and
// whenever it fits, at size. The width is the gothic face's: a half-width character half an
// em, every other character one.
void FitCaption(ui::Label& label, const std::string& caption, double size);

}  // namespace mivalo
