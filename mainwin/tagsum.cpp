/*
 * Totals the coefficients of one tag across an equation as a single fraction, adding matching
 * terms one by one and reducing after each addition to keep the numbers small.
 */
#include "mainwin/tagsum.h"

#include <cmath>
#include <cstdint>
#include <numeric>

namespace mivalo {

namespace {

// Whole doubles below 2^53 convert to integers without loss.
bool ExactWhole(double v) {
  return std::fabs(v) < 9007199254740992.0 && std::trunc(v) == v;
}

void Normalise(Coefficient& c) {
  if (c.den < 0) {
    c.num = -c.num;
    c.den = -c.den;
  }
  if (ExactWhole(c.num) && ExactWhole(c.den) && c.num != 0) {
    auto g = std::gcd(static_cast<std::int64_t>(c.num), static_cast<std::int64_t>(c.den));
    if (g > 1) {
      c.num /= static_cast<double>(g);
      c.den /= static_cast<double>(g);
    }
  } else if (c.num == 0) {
    // A zero sum becomes 0/1, whatever denominator it had built up.
    c.den = 1;
  }
}

}  // namespace

Coefficient SumOfTag(const Board& s, int eq, std::string_view tag) {
  Coefficient sum;
  for (int i = 0; i < s.Count(eq); ++i) {
    const Term* t = s.TermAt(i, eq);
    if (!t || t->Tag != tag || t->Den == 0) continue;
    if (sum.terms == 0) {
      sum.num = t->Num;
      sum.den = t->Den;
    } else {
      // 1/2 + 1/2 gives 1*2 + 1*2 = 4 over 2*2 = 4, which Normalise reduces to 1/1.
      sum.num = sum.num * t->Den + t->Num * sum.den;
      sum.den = sum.den * t->Den;
      Normalise(sum);
    }
    ++sum.terms;
  }
  return sum;
}

}  // namespace mivalo
