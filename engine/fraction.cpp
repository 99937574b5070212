#include <cmath>
#include <cstdint>
#include <new>
#include <string>

#include "engine/engine.h"
#include "ui/host.h"

namespace mivalo {

namespace {

constexpr double kInt32Max = 2147483647.0;

// Fault numbers as the program reports them: overflow 6, division by zero 11, and the
// two that cannot come from the arithmetic itself.
constexpr int kFaultBadCall = 5;
constexpr int kFaultOverflow = 6;
constexpr int kFaultNoMemory = 7;
constexpr int kFaultDivZero = 11;

// Doubles do not trap, so every operation inside FracCalc is checked and a fault unwinds to
// FracCalc's own handler; it never leaves FracCalc.
struct Fault {
  int code;
};

double Checked(double v) {
  if (!std::isfinite(v)) throw Fault{kFaultOverflow};
  return v;
}
double Mul(double a, double b) {
  return Checked(a * b);
}
double Add(double a, double b) {
  return Checked(a + b);
}
double Sub(double a, double b) {
  return Checked(a - b);
}
double Div(double a, double b) {
  if (b == 0) throw Fault{kFaultDivZero};
  return Checked(a / b);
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

enum class Op { Add, Sub, Mul, Div, Unknown };

Op ParseOp(std::string_view op) {
  if (op == "+" || op == "＋") return Op::Add;
  if (op == "-" || op == "－") return Op::Sub;
  if (op == "*" || op == "×") return Op::Mul;
  if (op == "/" || op == "÷") return Op::Div;
  return Op::Unknown;
}

void ReportFault(ui::Host& host, int code, Term& r) {
  switch (code) {
    case kFaultOverflow:
      r.Num = 1;
      r.Den = 1;
      host.MsgBox("オーバーフローしました", ui::BoxKind::Info, "確認");
      break;
    case kFaultDivZero:
      host.MsgBox("０で割りました", ui::BoxKind::Info, "確認");
      break;
    default:
      host.MsgBox("CODE: " + std::to_string(code) + "　エラーが発生しました", ui::BoxKind::Info,
                  "確認");
      break;
  }
}

}  // namespace

double Gcd(double a, double b) {
  a = std::fabs(a);
  b = std::fabs(b);
  // Written so that NaN also gives 0 instead of reaching the integer conversion.
  if (!(a > 0) || !(b > 0) || a > kInt32Max || b > kInt32Max) return 0;
  auto e = static_cast<std::int32_t>(std::nearbyint(a));
  while (e != 0) {
    const auto d = static_cast<std::int32_t>(std::nearbyint(b));
    b = e;
    e = d % e;
  }
  return b;
}

double Lcm(double a, double b) {
  const double c = Gcd(a, b);
  return c > 0 ? a * b / c : 0;
}

void Reduce(Term& t) {
  try {
    ReduceChecked(t);
  } catch (const Fault&) {
    // Left as it was: the only faults are a non-finite quotient, and t keeps its value.
  }
}

bool FracCalc(Term& p, Term& q, std::string_view op, Term& r, ui::Host& host) {
  if (p.Den == 0 || q.Den == 0) {
    host.MsgBox("分母が０です", ui::BoxKind::Info, "確認");
    return false;
  }
  bool result = true;
  try {
    const Op o = ParseOp(op);
    if (o == Op::Unknown) throw Fault{kFaultBadCall};
    ReduceChecked(p);
    ReduceChecked(q);
    switch (o) {
      case Op::Add:
      case Op::Sub: {
        const double a = Lcm(p.Den, q.Den);
        double pn = 0, qn = 0;
        if (a != 0) {
          r.Den = a;
          pn = Div(Mul(p.Num, a), p.Den);
          qn = Div(Mul(q.Num, a), q.Den);
        } else {
          // A denominator beyond the 32-bit range has no least common multiple here; the
          // product of the denominators is still a common one, and Reduce takes it from
          // there, so the sum is not dropped.
          r.Den = Mul(p.Den, q.Den);
          pn = Mul(p.Num, q.Den);
          qn = Mul(q.Num, p.Den);
        }
        r.Num = o == Op::Add ? Add(pn, qn) : Sub(pn, qn);
        break;
      }
      case Op::Mul: {
        // Cross-reduction keeps the products small.
        Term a{p.Num, "", q.Den};
        Term b{q.Num, "", p.Den};
        ReduceChecked(a);
        ReduceChecked(b);
        r.Den = Mul(a.Den, b.Den);
        r.Num = Mul(a.Num, b.Num);
        break;
      }
      case Op::Div: {
        if (q.Num == 0) {
          host.Beep();
          host.MsgBox("0 で割ることはできません", ui::BoxKind::Info, "注意");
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
      case Op::Unknown:
        break;
    }
    ReduceChecked(r);
  } catch (const Fault& f) {
    ReportFault(host, f.code, r);
    return false;
  } catch (const std::bad_alloc&) {
    ReportFault(host, kFaultNoMemory, r);
    return false;
  }
  return result;
}

}  // namespace mivalo
