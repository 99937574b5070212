#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mivalo {

// One term of an equation: the fraction Num/Den under a tag, "x" or "y" (a coefficient), "$"
// (the constant left of "="), "=" (the sign itself) or "/" (the constant right of it).
//
// Den 0 marks a term without value: the "=" marker, or a part the equation's text did not
// have. FracCalc refuses such a term and the tag sums skip it; its Num counts for nothing.
//
// Otherwise Num and Den are finite. The parser writes whole numbers and keeps a fraction as
// it is written (15/10, 3/-4). FracCalc's result is IsReduced as long as Reduce keeps its
// operands whole, which every term below 1E+15, every term over 1 and so every earlier result
// does. A fraction of a number from 1E+15 on over another denominator becomes a decimal there,
// and FracCalc then computes with it as it stands. The denominator of a result is positive
// after a division and after any operation on positive denominators; otherwise the sign
// stays where the operands had it (1 × 3/-4 is 3/-4). A zero keeps its denominator (0/5 +
// 0/3 is 0/15). The value is exact while every number stays below 1E+15; beyond, a quotient
// that Reduce rounds to a whole number passes as exact.
struct Term {
  double Num = 0;
  std::string Tag;
  double Den = 0;
  friend bool operator==(const Term&, const Term&) = default;
};

// The tags of a term.
inline constexpr const char* kTagX = "x";
inline constexpr const char* kTagY = "y";
inline constexpr const char* kTagLeft = "$";    // a constant on the left of "="
inline constexpr const char* kTagEquals = "=";  // the sign itself, a marker without value
inline constexpr const char* kTagRight = "/";   // the constant on the right

// What a successful FracCalc leaves in its result (see Term): Den not 0, Num and Den finite
// and whole; Den below the exponent form (1E+15), and Num in it only over 1; no common factor
// where Gcd reaches, that is when both magnitudes are at most 2147483647 (beyond, fractions
// stay as they are). A zero numerator may sit over any such denominator.
bool IsReduced(const Term& t);

// An exact fraction of 64-bit whole numbers, the engine's arithmetic for questions about an
// equation (its tag sums, whether two equations depend on each other). Invariant, as
// Boost.Rational keeps it: d > 0, no common factor, 0 is 0/1, and n is never INT64_MIN, so
// negating is always safe. Every operation is checked: a value on the way that 64 bits cannot
// hold gives an empty result, never a wrapped or rounded one.
struct Fraction {
  std::int64_t n = 0;
  std::int64_t d = 1;
  friend bool operator==(const Fraction&, const Fraction&) = default;

  // n/d in lowest terms; empty for d 0 or INT64_MIN in either.
  static std::optional<Fraction> Of(std::int64_t n, std::int64_t d);
};

bool IsValid(const Fraction& f);

std::optional<Fraction> Sum(const Fraction& a, const Fraction& b);
std::optional<Fraction> Difference(const Fraction& a, const Fraction& b);
std::optional<Fraction> Product(const Fraction& a, const Fraction& b);

// The exact value of num/den; empty when den is 0 or either is not a whole number below 2^63
// in magnitude.
std::optional<Fraction> FractionOf(double num, double den);
inline std::optional<Fraction> FractionOf(const Term& t) {
  return FractionOf(t.Num, t.Den);
}
// The fraction as a term's two doubles, with an empty tag; empty when a double cannot hold
// one of its numbers exactly (some beyond 2^53).
std::optional<Term> TermOf(const Fraction& f);

}  // namespace mivalo
