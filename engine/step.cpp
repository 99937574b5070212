#include "engine/step.h"

#include <map>

#include "engine/engine.h"

namespace mivalo {

namespace {

bool OnBoard(const Board& s, int eq) {
  return eq >= 1 && eq <= s.ShikiCount;
}

// A fresh family id. Ids are only compared between equations on the board, so when the
// 16-bit counter runs out the ids in use are renumbered from 3, keeping which are equal.
std::int16_t NewFamily(Board& s, int newEq) {
  if (s.LastFamily >= kInt16Max) {
    std::map<std::int16_t, std::int16_t> renumbered;
    std::int16_t next = 2;
    for (int eq = 3; eq < newEq && eq <= kMaxShiki; ++eq) {
      std::int16_t& f = s.Family[eq];
      if (f == 1 || f == 2) continue;
      auto [it, added] = renumbered.try_emplace(f, static_cast<std::int16_t>(next + 1));
      if (added) ++next;
      f = it->second;
    }
    s.LastFamily = next;
  }
  return ++s.LastFamily;
}

// Whether p·s − q·r is 0, decided without rounding at any size.
bool MinorIsZero(const Fraction& p, const Fraction& q, const Fraction& r, const Fraction& s) {
  return p * s == q * r;
}

}  // namespace

std::string SubstSource(const Board& s, int eq) {
  const Coefficient x = SumOfTag(s, eq, kTagX);
  const Coefficient y = SumOfTag(s, eq, kTagY);
  const Coefficient c = SumOfTag(s, eq, kTagLeft);
  if (x.IsZero() && y.IsOne() && c.IsZero()) return kTagY;
  if (c.IsZero() && y.IsZero() && x.IsOne()) return kTagX;
  return "";
}

StepVerdict JudgeStep(const Board& s, const Step& step) {
  using Kind = StepVerdict::Kind;
  if (s.ShikiCount >= kMaxShiki) return {Kind::BoardFull};
  const OperationRow* row = RowOf(step.op);
  const bool known = row && (step.withShiki ? row->TakesEquation() : row->TakesNumber());
  // Every key tests its own state, so this only guards against a composition left behind by
  // something that changed the board under it.
  if (!known || !OnBoard(s, step.first) || (step.withShiki && !OnBoard(s, step.second))) {
    return {Kind::Misplaced};
  }
  if (step.withShiki) {
    if (s.Family[step.first] == s.Family[step.second]) {
      return {Kind::Refused, row->equation.familyRefusal.value_or(ui::Msg::Count)};
    }
    // The target's variable is found by its tag: after a substitution or a dropped term the
    // positions no longer say which term is which.
    if (row->op == Operation::Subst &&
        (step.substVar.empty() || SumOfTag(s, step.second, step.substVar).IsZero())) {
      return {Kind::Refused, ui::Msg::NoVariableToSubstitute};
    }
  } else if (row->number.zeroRefusal && step.number == 0) {
    return {Kind::Refused, *row->number.zeroRefusal};
  }
  return {};
}

Outcome MakeStep(Board& s, const Step& step) {
  const OperationRow* row = RowOf(step.op);
  if (!row || s.ShikiCount >= kMaxShiki) return {false, {}};
  const int n = ++s.ShikiCount;
  Outcome made{false, {}};
  if (step.withShiki && row->equation.run) {
    made = row->equation.run(s, n, step.first, step.second);
  } else if (!step.withShiki && row->number.run) {
    made = row->number.run(s, step.first, step.number);
  }
  if (!made.done) {
    s.TermCount[n] = 0;
    --s.ShikiCount;
    return made;
  }
  s.Family[n] = step.withShiki ? NewFamily(s, n) : s.Family[step.first];
  return made;
}

Outcome TryStep(Board& s, const Step& step) {
  if (JudgeStep(s, step).kind != StepVerdict::Kind::Accepted) return {false, {}};
  return MakeStep(s, step);
}

ShikiAnswer AnswerOf(const Board& s, int eq) {
  const Coefficient x = SumOfTag(s, eq, kTagX);
  const Coefficient y = SumOfTag(s, eq, kTagY);
  const Coefficient left = SumOfTag(s, eq, kTagLeft);
  const Coefficient right = SumOfTag(s, eq, kTagRight);
  ShikiAnswer a;
  // A constant still on the left is neither answer nor 0 = k, and a sum too large to hold
  // exactly cannot be read as either.
  if (!left.IsZero() || x.term.Den == 0 || y.term.Den == 0 || right.term.Den == 0) return a;
  a.right = right.term;
  if (x.IsOne() && y.IsZero()) {
    a.kind = ShikiAnswer::Kind::X;
  } else if (x.IsZero() && y.IsOne()) {
    a.kind = ShikiAnswer::Kind::Y;
  } else if (x.IsZero() && y.IsZero()) {
    a.kind = ShikiAnswer::Kind::Zero;
  }
  return a;
}

SystemKind ProblemKind(const Board& s) {
  Fraction a[2], b[2], c[2];
  for (int e = 0; e < 2; ++e) {
    auto value = [&](const char* tag) { return SumOfTag(s, e + 1, tag).value; };
    const auto x = value(kTagX), y = value(kTagY), left = value(kTagLeft), right = value(kTagRight);
    if (!x || !y || !left || !right) return SystemKind::Unknown;
    a[e] = *x;
    b[e] = *y;
    c[e] = *right - *left;
  }
  const bool det = MinorIsZero(a[0], b[0], a[1], b[1]);
  const bool ac = MinorIsZero(a[0], c[0], a[1], c[1]);
  const bool bc = MinorIsZero(b[0], c[0], b[1], c[1]);
  if (!det) return SystemKind::Single;

  auto nonzero = [](const Fraction& v) { return !v.IsZero(); };
  const bool anyCoefficient = nonzero(a[0]) || nonzero(b[0]) || nonzero(a[1]) || nonzero(b[1]);
  const int rankA = anyCoefficient ? 1 : 0;
  int rankAug = (!ac || !bc) ? 2 : 0;
  if (rankAug == 0) rankAug = (anyCoefficient || nonzero(c[0]) || nonzero(c[1])) ? 1 : 0;
  return rankA == rankAug ? SystemKind::Infinite : SystemKind::None;
}

bool IsVerdict(const ShikiAnswer& a, SystemKind kind) {
  if (a.kind != ShikiAnswer::Kind::Zero) return false;
  const bool zeroEqualsZero = a.right.Num == 0;
  return !zeroEqualsZero || (kind != SystemKind::Single && kind != SystemKind::None);
}

}  // namespace mivalo
