// The textbook's route: each move is decided from the board as it stands, by the order a
// textbook teaches (clear, make one variable's coefficients meet by the smallest
// multipliers, add or subtract, divide, substitute back), so a route is a construction of a
// few moves, never a search, and a hint from any board continues what is there.

#include "aids/route.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "display/display.h"

namespace mivalo {

namespace {

// The largest operand the number keys type.
constexpr int kLargestKey = 1000;

const Integer& One() {
  static const Integer one{1};
  return one;
}
bool IsZero(const Fraction& f) {
  return f.Num().IsZero();
}
bool IsWhole(const Fraction& f) {
  return f.Den() == One();
}
bool IsOne(const Fraction& f) {
  return f.Num() == One() && IsWhole(f);
}
Fraction Whole(const Integer& v) {
  return Fraction{v, One()};
}
Integer Lcm(const Integer& a, const Integer& b) {
  if (a.IsZero() || b.IsZero()) return a.IsZero() ? b.Abs() : a.Abs();
  return (a / CommonDivisor(a, b) * b).Abs();
}
// A whole number the number keys can type, sign included.
std::optional<int> KeyOf(const Integer& v) {
  if (v.IsZero() || v.Abs() > Integer(kLargestKey)) return std::nullopt;
  return static_cast<int>(*v.ToDouble());
}
std::optional<int> KeyOf(const Fraction& f) {
  if (!IsWhole(f)) return std::nullopt;
  return KeyOf(f.Num());
}
// How big the numbers of a value look, for "the simpler equation".
Integer Size(const Fraction& f) {
  return f.Num().Abs() + (IsWhole(f) ? Integer(0) : f.Den());
}

// An equation as what it says: a·x + b·y + l = r.
struct Eq {
  int no = 0;
  bool ok = false;  // every value exact; nothing is made from an equation that is not
  Fraction a, b, l, r;
  std::int16_t family = 0;

  const Fraction& Coef(bool x) const { return x ? a : b; }
  bool Has(bool x) const { return !IsZero(Coef(x)); }
  bool AllWhole() const { return IsWhole(a) && IsWhole(b) && IsWhole(l) && IsWhole(r); }
  Integer SizeOf() const { return Size(a) + Size(b) + Size(l) + Size(r); }
  Eq Times(const Fraction& k) const {
    Eq e = *this;
    e.a = a * k;
    e.b = b * k;
    e.l = l * k;
    e.r = r * k;
    return e;
  }
};

Eq Read(const Board& s, int n) {
  Eq e;
  e.no = n;
  e.family = s.Family[n];
  const auto a = SumOfTag(s, n, kTagX).value, b = SumOfTag(s, n, kTagY).value;
  const auto l = SumOfTag(s, n, kTagLeft).value, r = SumOfTag(s, n, kTagRight).value;
  if (!a || !b || !l || !r) return e;
  e.ok = true;
  e.a = *a;
  e.b = *b;
  e.l = *l;
  e.r = *r;
  return e;
}

// What clears an equation's fractions or decimals: the least common multiple of its
// denominators as they are written, so that 0.5 is cleared by 10 and 1/2 by 2. 1 for an
// equation of whole numbers; none past the keys.
std::optional<int> Clearing(const Board& s, const Eq& e) {
  if (e.AllWhole()) return 1;
  Integer m = One();
  for (int pos = 0; pos < s.Count(e.no); ++pos) {
    const Term* t = s.TermAt(pos, e.no);
    if (t == nullptr || t->Den == 0) continue;
    if (auto d = Integer::OfDouble(std::fabs(t->Den))) m = Lcm(m, *d);
  }
  if (!e.Times(Whole(m)).AllWhole()) {
    m = One();
    for (const Fraction* v : {&e.a, &e.b, &e.l, &e.r})
      m = Lcm(m, v->Den());
  }
  return KeyOf(m);
}

Step NumberMove(Operation op, int eq, int n) {
  Step st;
  st.op = op;
  st.first = eq;
  st.number = n;
  return st;
}
Step ShikiMove(Operation op, int first, int second) {
  Step st;
  st.op = op;
  st.withShiki = true;
  st.first = first;
  st.second = second;
  return st;
}

// The moves that take a one-variable equation c·w + l = r to w = value: clear what keeps
// the left side from being whole, take the constant across, divide by the coefficient.
struct Finish {
  int moves = 0;
  std::optional<Step> first;
  bool possible = true;
};
Finish FinishOf(const Eq& e, bool x) {
  Finish f;
  Fraction c = e.Coef(x), l = e.l;
  auto take = [&](Step st) {
    if (!f.first) f.first = st;
    ++f.moves;
  };
  if (!IsWhole(c) || !IsWhole(l)) {
    const auto m = KeyOf(Lcm(c.Den(), l.Den()));
    if (!m) return {0, std::nullopt, false};
    take(NumberMove(Operation::Mul, e.no, *m));
    c = c * Whole(Integer(*m));
    l = l * Whole(Integer(*m));
  }
  if (!IsZero(l)) {
    const auto k = KeyOf(l.Num().Abs());
    if (!k) return {0, std::nullopt, false};
    take(NumberMove(l.Num().Sign() > 0 ? Operation::Sub : Operation::Add, e.no, *k));
  }
  if (!IsOne(c)) {
    const auto k = KeyOf(c);
    if (!k) return {0, std::nullopt, false};
    take(NumberMove(Operation::Div, e.no, *k));
  }
  return f;
}

// One variable of a pair of equations eliminated: each cleared first, then multiplied by
// the smallest numbers that make the variable's coefficients equal in size, then added
// (opposite signs) or subtracted (the one whose other coefficient stays positive first).
struct Elimination {
  bool possible = false;
  bool x = true;  // the variable eliminated
  int pre = 0;    // clearings and multiplications before the sum or difference
  Integer met;    // the size the coefficients meet at
  bool add = false;
  int finish = 0;  // moves from the result to an answer
  int newest = 0;
  Step first;
  int Length() const { return pre + 1 + finish; }
  auto Key() const { return std::make_tuple(pre, met, add ? 0 : 1, finish, -newest, x ? 0 : 1); }
};

Elimination Eliminate(const Board& s, const Eq& p, const Eq& q, bool x, bool verdict) {
  Elimination out;
  out.x = x;
  out.newest = std::max(p.no, q.no);
  const auto mp = Clearing(s, p), mq = Clearing(s, q);
  if (!mp || !mq) return out;
  const Eq cp = p.Times(Whole(Integer(*mp))), cq = q.Times(Whole(Integer(*mq)));
  const Fraction &u = cp.Coef(x), &v = cq.Coef(x);
  if (IsZero(u) || IsZero(v) || !IsWhole(u) || !IsWhole(v)) return out;
  const Integer au = u.Num().Abs(), av = v.Num().Abs();
  Integer kp = One(), kq = One();
  if (au == av) {
  } else if ((av % au).IsZero()) {
    kp = av / au;
  } else if ((au % av).IsZero()) {
    kq = au / av;
  } else {
    const Integer m = Lcm(au, av);
    kp = m / au;
    kq = m / av;
  }
  const auto kpKey = KeyOf(kp), kqKey = KeyOf(kq);
  if (!kpKey || !kqKey) return out;
  out.pre = (*mp > 1) + (*mq > 1) + (*kpKey > 1) + (*kqKey > 1);
  out.met = au * kp;
  const Eq fp = cp.Times(Whole(kp)), fq = cq.Times(Whole(kq));
  out.add = u.Num().Sign() != v.Num().Sign();
  Eq result;
  bool pFirst = true;
  if (out.add) {
    result = fp;
    result.a = fp.a + fq.a;
    result.b = fp.b + fq.b;
    result.l = fp.l + fq.l;
    result.r = fp.r + fq.r;
  } else {
    result = fp;
    result.a = fp.a - fq.a;
    result.b = fp.b - fq.b;
    result.l = fp.l - fq.l;
    result.r = fp.r - fq.r;
    if (result.Coef(!x).Num().Sign() < 0) {
      pFirst = false;
      result = result.Times(Whole(Integer(-1)));
    }
  }
  if (!verdict) {
    if (!result.Has(!x)) return out;
    const Finish f = FinishOf(result, !x);
    if (!f.possible) return out;
    out.finish = f.moves;
  } else if (!IsZero(result.l)) {
    // A constant left beside 0 is taken across before the verdict reads.
    out.finish = 1;
  }
  if (*mp > 1) {
    out.first = NumberMove(Operation::Mul, p.no, *mp);
  } else if (*mq > 1) {
    out.first = NumberMove(Operation::Mul, q.no, *mq);
  } else if (*kpKey > 1) {
    out.first = NumberMove(Operation::Mul, p.no, *kpKey);
  } else if (*kqKey > 1) {
    out.first = NumberMove(Operation::Mul, q.no, *kqKey);
  } else if (out.add) {
    out.first = ShikiMove(Operation::Add, p.no, q.no);
  } else {
    out.first =
        pFirst ? ShikiMove(Operation::Sub, p.no, q.no) : ShikiMove(Operation::Sub, q.no, p.no);
  }
  out.possible = true;
  return out;
}

bool IsAnswer(const Board& s, int n) {
  const auto k = AnswerOf(s, n).kind;
  return k == ShikiAnswer::Kind::X || k == ShikiAnswer::Kind::Y;
}

// The best elimination over the pairs of usable equations of different families; only of
// variable `only` when given.
std::optional<Elimination> BestElimination(const Board& s, const std::vector<Eq>& eqs, bool verdict,
                                           std::optional<bool> only) {
  std::optional<Elimination> best;
  for (std::size_t i = 0; i < eqs.size(); ++i) {
    for (std::size_t j = i + 1; j < eqs.size(); ++j) {
      const Eq &p = eqs[i], &q = eqs[j];
      if (p.family == q.family) continue;
      for (bool x : {true, false}) {
        if (only && *only != x) continue;
        const Elimination e = Eliminate(s, p, q, x, verdict);
        if (e.possible && (!best || e.Key() < best->Key())) best = e;
      }
    }
  }
  return best;
}

}  // namespace

Method MethodOf(const Board& start) {
  const SystemKind kind = ProblemKind(start);
  if (kind == SystemKind::None || kind == SystemKind::Infinite) return Method::Special;
  const Eq p = Read(start, 1), q = Read(start, 2);
  if (!p.ok || !q.ok) return Method::MultiplyBoth;
  if (!p.Has(true) || !p.Has(false) || !q.Has(true) || !q.Has(false)) return Method::Substitute;
  if (!p.AllWhole() || !q.AllWhole()) return Method::ClearFirst;
  int fewest = 2;
  for (bool x : {true, false}) {
    const Integer u = p.Coef(x).Num().Abs(), v = q.Coef(x).Num().Abs();
    const int need = u == v ? 0 : ((u % v).IsZero() || (v % u).IsZero()) ? 1 : 2;
    fewest = std::min(fewest, need);
  }
  return fewest == 0   ? Method::AsTheyStand
         : fewest == 1 ? Method::MultiplyOne
                       : Method::MultiplyBoth;
}

std::optional<Step> NextMove(const Board& s, Found found) {
  const SystemKind kind = ProblemKind(s);
  if (kind == SystemKind::Unknown || s.ShikiCount < 2) return std::nullopt;
  std::vector<Eq> eqs;
  for (int n = 1; n <= s.ShikiCount; ++n) {
    Eq e = Read(s, n);
    if (e.ok) eqs.push_back(e);
  }

  if (kind != SystemKind::Single) {
    for (const Eq& e : eqs) {
      if (IsVerdict(AnswerOf(s, e.no), kind)) return std::nullopt;
    }
    // A constant left beside no variable goes across, then the verdict is read.
    for (auto e = eqs.rbegin(); e != eqs.rend(); ++e) {
      if (!e->Has(true) && !e->Has(false) && !IsZero(e->l)) {
        if (const auto k = KeyOf(e->l.Num().Abs()); k && IsWhole(e->l))
          return NumberMove(e->l.Num().Sign() > 0 ? Operation::Sub : Operation::Add, e->no, *k);
      }
    }
    std::vector<Eq> pairable;
    for (const Eq& e : eqs) {
      if (e.Has(true) || e.Has(false)) pairable.push_back(e);
    }
    if (const auto e = BestElimination(s, pairable, true, std::nullopt)) return e->first;
    return std::nullopt;
  }

  if (found.x && found.y) return std::nullopt;
  // An equation of one missing variable is finished first: the newest of the shortest.
  std::optional<std::pair<int, Step>> finish;
  for (auto e = eqs.rbegin(); e != eqs.rend(); ++e) {
    if (IsAnswer(s, e->no) || e->Has(true) == e->Has(false)) continue;
    const bool x = e->Has(true);
    if (x ? found.x : found.y) continue;
    const Finish f = FinishOf(*e, x);
    if (f.possible && f.first && (!finish || f.moves < finish->first)) finish = {f.moves, *f.first};
  }
  if (finish) return finish->second;

  std::vector<Eq> pairable;
  for (const Eq& e : eqs) {
    if (e.Has(true) && e.Has(false)) pairable.push_back(e);
  }
  if (found.x == found.y) {
    if (const auto e = BestElimination(s, pairable, false, std::nullopt)) return e->first;
    return std::nullopt;
  }

  // One value is known: it goes into the simpler equation that has both variables, unless
  // eliminating it again is shorter.
  const bool knownX = found.x;
  int source = 0;
  for (int n = s.ShikiCount; n >= 1 && source == 0; --n) {
    const auto k = AnswerOf(s, n).kind;
    if (k == (knownX ? ShikiAnswer::Kind::X : ShikiAnswer::Kind::Y)) source = n;
  }
  std::optional<std::tuple<int, Integer, int, int>> bestKey;
  Step bestStep;
  if (source != 0) {
    const Eq a = Read(s, source);
    for (const Eq& e : pairable) {
      if (e.family == a.family) continue;
      const auto m = Clearing(s, e);
      if (!m) continue;
      const Eq c = e.Times(Whole(Integer(*m)));
      Eq made = c;
      made.l = c.l + c.Coef(knownX) * a.r;
      (knownX ? made.a : made.b) = Fraction{};
      const Finish f = FinishOf(made, !knownX);
      if (!f.possible) continue;
      const int length = (*m > 1) + 1 + f.moves;
      const auto key =
          std::make_tuple(length, e.SizeOf(), made.Coef(!knownX).Num().Sign() > 0 ? 0 : 1, e.no);
      if (bestKey && !(key < *bestKey)) continue;
      bestKey = key;
      if (*m > 1) {
        bestStep = NumberMove(Operation::Mul, e.no, *m);
      } else {
        bestStep = ShikiMove(Operation::Subst, source, e.no);
        bestStep.substVar = SubstSource(s, source);
      }
    }
  }
  const auto again = BestElimination(s, pairable, false, knownX);
  if (again && (!bestKey || again->Length() < std::get<0>(*bestKey))) return again->first;
  if (bestKey) return bestStep;
  return std::nullopt;
}

Route TextbookRoute(const Board& start, Found found, int lastShiki) {
  Route route;
  Board s = start;
  const SystemKind kind = ProblemKind(s);
  std::vector<Step> steps;
  auto ended = [&] {
    if (kind == SystemKind::Single) return found.x && found.y;
    for (int n = 1; n <= s.ShikiCount; ++n) {
      if (IsVerdict(AnswerOf(s, n), kind)) return true;
    }
    return false;
  };
  while (!ended()) {
    if (s.ShikiCount >= std::min(lastShiki, kMaxShiki)) return route;
    auto move = NextMove(s, found);
    if (!move || !TryStepQuietly(s, *move)) return route;
    steps.push_back(*move);
    const auto k = AnswerOf(s, s.ShikiCount).kind;
    found.x = found.x || k == ShikiAnswer::Kind::X;
    found.y = found.y || k == ShikiAnswer::Kind::Y;
  }
  route.found = true;
  const std::vector<Explanation> why = Explain(start, steps);
  for (std::size_t k = 0; k < steps.size(); ++k)
    route.steps.push_back({steps[k], why[k]});
  return route;
}

namespace {

// The later step that takes equation n with another, if any.
const Step* NextUse(const std::vector<Step>& steps, std::size_t from, int n) {
  for (std::size_t k = from; k < steps.size(); ++k) {
    const Step& t = steps[k];
    if (t.withShiki && (t.first == n || t.second == n)) return &t;
  }
  return nullptr;
}

// Whether any term of the equation is written with a decimal point's denominator.
bool HasDecimals(const Board& s, int eq) {
  for (int pos = 0; pos < s.Count(eq); ++pos) {
    const Term* t = s.TermAt(pos, eq);
    if (t == nullptr || t->Den == 0 || IsWhole(FractionOf(*t).value_or(Fraction{}))) continue;
    double d = std::fabs(t->Den);
    while (d >= 10 && std::fmod(d, 10) == 0)
      d /= 10;
    if (d == 1) return true;
  }
  return false;
}

std::string VarName(bool x) {
  return x ? kTagX : kTagY;
}

std::string ValueText(const Fraction& f) {
  Term t = TermOf(f).value_or(Term{0, "", 1});
  t.Tag = kTagRight;
  return TermText(t, "");
}

}  // namespace

std::vector<Explanation> Explain(const Board& start, const std::vector<Step>& steps) {
  Board s = start;
  const SystemKind kind = ProblemKind(s);
  std::vector<Explanation> out;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    const Step& step = steps[k];
    const Eq before = Read(s, step.first);
    const bool decimals = HasDecimals(s, step.first);
    if (!TryStepQuietly(s, step)) {
      out.resize(steps.size());
      return out;
    }
    const int n = s.ShikiCount;
    const Eq now = Read(s, n);
    const ShikiAnswer answer = AnswerOf(s, n);
    Explanation w;
    w.value = ShikiText(s, n);
    const bool oneVar = now.Has(true) != now.Has(false);
    const bool x = now.Has(true);  // the variable left, for an equation of one
    if (answer.kind == ShikiAnswer::Kind::X || answer.kind == ShikiAnswer::Kind::Y) {
      w.kind = Explanation::Kind::Answer;
      w.var = answer.kind == ShikiAnswer::Kind::X ? kTagX : kTagY;
      w.value = TermText(answer.right, "");
    } else if (IsVerdict(answer, kind)) {
      w.kind = Explanation::Kind::Verdict;
    } else if (step.withShiki && step.op == Operation::Subst && oneVar) {
      w.kind = Explanation::Kind::Substitute;
      w.var = step.substVar;
      w.eq = step.second;
      w.rest = VarName(x);
      w.value = ValueText(Read(s, step.first).r);
    } else if (step.withShiki && oneVar) {
      const Eq other = Read(s, step.second);
      w.kind = Explanation::Kind::Eliminate;
      w.var = VarName(!x);
      w.rest = VarName(x);
      (void)other;
    } else if (!step.withShiki && oneVar && IsZero(now.l) && !IsZero(before.l) &&
               (step.op == Operation::Add || step.op == Operation::Sub)) {
      w.kind = Explanation::Kind::Left;
      w.var = VarName(x);
    } else if (!step.withShiki && step.op == Operation::Mul && now.ok && before.ok &&
               now.AllWhole() && !before.AllWhole() && now.Has(true) && now.Has(false)) {
      w.kind = decimals ? Explanation::Kind::Decimals : Explanation::Kind::Fractions;
    } else if (!step.withShiki && now.Has(true) && now.Has(false)) {
      // Taken later with another equation to lose a variable: the coefficients it meets.
      if (const Step* use = NextUse(steps, k + 1, n)) {
        const int other = use->first == n ? use->second : use->first;
        const Eq o = Read(s, other);
        for (bool v : {true, false}) {
          if (other > n) break;
          const Fraction &mine = now.Coef(v), &theirs = o.Coef(v);
          if (mine == theirs || mine == -theirs) {
            w = {Explanation::Kind::Match, VarName(v), "", "", other, mine != theirs};
            break;
          }
        }
        if (w.kind == Explanation::Kind::Makes && other > n) {
          // The partner is made next from an equation of the board: name that one.
          const Step* made = nullptr;
          for (std::size_t j = k + 1; j < steps.size(); ++j) {
            if (static_cast<int>(s.ShikiCount + (j - k)) == other) made = &steps[j];
          }
          if (made != nullptr && !made->withShiki) {
            Board ahead = s;
            bool ok = true;
            for (std::size_t j = k + 1; j < steps.size() && ok && ahead.ShikiCount < other; ++j)
              ok = TryStepQuietly(ahead, steps[j]);
            const Eq o2 = Read(ahead, other);
            for (bool v : {true, false}) {
              if (!ok || !o2.ok) break;
              const Fraction &mine = now.Coef(v), &theirs = o2.Coef(v);
              if (!IsZero(mine) && (mine == theirs || mine == -theirs)) {
                w = {Explanation::Kind::MatchFirst,
                     VarName(v),
                     "",
                     ValueText(Fraction{mine.Num().Abs(), mine.Den()}),
                     made->first,
                     false};
                break;
              }
            }
          }
        }
      }
    }
    if (w.kind == Explanation::Kind::Makes && !step.withShiki && now.ok) {
      if (now.AllWhole() && !before.AllWhole()) {
        w.kind = decimals ? Explanation::Kind::Decimals : Explanation::Kind::Whole;
        if (!decimals && now.Has(true) && now.Has(false)) w.kind = Explanation::Kind::Fractions;
      } else if (IsOne(now.a) || IsOne(now.b)) {
        w.kind = Explanation::Kind::One;
        w.var = IsOne(now.a) ? kTagX : kTagY;
      } else if (step.op == Operation::Div && now.AllWhole()) {
        w.kind = Explanation::Kind::Smaller;
      }
    }
    out.push_back(w);
  }
  return out;
}

Route RouteOf(const Board& s, const Solution& solution) {
  Route route;
  route.found = solution.outcome == Solution::Outcome::Found;
  std::vector<Step> steps;
  for (const SolvedStep& st : solution.steps)
    steps.push_back(st.step);
  const std::vector<Explanation> why = Explain(s, steps);
  for (std::size_t k = 0; k < steps.size(); ++k)
    route.steps.push_back({steps[k], why[k]});
  return route;
}

}  // namespace mivalo

namespace mivalo {

std::string Words(const RouteStep& s) {
  using K = Explanation::Kind;
  using ui::Msg;
  const std::string caption = StepCaption(s.step);
  const Explanation& w = s.why;
  switch (w.kind) {
    case K::Answer:
      return ui::Text(Msg::HintAnswer, {caption, w.var, w.value});
    case K::Verdict:
      return ui::Text(Msg::HintVerdict, {caption});
    case K::Eliminate:
      return ui::Text(Msg::HintEliminate, {caption, w.var, w.rest});
    case K::Substitute:
      return ui::Text(Msg::HintSubstitute, {caption, w.var, w.value, w.rest});
    case K::Match:
      return ui::Text(w.opposite ? Msg::HintMatchOpposite : Msg::HintMatch,
                      {caption, MaruNo(w.eq), w.var});
    case K::MatchFirst:
      return ui::Text(Msg::HintMatchFirst, {caption, w.var, w.value, MaruNo(w.eq)});
    case K::Fractions:
      return ui::Text(Msg::HintFractions, {caption});
    case K::Decimals:
      return ui::Text(Msg::HintDecimals, {caption});
    case K::Left:
      return ui::Text(Msg::HintLeft, {caption, w.var});
    case K::Whole:
      return ui::Text(Msg::HintWhole, {caption});
    case K::One:
      return ui::Text(Msg::HintOne, {caption, w.var});
    case K::Smaller:
      return ui::Text(Msg::HintSmaller, {caption});
    case K::Makes:
      break;
  }
  return ui::Text(Msg::HintMakes, {caption, w.value});
}

}  // namespace mivalo
