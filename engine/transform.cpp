#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "ui/messages.h"

namespace mivalo {

namespace {

using Terms = std::vector<Term>;

const std::array<std::string, 4> kValueTags = {kTagX, kTagY, kTagLeft, kTagRight};

bool IsValueTag(const std::string& tag) {
  return std::find(kValueTags.begin(), kValueTags.end(), tag) != kValueTags.end();
}

// Where a tag stands in the parsed layout; a carried or inserted term goes before the first
// term that stands later.
int Rank(const std::string& tag) {
  if (tag == kTagX) return 0;
  if (tag == kTagY) return 1;
  if (tag == kTagLeft) return 2;
  if (tag == kTagRight) return 4;
  return 3;
}

// A term of the new equation: a board term copied as it is, or a value computed for its tag
// in whole numbers, which becomes a term only when the equation is stored.
struct Piece {
  Term term;  // the copy, or the tag of the computed value
  std::optional<ExactTerm> value;
};
using Pieces = std::vector<Piece>;

Piece Copy(const Term& t) {
  return {t, std::nullopt};
}
Piece Computed(const std::string& tag, ExactTerm value) {
  return {Term{0, tag, 0}, std::move(value)};
}

void InsertInPlace(Pieces& out, Piece p) {
  const auto at = std::find_if(out.begin(), out.end(),
                               [&](const Piece& u) { return Rank(u.term.Tag) > Rank(p.term.Tag); });
  out.insert(at, std::move(p));
}

ExactTerm Zero() {
  return {0, 1};
}

// The equation's terms, never more than the array holds whatever its count says.
Terms Read(const Board& s, int eq) {
  const int n = std::clamp(s.Count(eq), 0, kMaxTerms);
  Terms out;
  for (int i = 0; i < n; ++i)
    out.push_back(s.Terms[i][eq]);
  return out;
}

bool Refuse(Board& s, Refusals& said, int slot, ui::Msg text) {
  if (Board::ValidShiki(slot)) s.TermCount[slot] = 0;
  said.push_back({text});
  return false;
}

// A value of the new equation that a term cannot hold exactly: the step is refused.
struct TooLarge {};

bool Store(Board& s, Refusals& said, int slot, const Pieces& pieces) {
  if (pieces.size() > static_cast<std::size_t>(kMaxTerms))
    return Refuse(s, said, slot, ui::Msg::TooLong);
  // Every value is decided before anything is written, so a refused step leaves the slot
  // as it was.
  Terms terms;
  for (const Piece& p : pieces) {
    if (!p.value) {
      terms.push_back(p.term);
      continue;
    }
    const auto t = TermOf(*p.value, p.term.Tag);
    if (!t) throw TooLarge{};
    terms.push_back(*t);
  }
  for (std::size_t i = 0; i < terms.size(); ++i)
    s.Terms[i][slot] = terms[i];
  s.TermCount[slot] = static_cast<std::int16_t>(terms.size());
  return true;
}

template <class Body>
bool Guarded(Board& s, Refusals& said, int slot, Body body) {
  try {
    return body();
  } catch (const TooLarge&) {
    return Refuse(s, said, slot, ui::Msg::TooLarge);
  }
}

// A board term as whole numbers; one that is not (a decimal put there from outside) cannot
// take part in exact arithmetic.
ExactTerm Exact(const Term& t) {
  auto e = ExactOf(t);
  if (!e) throw TooLarge{};
  return std::move(*e);
}

// p op q into the call's one result, which the new value takes, also after a refusal.
ExactTerm Calc(ExactTerm p, ExactTerm q, Arith op, ExactTerm& result, Refusals& said) {
  Calculation c = Calculate(p, q, op, result);
  for (Refusal& r : c.refusals)
    said.push_back(std::move(r));
  return result;
}

// Sum of the terms with a value under one tag; has is false when there are none.
struct TagSum {
  ExactTerm value = Zero();
  bool has = false;
};

TagSum SumOf(const Terms& terms, const std::string& tag, ExactTerm& result, Refusals& said) {
  TagSum sum;
  for (const Term& t : terms) {
    if (t.Tag != tag || t.Den == 0) continue;
    sum.value = sum.has ? Calc(sum.value, Exact(t), Arith::Add, result, said) : Exact(t);
    sum.has = true;
  }
  return sum;
}

bool Combine(Board& s, Refusals& said, int newEq, int eq1, int eq2, Arith op) {
  if (!Board::ValidShiki(newEq)) return Refuse(s, said, newEq, ui::Msg::BadShikiNumber);
  if (!Board::ValidShiki(eq1) || !Board::ValidShiki(eq2)) {
    return Refuse(s, said, newEq, ui::Msg::BadShikiNumber);
  }
  const Terms a = Read(s, eq1);
  const Terms b = Read(s, eq2);
  auto inA = [&](const std::string& tag) {
    return std::any_of(a.begin(), a.end(), [&](const Term& t) { return t.Tag == tag; });
  };
  auto valueInB = [&](const std::string& tag) {
    return std::any_of(b.begin(), b.end(),
                       [&](const Term& t) { return t.Tag == tag && t.Den != 0; });
  };
  std::size_t length = a.size();
  for (const auto& tag : kValueTags)
    length += !inA(tag) && valueInB(tag);
  if (length > static_cast<std::size_t>(kMaxTerms)) return Refuse(s, said, newEq, ui::Msg::TooLong);

  // Like terms meet by tag, so equations of different layouts still combine correctly.
  // The second equation's value under a tag goes once into the first equation's term of
  // that tag (the first with a value, else the first at all); a missing term counts as 0.
  ExactTerm result;
  Pieces out;
  std::vector<std::string> done;
  for (const Term& t : a) {
    if (!IsValueTag(t.Tag)) {
      out.push_back(Copy(t));
      continue;
    }
    const bool carrier = std::find(done.begin(), done.end(), t.Tag) == done.end() &&
                         (t.Den != 0 || std::none_of(a.begin(), a.end(), [&](const Term& u) {
                            return u.Tag == t.Tag && u.Den != 0;
                          }));
    if (!carrier) {
      out.push_back(Copy(t));
      continue;
    }
    done.push_back(t.Tag);
    const TagSum other = SumOf(b, t.Tag, result, said);
    if (t.Den == 0 && !other.has) {
      out.push_back(Copy(t));  // absent in both: stays absent
    } else {
      const ExactTerm mine = t.Den != 0 ? Exact(t) : Zero();
      out.push_back(Computed(t.Tag, Calc(mine, other.value, op, result, said)));
    }
  }
  for (const auto& tag : kValueTags) {
    if (inA(tag)) continue;
    const TagSum other = SumOf(b, tag, result, said);
    if (other.has) InsertInPlace(out, Computed(tag, Calc(Zero(), other.value, op, result, said)));
  }
  return Store(s, said, newEq, out);
}

bool MulDivTerms(Board& s, Refusals& said, int eq, Arith op, int n) {
  const int slot = s.ShikiCount;
  if (!Board::ValidShiki(slot) || !Board::ValidShiki(eq)) {
    return Refuse(s, said, slot, ui::Msg::BadShikiNumber);
  }
  if (op != Arith::Mul && op != Arith::Div) return Refuse(s, said, slot, ui::Msg::BadOp);
  const ExactTerm operand{n, 1};
  ExactTerm result;
  Pieces out;
  for (const Term& t : Read(s, eq)) {
    if (!IsValueTag(t.Tag)) {
      out.push_back(Copy(t));
    } else if (t.Den != 0) {
      out.push_back(Computed(t.Tag, Calc(Exact(t), operand, op, result, said)));
    }
  }
  return Store(s, said, slot, out);
}

bool AddSubTerms(Board& s, Refusals& said, int eq, Arith op, int n) {
  const int slot = s.ShikiCount;
  if (!Board::ValidShiki(slot) || !Board::ValidShiki(eq)) {
    return Refuse(s, said, slot, ui::Msg::BadShikiNumber);
  }
  if (op != Arith::Add && op != Arith::Sub) return Refuse(s, said, slot, ui::Msg::BadOp);
  const ExactTerm operand{n, 1};
  const Terms source = Read(s, eq);
  // n goes once to each side. A side whose constant is missing or has no value counts as 0
  // and receives n all the same; otherwise the equation would no longer hold.
  auto has = [&](const char* tag) {
    return std::any_of(source.begin(), source.end(), [&](const Term& t) { return t.Tag == tag; });
  };
  const bool hasLeft = has(kTagLeft), hasRight = has(kTagRight);
  if (source.size() + !hasLeft + !hasRight > static_cast<std::size_t>(kMaxTerms)) {
    return Refuse(s, said, slot, ui::Msg::TooLong);
  }
  ExactTerm result;
  Pieces out;
  bool leftDone = false, rightDone = false;
  for (const Term& t : source) {
    if (t.Tag != kTagLeft && t.Tag != kTagRight) {
      out.push_back(Copy(t));
      continue;
    }
    bool& done = t.Tag == kTagLeft ? leftDone : rightDone;
    const bool sideHasValue = std::any_of(
        source.begin(), source.end(), [&](const Term& u) { return u.Tag == t.Tag && u.Den != 0; });
    if (t.Den == 0 && (sideHasValue || done)) continue;  // a constant without value is left out
    if (done) {
      out.push_back(Copy(t));  // a second constant of the same side: n went to the first
      continue;
    }
    done = true;
    const ExactTerm mine = t.Den != 0 ? Exact(t) : Zero();
    out.push_back(Computed(t.Tag, Calc(mine, operand, op, result, said)));
  }
  if (!hasLeft) InsertInPlace(out, Computed(kTagLeft, Calc(Zero(), operand, op, result, said)));
  if (!hasRight) out.push_back(Computed(kTagRight, Calc(Zero(), operand, op, result, said)));
  return Store(s, said, slot, out);
}

bool SubstTerms(Board& s, Refusals& said, int source, int target) {
  const int slot = s.ShikiCount;
  if (!Board::ValidShiki(slot) || !Board::ValidShiki(source) || !Board::ValidShiki(target)) {
    return Refuse(s, said, slot, ui::Msg::BadShikiNumber);
  }
  const Terms src = Read(s, source);
  const Terms tgt = Read(s, target);
  ExactTerm result;

  // The source's terms are found by tag; a missing one counts as 0.
  const TagSum x = SumOf(src, kTagX, result, said);
  const TagSum y = SumOf(src, kTagY, result, said);
  const bool hasX = !x.value.num.IsZero(), hasY = !y.value.num.IsZero();
  if (hasX == hasY) return Refuse(s, said, slot, ui::Msg::OnlyConstantsSubstitute);
  const std::string var = hasX ? kTagX : kTagY;
  auto isVar = [&](const Term& t) { return t.Tag == var && t.Den != 0 && t.Num != 0; };
  if (std::none_of(tgt.begin(), tgt.end(), isVar))
    return Refuse(s, said, slot, ui::Msg::NoVariableToSubstitute);

  // Layout: the first variable term becomes 0 followed by the one constant term, which takes
  // the products and the target's own constants; later variable terms and constants go.
  Pieces out;
  std::size_t constantAt = 0;
  for (const Term& t : tgt) {
    if (isVar(t)) {
      if (constantAt == 0) {
        out.push_back(Copy({0, var, 1}));
        constantAt = out.size();
        out.push_back(Copy({0, kTagLeft, 1}));
      }
    } else if (t.Tag != kTagLeft) {
      out.push_back(Copy(t));
    }
  }
  if (out.size() > static_cast<std::size_t>(kMaxTerms))
    return Refuse(s, said, slot, ui::Msg::TooLong);

  // c, the value of the variable: the right side as written for x = c, (D - K) / a for
  // another source of one variable. Computed to the end in whole numbers: only the constant
  // it makes has to be a term.
  const TagSum coef = hasX ? x : y;
  const TagSum left = SumOf(src, kTagLeft, result, said);
  const TagSum right = SumOf(src, kTagRight, result, said);
  ExactTerm c = right.value;
  if (left.has && !left.value.num.IsZero()) c = Calc(c, left.value, Arith::Sub, result, said);
  if (coef.value.num != coef.value.den) c = Calc(c, coef.value, Arith::Div, result, said);

  ExactTerm constant;
  bool first = true;
  for (const Term& t : tgt) {
    if (!isVar(t)) continue;
    const ExactTerm product = Calc(c, Exact(t), Arith::Mul, result, said);
    constant = first ? product : Calc(constant, product, Arith::Add, result, said);
    first = false;
  }
  for (const Term& t : tgt) {
    if (t.Tag == kTagLeft && t.Den != 0 && t.Num != 0) {
      constant = Calc(constant, Exact(t), Arith::Add, result, said);
    }
  }
  out[constantAt] = Computed(kTagLeft, constant);
  return Store(s, said, slot, out);
}

}  // namespace

Outcome MulDivShiki(Board& s, int eq, Arith op, int n) {
  Outcome out;
  out.done = Guarded(s, out.refusals, s.ShikiCount,
                     [&] { return MulDivTerms(s, out.refusals, eq, op, n); });
  return out;
}

Outcome AddSubConst(Board& s, int eq, Arith op, int n) {
  Outcome out;
  out.done = Guarded(s, out.refusals, s.ShikiCount,
                     [&] { return AddSubTerms(s, out.refusals, eq, op, n); });
  return out;
}

Outcome AddShiki(Board& s, int newEq, int eq1, int eq2) {
  Outcome out;
  out.done = Guarded(s, out.refusals, newEq,
                     [&] { return Combine(s, out.refusals, newEq, eq1, eq2, Arith::Add); });
  return out;
}

Outcome SubShiki(Board& s, int newEq, int eq1, int eq2) {
  Outcome out;
  out.done = Guarded(s, out.refusals, newEq,
                     [&] { return Combine(s, out.refusals, newEq, eq1, eq2, Arith::Sub); });
  return out;
}

Outcome SubstShiki(Board& s, int source, int target) {
  Outcome out;
  out.done = Guarded(s, out.refusals, s.ShikiCount,
                     [&] { return SubstTerms(s, out.refusals, source, target); });
  return out;
}

}  // namespace mivalo
