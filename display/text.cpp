/*
 * Builds the plain text of equations and step captions. ShikiText joins one equation's terms from
 * left to right and hands TermText the text so far, which decides whether a positive term needs a
 * plus.
 */
#include <algorithm>
#include <array>
#include <string>

#include "display/display.h"
#include "engine/engine.h"
#include "engine/operation.h"

namespace mivalo {

std::string NumText(double value) {
  const std::string s = NumberText(value);
  // ".5" becomes "0.5".
  return !s.empty() && s[0] == '.' ? "0" + s : s;
}

std::string TermText(const Term& t, const std::string& textSoFar) {
  // A zero term vanishes, except on the right, where "2x=" would otherwise lack its 0.
  if (t.Num == 0) return t.Tag == kTagRight ? "0" : "";
  const std::string sign = t.Num > 0 && !textSoFar.empty() ? "+" : "";
  const std::string n = NumText(t.Num);
  const std::string d = NumberText(t.Den);
  const bool whole = t.Den == 1;
  if (t.Tag == kTagX || t.Tag == kTagY) {
    // 2 over 3 on x, after other text, gives "+2/3･x"; the dot tells the typesetter where the
    // denominator ends.
    if (!whole) return sign + n + "/" + d + "･" + t.Tag;
    if (t.Num == 1) return sign + t.Tag;
    if (t.Num == -1) return "-" + t.Tag;
    return sign + n + t.Tag;
  }
  if (t.Tag == kTagLeft) return whole ? sign + n : sign + n + "/" + d;
  if (t.Tag == kTagRight) return whole ? n : n + "/" + d;
  return t.Tag;
}

std::string ShikiText(const Board& s, int n) {
  const int count = std::clamp(s.Count(n), 0, kMaxTerms);
  std::string out;
  for (int i = 0; i < count; ++i) {
    const Term& t = s.Terms[i][n];
    if (t.Tag == kTagEquals) {
      // With no left-hand text yet, a 0 stands in, as in "0=5".
      out += out.empty() ? "0=" : "=";
    } else {
      out += TermText(t, out);
    }
  }
  return out;
}

std::string MaruNo(int n) {
  static const std::array<const char*, 13> kCircled = {"①", "②", "③", "④", "⑤", "⑥", "⑦",
                                                       "⑧", "⑨", "⑩", "⑪", "⑫", "⑬"};
  if (n >= 1 && n <= 13) return kCircled[n - 1];
  // Past the circled numbers, 14 gives "( 14)" and -1 gives "(-1)".
  return "(" + std::string(n >= 0 ? " " : "") + std::to_string(n) + ")";
}

std::string StepCaption(const Step& step) {
  const OperationRow* row = RowOf(step.op);
  if (!row) return "";
  const std::string first = MaruNo(step.first);
  return step.withShiki ? row->equation.caption.Fill(first, MaruNo(step.second))
                        : row->number.caption.Fill(first, std::to_string(step.number));
}

}  // namespace mivalo
