#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mivalo {

// One term of an equation: the fraction Num/Den under a tag, "x" or "y" (a coefficient), "$"
// (the constant left of "="), "=" (the sign itself) or "/" (the constant right of it).
//
// Den 0 marks a term without value: the "=" marker, or a variable the equation's text did not
// have. FracCalc refuses such a term and the tag sums skip it; its Num counts for nothing.
//
// Every other term is exact: Num and Den are whole numbers that the display shows as they are
// (ShownExactly: a double holds each, and NumberText writes it so that it reads back as that
// very number). That is every whole number below 1E+15, and beyond only one of at most 15
// significant digits that a double holds: 1E+17 and 2.5E+20 are terms, 2^54 is not.
// - The parser keeps a number as it is written (15/10, 3/-4) and refuses a text whose numbers
//   or sums pass the limit.
// - FracCalc computes in whole numbers of any size and only then makes the doubles; its result
//   is in lowest terms, except that a zero keeps its denominator (0/5 + 0/3 is 0/15; one past
//   the limit becomes 0/1). A result past the limit is refused, never rounded, made a decimal
//   or replaced by 1/1.
// - A transformation computes each new term so (a chained sum or product in whole numbers to
//   its end) and copies the others unchanged; a step that would pass the limit is refused.
// - A denominator is positive after a division and after any operation on positive
//   denominators; otherwise the sign stays where the operands had it (1 × 3/-4 is 3/-4).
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

// A term that keeps the invariant: Den not 0, Num and Den whole and ShownExactly.
bool IsExact(const Term& t);
// An exact term in lowest terms (a zero over any denominator), what FracCalc leaves.
bool IsReduced(const Term& t);

// A whole number of any size, for arithmetic that must never wrap or round. Small enough
// numbers are what the board holds, but a product of two of them, or a chain of sums, needs
// more than any fixed width that is cheap here, and the WebAssembly build wants no library.
class Integer {
 public:
  Integer() = default;
  Integer(std::int64_t v);  // NOLINT(google-explicit-constructor): a number reads as one

  // The whole number a double holds; empty for a fraction, an infinity or NaN.
  static std::optional<Integer> OfDouble(double v);
  // Decimal digits only; empty for an empty text or any other character.
  static std::optional<Integer> OfDigits(std::string_view digits);
  static Integer PowerOfTen(int exponent);

  // The double that holds this number exactly; empty when no double does.
  std::optional<double> ToDouble() const;
  std::string ToString() const;

  int Sign() const { return IsZero() ? 0 : (negative_ ? -1 : 1); }
  bool IsZero() const { return small_ == 0 && big_.empty(); }
  Integer Abs() const;
  Integer operator-() const;

  friend Integer operator+(const Integer& a, const Integer& b);
  friend Integer operator-(const Integer& a, const Integer& b);
  friend Integer operator*(const Integer& a, const Integer& b);
  // Quotient rounded towards zero and its remainder, as for built-in integers. The callers
  // never divide by 0; the result would be 0.
  friend Integer operator/(const Integer& a, const Integer& b);
  friend Integer operator%(const Integer& a, const Integer& b);
  friend bool operator==(const Integer&, const Integer&) = default;
  friend std::strong_ordering operator<=>(const Integer& a, const Integer& b);

 private:
  // The magnitude is small_ while it fits in 64 bits, where nearly every number stays and
  // nothing is allocated; beyond, big_ holds it, least significant limb first, no top zeros
  // (and small_ is 0).
  bool negative_ = false;
  std::uint64_t small_ = 0;
  std::vector<std::uint32_t> big_;

  std::vector<std::uint32_t> Magnitude() const;
  void SetMagnitude(std::vector<std::uint32_t> limbs);
};

// The greatest common divisor of the magnitudes; 0 only for two zeros.
Integer CommonDivisor(const Integer& a, const Integer& b);

// True when a double holds v and NumberText writes it so that it reads back as v.
bool ShownExactly(const Integer& v);

// A term's two numbers as whole numbers of any size, in the term's own form: the sign may
// stand below, a zero keeps its denominator. FracCalc and the transformations compute on
// these, and a step becomes doubles only at its end.
struct ExactTerm {
  Integer num = 0;
  Integer den = 0;
  friend bool operator==(const ExactTerm&, const ExactTerm&) = default;
};

// Num and Den as whole numbers; empty when one is not a finite whole number.
std::optional<ExactTerm> ExactOf(const Term& t);
// The term's doubles with the given tag; empty when a part is not ShownExactly. A zero whose
// denominator is past the limit becomes 0/1: its value is the same, and a zero's denominator
// is never shown.
std::optional<Term> TermOf(const ExactTerm& t, const std::string& tag = "");

// An exact fraction, the engine's arithmetic for questions about an equation (its tag sums,
// whether two equations depend on each other). Invariant, as Boost.Rational keeps it: d > 0,
// no common factor, 0 is 0/1. Nothing ever wraps or rounds.
struct Fraction {
  Integer n = 0;
  Integer d = 1;
  friend bool operator==(const Fraction&, const Fraction&) = default;

  // n/d in lowest terms; empty for d 0.
  static std::optional<Fraction> Of(const Integer& n, const Integer& d);
};

bool IsValid(const Fraction& f);

Fraction Sum(const Fraction& a, const Fraction& b);
Fraction Difference(const Fraction& a, const Fraction& b);
Fraction Product(const Fraction& a, const Fraction& b);
// Empty when b is 0.
std::optional<Fraction> Quotient(const Fraction& a, const Fraction& b);

inline Fraction operator+(const Fraction& a, const Fraction& b) {
  return Sum(a, b);
}
inline Fraction operator-(const Fraction& a, const Fraction& b) {
  return Difference(a, b);
}
inline Fraction operator*(const Fraction& a, const Fraction& b) {
  return Product(a, b);
}
inline Fraction operator-(const Fraction& a) {
  return {-a.n, a.d};
}

// The exact value of num/den; empty when den is 0 or either is not a finite whole number.
std::optional<Fraction> FractionOf(double num, double den);
inline std::optional<Fraction> FractionOf(const Term& t) {
  return FractionOf(t.Num, t.Den);
}
// The fraction as a term's two doubles, with an empty tag; empty when a part is not
// ShownExactly.
std::optional<Term> TermOf(const Fraction& f);

}  // namespace mivalo
