#include <new>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "ui/messages.h"

namespace mivalo {

namespace {

// Fault numbers as the program reports them: a call the arithmetic cannot make, no memory.
constexpr int kFaultBadCall = 5;
constexpr int kFaultNoMemory = 7;

// Reduce's rule on whole numbers: a denominator of 1 and a zero numerator stay as they are,
// and a sign stays where it stands (6/-8 is 3/-4).
void LowestTerms(ExactTerm& t) {
  if (t.den.IsZero() || t.den == 1 || t.num.IsZero()) return;
  const Integer g = CommonDivisor(t.num, t.den);
  if (g == 1) return;
  t.num = t.num / g;
  t.den = t.den / g;
}

// An Arith made by a cast from a number outside the four is a bad call, not an operation.
bool Known(Arith op) {
  return op == Arith::Add || op == Arith::Sub || op == Arith::Mul || op == Arith::Div;
}

Refusal Fault(int code) {
  return {ui::Msg::ErrorCode, {std::to_string(code)}};
}

}  // namespace

bool IsExact(const Term& t) {
  if (t.Den == 0) return false;
  const auto e = ExactOf(t);
  return e && ShownExactly(e->num) && ShownExactly(e->den);
}

bool IsReduced(const Term& t) {
  if (!IsExact(t)) return false;
  const ExactTerm e = *ExactOf(t);
  return e.num.IsZero() || CommonDivisor(e.num, e.den) == 1;
}

std::optional<ExactTerm> ExactOf(const Term& t) {
  auto num = Integer::OfDouble(t.Num);
  auto den = Integer::OfDouble(t.Den);
  if (!num || !den) return std::nullopt;
  return ExactTerm{std::move(*num), std::move(*den)};
}

std::optional<Term> TermOf(const ExactTerm& t, const std::string& tag) {
  if (t.den.IsZero()) return std::nullopt;
  if (t.num.IsZero() && !ShownExactly(t.den)) return Term{0, tag, 1};
  if (!ShownExactly(t.num) || !ShownExactly(t.den)) return std::nullopt;
  return Term{*t.num.ToDouble(), tag, *t.den.ToDouble()};
}

std::optional<Fraction> FractionOf(double num, double den) {
  const auto e = ExactOf(Term{num, "", den});
  if (!e) return std::nullopt;
  return Fraction::Of(e->num, e->den);
}

std::optional<Term> TermOf(const Fraction& f) {
  if (!ShownExactly(f.Num()) || !ShownExactly(f.Den())) return std::nullopt;
  return Term{*f.Num().ToDouble(), "", *f.Den().ToDouble()};
}

void Reduce(Term& t) {
  if (t.Den == 0 || t.Den == 1 || t.Num == 0) return;
  auto e = ExactOf(t);
  if (!e) return;  // not whole: there is nothing exact to reduce
  LowestTerms(*e);
  // Left as it was when its lowest terms are past what a term holds (1E+22/2^22 is 5^22).
  if (auto reduced = TermOf(*e, t.Tag)) t = *reduced;
}

Calculation Calculate(ExactTerm& p, ExactTerm& q, Arith op, ExactTerm& r) {
  if (p.den.IsZero() || q.den.IsZero()) return {CalcResult::Failed, {{ui::Msg::ZeroDenominator}}};
  if (!Known(op)) return {CalcResult::Failed, {Fault(kFaultBadCall)}};
  try {
    LowestTerms(p);
    LowestTerms(q);
    ExactTerm out;
    switch (op) {
      case Arith::Add:
      case Arith::Sub: {
        // Over the least common multiple of the denominators, signed as their product.
        const Integer g = CommonDivisor(p.den, q.den);
        const Integer common = p.den / g * q.den;
        const Integer pn = p.num * (common / p.den);
        const Integer qn = q.num * (common / q.den);
        out = {op == Arith::Add ? pn + qn : pn - qn, common};
        break;
      }
      case Arith::Mul: {
        // Reduced crosswise first, as the program always has: 2/3 × 9/4 is 1/2 × 3/1.
        ExactTerm a{p.num, q.den}, b{q.num, p.den};
        LowestTerms(a);
        LowestTerms(b);
        out = {a.num * b.num, a.den * b.den};
        break;
      }
      case Arith::Div: {
        if (q.num.IsZero()) {
          r = {0, 1};
          return {CalcResult::Failed, {{ui::Msg::CannotDivideByZero, {}, Refusal::Kind::Caution}}};
        }
        ExactTerm a{p.num, q.num}, b{q.den, p.den};
        LowestTerms(a);
        LowestTerms(b);
        out = {a.num * b.num, a.den * b.den};
        if (out.den.Sign() < 0) out = {-out.num, -out.den};
        break;
      }
    }
    LowestTerms(out);
    r = std::move(out);
  } catch (const std::bad_alloc&) {
    return {CalcResult::Failed, {Fault(kFaultNoMemory)}};
  }
  return {CalcResult::Done, {}};
}

Calculation FracCalcExact(Term& p, Term& q, Arith op, Term& r) {
  if (p.Den == 0 || q.Den == 0) return {CalcResult::Failed, {{ui::Msg::ZeroDenominator}}};
  if (!Known(op)) return {CalcResult::Failed, {Fault(kFaultBadCall)}};
  // A decimal, an infinity or NaN is no fraction of whole numbers: nothing exact follows.
  auto ep = ExactOf(p), eq = ExactOf(q);
  if (!ep || !eq) return {CalcResult::Inexact, {}};
  ExactTerm er;  // Den 0 until Calculate writes a result
  Calculation result = Calculate(*ep, *eq, op, er);
  // The operands in lowest terms, in place, where those are terms.
  if (auto t = TermOf(*ep, p.Tag)) p = *t;
  if (auto t = TermOf(*eq, q.Tag)) q = *t;
  if (er.den.IsZero()) return result;
  const auto made = TermOf(er);
  // Decided on the exact value, before any double.
  if (!made) return {CalcResult::Inexact, std::move(result.refusals)};
  r.Num = made->Num;
  r.Den = made->Den;
  return result;
}

Outcome FracCalc(Term& p, Term& q, Arith op, Term& r) {
  Calculation result = FracCalcExact(p, q, op, r);
  if (result.result == CalcResult::Inexact) result.refusals.push_back({ui::Msg::TooLarge});
  return {result.result == CalcResult::Done, std::move(result.refusals)};
}

}  // namespace mivalo
