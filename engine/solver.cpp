#include "engine/solver.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/engine.h"

namespace mivalo {

namespace {

// --- numbers ---

// The search meets few numbers, many times over: it first runs on fractions of checked 64-bit
// whole numbers, on which the whole search takes about a third of its time on Fraction, and
// only when one of them would not fit (Overflow) runs again on Fraction. Both are exact.
using FastFraction = BasicFraction<CheckedInt64>;
// The search tried more moves than it was allowed.
struct GiveUp {};

// A whole number the number keys can type: 1 to 1000 in absolute value.
template <class I>
std::optional<int> KeyNumber(const I& v) {
  const auto n = v.ToInt64();
  if (!n || *n == 0 || *n > 1000 || *n < -1000) return std::nullopt;
  return static_cast<int>(*n);
}

template <class I>
I Lcm(const I& a, const I& b) {
  return a / CommonDivisor(a, b) * b;
}

template <class R>
R ValueOf(const Fraction& f);
template <>
Fraction ValueOf<Fraction>(const Fraction& f) {
  return f;
}
template <>
FastFraction ValueOf<FastFraction>(const Fraction& f) {
  const auto n = f.Num().ToInt64(), d = f.Den().ToInt64();
  if (!n || !d) throw Overflow{};
  return {*n, *d};
}

// --- equations ---

// An equation as what it says: a·x + b·y + l = r.
template <class R>
struct Meaning {
  R a, b, l, r;
  friend bool operator==(const Meaning&, const Meaning&) = default;
};

template <class R>
Meaning<R> Scaled(const Meaning<R>& m, const R& k) {
  return {m.a * k, m.b * k, m.l * k, m.r * k};
}
template <class R>
Meaning<R> Plus(const Meaning<R>& p, const Meaning<R>& q) {
  return {p.a + q.a, p.b + q.b, p.l + q.l, p.r + q.r};
}
template <class R>
Meaning<R> Minus(const Meaning<R>& p, const Meaning<R>& q) {
  return {p.a - q.a, p.b - q.b, p.l - q.l, p.r - q.r};
}

enum class Goal { X, Y, Verdict };

// Moves are compared in a fixed order, so that of two moves that do not depend on each
// other only one order is tried.
using Desc = std::array<int, 5>;

Desc DescOf(const Step& s) {
  return {s.first, s.withShiki ? s.second : 0, s.op ? KeyIndex(*s.op) : -1, s.withShiki ? 1 : 0,
          s.number};
}

template <class R>
class Search {
 public:
  using M = Meaning<R>;

  Search(const Board& s, Found found, int lastShiki, std::int64_t limit, Deadline deadline)
      : board_(s),
        found_(found),
        lastShiki_(std::min(lastShiki, static_cast<int>(kMaxShiki))),
        limit_(limit),
        deadline_(deadline) {}

  std::optional<std::vector<Step>> Run() {
    kind_ = ProblemKind(board_);
    if (kind_ == SystemKind::Unknown || board_.ShikiCount < 2) return std::nullopt;
    for (int eq = 1; eq <= board_.ShikiCount; ++eq) {
      eqs_.push_back(Read(eq));
      if (kind_ != SystemKind::Single && IsVerdict(AnswerOf(board_, eq), kind_)) done_ = true;
    }
    if (Missing().empty()) return std::vector<Step>{};
    if (kind_ == SystemKind::Single && !Cramer()) return std::nullopt;
    const int room = lastShiki_ - board_.ShikiCount;
    for (int depth = static_cast<int>(Missing().size()); depth <= room; ++depth) {
      if (Dfs(depth, std::nullopt)) return path_;
    }
    return std::nullopt;
  }

 private:
  struct Eq {
    std::optional<M> m;  // none when a term is not exact: no move is made from it
    std::int16_t family = 0;
    std::string source;  // what 代入 can substitute from it
  };

  // A move to try.
  struct Candidate {
    Step step;
    std::int16_t family = 0;  // of the equation it makes; 0: a new one
  };

  Eq Read(int eq) const {
    Eq e;
    e.family = board_.Family[eq];
    const auto a = SumOfTag(board_, eq, kTagX).value;
    const auto b = SumOfTag(board_, eq, kTagY).value;
    const auto l = SumOfTag(board_, eq, kTagLeft).value;
    const auto r = SumOfTag(board_, eq, kTagRight).value;
    if (a && b && l && r) e.m = M{ValueOf<R>(*a), ValueOf<R>(*b), ValueOf<R>(*l), ValueOf<R>(*r)};
    e.source = SubstSource(board_, eq);
    return e;
  }

  std::vector<Goal> Missing() const {
    std::vector<Goal> out;
    if (kind_ == SystemKind::Single) {
      if (!found_.x) out.push_back(Goal::X);
      if (!found_.y) out.push_back(Goal::Y);
    } else if (!done_) {
      out.push_back(Goal::Verdict);
    }
    return out;
  }

  static const R& Zero() {
    static const R zero{};
    return zero;
  }
  static const R& One() {
    static const R one{1};
    return one;
  }
  static bool IsOne(const R& v) { return v == One(); }
  static bool IsNull(const R& v) { return v.IsZero(); }

  // The left side a goal has: x, y or nothing.
  static bool GoalSide(const R& a, const R& b, const R& l, Goal g) {
    if (!IsNull(l)) return false;
    switch (g) {
      case Goal::X:
        return IsOne(a) && IsNull(b);
      case Goal::Y:
        return IsNull(a) && IsOne(b);
      case Goal::Verdict:
        return IsNull(a) && IsNull(b);
    }
    return false;
  }

  // The right side a verdict needs: 0 for a system with infinitely many solutions, else not.
  bool RightForVerdict(const R& r) const { return IsNull(r) == (kind_ == SystemKind::Infinite); }

  bool Reaches(const M& m, Goal g) const {
    return GoalSide(m.a, m.b, m.l, g) && (g != Goal::Verdict || RightForVerdict(m.r));
  }

  std::optional<Goal> GoalOf(const M& m, const std::vector<Goal>& missing) const {
    for (Goal g : missing) {
      if (Reaches(m, g)) return g;
    }
    return std::nullopt;
  }

  // p + q (sign 1) or p − q (sign −1) reaches g; computed one side at a time, since nearly
  // every pair fails at its first coefficient.
  bool SumReaches(const M& p, const M& q, int sign, Goal g) const {
    auto at = [&](const R& u, const R& v) { return sign > 0 ? u + v : u - v; };
    const R a = at(p.a, q.a);
    if (g == Goal::X ? !IsOne(a) : !IsNull(a)) return false;
    const R b = at(p.b, q.b);
    if (g == Goal::Y ? !IsOne(b) : !IsNull(b)) return false;
    if (!IsNull(at(p.l, q.l))) return false;
    return g != Goal::Verdict || RightForVerdict(at(p.r, q.r));
  }

  // An equation without variables that gives no verdict only brings a message.
  bool Useless(const M& m) const {
    return IsNull(m.a) && IsNull(m.b) && !Reaches(m, Goal::Verdict);
  }

  // e alone: divided or multiplied to coefficient 1, or its left constant taken away.
  bool AloneTo(const M& e, Goal g) const {
    if (g == Goal::Verdict) {
      return IsNull(e.a) && IsNull(e.b) && !IsNull(e.l) && e.l.IsWhole() && KeyNumber(e.l.Num()) &&
             RightForVerdict(e.r - e.l);
    }
    const R& own = g == Goal::X ? e.a : e.b;
    const R& rest = g == Goal::X ? e.b : e.a;
    if (!IsNull(rest) || IsNull(own)) return false;
    if (IsNull(e.l)) {
      return (own.IsWhole() && KeyNumber(own.Num())) ||
             (own.Num().Abs() == 1 && KeyNumber(own.Den()));
    }
    return IsOne(own) && e.l.IsWhole() && KeyNumber(e.l.Num()).has_value();
  }

  // 代入 of a source (x = c or y = c, c its right side) into a target.
  static std::optional<M> Substituted(const std::string& source, const M& s, const M& target) {
    if (source == kTagX && !IsNull(target.a)) {
      return M{Zero(), target.b, target.l + target.a * s.r, target.r};
    }
    if (source == kTagY && !IsNull(target.b)) {
      return M{target.a, Zero(), target.l + target.b * s.r, target.r};
    }
    return std::nullopt;
  }

  // The variable 代入 would take from an equation of this meaning (the board decides).
  static std::string SourceOf(const M& m) {
    if (!IsNull(m.l)) return "";
    if (IsOne(m.a) && IsNull(m.b)) return kTagX;
    if (IsNull(m.a) && IsOne(m.b)) return kTagY;
    return "";
  }

  // --- one move to a goal ---

  // What one move needs of a new equation e to reach a goal: the left sides that e taken
  // with an equation of the board gives the goal from, and whether the board reaches the
  // goal in one move without e.
  struct Need {
    Goal goal;
    bool reached = false;
    struct Complement {
      M need;     // e must have its x, y and left constant
      int other;  // the equation e is taken with
      int sign;   // e + other (1), e − other (−1), other − e (0)
    };
    std::vector<Complement> complements;
  };

  Need NeedFor(Goal g) const {
    Need need;
    need.goal = g;
    need.reached = OneMove(g);
    const M target{g == Goal::X ? One() : Zero(), g == Goal::Y ? One() : Zero(), Zero(), Zero()};
    for (int i = 0; i < static_cast<int>(eqs_.size()); ++i) {
      const Eq& o = eqs_[i];
      if (!o.m) continue;
      need.complements.push_back({Minus(target, *o.m), i, 1});
      need.complements.push_back({Plus(target, *o.m), i, -1});
      need.complements.push_back({Minus(*o.m, target), i, 0});
    }
    return need;
  }

  static bool SameLeftSide(const M& p, const M& q) {
    return p.a == q.a && p.b == q.b && p.l == q.l;
  }

  // Whether one move that uses e (of family f, or a new family for 0) reaches the goal.
  bool OneMoveWith(const M& e, std::int16_t f, const Need& need) const {
    const Goal g = need.goal;
    if (AloneTo(e, g)) return true;
    for (const typename Need::Complement& c : need.complements) {
      const Eq& o = eqs_[c.other];
      if ((f != 0 && o.family == f) || !SameLeftSide(e, c.need)) continue;
      if (g != Goal::Verdict) return true;
      const R r = c.sign == 1 ? e.r + o.m->r : c.sign == -1 ? e.r - o.m->r : o.m->r - e.r;
      if (RightForVerdict(r)) return true;
    }
    const std::string eSource = SourceOf(e);
    for (const Eq& o : eqs_) {
      if (!o.m || (f != 0 && o.family == f)) continue;
      if (!o.source.empty()) {
        if (auto made = Substituted(o.source, *o.m, e); made && Reaches(*made, g)) return true;
      }
      if (!eSource.empty()) {
        if (auto made = Substituted(eSource, e, *o.m); made && Reaches(*made, g)) return true;
      }
    }
    return false;
  }

  // Whether one move on the board as it is reaches g.
  bool OneMove(Goal g) const {
    for (std::size_t i = 0; i < eqs_.size(); ++i) {
      const Eq& e = eqs_[i];
      if (!e.m) continue;
      if (AloneTo(*e.m, g)) return true;
      for (std::size_t j = i + 1; j < eqs_.size(); ++j) {
        const Eq& o = eqs_[j];
        if (!o.m || o.family == e.family) continue;
        if (SumReaches(*e.m, *o.m, 1, g) || SumReaches(*e.m, *o.m, -1, g) ||
            SumReaches(*o.m, *e.m, -1, g)) {
          return true;
        }
        for (const auto& [src, tgt] : {std::pair{&e, &o}, std::pair{&o, &e}}) {
          if (src->source.empty()) continue;
          if (auto made = Substituted(src->source, *src->m, *tgt->m); made && Reaches(*made, g)) {
            return true;
          }
        }
      }
    }
    return false;
  }

  // Whether a move that takes the goal equation g (x = c or y = c, whatever family it is
  // made in) with o reaches the other goal: their sum or difference, or 代入 of g into o.
  bool ThroughGoal(Goal g, const M& o) const {
    const Goal other = g == Goal::X ? Goal::Y : Goal::X;
    const M goal = g == Goal::X ? M{One(), Zero(), Zero(), x0_} : M{Zero(), One(), Zero(), y0_};
    if (SumReaches(goal, o, 1, other) || SumReaches(goal, o, -1, other) ||
        SumReaches(o, goal, -1, other)) {
      return true;
    }
    const auto made = Substituted(g == Goal::X ? kTagX : kTagY, goal, o);
    return made && Reaches(*made, other);
  }

  bool ThroughGoal(Goal g) const {
    return std::any_of(eqs_.begin(), eqs_.end(),
                       [&](const Eq& o) { return o.m && ThroughGoal(g, *o.m); });
  }

  // x and y of the one solution, from ① and ② by Cramer's rule.
  bool Cramer() {
    if (!eqs_[0].m || !eqs_[1].m) return false;
    const M& p = *eqs_[0].m;
    const M& q = *eqs_[1].m;
    const R pc = p.r - p.l, qc = q.r - q.l;
    const R det = p.a * q.b - q.a * p.b;
    const auto x = Quotient(pc * q.b - qc * p.b, det);
    const auto y = Quotient(p.a * qc - q.a * pc, det);
    if (!x || !y) return false;
    x0_ = *x;
    y0_ = *y;
    return true;
  }

  // --- the moves ---

  // Which moves can still serve, near the answers: all, those that can take part in one
  // move to an answer (their coefficients ±1 or 0, or those of a complement), or only those
  // that can be an answer.
  struct Focus {
    enum class Level { All, Near, Answer };
    Level level = Level::All;
    std::vector<std::pair<R, R>> pairs;        // Near: the coefficients of the complements
    std::vector<std::optional<R>> directions;  // x over y of each pair, none for y 0
  };

  // x over y: equations of the same direction differ by a factor.
  static std::optional<R> Direction(const R& a, const R& b) {
    if (IsNull(b)) return std::nullopt;
    return Quotient(a, b);
  }

  void NumberMoves(int i, std::vector<Candidate>& out, const Focus& focus) const {
    const Eq& e = eqs_[i - 1];
    const M& m = *e.m;
    std::vector<std::pair<Operation, int>> moves;
    auto add = [&](Operation op, const auto& k) {
      const auto n = KeyNumber(k);
      if (!n) return;
      if ((op == Operation::Mul || op == Operation::Div) && *n == 1) return;
      const std::pair<Operation, int> move{op, *n};
      if (std::find(moves.begin(), moves.end(), move) == moves.end()) moves.push_back(move);
    };
    auto leftTaken = [&] {
      if (IsNull(m.l) || !m.l.IsWhole()) return;
      if (m.l.Sign() > 0) {
        add(Operation::Sub, m.l.Num());
      } else {
        add(Operation::Add, -m.l.Num());
      }
    };
    // Near the answers an equation with both variables serves only when multiplied to a
    // coefficient of ±1 or to a complement's coefficients (a factor keeps both variables).
    if (focus.level != Focus::Level::All && !IsNull(m.a) && !IsNull(m.b)) {
      if (focus.level == Focus::Level::Answer) return;
      for (const R* c : {&m.a, &m.b}) {
        if (c->IsWhole()) {
          add(Operation::Div, c->Num());
          add(Operation::Div, -c->Num());
        }
        if (c->Num().Abs() == 1) {
          add(Operation::Mul, c->Num() * c->Den());
          add(Operation::Mul, -(c->Num() * c->Den()));
        }
      }
      const auto mine = Direction(m.a, m.b);
      for (std::size_t k = 0; k < focus.pairs.size(); ++k) {
        if (!focus.directions[k] || *focus.directions[k] != *mine) continue;
        const R factor = *Quotient(focus.pairs[k].first, m.a);
        if (factor.IsWhole()) {
          add(Operation::Mul, factor.Num());
        } else if (factor.Num().Abs() == 1) {
          add(Operation::Div, factor.Num() * factor.Den());
        }
      }
      const auto small = [](const R& v) { return v.Num().Abs() == 1 && v.IsWhole(); };
      if (small(m.a) || small(m.b) ||
          std::any_of(focus.pairs.begin(), focus.pairs.end(),
                      [&](const auto& p) { return p.first == m.a && p.second == m.b; })) {
        leftTaken();
      }
      Push(i, moves, e.family, out);
      return;
    }
    for (const R* c : {&m.a, &m.b}) {
      if (IsNull(*c)) continue;
      // Coefficient 1.
      if (c->IsWhole()) add(Operation::Div, c->Num());
      if (c->Num().Abs() == 1) add(Operation::Mul, c->Num() * c->Den());
      // The coefficient of another family's equation, or that but for the sign.
      const bool isA = c == &m.a;
      for (const Eq& o : eqs_) {
        if (!o.m || o.family == e.family) continue;
        const R& oc = isA ? o.m->a : o.m->b;
        if (IsNull(oc)) continue;
        const R ratio = *Quotient(oc, *c);
        if (ratio.Num().Abs() != 1) {
          add(Operation::Mul, ratio.Num());
          add(Operation::Mul, -ratio.Num());
        } else if (!ratio.IsWhole()) {
          add(Operation::Div, ratio.Den());
          add(Operation::Div, -ratio.Den());
        }
      }
    }
    // Whole numbers, or smaller ones.
    auto denominators = One().Den();
    auto shared = Zero().Num();
    bool whole = true;
    for (const R* v : {&m.a, &m.b, &m.l, &m.r}) {
      denominators = Lcm(denominators, v->Den());
      whole = whole && v->IsWhole();
      shared = CommonDivisor(shared, v->Num());
    }
    if (denominators != 1) add(Operation::Mul, denominators);
    if (whole && !shared.IsZero()) {
      add(Operation::Div, shared);
      add(Operation::Div, -shared);
    }
    // The constant on the left taken to the right.
    leftTaken();
    Push(i, moves, e.family, out);
  }

  static void Push(int i, const std::vector<std::pair<Operation, int>>& moves, std::int16_t family,
                   std::vector<Candidate>& out) {
    for (const auto& [op, n] : moves) {
      Candidate c;
      c.step.op = op;
      c.step.first = i;
      c.step.number = n;
      c.family = family;
      out.push_back(std::move(c));
    }
  }

  void ShikiMoves(std::vector<Candidate>& out) const {
    const int n = static_cast<int>(eqs_.size());
    auto push = [&](Operation op, int first, int second) {
      Candidate c;
      c.step.op = op;
      c.step.withShiki = true;
      c.step.first = first;
      c.step.second = second;
      out.push_back(std::move(c));
    };
    for (int i = 1; i <= n; ++i) {
      const Eq& e = eqs_[i - 1];
      if (!e.m) continue;
      for (int j = 1; j <= n; ++j) {
        const Eq& o = eqs_[j - 1];
        if (j == i || !o.m || o.family == e.family) continue;
        if (i < j) push(Operation::Add, i, j);
        push(Operation::Sub, i, j);
        if (!e.source.empty() && Substituted(e.source, *e.m, *o.m)) {
          push(Operation::Subst, i, j);
          out.back().step.substVar = e.source;
        }
      }
    }
  }

  // The x and y coefficients of the equation a move makes, which decide most moves.
  std::pair<R, R> Sides(const Candidate& c) const {
    const M& e = *eqs_[c.step.first - 1].m;
    if (!c.step.withShiki) {
      const R k{c.step.number};
      switch (*c.step.op) {
        case Operation::Mul:
          return {e.a * k, e.b * k};
        case Operation::Div:
          return {*Quotient(e.a, k), *Quotient(e.b, k)};
        default:
          return {e.a, e.b};
      }
    }
    const M& o = *eqs_[c.step.second - 1].m;
    switch (*c.step.op) {
      case Operation::Add:
        return {e.a + o.a, e.b + o.b};
      case Operation::Sub:
        return {e.a - o.a, e.b - o.b};
      default:
        return c.step.substVar == kTagX ? std::pair{Zero(), o.b} : std::pair{o.a, Zero()};
    }
  }

  // The whole equation a move makes.
  M Result(const Candidate& c) const {
    const M& e = *eqs_[c.step.first - 1].m;
    if (!c.step.withShiki) {
      const R k{c.step.number};
      switch (*c.step.op) {
        case Operation::Mul:
          return Scaled(e, k);
        case Operation::Div:
          return Scaled(e, *Quotient(One(), k));
        case Operation::Add:
          return {e.a, e.b, e.l + k, e.r + k};
        default:
          return {e.a, e.b, e.l - k, e.r - k};
      }
    }
    const M& o = *eqs_[c.step.second - 1].m;
    switch (*c.step.op) {
      case Operation::Add:
        return Plus(e, o);
      case Operation::Sub:
        return Minus(e, o);
      default:
        return *Substituted(c.step.substVar, e, o);
    }
  }

  std::vector<Candidate> Candidates(const Focus& focus) const {
    std::vector<Candidate> out;
    ShikiMoves(out);
    for (int i = 1; i <= static_cast<int>(eqs_.size()); ++i) {
      if (eqs_[i - 1].m) NumberMoves(i, out, focus);
    }
    return out;
  }

  bool Duplicate(const Candidate& c, const M& made) const {
    for (const Eq& o : eqs_) {
      if (!o.m || *o.m != made) continue;
      // The same equation again can only help a system whose equations all say one thing:
      // made in another family, it takes the other away to 0 = 0.
      if (o.family == c.family || kind_ != SystemKind::Infinite) return true;
    }
    return false;
  }

  // --- the search ---

  // Only solutions of exactly `room` more equations are looked for: the shorter ones were
  // looked for before. So no move may be left unused by the moves after it.
  bool Dfs(int room, std::optional<Desc> last) {
    const std::vector<Goal> missing = Missing();
    if (missing.empty()) return true;
    const int m = static_cast<int>(missing.size());
    if (room < m) return false;

    // With one move more than answers missing, a move that finds none must leave the
    // answers to be found one after the other, each in one move. Were every missing answer
    // one move away already, that shorter solution was found before.
    std::vector<Need> needs;
    bool throughX = false, throughY = false;
    if (room == m + 1) {
      bool all = true;
      for (Goal g : missing) {
        needs.push_back(NeedFor(g));
        all = all && needs.back().reached;
      }
      if (all) return false;
      if (m == 2) {
        throughX = ThroughGoal(Goal::X);
        throughY = ThroughGoal(Goal::Y);
      }
    }

    // Near the answers a move is decided by its coefficients first: one that cannot take
    // part in finding an answer is not worked out further.
    const bool nearEnd = room <= m + 1;
    Focus focus;
    if (room == m) focus.level = Focus::Level::Answer;
    if (room == m + 1) {
      focus.level = Focus::Level::Near;
      for (const Need& need : needs) {
        for (const auto& c : need.complements) {
          focus.pairs.emplace_back(c.need.a, c.need.b);
          focus.directions.push_back(Direction(c.need.a, c.need.b));
        }
      }
    }
    const std::vector<std::pair<R, R>>& pairs = focus.pairs;
    std::vector<Candidate> candidates = Candidates(focus);
    tried_ += static_cast<std::int64_t>(candidates.size());
    if (limit_ > 0 && tried_ > limit_) throw GiveUp{};
    // The clock is read every few positions only: in the browser each reading is a call out.
    if (deadline_ && (++positions_ & 15) == 0 && std::chrono::steady_clock::now() > *deadline_)
      throw GiveUp{};

    auto mayServe = [&](const std::pair<R, R>& ab) {
      const R& a = ab.first;
      const R& b = ab.second;
      auto small = [](const R& v) { return IsNull(v) || v.Num().Abs() == 1; };
      if (room == m) return (IsNull(a) || IsOne(a)) && (IsNull(b) || IsOne(b));
      return small(a) || small(b) || std::any_of(pairs.begin(), pairs.end(), [&](const auto& p) {
               return p.first == a && p.second == b;
             });
    };
    auto goalLike = [](const std::pair<R, R>& ab) {
      return (IsOne(ab.first) && IsNull(ab.second)) || (IsNull(ab.first) && IsOne(ab.second)) ||
             (IsNull(ab.first) && IsNull(ab.second));
    };

    const int newest = static_cast<int>(eqs_.size());
    std::vector<std::pair<R, R>> sides(candidates.size());
    std::vector<char> skip(candidates.size(), 0);
    for (std::size_t k = 0; k < candidates.size(); ++k) {
      const Step& st = candidates[k].step;
      const bool usesNewest = st.first == newest || (st.withShiki && st.second == newest);
      if (last && !usesNewest && !(DescOf(st) > *last)) {
        skip[k] = 1;
        continue;
      }
      sides[k] = Sides(candidates[k]);
      if (nearEnd && !mayServe(sides[k])) skip[k] = 1;
    }
    // Moves that may find an answer first, then the others in the order they were made.
    for (int pass = 0; pass < 2; ++pass) {
      for (std::size_t k = 0; k < candidates.size(); ++k) {
        if (skip[k] || goalLike(sides[k]) != (pass == 0)) continue;
        const Candidate& c = candidates[k];
        const M made = Result(c);
        if (!GoalOf(made, missing)) {
          if (room == m || Useless(made) || Duplicate(c, made)) continue;
          if (room == m + 1 && !LeavesGoals(c, made, needs, throughX, throughY)) continue;
        }
        if (Descend(c, made, room)) return true;
      }
    }
    return false;
  }

  // Whether after the move c the missing answers can be found in as many moves.
  bool LeavesGoals(const Candidate& c, const M& made, const std::vector<Need>& needs, bool throughX,
                   bool throughY) const {
    if (needs.size() == 1) return OneMoveWith(made, c.family, needs[0]);
    const bool x = needs[0].reached || OneMoveWith(made, c.family, needs[0]);
    const bool y = needs[1].reached || OneMoveWith(made, c.family, needs[1]);
    return (x && (y || throughX || ThroughGoal(Goal::X, made))) ||
           (y && (x || throughY || ThroughGoal(Goal::Y, made)));
  }

  bool Descend(const Candidate& c, const M& made, int room) {
    const Step& step = c.step;
    const auto family = board_.Family;
    const auto lastFamily = board_.LastFamily;
    const Found found = found_;
    const bool done = done_;
    // The steps tried are not the student's: a refusal (too long, too large) only says that
    // the board would not make this one.
    if (!TryStep(board_, step).Clean()) {
      if (board_.ShikiCount > static_cast<int>(eqs_.size())) Undo(family, lastFamily);
      return false;
    }
    const int n = board_.ShikiCount;
    // The engine makes what the meaning says; only what the board reads from the terms as
    // they stand (an answer, a source for 代入) is asked of the board.
    Eq e;
    e.m = made;
    e.family = board_.Family[n];
    if (!SourceOf(made).empty()) e.source = SubstSource(board_, n);
    eqs_.push_back(std::move(e));
    if (Reaches(made, Goal::X) || Reaches(made, Goal::Y) || Reaches(made, Goal::Verdict)) {
      const ShikiAnswer answer = AnswerOf(board_, n);
      if (kind_ == SystemKind::Single) {
        found_.x = found_.x || answer.kind == ShikiAnswer::Kind::X;
        found_.y = found_.y || answer.kind == ShikiAnswer::Kind::Y;
      } else {
        done_ = done_ || IsVerdict(answer, kind_);
      }
    }
    path_.push_back(step);
    if (Dfs(room - 1, DescOf(step))) return true;
    path_.pop_back();
    eqs_.pop_back();
    found_ = found;
    done_ = done;
    Undo(family, lastFamily);
    return false;
  }

  void Undo(const std::array<std::int16_t, kMaxShiki + 1>& family, std::int16_t lastFamily) {
    board_.TermCount[board_.ShikiCount] = 0;
    --board_.ShikiCount;
    board_.Family = family;
    board_.LastFamily = lastFamily;
  }

  Board board_;
  Found found_;
  int lastShiki_;
  std::int64_t limit_;
  Deadline deadline_;
  std::int64_t tried_ = 0;  // moves looked at
  std::uint32_t positions_ = 0;
  SystemKind kind_ = SystemKind::Unknown;
  bool done_ = false;  // a verdict was given
  R x0_{}, y0_{};      // the solution of a system with one
  std::vector<Eq> eqs_;
  std::vector<Step> path_;
};

}  // namespace

Found FoundOnBoard(const Board& s) {
  Found f;
  for (int eq = 1; eq <= s.ShikiCount; ++eq) {
    const ShikiAnswer a = AnswerOf(s, eq);
    f.x = f.x || a.kind == ShikiAnswer::Kind::X;
    f.y = f.y || a.kind == ShikiAnswer::Kind::Y;
  }
  return f;
}

namespace {

// x, y, the left and the right constant of an equation, exactly; 0 for a term that is not.
struct Values {
  Fraction a, b, l, r;
};

Values ValuesOf(const Board& s, int eq) {
  auto v = [&](const char* tag) { return SumOfTag(s, eq, tag).value.value_or(Fraction{}); };
  return {v(kTagX), v(kTagY), v(kTagLeft), v(kTagRight)};
}

bool AllWhole(const Values& v) {
  return v.a.IsWhole() && v.b.IsWhole() && v.l.IsWhole() && v.r.IsWhole();
}

// The later step of the solution that takes equation n with another, if any.
const Step* NextUse(const std::vector<Step>& steps, std::size_t from, int n) {
  for (std::size_t k = from; k < steps.size(); ++k) {
    const Step& t = steps[k];
    if (t.withShiki && (t.first == n || t.second == n)) return &t;
  }
  return nullptr;
}

// What each step does, read from the board as the steps are made one after the other.
std::vector<Purpose> Explain(const Board& start, const std::vector<Step>& steps) {
  Board s = start;
  const SystemKind kind = ProblemKind(s);
  std::vector<Purpose> out;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    const Step& step = steps[k];
    const Values before = ValuesOf(s, step.first);
    if (!TryStep(s, step).done) break;
    const int n = s.ShikiCount;
    const Values now = ValuesOf(s, n);
    const ShikiAnswer answer = AnswerOf(s, n);
    Purpose p;
    auto gone = [](const Fraction& was, const Fraction& is) {
      return !was.IsZero() && is.IsZero();
    };
    if (answer.kind == ShikiAnswer::Kind::X || answer.kind == ShikiAnswer::Kind::Y) {
      p.kind = Purpose::Kind::Answer;
      p.var = answer.kind == ShikiAnswer::Kind::X ? kTagX : kTagY;
    } else if (IsVerdict(answer, kind)) {
      p.kind = Purpose::Kind::Verdict;
    } else if (step.withShiki && (gone(before.a, now.a) || gone(before.b, now.b))) {
      p.kind = Purpose::Kind::Eliminate;
      p.var = gone(before.a, now.a) ? kTagX : kTagY;
    } else if (!step.withShiki && (step.op == Operation::Add || step.op == Operation::Sub) &&
               now.l.IsZero()) {
      p.kind = Purpose::Kind::Left;
    } else if (!step.withShiki) {
      // Taken later with another equation to lose a variable: the coefficients it meets.
      const Step* use = NextUse(steps, k + 1, n);
      const int other = use ? (use->first == n ? use->second : use->first) : 0;
      if (use && other < n) {
        const Values o = ValuesOf(s, other);
        for (const auto& [mine, theirs, var] :
             {std::tuple{now.a, o.a, kTagX}, std::tuple{now.b, o.b, kTagY}}) {
          if (mine.IsZero()) continue;
          if (mine == theirs || mine == -theirs) {
            p = {Purpose::Kind::Match, var, other, mine != theirs};
            break;
          }
        }
      }
      if (p.kind == Purpose::Kind::Other) {
        if (AllWhole(now) && !AllWhole(before)) {
          p.kind = Purpose::Kind::Whole;
        } else if (now.a == Fraction{1, 1} || now.b == Fraction{1, 1}) {
          p.kind = Purpose::Kind::One;
          p.var = now.a == Fraction{1, 1} ? kTagX : kTagY;
        } else if (step.op == Operation::Div && AllWhole(now)) {
          p.kind = Purpose::Kind::Smaller;
        }
      }
    }
    out.push_back(p);
  }
  return out;
}

}  // namespace

bool TryStepQuietly(Board& s, const Step& step) {
  return TryStep(s, step).Clean();
}

Solution SolutionOf(const Board& s, const std::vector<Step>& steps) {
  Board b = s;
  for (const Step& step : steps) {
    if (!TryStepQuietly(b, step)) return {};
  }
  Solution out;
  out.outcome = Solution::Outcome::Found;
  const std::vector<Purpose> purposes = Explain(s, steps);
  for (std::size_t k = 0; k < steps.size(); ++k)
    out.steps.push_back({steps[k], k < purposes.size() ? purposes[k] : Purpose{}});
  return out;
}

Solution FindSolution(const Board& s, Found found, int lastShiki, std::int64_t limit,
                      Deadline deadline) {
  std::optional<std::vector<Step>> steps;
  Solution out;
  try {
    try {
      steps = Search<FastFraction>(s, found, lastShiki, limit, deadline).Run();
    } catch (const Overflow&) {
      steps = Search<Fraction>(s, found, lastShiki, limit, deadline).Run();
    }
  } catch (const GiveUp&) {
    out.outcome = Solution::Outcome::GaveUp;
    return out;
  }
  if (!steps) return out;
  out.outcome = Solution::Outcome::Found;
  const std::vector<Purpose> purposes = Explain(s, *steps);
  for (std::size_t k = 0; k < steps->size(); ++k)
    out.steps.push_back({(*steps)[k], k < purposes.size() ? purposes[k] : Purpose{}});
  return out;
}

}  // namespace mivalo
