#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <numeric>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "ui/host.h"
#include "ui/messages.h"

namespace mivalo {

namespace {

constexpr double kInt32Max = 2147483647.0;
// Below 2^63 in magnitude a whole double converts to a 64-bit integer without loss.
constexpr double kTwo63 = 9223372036854775808.0;
// Outside a Fraction: it has no positive counterpart, and std::gcd cannot take it.
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

// Fault numbers as the program reports them: overflow 6, division by zero 11, and the
// two that cannot come from the arithmetic itself.
constexpr int kFaultBadCall = 5;
constexpr int kFaultOverflow = 6;
constexpr int kFaultNoMemory = 7;
constexpr int kFaultDivZero = 11;
// Not a fault number of the program's: a whole-number result the double cannot hold.
constexpr int kFaultInexact = -1;

// Doubles do not trap, so every operation inside FracCalc is checked and a fault unwinds to
// FracCalc's own handler; it never leaves FracCalc.
struct Fault {
  int code;
};

double Checked(double v) {
  if (!std::isfinite(v)) throw Fault{kFaultOverflow};
  return v;
}
bool Whole(double v) {
  return std::isfinite(v) && std::trunc(v) == v;
}
// Whole numbers beyond 2^53 are not all representable. A rounded product or sum of whole
// numbers would make an equation that looks exact but is not (a sum with a huge term can
// even lose the small one entirely), so rounding there is a fault. Decimals left by a
// collapse are approximations already and are not checked.
double Mul(double a, double b) {
  const double p = Checked(a * b);
  if (Whole(a) && Whole(b) && std::fma(a, b, -p) != 0) throw Fault{kFaultInexact};
  return p;
}
double Add(double a, double b) {
  const double sum = Checked(a + b);
  if (Whole(a) && Whole(b)) {
    const double bPart = sum - a;  // error-free sum: the rounding error of a + b is exact
    if ((a - (sum - bPart)) + (b - bPart) != 0) throw Fault{kFaultInexact};
  }
  return sum;
}
double Sub(double a, double b) {
  return Add(a, -b);
}
double Div(double a, double b) {
  if (b == 0) throw Fault{kFaultDivZero};
  return Checked(a / b);
}

// a × b / c, the least common multiple once c = Gcd(a, b). For whole numbers c divides a, so
// dividing first gives the same value without a product that passes 2^53 while the
// multiple itself does not.
double LcmFrom(double a, double b, double c) {
  return Whole(a) && Whole(b) ? Mul(Div(a, c), b) : Div(Mul(a, b), c);
}

// num × a / den, the numerator over the common denominator a, which den divides when all
// three are whole.
double OverCommon(double num, double a, double den) {
  return Whole(num) && Whole(a) && Whole(den) ? Mul(num, Div(a, den)) : Div(Mul(num, a), den);
}

void ReduceChecked(Term& t) {
  if (t.Den == 1 || t.Den == 0) return;
  if (!IsExponentForm(t.Den) && !IsExponentForm(t.Num)) {
    const double g = Gcd(t.Num, t.Den);
    if (g > 0) {
      const double num = Div(t.Num, g);
      t.Den = Div(t.Den, g);
      t.Num = num;
    }
  } else {
    t.Num = Div(t.Num, t.Den);
    t.Den = 1;
  }
}

// An Arith made by a cast from a number outside the four is a bad call, not an operation.
bool Known(Arith op) {
  return op == Arith::Add || op == Arith::Sub || op == Arith::Mul || op == Arith::Div;
}

void ReportFault(ui::Host& host, int code, Term& r) {
  switch (code) {
    case kFaultOverflow:
      r.Num = 1;
      r.Den = 1;
      ui::InfoBox(host, ui::Text(ui::Msg::Overflow));
      break;
    case kFaultDivZero:
      ui::InfoBox(host, ui::Text(ui::Msg::DividedByZero));
      break;
    default:
      ui::InfoBox(host, ui::Text(ui::Msg::ErrorCode, {std::to_string(code)}));
      break;
  }
}

}  // namespace

double Gcd(double a, double b) {
  a = std::fabs(a);
  b = std::fabs(b);
  // Written so that NaN also gives 0 instead of reaching the integer conversion.
  if (!(a > 0) || !(b > 0) || a > kInt32Max || b > kInt32Max) return 0;
  const auto e = static_cast<std::int32_t>(std::nearbyint(a));
  if (e == 0) return b;  // Euclid's loop would not run, and b comes back unconverted
  return std::gcd(e, static_cast<std::int32_t>(std::nearbyint(b)));
}

double Lcm(double a, double b) {
  const double c = Gcd(a, b);
  if (!(c > 0)) return 0;
  try {
    return LcmFrom(a, b, c);
  } catch (const Fault&) {
    return a * b / c;  // as near as a double comes; FracCalc refuses such a multiple
  }
}

bool IsReduced(const Term& t) {
  if (t.Den == 0 || !Whole(t.Num) || !Whole(t.Den)) return false;
  if (IsExponentForm(t.Den) || (t.Den != 1 && IsExponentForm(t.Num))) return false;
  if (t.Num == 0 || std::fabs(t.Num) > kInt32Max || std::fabs(t.Den) > kInt32Max) return true;
  return std::gcd(static_cast<std::int32_t>(t.Num), static_cast<std::int32_t>(t.Den)) == 1;
}

std::optional<Fraction> Fraction::Of(std::int64_t n, std::int64_t d) {
  if (d == 0 || n == kInt64Min || d == kInt64Min) return std::nullopt;
  if (d < 0) {
    n = -n;
    d = -d;
  }
  const std::int64_t g = std::gcd(n, d);  // d > 0, so g is too; 0 becomes 0/1
  return Fraction{n / g, d / g};
}

bool IsValid(const Fraction& f) {
  return f.d > 0 && f.n != kInt64Min && std::gcd(f.n, f.d) == 1;
}

// Knuth's forms, as in Boost.Rational: dividing out the common factors first keeps every
// product as small as the result allows.
std::optional<Fraction> Sum(const Fraction& a, const Fraction& b) {
  const std::int64_t g = std::gcd(a.d, b.d);
  const std::int64_t ad = a.d / g, bd = b.d / g;
  std::int64_t left, right, n, d;
  if (__builtin_mul_overflow(a.n, bd, &left) || __builtin_mul_overflow(b.n, ad, &right) ||
      __builtin_add_overflow(left, right, &n) || n == kInt64Min) {
    return std::nullopt;
  }
  // The only factor left to cancel is one that the new numerator shares with g.
  const std::int64_t h = std::gcd(n, g);
  if (__builtin_mul_overflow(a.d / h, bd, &d)) return std::nullopt;
  return Fraction::Of(n / h, d);
}

std::optional<Fraction> Difference(const Fraction& a, const Fraction& b) {
  return Sum(a, Fraction{-b.n, b.d});
}

std::optional<Fraction> Product(const Fraction& a, const Fraction& b) {
  const std::int64_t g1 = std::gcd(a.n, b.d), g2 = std::gcd(b.n, a.d);
  std::int64_t n, d;
  if (__builtin_mul_overflow(a.n / g1, b.n / g2, &n) ||
      __builtin_mul_overflow(a.d / g2, b.d / g1, &d)) {
    return std::nullopt;
  }
  return Fraction::Of(n, d);
}

std::optional<Fraction> FractionOf(double num, double den) {
  auto whole = [](double v) { return std::trunc(v) == v && std::fabs(v) < kTwo63; };
  if (den == 0 || !whole(num) || !whole(den)) return std::nullopt;
  return Fraction::Of(static_cast<std::int64_t>(num), static_cast<std::int64_t>(den));
}

std::optional<Term> TermOf(const Fraction& f) {
  auto exact = [](std::int64_t v) {
    const double x = static_cast<double>(v);
    return std::fabs(x) < kTwo63 && static_cast<std::int64_t>(x) == v;
  };
  if (!exact(f.n) || !exact(f.d)) return std::nullopt;
  return Term{static_cast<double>(f.n), "", static_cast<double>(f.d)};
}

void Reduce(Term& t) {
  try {
    ReduceChecked(t);
  } catch (const Fault&) {
    // Left as it was: the only faults are a non-finite quotient, and t keeps its value.
  }
}

CalcResult FracCalcExact(Term& p, Term& q, Arith op, Term& r, ui::Host& host) {
  if (p.Den == 0 || q.Den == 0) {
    ui::InfoBox(host, ui::Text(ui::Msg::ZeroDenominator));
    return CalcResult::Failed;
  }
  const Term before = r;
  bool result = true;
  try {
    if (!Known(op)) throw Fault{kFaultBadCall};
    ReduceChecked(p);
    ReduceChecked(q);
    switch (op) {
      case Arith::Add:
      case Arith::Sub: {
        const double g = Gcd(p.Den, q.Den);
        const double a = g > 0 ? LcmFrom(p.Den, q.Den, g) : 0;
        double pn = 0, qn = 0;
        if (a != 0) {
          r.Den = a;
          pn = OverCommon(p.Num, a, p.Den);
          qn = OverCommon(q.Num, a, q.Den);
        } else {
          // A denominator beyond the 32-bit range has no least common multiple here; the
          // product of the denominators is still a common one, and Reduce takes it from
          // there, so the sum is not dropped.
          r.Den = Mul(p.Den, q.Den);
          pn = Mul(p.Num, q.Den);
          qn = Mul(q.Num, p.Den);
        }
        r.Num = op == Arith::Add ? Add(pn, qn) : Sub(pn, qn);
        break;
      }
      case Arith::Mul: {
        // Cross-reduction keeps the products small.
        Term a{p.Num, "", q.Den};
        Term b{q.Num, "", p.Den};
        ReduceChecked(a);
        ReduceChecked(b);
        r.Den = Mul(a.Den, b.Den);
        r.Num = Mul(a.Num, b.Num);
        break;
      }
      case Arith::Div: {
        if (q.Num == 0) {
          host.Beep();
          host.MsgBox(ui::Text(ui::Msg::CannotDivideByZero), ui::BoxKind::Info,
                      ui::Text(ui::Msg::TitleCaution));
          r.Num = 0;
          r.Den = 1;
          result = false;
          break;
        }
        Term a{p.Num, "", q.Num};
        Term b{q.Den, "", p.Den};
        ReduceChecked(a);
        ReduceChecked(b);
        const double c = Mul(a.Den, b.Den);
        r.Den = c;
        r.Num = Mul(a.Num, b.Num);
        if (c < 0) {
          r.Den = -c;
          r.Num = -r.Num;
        }
        break;
      }
    }
    ReduceChecked(r);
    // A fraction of whole numbers that Reduce had to collapse into a decimal is no longer
    // exact; shown with 15 digits it would read as a value the equation does not have.
    if (Whole(p.Num) && Whole(p.Den) && Whole(q.Num) && Whole(q.Den) && !Whole(r.Num)) {
      throw Fault{kFaultInexact};
    }
  } catch (const Fault& f) {
    if (f.code == kFaultInexact) {
      r = before;
      return CalcResult::Inexact;
    }
    ReportFault(host, f.code, r);
    return CalcResult::Failed;
  } catch (const std::bad_alloc&) {
    ReportFault(host, kFaultNoMemory, r);
    return CalcResult::Failed;
  }
  return result ? CalcResult::Done : CalcResult::Failed;
}

bool FracCalc(Term& p, Term& q, Arith op, Term& r, ui::Host& host) {
  const CalcResult result = FracCalcExact(p, q, op, r, host);
  if (result == CalcResult::Inexact) ui::InfoBox(host, ui::Text(ui::Msg::TooLarge));
  return result == CalcResult::Done;
}

}  // namespace mivalo
