#include <string>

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

int DrawFrac(const std::string& numerator, const std::string& denominator, int column,
             ui::Surface& surface, int w) {
  if (numerator.empty()) return 0;
  const int x0 = w * column;
  const int d = static_cast<int>(ui::CharCount(numerator));
  if (denominator.empty()) {
    PrintAt(x0, kNumberY, numerator, surface);
    return d;
  }
  const int e = static_cast<int>(ui::CharCount(denominator));
  const int m = d > e ? d + d % 2 : e + e % 2;
  PrintAt(x0 + kDigitWidth / 2 * (m - d), kNumeratorY, numerator, surface);
  std::string bar;
  for (int i = 0; i < m / 2; ++i)
    bar += kBar;
  PrintAt(x0, kSignY, bar, surface);
  PrintAt(x0 + kDigitWidth / 2 * (m - e), kDenominatorY, denominator, surface);
  return m;
}

void DrawShiki(const std::string& text, ui::Surface& surface) {
  surface.Clear();
  surface.SetAccessibleName(text);
  const std::vector<std::string> chars = ui::Chars(text);
  // Long lines without fractions get narrower cells so they still fit the surface.
  const bool narrow = chars.size() > 12 && text.find('/') == std::string::npos;
  const int w = narrow ? 10 : 15;
  surface.SetFontSize(narrow ? 12.0 : 13.5);

  int column = 0;
  std::string collected;
  std::string numerator;
  bool inFraction = false;
  bool exponent = false;

  // Draws the number or fraction collected so far and moves past it.
  auto flush = [&] {
    column += inFraction ? DrawFrac(numerator, collected, column, surface, w)
                         : DrawFrac(collected, "", column, surface, w);
    numerator.clear();
    collected.clear();
    inFraction = false;
  };

  for (const std::string& ch : chars) {
    if (ch == "^") {
      exponent = true;
    } else if (IsNumberChar(ch)) {
      if (exponent) {
        PrintCell(column, 1, ch, surface);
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
      PrintAt(w * column, kSignY, ch + " ", surface);
      ++column;
    }
  }
  flush();
}

}  // namespace mivalo
