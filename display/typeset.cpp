#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "display/display.h"
#include "ui/control.h"
#include "ui/utf8.h"

namespace mivalo {

namespace {

// The four heights of a typeset line, in pixels from the top of the surface.
constexpr int kNumeratorY = 0;
constexpr int kSignY = 12;
constexpr int kNumberY = 16;
constexpr int kDenominatorY = 24;

// Centring assumes this many pixels per character of a number, whatever the cell width.
constexpr int kDigitWidth = 8;

constexpr const char* kBar = "―";  // U+2015, as wide as two digits
constexpr const char* kCloseFrac = "･";

bool IsNumberChar(const std::string& ch) {
  return ch.size() == 1 && ((ch[0] >= '0' && ch[0] <= '9') || ch[0] == '.');
}

}  // namespace

void PrintAt(int x, int y, const std::string& text, ui::Surface& surface) {
  surface.SetCurrent(x, y);
  surface.Print(text);
}

void PrintCell(int column, int row, const std::string& text, ui::Surface& surface) {
  PrintAt(8 * column, 16 * row, text, surface);
}

namespace {

using Printer = std::function<void(int x, int y, const std::string& text)>;

// The cells of a number or a fraction at the column, printed through print; returns how many.
int FracCells(const std::string& numerator, const std::string& denominator, int column, int w,
              const Printer& print) {
  if (numerator.empty()) return 0;
  const int x0 = w * column;
  const int d = static_cast<int>(ui::CharCount(numerator));
  if (denominator.empty()) {
    print(x0, kNumberY, numerator);
    return d;
  }
  const int e = static_cast<int>(ui::CharCount(denominator));
  const int m = d > e ? d + d % 2 : e + e % 2;
  print(x0 + kDigitWidth / 2 * (m - d), kNumeratorY, numerator);
  std::string bar;
  for (int i = 0; i < m / 2; ++i)
    bar += kBar;
  print(x0, kSignY, bar);
  print(x0 + kDigitWidth / 2 * (m - e), kDenominatorY, denominator);
  return m;
}

// How DrawShiki lays a text out: the cell width and the font size it takes, and the cells.
struct Layout {
  int w;
  double size;
};

Layout LayoutOf(const std::vector<std::string>& chars, const std::string& text) {
  // Long lines without fractions get narrower cells so they still fit the surface.
  const bool narrow = chars.size() > 12 && text.find('/') == std::string::npos;
  return {narrow ? 10 : 15, narrow ? 12.0 : 13.5};
}

// Lays the text out in cells of width w; returns the number of cells.
int Typeset(const std::vector<std::string>& chars, int w, const Printer& print) {
  int column = 0;
  std::string collected;
  std::string numerator;
  bool inFraction = false;
  bool exponent = false;

  // Draws the number or fraction collected so far and moves past it.
  auto flush = [&] {
    column += inFraction ? FracCells(numerator, collected, column, w, print)
                         : FracCells(collected, "", column, w, print);
    numerator.clear();
    collected.clear();
    inFraction = false;
  };

  for (const std::string& ch : chars) {
    if (ch == "^") {
      exponent = true;
    } else if (IsNumberChar(ch)) {
      if (exponent) {
        print(8 * column, 16, ch);
        ++column;
        exponent = false;
      } else {
        collected += ch;
      }
    } else if (ch == "/") {
      numerator = collected;
      collected.clear();
      inFraction = true;
    } else if (ch == kCloseFrac) {
      // Ends a coefficient before its variable: the digits read so far are its
      // denominator, with or without a "/" before them.
      inFraction = true;
      flush();
    } else {
      flush();
      print(w * column, kSignY, ch + " ");
      ++column;
    }
  }
  flush();
  return column;
}

}  // namespace

int DrawFrac(const std::string& numerator, const std::string& denominator, int column,
             ui::Surface& surface, int w) {
  return FracCells(numerator, denominator, column, w,
                   [&](int x, int y, const std::string& t) { PrintAt(x, y, t, surface); });
}

void DrawShiki(const std::string& text, ui::Surface& surface) {
  surface.Clear();
  // Read aloud as the board reads it, in every window that draws an equation.
  surface.SetAccessibleName(SpokenShiki(text));
  const std::vector<std::string> chars = ui::Chars(text);
  const Layout layout = LayoutOf(chars, text);
  surface.SetFontSize(layout.size);
  Typeset(chars, layout.w, [&](int x, int y, const std::string& t) { PrintAt(x, y, t, surface); });
}

int ShikiExtent(const std::string& text) {
  const std::vector<std::string> chars = ui::Chars(text);
  const Layout layout = LayoutOf(chars, text);
  // The font's em in pixels at 96 dots per inch.
  const int em = static_cast<int>(layout.size * 96 / 72 + 0.5);
  int end = 0;
  Typeset(chars, layout.w, [&](int x, int, const std::string& t) {
    int ink = 0, width = 0;
    for (const std::string& ch : ui::Chars(t)) {
      width += ch.size() == 1 ? em / 2 : em;
      if (ch != " ") ink = width;
    }
    if (ink > 0) end = std::max(end, x + ink);
  });
  return end;
}

int ShikiWidth(const std::string& text) {
  const std::vector<std::string> chars = ui::Chars(text);
  const int w = LayoutOf(chars, text).w;
  return w * Typeset(chars, w, [](int, int, const std::string&) {});
}

}  // namespace mivalo
