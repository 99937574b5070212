/*
 * Small conversions for the models' value types: a colour by its number, and colours and font
 * sizes as text.
 */
#include "ui/types.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ui {

Color StandardColor(int n) {
  static constexpr std::array<Color, 16> kColors = {
      Rgb(0, 0, 0),       Rgb(0, 0, 128),   Rgb(0, 128, 0),   Rgb(0, 128, 128),
      Rgb(128, 0, 0),     Rgb(128, 0, 128), Rgb(128, 128, 0), Rgb(192, 192, 192),
      Rgb(128, 128, 128), Rgb(0, 0, 255),   Rgb(0, 255, 0),   Rgb(0, 255, 255),
      Rgb(255, 0, 0),     Rgb(255, 0, 255), Rgb(255, 255, 0), Rgb(255, 255, 255)};
  if (n < 0 || n >= static_cast<int>(kColors.size())) return Rgb(0, 0, 0);
  return kColors[static_cast<std::size_t>(n)];
}

std::string ColorText(Color c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c.r, c.g, c.b);
  return buf;
}

std::string FontSizeText(double size) {
  char buf[32];
  // The first precision that reads back as the same double wins. For 13.5, one digit gives 1e+01
  // and two give 14, so three are used; 17 digits suffice for any double.
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, size);
    if (std::strtod(buf, nullptr) == size) break;
  }
  return buf;
}

}  // namespace ui
