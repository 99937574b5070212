#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/engine.h"
#include "ui/host.h"
#include "ui/messages.h"
#include "ui/utf8.h"

namespace mivalo {

namespace {

// Problem files are outside input: a digit string too long for a double is read as the
// largest finite value of its sign instead of infinity, so every stored term stays finite.
double Finite(double v) {
  if (std::isnan(v)) return 0;
  if (v > DBL_MAX) return DBL_MAX;
  if (v < -DBL_MAX) return -DBL_MAX;
  return v;
}

// The number written by the longest leading part of the token that is an optional sign
// followed by decimal digits; 0 when there are no digits there.
double TokenValue(const std::string& token) {
  std::size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
    negative = token[i] == '-';
    ++i;
  }
  const std::size_t from = i;
  while (i < token.size() && token[i] >= '0' && token[i] <= '9')
    ++i;
  if (i == from) return 0;
  double v = 0;
#if defined(__EMSCRIPTEN__)
  // Its libc++ has no from_chars for double. strtod reads digits alone the same way (no
  // point for a locale to change), and gives HUGE_VAL where from_chars reports the range.
  const std::string digits = token.substr(from, i - from);
  v = std::strtod(digits.c_str(), nullptr);
  if (std::isinf(v)) v = DBL_MAX;
#else
  const auto res = std::from_chars(token.data() + from, token.data() + i, v);
  if (res.ec == std::errc::result_out_of_range) v = DBL_MAX;
#endif
  return negative ? -v : v;
}

bool IsDigitOrSign(const std::string& c) {
  return c.size() == 1 && ((c[0] >= '0' && c[0] <= '9') || c[0] == '+' || c[0] == '-');
}

void ReadCoefficient(const std::string& head, const std::string& sep, const std::string& token,
                     Term& t) {
  if (token.empty() || token == "+") {
    t.Num = 1;
    t.Den = 1;
  } else if (token == "-") {
    t.Num = -1;
    t.Den = 1;
  } else {
    ParseNumber(head, sep, token, t);
  }
}

}  // namespace

void ParseNumber(const std::string& head, const std::string& separator, const std::string& tail,
                 Term& t) {
  if (separator == ".") {
    const double den = Finite(std::pow(10.0, static_cast<double>(ui::CharCount(tail))));
    double num = Finite(Finite(std::fabs(TokenValue(head)) * den) + TokenValue(tail));
    // The sign comes from the text, so that -0.5 keeps its minus although -0 is 0.
    if (!head.empty() && head[0] == '-') num = -num;
    t.Num = num;
    t.Den = den;
  } else if (separator.empty() && head.empty()) {
    t.Num = TokenValue(tail);
    t.Den = 1;
  } else {
    t.Num = TokenValue(head);
    t.Den = TokenValue(tail);
  }
}

void ParseShiki(Board& s, ui::Host& host, const std::string& text, int unit) {
  Term x{0, kTagX, 0};
  Term y{0, kTagY, 0};
  Term left{0, kTagLeft, 0};
  Term right{0, kTagRight, 0};
  std::string token, head, sep;
  for (const std::string& c : ui::Chars(text)) {
    if (IsDigitOrSign(c)) {
      token += c;
    } else if (c == "." || c == "/") {
      sep = c;
      head = token;
      token.clear();
    } else if (c == "x" || c == "y") {
      ReadCoefficient(head, sep, token, c == "x" ? x : y);
      head.clear();
      token.clear();
      sep.clear();
    } else if (c == "=") {
      ParseNumber(head, "", token, left);
      head.clear();
      token.clear();
      sep.clear();
    } else if (c == "･" || c == " ") {
      // the display's dot and blanks carry no meaning
    } else {
      host.MsgBox(ui::Text(ui::Msg::InvalidCharacter, {std::to_string(unit), text, c}),
                  ui::BoxKind::Warning, ui::Text(ui::Msg::TitleConfirm));
      ui::FatalExit(host);
    }
  }
  ParseNumber(head, sep, token, right);

  const int slot = s.ShikiCount + 1;
  if (!Board::ValidShiki(slot)) {
    ui::InfoBox(host, ui::Text(ui::Msg::BoardFull));
    return;
  }
  s.ShikiCount = static_cast<std::int16_t>(slot);
  // A problem equation is always exactly its five terms, whatever the slot held before.
  s.TermCount[slot] = 0;
  for (const Term& t : {x, y, left, Term{0, kTagEquals, 0}, right})
    AppendTerm(s, t);
}

}  // namespace mivalo
