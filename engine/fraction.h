#pragma once

#include <bit>
#include <cassert>
#include <compare>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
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
  // NOLINTNEXTLINE(google-explicit-constructor): a number reads as one
  Integer(std::int64_t v)
      // The magnitude of INT64_MIN fits an unsigned 64-bit number.
      : negative_(v < 0),
        small_(v < 0 ? ~static_cast<std::uint64_t>(v) + 1 : static_cast<std::uint64_t>(v)) {}

  // The whole number a double holds; empty for a fraction, an infinity or NaN.
  static std::optional<Integer> OfDouble(double v);
  // Decimal digits only; empty for an empty text or any other character.
  static std::optional<Integer> OfDigits(std::string_view digits);
  static Integer PowerOfTen(int exponent);

  // The double that holds this number exactly; empty when no double does.
  std::optional<double> ToDouble() const;
  // The number as a built-in integer; empty past 64 bits.
  std::optional<std::int64_t> ToInt64() const;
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

// Thrown by CheckedInt64 for a result that has no 64-bit form: the caller computes again on
// Integer, or gives up.
struct Overflow {};

// A 64-bit whole number whose every operation is checked: a result that does not fit throws
// Overflow instead of wrapping (undefined for signed numbers). For the solver's search, whose
// numbers stay small and where speed counts.
class CheckedInt64 {
 public:
  constexpr CheckedInt64() = default;
  // NOLINTNEXTLINE(google-explicit-constructor): a number reads as one
  constexpr CheckedInt64(std::int64_t v) : v_(v) {}

  std::optional<std::int64_t> ToInt64() const { return v_; }
  std::string ToString() const { return std::to_string(v_); }
  constexpr int Sign() const { return (v_ > 0) - (v_ < 0); }
  constexpr bool IsZero() const { return v_ == 0; }
  CheckedInt64 Abs() const { return v_ < 0 ? -*this : *this; }
  CheckedInt64 operator-() const {
    if (v_ == kMin) throw Overflow{};
    return -v_;
  }

  friend CheckedInt64 operator+(CheckedInt64 a, CheckedInt64 b) {
    std::int64_t r = 0;
    if (__builtin_add_overflow(a.v_, b.v_, &r)) throw Overflow{};
    return r;
  }
  friend CheckedInt64 operator-(CheckedInt64 a, CheckedInt64 b) {
    std::int64_t r = 0;
    if (__builtin_sub_overflow(a.v_, b.v_, &r)) throw Overflow{};
    return r;
  }
  friend CheckedInt64 operator*(CheckedInt64 a, CheckedInt64 b) {
    std::int64_t r = 0;
    if (__builtin_mul_overflow(a.v_, b.v_, &r)) throw Overflow{};
    return r;
  }
  // Rounded towards zero, as for built-in integers. A division by 0, or of the smallest value
  // by -1, has no result either.
  friend CheckedInt64 operator/(CheckedInt64 a, CheckedInt64 b) {
    if (b.v_ == 0 || (b.v_ == -1 && a.v_ == kMin)) throw Overflow{};
    return a.v_ / b.v_;
  }
  friend CheckedInt64 operator%(CheckedInt64 a, CheckedInt64 b) {
    if (b.v_ == 0) throw Overflow{};
    return b.v_ == -1 ? 0 : a.v_ % b.v_;
  }
  friend bool operator==(CheckedInt64, CheckedInt64) = default;
  friend std::strong_ordering operator<=>(CheckedInt64, CheckedInt64) = default;

  // The greatest common divisor of the magnitudes, 0 only for two zeros; Overflow for 2^63.
  // Stein's binary algorithm: the fast path's commonest operation, and shifts are cheaper than
  // division.
  friend CheckedInt64 CommonDivisor(CheckedInt64 a, CheckedInt64 b) {
    // The magnitudes as unsigned numbers, where even that of the smallest value fits.
    auto magnitude = [](std::int64_t v) {
      return v < 0 ? ~static_cast<std::uint64_t>(v) + 1 : static_cast<std::uint64_t>(v);
    };
    std::uint64_t u = magnitude(a.v_), v = magnitude(b.v_);
    if (u == 0 || v == 0) {
      u |= v;
    } else if (u == 1 || v == 1) {
      return 1;  // often so, and the loop below would take one bit at a time
    } else {
      const int shift = std::countr_zero(u | v);
      u >>= std::countr_zero(u);
      do {
        v >>= std::countr_zero(v);
        if (u > v) std::swap(u, v);
        v -= u;
      } while (v != 0);
      u <<= shift;
    }
    if (u >= std::uint64_t{1} << 63) throw Overflow{};
    return static_cast<std::int64_t>(u);
  }

 private:
  static constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  std::int64_t v_ = 0;
};

// An exact fraction n/d of whole numbers I: Integer, which never wraps, or CheckedInt64,
// which refuses to. Invariant, as Boost.Rational keeps it: d > 0, no common factor, 0 is 0/1.
// Every constructor normalises, so == compares values and a fraction is never seen
// unreduced. I needs the arithmetic operators, <=>, Sign(), IsZero() and a CommonDivisor.
template <class I>
class BasicFraction {
 public:
  BasicFraction() : BasicFraction(I{}, I{1}, Reduced{}) {}
  // NOLINTNEXTLINE(google-explicit-constructor): a whole number is a fraction
  BasicFraction(I whole) : BasicFraction(std::move(whole), I{1}, Reduced{}) {}
  // n/d in lowest terms. d 0 is a caller's fault and throws, as in Boost.Rational; Of is the
  // check for a denominator from outside.
  BasicFraction(I n, I d) : BasicFraction(Normal(std::move(n), Nonzero(std::move(d)))) {}
  // n/d; empty for d 0.
  static std::optional<BasicFraction> Of(I n, I d) {
    if (d.IsZero()) return std::nullopt;
    return Normal(std::move(n), std::move(d));
  }

  const I& Num() const { return n_; }
  const I& Den() const { return d_; }
  bool IsZero() const { return n_.IsZero(); }
  bool IsWhole() const { return d_ == I{1}; }
  int Sign() const { return n_.Sign(); }

  BasicFraction operator-() const { return {-n_, d_, Reduced{}}; }
  friend BasicFraction operator+(const BasicFraction& a, const BasicFraction& b) {
    return Combine(a, b, [](const I& u, const I& v) { return u + v; });
  }
  friend BasicFraction operator-(const BasicFraction& a, const BasicFraction& b) {
    return Combine(a, b, [](const I& u, const I& v) { return u - v; });
  }
  friend BasicFraction operator*(const BasicFraction& a, const BasicFraction& b) {
    if (a.IsZero() || b.IsZero()) return {};
    if (a.IsWhole() && b.IsWhole()) return {a.n_ * b.n_, I{1}, Reduced{}};
    // Reduced crosswise first: the product is then in lowest terms, and its factors smaller.
    const I g = CommonDivisor(a.n_, b.d_), h = CommonDivisor(b.n_, a.d_);
    return {(a.n_ / g) * (b.n_ / h), (a.d_ / h) * (b.d_ / g), Reduced{}};
  }
  // Empty when b is 0.
  friend std::optional<BasicFraction> Quotient(const BasicFraction& a, const BasicFraction& b) {
    if (b.IsZero()) return std::nullopt;
    if (a.IsZero()) return BasicFraction{};
    const I g = CommonDivisor(a.n_, b.n_), h = CommonDivisor(a.d_, b.d_);
    I n = (a.n_ / g) * (b.d_ / h), d = (a.d_ / h) * (b.n_ / g);
    if (d.Sign() < 0) return BasicFraction{-n, -d, Reduced{}};
    return BasicFraction{std::move(n), std::move(d), Reduced{}};
  }

  friend bool operator==(const BasicFraction&, const BasicFraction&) = default;
  friend std::strong_ordering operator<=>(const BasicFraction& a, const BasicFraction& b) {
    if (a.d_ == b.d_) return a.n_ <=> b.n_;
    return a.n_ * b.d_ <=> b.n_ * a.d_;  // both denominators are positive
  }

 private:
  struct Reduced {};
  // Every fraction is made here, from numbers already in lowest terms.
  BasicFraction(I n, I d, Reduced) : n_(std::move(n)), d_(std::move(d)) {
    assert(d_.Sign() > 0 && CommonDivisor(n_, d_) == I{1});
  }

  static I Nonzero(I d) {
    if (d.IsZero()) throw std::domain_error("a fraction over 0");
    return d;
  }

  // n/d for d not 0.
  static BasicFraction Normal(I n, I d) {
    if (d.Sign() < 0) {
      n = -n;
      d = -d;
    }
    if (d == I{1}) return {std::move(n), std::move(d), Reduced{}};
    const I g = CommonDivisor(n, d);  // d itself for a zero, which so becomes 0/1
    if (g == I{1}) return {std::move(n), std::move(d), Reduced{}};
    return {n / g, d / g, Reduced{}};
  }

  // a ± b. Over the least common multiple of the denominators, after which only a factor of
  // their common divisor can remain (Henrici): smaller numbers, and a smaller gcd to take.
  template <class Op>
  static BasicFraction Combine(const BasicFraction& a, const BasicFraction& b, Op op) {
    if (a.d_ == b.d_) {
      if (a.IsWhole()) return {op(a.n_, b.n_), I{1}, Reduced{}};
      return Normal(op(a.n_, b.n_), a.d_);
    }
    const I g = CommonDivisor(a.d_, b.d_);
    if (g == I{1}) return {op(a.n_ * b.d_, b.n_ * a.d_), a.d_ * b.d_, Reduced{}};
    const I bByG = b.d_ / g;
    I n = op(a.n_ * bByG, b.n_ * (a.d_ / g));
    if (n.IsZero()) return {};
    const I h = CommonDivisor(n, g);
    if (h == I{1}) return {std::move(n), a.d_ * bByG, Reduced{}};
    return {n / h, a.d_ / h * bByG, Reduced{}};
  }

  I n_;
  I d_;
};

// The engine's fraction: exact at any size, for every question about an equation's value.
using Fraction = BasicFraction<Integer>;

// The exact value of num/den; empty when den is 0 or either is not a finite whole number.
std::optional<Fraction> FractionOf(double num, double den);
inline std::optional<Fraction> FractionOf(const Term& t) {
  return FractionOf(t.Num, t.Den);
}
// The fraction as a term's two doubles, with an empty tag; empty when a part is not
// ShownExactly.
std::optional<Term> TermOf(const Fraction& f);

// A term's two numbers as whole numbers of any size, in the term's own form: the sign may
// stand below, a zero keeps its denominator, a written 15/10 stays 15/10. So it is no
// fraction but what the board shows, which FracCalc's rules keep; its value is a Fraction.
// FracCalc and the transformations compute on these, and a step becomes doubles only at its
// end.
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

}  // namespace mivalo
