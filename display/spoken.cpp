#include <string>

#include "display/display.h"
#include "ui/utf8.h"

namespace mivalo {

namespace {

constexpr const char* kMinus = "\u2212";  // speech reads it as "minus", not "dash"

bool IsOperand(const std::string& ch) {
  if (ch.size() != 1) return false;
  const char c = ch[0];
  return (c >= '0' && c <= '9') || c == '.' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         c == ')';
}

}  // namespace

std::string SpokenShiki(const std::string& text) {
  std::string out;
  bool afterOperand = false;  // a minus after an operand is subtraction, else a sign
  for (const std::string& ch : ui::Chars(text)) {
    if (ch == " " || ch == "\u3000" || ch == "･") continue;  // blanks and the fraction's dot
    const bool minus = ch == "-" || ch == kMinus;
    if (ch == "+" || ch == "=" || (minus && afterOperand)) {
      out += " ";
      out += minus ? kMinus : ch;
      out += " ";
      afterOperand = false;
    } else if (minus) {
      out += kMinus;
    } else {
      out += ch;
      afterOperand = IsOperand(ch);
    }
  }
  return out;
}

}  // namespace mivalo
