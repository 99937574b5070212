#pragma once

// Exact arithmetic for the fuzz targets' checks, written apart from the engine: the engine's
// Integer is what they test, so a fault of its own must not be in the answer as well.
// Schoolbook decimal digits: slow, short and plainly right.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fuzz {

class Big {
 public:
  Big() = default;

  static Big OfUnsigned(std::uint64_t v) {
    Big out;
    for (; v != 0; v /= 10)
      out.digits_.push_back(static_cast<std::uint8_t>(v % 10));
    return out;
  }
  static Big Of(std::int64_t v) {
    // The magnitude of INT64_MIN needs the unsigned type.
    const std::uint64_t m =
        v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    Big out = OfUnsigned(m);
    out.negative_ = v < 0;
    return out;
  }
  // An optional "-" and decimal digits.
  static Big OfText(std::string_view text) {
    Big out;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    for (std::size_t i = text.size(); i-- > 0;)
      out.digits_.push_back(static_cast<std::uint8_t>(text[i] - '0'));
    out.Trim();
    out.negative_ = negative && !out.IsZero();
    return out;
  }
  // The whole number that a finite whole double holds.
  static Big OfDouble(double v) {
    const double m = std::fabs(v);
    Big out;
    if (m < 9223372036854775808.0) {
      out = OfUnsigned(static_cast<std::uint64_t>(m));
    } else {
      int exponent = 0;
      const double mantissa = std::frexp(m, &exponent);
      out = OfUnsigned(static_cast<std::uint64_t>(std::ldexp(mantissa, 53)));
      for (int i = 53; i < exponent; ++i)
        out = out + out;
    }
    out.negative_ = v < 0 && !out.IsZero();
    return out;
  }

  std::string Text() const {
    if (IsZero()) return "0";
    std::string s = negative_ ? "-" : "";
    for (std::size_t i = digits_.size(); i-- > 0;)
      s += static_cast<char>('0' + digits_[i]);
    return s;
  }

  bool IsZero() const { return digits_.empty(); }
  int Sign() const { return IsZero() ? 0 : (negative_ ? -1 : 1); }
  std::size_t DigitCount() const { return digits_.size(); }
  // Digits without the zeros at the end: 1200 has 2.
  std::size_t SignificantDigits() const {
    std::size_t zeros = 0;
    while (zeros < digits_.size() && digits_[zeros] == 0)
      ++zeros;
    return digits_.size() - zeros;
  }
  bool IsEven() const { return IsZero() || digits_[0] % 2 == 0; }
  // The magnitude halved, rounded down.
  Big Half() const {
    Big out;
    out.digits_.resize(digits_.size());
    unsigned carry = 0;
    for (std::size_t i = digits_.size(); i-- > 0;) {
      const unsigned v = carry * 10 + digits_[i];
      out.digits_[i] = static_cast<std::uint8_t>(v / 2);
      carry = v % 2;
    }
    out.Trim();
    return out;
  }
  Big Abs() const {
    Big out = *this;
    out.negative_ = false;
    return out;
  }
  Big operator-() const {
    Big out = *this;
    out.negative_ = !IsZero() && !negative_;
    return out;
  }

  friend Big operator+(const Big& a, const Big& b) {
    Big out;
    if (a.negative_ == b.negative_) {
      out.digits_ = AddMagnitudes(a.digits_, b.digits_);
      out.negative_ = a.negative_;
    } else if (CompareMagnitudes(a.digits_, b.digits_) >= 0) {
      out.digits_ = SubtractMagnitudes(a.digits_, b.digits_);
      out.negative_ = a.negative_;
    } else {
      out.digits_ = SubtractMagnitudes(b.digits_, a.digits_);
      out.negative_ = b.negative_;
    }
    if (out.IsZero()) out.negative_ = false;
    return out;
  }
  friend Big operator-(const Big& a, const Big& b) { return a + -b; }
  friend Big operator*(const Big& a, const Big& b) {
    Big out;
    if (a.IsZero() || b.IsZero()) return out;
    std::vector<unsigned> sum(a.digits_.size() + b.digits_.size() + 1, 0);
    for (std::size_t i = 0; i < a.digits_.size(); ++i) {
      for (std::size_t j = 0; j < b.digits_.size(); ++j)
        sum[i + j] += static_cast<unsigned>(a.digits_[i]) * b.digits_[j];
      // Carry after each row, so no column grows past what unsigned holds.
      for (std::size_t k = 0; k + 1 < sum.size(); ++k) {
        sum[k + 1] += sum[k] / 10;
        sum[k] %= 10;
      }
    }
    for (unsigned d : sum)
      out.digits_.push_back(static_cast<std::uint8_t>(d));
    out.Trim();
    out.negative_ = a.negative_ != b.negative_;
    return out;
  }

  // Quotient rounded towards zero and the remainder with a's sign; b is not zero.
  static void DivMod(const Big& a, const Big& b, Big& quotient, Big& rest) {
    Big q, r;
    q.digits_.assign(a.digits_.size(), 0);
    for (std::size_t i = a.digits_.size(); i-- > 0;) {
      r.digits_.insert(r.digits_.begin(), a.digits_[i]);
      r.Trim();
      std::uint8_t times = 0;
      while (CompareMagnitudes(r.digits_, b.digits_) >= 0) {
        r.digits_ = SubtractMagnitudes(r.digits_, b.digits_);
        ++times;
      }
      q.digits_[i] = times;
    }
    q.Trim();
    q.negative_ = !q.IsZero() && a.negative_ != b.negative_;
    r.negative_ = !r.IsZero() && a.negative_;
    quotient = std::move(q);
    rest = std::move(r);
  }

  friend bool operator==(const Big& a, const Big& b) {
    return a.negative_ == b.negative_ && a.digits_ == b.digits_;
  }
  friend bool operator<(const Big& a, const Big& b) {
    if (a.Sign() != b.Sign()) return a.Sign() < b.Sign();
    const int c = CompareMagnitudes(a.digits_, b.digits_);
    return a.negative_ ? c > 0 : c < 0;
  }

 private:
  using Digits = std::vector<std::uint8_t>;

  void Trim() {
    while (!digits_.empty() && digits_.back() == 0)
      digits_.pop_back();
  }

  static int CompareMagnitudes(const Digits& a, const Digits& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;) {
      if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return 0;
  }
  static Digits AddMagnitudes(const Digits& a, const Digits& b) {
    Digits out;
    unsigned carry = 0;
    for (std::size_t i = 0; i < a.size() || i < b.size() || carry != 0; ++i) {
      carry += (i < a.size() ? a[i] : 0u) + (i < b.size() ? b[i] : 0u);
      out.push_back(static_cast<std::uint8_t>(carry % 10));
      carry /= 10;
    }
    return out;
  }
  // a - b for a >= b.
  static Digits SubtractMagnitudes(const Digits& a, const Digits& b) {
    Digits out;
    int borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
      int d = a[i] - borrow - (i < b.size() ? b[i] : 0);
      borrow = d < 0 ? 1 : 0;
      out.push_back(static_cast<std::uint8_t>(d < 0 ? d + 10 : d));
    }
    while (!out.empty() && out.back() == 0)
      out.pop_back();
    return out;
  }

  bool negative_ = false;
  Digits digits_;  // least significant first, no zeros on top; empty for 0
};

// Stein's binary algorithm: halving and subtracting only, quick enough on decimal digits.
inline Big Gcd(Big a, Big b) {
  a = a.Abs();
  b = b.Abs();
  if (a.IsZero()) return b;
  if (b.IsZero()) return a;
  int twos = 0;
  while (a.IsEven() && b.IsEven()) {
    a = a.Half();
    b = b.Half();
    ++twos;
  }
  while (a.IsEven())
    a = a.Half();
  for (;;) {
    while (b.IsEven())
      b = b.Half();
    if (b < a) std::swap(a, b);
    b = b - a;
    if (b.IsZero()) break;
  }
  for (; twos > 0; --twos)
    a = a + a;
  return a;
}

// What a term can hold exactly: any whole number below 10^15, and beyond that a number that
// a double holds and the 15 significant digits of the display write in full.
inline bool Holdable(const Big& v) {
  if (v.DigitCount() <= 15) return true;
  if (v.SignificantDigits() > 15) return false;
  const double d = std::strtod(v.Text().c_str(), nullptr);
  return std::isfinite(d) && Big::OfDouble(d) == v;
}

// A rational in lowest terms with a positive denominator.
struct Q {
  Big n, d = Big::Of(1);

  // n/d for d not zero.
  static Q Of(const Big& n, const Big& d) {
    const Big g = Gcd(n, d);
    Q out;
    Big rest;
    Big::DivMod(n, g, out.n, rest);
    Big::DivMod(d, g, out.d, rest);
    if (out.d.Sign() < 0) {
      out.n = -out.n;
      out.d = -out.d;
    }
    return out;
  }
  static Q Whole(std::int64_t v) { return {Big::Of(v), Big::Of(1)}; }

  bool IsZero() const { return n.IsZero(); }
  friend Q operator+(const Q& a, const Q& b) { return Of(a.n * b.d + b.n * a.d, a.d * b.d); }
  friend Q operator-(const Q& a, const Q& b) { return Of(a.n * b.d - b.n * a.d, a.d * b.d); }
  friend Q operator*(const Q& a, const Q& b) { return Of(a.n * b.n, a.d * b.d); }
  // b is not zero.
  friend Q operator/(const Q& a, const Q& b) { return Of(a.n * b.d, a.d * b.n); }
  friend bool operator==(const Q& a, const Q& b) { return a.n == b.n && a.d == b.d; }
  std::string Text() const { return n.Text() + "/" + d.Text(); }
};

// A finding: the input is reported by libFuzzer (or the replay) with the reason on stderr.
[[noreturn]] inline void Fail(const std::string& why) {
  std::fprintf(stderr, "fuzz check failed: %s\n", why.c_str());
  std::abort();
}

inline void Check(bool ok, const std::string& why) {
  if (!ok) Fail(why);
}

// Reads an input's bytes in turn; past the end every read gives 0.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ >= size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::uint64_t Unsigned(int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
      v = v << 8 | Byte();
    return v;
  }
  std::int64_t Signed(int bytes) {
    const std::uint64_t v = Unsigned(bytes);
    const int shift = 64 - 8 * bytes;
    // Sign-extends the top byte read.
    return static_cast<std::int64_t>(v << shift) >> shift;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace fuzz
