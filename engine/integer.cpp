/*
 * Does sign-and-magnitude arithmetic on whole numbers of any size and decides which of them a term
 * may hold. The operators work on small_ with built-in arithmetic while both magnitudes fit in 64
 * bits. When an operand or a result does not, they expand the magnitudes to 32-bit limbs, run the
 * limb helpers and store the result through SetMagnitude, which moves it back to small_ if it
 * fits. Each value thus has one representation, with zero non-negative, and the defaulted ==
 * depends on that because it compares the members.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/fraction.h"

namespace mivalo {

namespace {

using Limbs = std::vector<std::uint32_t>;
// Half of 64 bits, so that the product of two limbs plus carries fits in a built-in integer.
constexpr int kLimbBits = 32;

// Compare and BitLength read the size as the magnitude's length, so a top zero limb left in place
// would make a number look larger than it is. Zero becomes the empty vector.
void Trim(Limbs& a) {
  while (!a.empty() && a.back() == 0)
    a.pop_back();
}

Limbs LimbsOf(std::uint64_t v) {
  Limbs out;
  while (v != 0) {
    out.push_back(static_cast<std::uint32_t>(v));
    v >>= kLimbBits;
  }
  return out;
}

// The value when it fits in 64 bits, the common case that takes the fast paths.
std::optional<std::uint64_t> Small(const Limbs& a) {
  // The limb count decides, so the argument has to be trimmed; an empty vector gives 0.
  if (a.size() > 2) return std::nullopt;
  std::uint64_t v = 0;
  for (std::size_t i = a.size(); i-- > 0;)
    v = (v << kLimbBits) | a[i];
  return v;
}

int Compare(const Limbs& a, const Limbs& b) {
  // Without top zeros, the number with more limbs is the larger one.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

Limbs Add(const Limbs& a, const Limbs& b) {
  const Limbs& longer = a.size() >= b.size() ? a : b;
  const Limbs& shorter = a.size() >= b.size() ? b : a;
  // One limb more than the longer operand, for a carry out of the top; Trim drops it when unused.
  Limbs out(longer.size() + 1);
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < longer.size(); ++i) {
    carry += static_cast<std::uint64_t>(longer[i]) + (i < shorter.size() ? shorter[i] : 0);
    out[i] = static_cast<std::uint32_t>(carry);
    carry >>= kLimbBits;
  }
  out[longer.size()] = static_cast<std::uint32_t>(carry);
  Trim(out);
  return out;
}

// a - b for a >= b.
Limbs Subtract(const Limbs& a, const Limbs& b) {
  Limbs out(a.size());
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Computed signed, so that a limb smaller than what is taken from it shows as a negative d;
    // 2^32 is then added back and 1 borrowed from the next limb.
    std::int64_t d = static_cast<std::int64_t>(a[i]) - (i < b.size() ? b[i] : 0) - borrow;
    borrow = d < 0 ? 1 : 0;
    if (d < 0) d += std::int64_t{1} << kLimbBits;
    out[i] = static_cast<std::uint32_t>(d);
  }
  Trim(out);
  return out;
}

Limbs Multiply(const Limbs& a, const Limbs& b) {
  if (a.empty() || b.empty()) return {};
  Limbs out(a.size() + b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.size(); ++j) {
      // Cannot overflow: (2^32 - 1)^2 plus two more values of at most 2^32 - 1 is at most 2^64 -
      // 1.
      carry += static_cast<std::uint64_t>(a[i]) * b[j] + out[i + j];
      out[i + j] = static_cast<std::uint32_t>(carry);
      carry >>= kLimbBits;
    }
    out[i + b.size()] = static_cast<std::uint32_t>(carry);
  }
  Trim(out);
  return out;
}

// a = a * m + add, in place.
void MultiplyAdd(Limbs& a, std::uint32_t m, std::uint32_t add) {
  std::uint64_t carry = add;
  for (auto& limb : a) {
    carry += static_cast<std::uint64_t>(limb) * m;
    limb = static_cast<std::uint32_t>(carry);
    carry >>= kLimbBits;
  }
  // An empty a with add 0 stays empty, so leading zeros in a digit text add no limbs.
  if (carry != 0) a.push_back(static_cast<std::uint32_t>(carry));
}

// a = a / d in place; returns the remainder.
std::uint32_t DivideSmall(Limbs& a, std::uint32_t d) {
  std::uint64_t rest = 0;
  for (std::size_t i = a.size(); i-- > 0;) {
    // rest is below d here, so the quotient of this step fits in one limb.
    rest = (rest << kLimbBits) | a[i];
    a[i] = static_cast<std::uint32_t>(rest / d);
    rest %= d;
  }
  Trim(a);
  return static_cast<std::uint32_t>(rest);
}

int BitLength(const Limbs& a) {
  if (a.empty()) return 0;
  return static_cast<int>(a.size() - 1) * kLimbBits + std::bit_width(a.back());
}

Limbs ShiftLeft(const Limbs& a, int bits) {
  if (a.empty()) return {};
  const std::size_t limbs = static_cast<std::size_t>(bits / kLimbBits);
  const int rest = bits % kLimbBits;
  Limbs out(a.size() + limbs + 1);
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Widened to 64 bits first, so the bits pushed out of the limb land in the upper half and go
    // to the next limb; with rest 0 that half is 0.
    const std::uint64_t v = static_cast<std::uint64_t>(a[i]) << rest;
    out[i + limbs] |= static_cast<std::uint32_t>(v);
    out[i + limbs + 1] |= static_cast<std::uint32_t>(v >> kLimbBits);
  }
  Trim(out);
  return out;
}

Limbs ShiftRight(const Limbs& a, int bits) {
  const std::size_t limbs = static_cast<std::size_t>(bits / kLimbBits);
  if (limbs >= a.size()) return {};
  const int rest = bits % kLimbBits;
  Limbs out(a.size() - limbs);
  for (std::size_t i = 0; i < out.size(); ++i) {
    std::uint64_t v = a[i + limbs];
    // The next higher limb supplies the bits that move down into this one. Bits shifted out at the
    // bottom are dropped.
    if (i + limbs + 1 < a.size()) v |= static_cast<std::uint64_t>(a[i + limbs + 1]) << kLimbBits;
    out[i] = static_cast<std::uint32_t>(v >> rest);
  }
  Trim(out);
  return out;
}

int TrailingZeros(const Limbs& a) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != 0) return static_cast<int>(i) * kLimbBits + std::countr_zero(a[i]);
  }
  return 0;
}

// Quotient and remainder of magnitudes, b not empty: Knuth's algorithm D, as Hacker's Delight
// writes it, after the fast paths for numbers of 64 bits and for one-part divisors.
void Divide(const Limbs& a, const Limbs& b, Limbs& q, Limbs& r) {
  // Besides being quick, this guarantees that a has at least as many limbs as b, without which m
  // below would wrap.
  if (Compare(a, b) < 0) {
    q.clear();
    r = a;
    return;
  }
  const auto sa = Small(a), sb = Small(b);
  if (sa && sb) {
    q = LimbsOf(*sa / *sb);
    r = LimbsOf(*sa % *sb);
    return;
  }
  if (b.size() == 1) {
    q = a;
    r = LimbsOf(DivideSmall(q, b[0]));
    return;
  }
  const std::size_t n = b.size(), m = a.size() - n;
  constexpr std::uint64_t kBase = std::uint64_t{1} << kLimbBits;
  // Shifted so that the divisor's top part has its top bit set, which keeps each estimated
  // quotient part at most two too large.
  const int shift = std::countl_zero(b.back());
  // Scaling both numbers by the same power of two leaves the quotient unchanged and multiplies the
  // remainder by 2^shift, which the last step takes back.
  Limbs v = ShiftLeft(b, shift), u = ShiftLeft(a, shift);
  v.resize(n);
  // ShiftLeft trims, so the extra top limb may be absent; the first round reads u[m + n] and needs
  // it, even as 0.
  u.resize(a.size() + 1);
  q.assign(m + 1, 0);
  for (std::size_t j = m + 1; j-- > 0;) {
    // Estimates one quotient limb from the top two limbs of what remains and the top limb of the
    // divisor.
    const std::uint64_t top = (static_cast<std::uint64_t>(u[j + n]) << kLimbBits) | u[j + n - 1];
    std::uint64_t qhat = top / v[n - 1], rhat = top % v[n - 1];
    // The divisor's second limb corrects the estimate, leaving it at most one too large. That limb
    // exists because divisors of one limb were handled above. The loop stops once rhat reaches
    // 2^32, since shifting it would then overflow.
    while (qhat >= kBase || qhat * v[n - 2] > ((rhat << kLimbBits) | u[j + n - 2])) {
      --qhat;
      rhat += v[n - 1];
      if (rhat >= kBase) break;
    }
    std::int64_t borrow = 0, t = 0;
    // Subtracts qhat times the divisor from the current window of u, in place.
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint64_t p = qhat * v[i];
      t = static_cast<std::int64_t>(u[i + j]) - borrow - static_cast<std::int64_t>(p & (kBase - 1));
      u[i + j] = static_cast<std::uint32_t>(t);
      // The shift of a negative t carries its sign, so it adds to the borrow: 0 - 1 gives t = -1,
      // stores 2^32 - 1 and borrows 1 on top of the product's high half.
      borrow = static_cast<std::int64_t>(p >> kLimbBits) - (t >> kLimbBits);
    }
    t = static_cast<std::int64_t>(u[j + n]) - borrow;
    u[j + n] = static_cast<std::uint32_t>(t);
    if (t < 0) {  // one too large: add the divisor back
      --qhat;
      std::uint64_t carry = 0;
      for (std::size_t i = 0; i < n; ++i) {
        carry += static_cast<std::uint64_t>(u[i + j]) + v[i];
        u[i + j] = static_cast<std::uint32_t>(carry);
        carry >>= kLimbBits;
      }
      u[j + n] += static_cast<std::uint32_t>(carry);
    }
    q[j] = static_cast<std::uint32_t>(qhat);
  }
  Trim(q);
  // What is left in the low n limbs is the remainder, still scaled by 2^shift.
  u.resize(n);
  Trim(u);
  r = ShiftRight(u, shift);
}

}  // namespace

Limbs Integer::Magnitude() const {
  // The limb form whichever member holds the value; zero gives an empty vector.
  return big_.empty() ? LimbsOf(small_) : big_;
}

// Restores the representation rule after limb arithmetic. The sign is left alone except for zero,
// so callers set it afterwards, when they can test the result for zero.
void Integer::SetMagnitude(Limbs limbs) {
  Trim(limbs);
  if (const auto v = Small(limbs)) {
    small_ = *v;
    big_.clear();
  } else {
    small_ = 0;
    big_ = std::move(limbs);
  }
  if (IsZero()) negative_ = false;
}

std::optional<Integer> Integer::OfDouble(double v) {
  if (!std::isfinite(v) || std::trunc(v) != v) return std::nullopt;
  Integer out;
  const double m = std::fabs(v);
  out.negative_ = v < 0;
  // The constant is 2^64; the cast to an unsigned 64-bit number is defined just below it.
  if (m < 18446744073709551616.0) {
    out.small_ = static_cast<std::uint64_t>(m);
  } else {
    int exponent = 0;
    const double mantissa = std::frexp(m, &exponent);  // m = mantissa * 2^exponent
    // A double has 53 significant bits, so mantissa * 2^53 is whole. For 2^64, frexp gives 0.5 and
    // 65, bits is 2^52, and the shift by 65 - 53 = 12 restores 2^64.
    const auto bits = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
    out.SetMagnitude(ShiftLeft(LimbsOf(bits), exponent - 53));
  }
  if (out.IsZero()) out.negative_ = false;
  return out;
}

std::optional<Integer> Integer::OfDigits(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  Limbs limbs;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    // Takes the digits from the left: for "42", 0 * 10 + 4 is 4, then 4 * 10 + 2 is 42.
    MultiplyAdd(limbs, 10, static_cast<std::uint32_t>(c - '0'));
  }
  Integer out;
  out.SetMagnitude(std::move(limbs));
  return out;
}

Integer Integer::PowerOfTen(int exponent) {
  Limbs limbs{1};
  // An exponent of 0 or less runs no step and gives 1.
  for (int i = 0; i < exponent; ++i)
    MultiplyAdd(limbs, 10, 0);
  Integer out;
  out.SetMagnitude(std::move(limbs));
  return out;
}

std::optional<double> Integer::ToDouble() const {
  if (big_.empty()) {
    // A double has 53 significant bits.
    if (small_ != 0 && std::bit_width(small_) - std::countr_zero(small_) > 53) return std::nullopt;
    const double v = static_cast<double>(small_);
    return negative_ ? -v : v;
  }
  // The size alone does not decide, but the span from the highest set bit to the lowest: 2^70 has
  // length 71 and 70 trailing zeros, so one significant bit, and is held exactly.
  const int length = BitLength(big_);
  const int zeros = TrailingZeros(big_);
  // Finite below 2^1024.
  if (length - zeros > 53 || length > 1024) return std::nullopt;
  // At most 53 bits remain after the shift, so Small has a value here.
  const auto bits = Small(ShiftRight(big_, zeros));
  const double v = std::ldexp(static_cast<double>(*bits), zeros);
  return negative_ ? -v : v;
}

std::optional<std::int64_t> Integer::ToInt64() const {
  constexpr std::uint64_t kMax = std::numeric_limits<std::int64_t>::max();
  // A negative number may have a magnitude one larger, 2^63, which is the smallest 64-bit value.
  if (!big_.empty() || small_ > kMax + (negative_ ? 1 : 0)) return std::nullopt;
  // Negated as an unsigned number, which is defined for the smallest value too.
  return static_cast<std::int64_t>(negative_ ? ~small_ + 1 : small_);
}

std::string Integer::ToString() const {
  std::string digits;
  if (big_.empty()) {
    digits = std::to_string(small_);
  } else {
    Limbs rest = big_;
    while (!rest.empty()) {
      // Nine decimal digits at a time, as 10^9 is the largest power of ten that fits in a limb.
      std::uint32_t part = DivideSmall(rest, 1000000000);
      // Zeros inside a part are written while higher parts remain, and the top part stops at its
      // first digit. For 10^20 two parts of nine zeros come first, then the top part 100.
      for (int i = 0; i < 9 && (part != 0 || !rest.empty()); ++i) {
        digits.insert(digits.begin(), static_cast<char>('0' + part % 10));
        part /= 10;
      }
    }
  }
  return negative_ ? "-" + digits : digits;
}

Integer Integer::Abs() const {
  Integer out = *this;
  out.negative_ = false;
  return out;
}

Integer Integer::operator-() const {
  Integer out = *this;
  // Zero stays non-negative, or it would compare unequal to a plain 0.
  out.negative_ = !IsZero() && !negative_;
  return out;
}

Integer operator+(const Integer& a, const Integer& b) {
  Integer out;
  if (a.big_.empty() && b.big_.empty()) {
    if (a.negative_ == b.negative_) {
      // On overflow out.small_ holds a wrapped value; control falls through to the limb path,
      // where SetMagnitude replaces it.
      if (!__builtin_add_overflow(a.small_, b.small_, &out.small_)) {
        out.negative_ = a.negative_ && out.small_ != 0;
        return out;
      }
    } else {
      // With different signs the smaller magnitude is taken from the larger, whose sign wins: 3 +
      // -5 gives 2 with the sign of -5.
      const bool aLarger = a.small_ >= b.small_;
      out.small_ = aLarger ? a.small_ - b.small_ : b.small_ - a.small_;
      out.negative_ = out.small_ != 0 && (aLarger ? a.negative_ : b.negative_);
      return out;
    }
  }
  // Reached when an operand is past 64 bits or the sum of two small magnitudes is.
  const Limbs x = a.Magnitude(), y = b.Magnitude();
  if (a.negative_ == b.negative_) {
    out.SetMagnitude(Add(x, y));
    out.negative_ = a.negative_ && !out.IsZero();
  } else if (Compare(x, y) >= 0) {
    out.SetMagnitude(Subtract(x, y));
    out.negative_ = a.negative_ && !out.IsZero();
  } else {
    out.SetMagnitude(Subtract(y, x));
    out.negative_ = b.negative_ && !out.IsZero();
  }
  return out;
}

Integer operator-(const Integer& a, const Integer& b) {
  return a + -b;
}

Integer operator*(const Integer& a, const Integer& b) {
  Integer out;
  // The built-in product is tried just when both operands are small; if it overflows, its wrapped
  // result is overwritten by the limb product.
  if (!a.big_.empty() || !b.big_.empty() || __builtin_mul_overflow(a.small_, b.small_, &out.small_))
    out.SetMagnitude(Multiply(a.Magnitude(), b.Magnitude()));
  out.negative_ = !out.IsZero() && a.negative_ != b.negative_;
  return out;
}

Integer operator/(const Integer& a, const Integer& b) {
  Integer q;
  if (b.IsZero()) return q;
  if (a.big_.empty() && b.big_.empty()) {
    q.small_ = a.small_ / b.small_;
  } else {
    Limbs quotient, rest;
    Divide(a.Magnitude(), b.Magnitude(), quotient, rest);
    q.SetMagnitude(std::move(quotient));
  }
  // Dividing magnitudes and setting the sign afterwards rounds towards zero: -7 / 2 is -(7 / 2) =
  // -3.
  q.negative_ = !q.IsZero() && a.negative_ != b.negative_;
  return q;
}

Integer operator%(const Integer& a, const Integer& b) {
  Integer r;
  if (b.IsZero()) return r;
  if (a.big_.empty() && b.big_.empty()) {
    r.small_ = a.small_ % b.small_;
  } else {
    Limbs quotient, rest;
    Divide(a.Magnitude(), b.Magnitude(), quotient, rest);
    r.SetMagnitude(std::move(rest));
  }
  // The remainder takes the dividend's sign, so that a = q * b + r holds: -7 is -3 * 2 + -1.
  r.negative_ = !r.IsZero() && a.negative_;
  return r;
}

std::strong_ordering operator<=>(const Integer& a, const Integer& b) {
  if (a.Sign() != b.Sign()) return a.Sign() <=> b.Sign();
  int c = 0;
  if (a.big_.empty() && b.big_.empty()) {
    c = a.small_ < b.small_ ? -1 : (a.small_ > b.small_ ? 1 : 0);
  } else {
    c = Compare(a.Magnitude(), b.Magnitude());
  }
  // Both signs are equal here, and among negative numbers the larger magnitude is the smaller
  // number: for -5 and -3, c is 1 and the result is less.
  return (a.negative_ ? -c : c) <=> 0;
}

Integer CommonDivisor(const Integer& a, const Integer& b) {
  Integer x = a.Abs(), y = b.Abs();
  // Euclid's algorithm. If x is the smaller, the first round just swaps the two: 12 and 18 go to
  // 18 and 12, then 12 and 6, then 6 and 0. With one operand 0 the other's magnitude comes back.
  while (!y.IsZero()) {
    Integer rest = x % y;
    x = std::move(y);
    y = std::move(rest);
  }
  return x;
}

namespace {

// The whole number a NumberText text stands for; empty when it is not a whole number.
std::optional<Integer> WholeOfText(std::string_view text) {
  bool negative = false;
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  std::string digits;
  int decimals = 0;
  bool point = false;
  // Collects the digits without the point and counts those after it, so "2.5E+20" becomes 25 with
  // one decimal, a shift of 20 - 1 = 19, and the value 25 * 10^19.
  for (; i < text.size() && text[i] != 'E'; ++i) {
    if (text[i] == '.') {
      point = true;
    } else {
      digits += text[i];
      decimals += point ? 1 : 0;
    }
  }
  int exponent = 0;
  if (i < text.size()) {
    const std::string_view e = text.substr(i + 1);
    if (e.size() < 2 || (e[0] != '+' && e[0] != '-')) return std::nullopt;
    const auto value = Integer::OfDigits(e.substr(1));
    const auto small = value ? value->ToDouble() : std::nullopt;
    // The bound keeps PowerOfTen's loop short and the cast to int in range; finite doubles stay
    // below 10^309.
    if (!small || *small > 400) return std::nullopt;
    exponent = static_cast<int>(*small) * (e[0] == '-' ? -1 : 1);
  }
  // Any other character gathered above, such as a letter, makes OfDigits refuse the text here.
  auto whole = Integer::OfDigits(digits);
  if (!whole) return std::nullopt;
  const int shift = exponent - decimals;
  // NumberText writes no trailing zeros after the point, so a shift below 0 is a fraction.
  if (shift < 0) return whole->IsZero() ? std::optional<Integer>(Integer{}) : std::nullopt;
  const Integer value = *whole * Integer::PowerOfTen(shift);
  return negative ? -value : value;
}

}  // namespace

bool ShownExactly(const Integer& v) {
  // Below 1E+15 the text is the number's own digits, and a double holds every such number.
  static const Integer plain = Integer::PowerOfTen(15);
  if (v.Abs() < plain) return true;
  // From 10^15 on, both conditions are tested: a double must hold v, and its text must read back
  // as v. 2^54 = 18014398509481984 passes the first, but 15 digits give 18014398509482000, so it
  // fails the second.
  const auto d = v.ToDouble();
  if (!d) return false;
  const auto back = WholeOfText(NumberText(*d));
  return back && *back == v;
}

}  // namespace mivalo
