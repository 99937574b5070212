// Step captions that fit their labels.
#include <string>

#include "display/display.h"
#include "ui/control.h"
#include "ui/messages.h"
#include "ui/utf8.h"

namespace mivalo {

namespace {

// The caption's width in half ems of the gothic face.
int HalfEms(const std::string& text) {
  int n = 0;
  for (const std::string& c : ui::Chars(text)) {
    const auto b = static_cast<unsigned char>(c[0]);
    // ASCII and the half-width katakana (U+FF61 to U+FF9F: EF BD A1 to EF BE 9F).
    const bool half =
        b < 0x80 ||
        (c.size() == 3 && b == 0xEF &&
         ((static_cast<unsigned char>(c[1]) == 0xBD && static_cast<unsigned char>(c[2]) >= 0xA1) ||
          static_cast<unsigned char>(c[1]) == 0xBE));
    n += half ? 1 : 2;
  }
  return n;
}

}  // namespace

void FitCaption(ui::Label& label, const std::string& caption, double size) {
  label.SetCaption(caption);
  double fitted = size;
  const int halves = HalfEms(caption);
  // 15 twips to a pixel, 96 pixels to 72 points; a few pixels for the label's own margin.
  const double room = label.geometry().width / 15.0 - 4;
  if (ui::CurrentLanguage() != ui::kJapanese && halves > 0) {
    while (fitted > 7.5 && halves * fitted * 96 / 72 / 2 > room)
      fitted -= 0.75;
  }
  if (label.font().size != fitted) label.SetFontSize(fitted);
}

}  // namespace mivalo
