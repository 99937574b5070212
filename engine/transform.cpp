#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "ui/host.h"

namespace mivalo {

namespace {

using Terms = std::vector<Term>;

constexpr const char* kTooLong = "式が長くなりすぎるため、この操作はできません";
constexpr const char* kBadNumber = "式の番号が正しくないため、この操作はできません";
constexpr const char* kBadOp = "演算の指定が正しくないため、この操作はできません";
constexpr const char* kNotSolved = "ｘ＝定数、ｙ＝定数　の形の式しか、代入できません";
constexpr const char* kNoVariable = "代入する変数がありません";

const std::array<std::string, 4> kValueTags = {"x", "y", "$", "/"};

bool IsValueTag(const std::string& tag) {
  return std::find(kValueTags.begin(), kValueTags.end(), tag) != kValueTags.end();
}

// Where a tag stands in the parsed layout; a carried or inserted term goes before the first
// term that stands later.
int Rank(const std::string& tag) {
  if (tag == "x") return 0;
  if (tag == "y") return 1;
  if (tag == "$") return 2;
  if (tag == "/") return 4;
  return 3;
}

void InsertInPlace(Terms& out, const Term& t) {
  const auto at = std::find_if(out.begin(), out.end(),
                               [&](const Term& u) { return Rank(u.Tag) > Rank(t.Tag); });
  out.insert(at, t);
}

Term Zero() {
  return {0, "", 1};
}
Term Value(const Term& t) {
  return {t.Num, "", t.Den};
}

// The equation's terms, never more than the array holds whatever its count says.
Terms Read(const Board& s, int eq) {
  const int n = std::clamp(s.Count(eq), 0, kMaxTerms);
  Terms out;
  for (int i = 0; i < n; ++i)
    out.push_back(s.Terms[i][eq]);
  return out;
}

bool Refuse(Board& s, ui::Host& host, int slot, const char* text) {
  if (Board::ValidShiki(slot)) s.TermCount[slot] = 0;
  host.MsgBox(text, ui::BoxKind::Info, "確認");
  return false;
}

bool Store(Board& s, ui::Host& host, int slot, const Terms& terms) {
  if (terms.size() > static_cast<std::size_t>(kMaxTerms)) return Refuse(s, host, slot, kTooLong);
  for (std::size_t i = 0; i < terms.size(); ++i)
    s.Terms[i][slot] = terms[i];
  s.TermCount[slot] = static_cast<std::int16_t>(terms.size());
  return true;
}

// A value of the new equation that a double cannot hold exactly: the step is refused.
struct TooLarge {};

template <class Body>
bool Guarded(Board& s, ui::Host& host, int slot, Body body) {
  try {
    return body();
  } catch (const TooLarge&) {
    return Refuse(s, host, slot, kTooLargeText);
  }
}

// p op q into the call's one result term; the new term keeps its own tag and takes what the
// result holds, also after a refusal.
Term Calc(Term p, Term q, Arith op, Term& result, const std::string& tag, ui::Host& host) {
  p = Value(p);
  q = Value(q);
  if (FracCalcExact(p, q, op, result, host) == CalcResult::Inexact) throw TooLarge{};
  return {result.Num, tag, result.Den};
}

// Sum of the terms with a value under one tag; has is false when there are none.
struct TagSum {
  Term value = Zero();
  bool has = false;
};

TagSum SumOf(const Terms& terms, const std::string& tag, Term& result, ui::Host& host) {
  TagSum sum;
  for (const Term& t : terms) {
    if (t.Tag != tag || t.Den == 0) continue;
    sum.value = sum.has ? Calc(sum.value, t, Arith::Add, result, "", host) : Value(t);
    sum.has = true;
  }
  return sum;
}

bool Combine(Board& s, ui::Host& host, int newEq, int eq1, int eq2, Arith op) {
  if (!Board::ValidShiki(newEq)) return Refuse(s, host, newEq, kBadNumber);
  if (!Board::ValidShiki(eq1) || !Board::ValidShiki(eq2)) {
    return Refuse(s, host, newEq, kBadNumber);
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
  if (length > static_cast<std::size_t>(kMaxTerms)) return Refuse(s, host, newEq, kTooLong);

  // Like terms meet by tag, so equations of different layouts still combine correctly.
  // The second equation's value under a tag goes once into the first equation's term of
  // that tag (the first with a value, else the first at all); a missing term counts as 0.
  Term result;
  Terms out;
  std::vector<std::string> done;
  for (const Term& t : a) {
    if (!IsValueTag(t.Tag)) {
      out.push_back(t);
      continue;
    }
    const bool carrier = std::find(done.begin(), done.end(), t.Tag) == done.end() &&
                         (t.Den != 0 || std::none_of(a.begin(), a.end(), [&](const Term& u) {
                            return u.Tag == t.Tag && u.Den != 0;
                          }));
    if (!carrier) {
      out.push_back(t);
      continue;
    }
    done.push_back(t.Tag);
    const TagSum other = SumOf(b, t.Tag, result, host);
    if (t.Den == 0 && !other.has) {
      out.push_back(t);  // absent in both: stays absent
    } else {
      out.push_back(Calc(t.Den != 0 ? t : Zero(), other.value, op, result, t.Tag, host));
    }
  }
  for (const auto& tag : kValueTags) {
    if (inA(tag)) continue;
    const TagSum other = SumOf(b, tag, result, host);
    if (other.has) InsertInPlace(out, Calc(Zero(), other.value, op, result, tag, host));
  }
  return Store(s, host, newEq, out);
}

bool MulDivTerms(Board& s, ui::Host& host, int eq, Arith op, int n) {
  const int slot = s.ShikiCount;
  if (!Board::ValidShiki(slot) || !Board::ValidShiki(eq)) {
    return Refuse(s, host, slot, kBadNumber);
  }
  if (op != Arith::Mul && op != Arith::Div) return Refuse(s, host, slot, kBadOp);
  const Term operand{static_cast<double>(n), "", 1};
  Term result;
  Terms out;
  for (const Term& t : Read(s, eq)) {
    if (!IsValueTag(t.Tag)) {
      out.push_back(t);
    } else if (t.Den != 0) {
      out.push_back(Calc(t, operand, op, result, t.Tag, host));
    }
  }
  return Store(s, host, slot, out);
}

bool AddSubTerms(Board& s, ui::Host& host, int eq, Arith op, int n) {
  const int slot = s.ShikiCount;
  if (!Board::ValidShiki(slot) || !Board::ValidShiki(eq)) {
    return Refuse(s, host, slot, kBadNumber);
  }
  if (op != Arith::Add && op != Arith::Sub) return Refuse(s, host, slot, kBadOp);
  const Term operand{static_cast<double>(n), "", 1};
  const Terms source = Read(s, eq);
  // n goes once to each side. A side whose constant is missing or has no value counts as 0
  // and receives n all the same; otherwise the equation would no longer hold.
  auto has = [&](const char* tag) {
    return std::any_of(source.begin(), source.end(), [&](const Term& t) { return t.Tag == tag; });
  };
  const bool hasLeft = has("$"), hasRight = has("/");
  if (source.size() + !hasLeft + !hasRight > static_cast<std::size_t>(kMaxTerms)) {
    return Refuse(s, host, slot, kTooLong);
  }
  Term result;
  Terms out;
  bool leftDone = false, rightDone = false;
  for (const Term& t : source) {
    if (t.Tag != "$" && t.Tag != "/") {
      out.push_back(t);
      continue;
    }
    bool& done = t.Tag == "$" ? leftDone : rightDone;
    const bool sideHasValue = std::any_of(
        source.begin(), source.end(), [&](const Term& u) { return u.Tag == t.Tag && u.Den != 0; });
    if (t.Den == 0 && (sideHasValue || done)) continue;  // a constant without value is left out
    if (done) {
      out.push_back(t);  // a second constant of the same side: n went to the first
      continue;
    }
    done = true;
    out.push_back(Calc(t.Den != 0 ? t : Zero(), operand, op, result, t.Tag, host));
  }
  if (!hasLeft) InsertInPlace(out, Calc(Zero(), operand, op, result, "$", host));
  if (!hasRight) out.push_back(Calc(Zero(), operand, op, result, "/", host));
  return Store(s, host, slot, out);
}

bool SubstTerms(Board& s, ui::Host& host, int source, int target) {
  const int slot = s.ShikiCount;
  if (!Board::ValidShiki(slot) || !Board::ValidShiki(source) || !Board::ValidShiki(target)) {
    return Refuse(s, host, slot, kBadNumber);
  }
  const Terms src = Read(s, source);
  const Terms tgt = Read(s, target);
  Term result;

  // The source's terms are found by tag; a missing one counts as 0.
  const TagSum x = SumOf(src, "x", result, host);
  const TagSum y = SumOf(src, "y", result, host);
  const bool hasX = x.value.Num != 0, hasY = y.value.Num != 0;
  if (hasX == hasY) return Refuse(s, host, slot, kNotSolved);
  const std::string var = hasX ? "x" : "y";
  auto isVar = [&](const Term& t) { return t.Tag == var && t.Den != 0 && t.Num != 0; };
  if (std::none_of(tgt.begin(), tgt.end(), isVar)) return Refuse(s, host, slot, kNoVariable);

  // Layout: the first variable term becomes 0 followed by the one constant term, which takes
  // the products and the target's own constants; later variable terms and constants go.
  Terms out;
  std::size_t constantAt = 0;
  for (const Term& t : tgt) {
    if (isVar(t)) {
      if (constantAt == 0) {
        out.push_back({0, var, 1});
        constantAt = out.size();
        out.push_back({0, "$", 1});
      }
    } else if (t.Tag != "$") {
      out.push_back(t);
    }
  }
  if (out.size() > static_cast<std::size_t>(kMaxTerms)) return Refuse(s, host, slot, kTooLong);

  // c, the value of the variable: the right side as written for x = c, (D - K) / a for
  // another source of one variable.
  const TagSum coef = hasX ? x : y;
  const TagSum left = SumOf(src, "$", result, host);
  const TagSum right = SumOf(src, "/", result, host);
  Term c = right.value;
  if (left.has && left.value.Num != 0) c = Calc(c, left.value, Arith::Sub, result, "", host);
  if (coef.value.Num != coef.value.Den) c = Calc(c, coef.value, Arith::Div, result, "", host);

  Term constant;
  bool first = true;
  for (const Term& t : tgt) {
    if (!isVar(t)) continue;
    const Term product = Calc(c, t, Arith::Mul, result, "$", host);
    constant = first ? product : Calc(constant, product, Arith::Add, result, "$", host);
    first = false;
  }
  for (const Term& t : tgt) {
    if (t.Tag == "$" && t.Den != 0 && t.Num != 0) {
      constant = Calc(constant, t, Arith::Add, result, "$", host);
    }
  }
  out[constantAt] = constant;
  return Store(s, host, slot, out);
}

}  // namespace

bool MulDivShiki(Board& s, ui::Host& host, int eq, Arith op, int n) {
  return Guarded(s, host, s.ShikiCount, [&] { return MulDivTerms(s, host, eq, op, n); });
}

bool AddSubConst(Board& s, ui::Host& host, int eq, Arith op, int n) {
  return Guarded(s, host, s.ShikiCount, [&] { return AddSubTerms(s, host, eq, op, n); });
}

bool AddShiki(Board& s, ui::Host& host, int newEq, int eq1, int eq2) {
  return Guarded(s, host, newEq, [&] { return Combine(s, host, newEq, eq1, eq2, Arith::Add); });
}

bool SubShiki(Board& s, ui::Host& host, int newEq, int eq1, int eq2) {
  return Guarded(s, host, newEq, [&] { return Combine(s, host, newEq, eq1, eq2, Arith::Sub); });
}

bool SubstShiki(Board& s, ui::Host& host, int source, int target) {
  return Guarded(s, host, s.ShikiCount, [&] { return SubstTerms(s, host, source, target); });
}

}  // namespace mivalo
