#pragma once

#include <cstdint>
#include <string>

namespace ui {

// Twips per pixel at 96 dpi; every geometry in the models is in twips.
inline constexpr int kTwipsPerPixel = 15;

// The line break of message texts and of the text files: carriage return, line feed.
inline const std::string CRLF = "\r\n";

struct Color {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

constexpr Color Rgb(int r, int g, int b) {
  return Color{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
               static_cast<std::uint8_t>(b)};
}

// The sixteen standard colours by number (0 black ... 12 light red, 14 yellow, 15 white).
// Out-of-range numbers give black.
Color StandardColor(int n);

// "#RRGGBB", as transcripts print colours.
std::string ColorText(Color c);

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;  // twips
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
  int width = 0, height = 0;
};

struct Font {
  std::string name = "ＭＳ Ｐゴシック";
  double size = 9.0;  // points, may be fractional
  bool bold = false;
  friend bool operator==(const Font&, const Font&) = default;
};

// Shortest decimal text of a font size: 13.5, 12, 9.
std::string FontSizeText(double size);

}  // namespace ui
