#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/engine.h"

namespace mivalo {

namespace {

constexpr int kDigits = 15;
// Plain digits are written for rounded decimal exponents in this range; outside it the
// text switches to exponent form.
constexpr int kMinPlainExp = -5;
constexpr int kMaxPlainExp = kDigits - 1;

struct Decimal {
  bool negative = false;
  std::string digits;  // significant digits, trailing zeros trimmed, never empty
  int exp = 0;         // value = 0.d1d2d3... * 10^(exp + 1)
};

// Rounds a finite non-zero value to 15 significant digits. to_chars never looks at the
// locale, and rounding happens before the form is chosen, so 999999999999999.9 becomes
// 1E+15.
Decimal ToDecimal(double v) {
  char buf[64];
#if defined(__EMSCRIPTEN__)
  // Its libc++ has no to_chars for double; printf rounds alike, and the web build never
  // sets a locale that could change the point.
  const int n = std::snprintf(buf, sizeof buf, "%.*e", kDigits - 1, v);
  const std::string s(buf, static_cast<std::size_t>(n > 0 ? n : 0));
#else
  const auto res =
      std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, kDigits - 1);
  const std::string s(buf, res.ptr);
#endif
  Decimal d;
  std::size_t i = 0;
  if (s[i] == '-') {
    d.negative = true;
    ++i;
  }
  const std::size_t e = s.find('e');
  for (; i < e; ++i) {
    if (s[i] != '.') d.digits += s[i];
  }
  d.exp = std::atoi(s.c_str() + e + 1);
  while (d.digits.size() > 1 && d.digits.back() == '0')
    d.digits.pop_back();
  return d;
}

}  // namespace

std::string NumberText(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Inf" : "Inf";
  if (v == 0) return "0";  // also for negative zero
  const Decimal d = ToDecimal(v);
  std::string out = d.negative ? "-" : "";
  if (d.exp < kMinPlainExp || d.exp > kMaxPlainExp) {
    out += d.digits[0];
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    out += d.exp < 0 ? "E-" : "E+";
    const std::string e = std::to_string(std::abs(d.exp));
    if (e.size() < 2) out += '0';
    return out + e;
  }
  if (d.exp < 0) return out + "." + std::string(-d.exp - 1, '0') + d.digits;
  const std::size_t whole = static_cast<std::size_t>(d.exp) + 1;
  if (d.digits.size() <= whole) return out + d.digits + std::string(whole - d.digits.size(), '0');
  return out + d.digits.substr(0, whole) + "." + d.digits.substr(whole);
}

bool IsExponentForm(double v) {
  return NumberText(v).find('E') != std::string::npos;
}

}  // namespace mivalo
