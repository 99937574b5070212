// Practice problems: one of the kind each page teaches, drawn by the rules of its row below,
// and kept only when the program itself reads it, draws it in its box and solves it in time.

#include "aids/practice.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "aids/aids.h"
#include "bank/bank.h"
#include "display/display.h"
#include "engine/engine.h"
#include "engine/step.h"

namespace mivalo {

namespace {

// How the two equations of a page's problems relate.
enum class Pair {
  Meets,     // one variable has equal or opposite coefficients: add or subtract them as they are
  Multiple,  // one coefficient is a multiple of the other's: multiply one equation
  Neither,   // no coefficient divides the other's: multiply both
  Any,
};

// How the equations are written.
enum class Writing {
  Whole,      // whole coefficients
  Given,      // one equation is x = c or y = c
  Fractions,  // one or both with fractions or decimals
};

struct Rule {
  Pair pair;
  Writing writing;
  int largest;  // the largest whole coefficient drawn
  int halves;   // percent of problems whose solution has a half
  int special;  // percent of systems with no or infinitely many solutions
};

// The pages of the problem file, in order: what each one teaches.
constexpr Rule kRules[] = {
    {Pair::Meets, Writing::Whole, 6, 0, 0},         // 加減法１　そのまま加える・ひく
    {Pair::Multiple, Writing::Whole, 6, 0, 0},      // 加減法２　一方の式を何倍かする
    {Pair::Neither, Writing::Whole, 7, 0, 0},       // 加減法３　両方の式を何倍かする
    {Pair::Any, Writing::Given, 6, 20, 0},          // 代入法
    {Pair::Multiple, Writing::Fractions, 6, 0, 0},  // 係数に分数・小数をふくむ式
    {Pair::Any, Writing::Whole, 6, 20, 60},         // 特殊な解とまとめ
};
static_assert(std::size(kRules) == kUnits, "one rule per page");

constexpr int kTries = 400;

// splitmix64: small, and the same numbers on every platform.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // A whole number from lo to hi.
  int Between(int lo, int hi) {
    return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  int NonZero(int largest) {
    const int v = Between(1, largest);
    return Percent(50) ? -v : v;
  }
  bool Percent(int p) { return Between(1, 100) <= p; }

 private:
  std::uint64_t state_;
};

// The numbers here are small, and the engine's fraction never wraps whatever they are.
using Q = Fraction;

// One equation a·x + b·y = c.
struct Line {
  Q a, b, c;
};

// A number as the problem file writes it: whole, n/d, or with a decimal point.
std::string Number(const Q& v, bool decimal) {
  const std::string sign = v.Sign() < 0 ? "-" : "";
  const Integer n = v.Num().Abs();
  if (v.IsWhole()) return sign + n.ToString();
  if (!decimal) return sign + n.ToString() + "/" + v.Den().ToString();
  // Tenths only: the rules write decimals of equations divided by 10.
  const Integer tenths = n * (10 / v.Den());
  return sign + (tenths / 10).ToString() + "." + (tenths % 10).ToString();
}

std::string Text(const Line& e, bool decimal) {
  std::string out;
  for (const auto& [v, var] : {std::pair{e.a, "x"}, std::pair{e.b, "y"}}) {
    if (v.IsZero()) continue;
    if (!out.empty() && v.Sign() > 0) out += "+";
    if (v == Q{1}) {
      out += var;
    } else if (v == Q{-1}) {
      out += std::string("-") + var;
    } else {
      out += Number(v, decimal) + var;
    }
  }
  return out + "=" + Number(e.c, decimal);
}

bool Within(const Q& v, int largest) {
  return v.Num().Abs() <= largest && v.Den() <= largest;
}

// Whether a variable's two coefficients meet, or one is a multiple of the other.
bool Meet(long p, long q) {
  return std::labs(p) == std::labs(q);
}
bool Divides(long p, long q) {
  return p != 0 && q % p == 0;
}

class Maker {
 public:
  Maker(int unit, std::uint64_t seed, int widthPx)
      : rule_(kRules[static_cast<std::size_t>(unit - 1)]),
        unit_(unit),
        draw_(seed),
        width_(widthPx) {}

  // One draw: the text of a problem, not yet checked.
  std::string Problem() {
    const Q x = Value(), y = Value();
    long a1 = 0, b1 = 0, a2 = 0, b2 = 0;
    Coefficients(a1, b1, a2, b2);
    Line one{{a1, 1}, {b1, 1}, Q{a1, 1} * x + Q{b1, 1} * y};
    Line two{{a2, 1}, {b2, 1}, Q{a2, 1} * x + Q{b2, 1} * y};
    if (rule_.special > 0 && draw_.Percent(rule_.special)) {
      // The second line is the first times k: the same line, or moved off it.
      const long k = std::array<long, 5>{1, 2, 3, -1, -2}[draw_.Between(0, 4)];
      two = {Q{a1 * k, 1}, Q{b1 * k, 1}, one.c * Q{k, 1}};
      if (k == 1 || draw_.Percent(50)) two.c = two.c + Q{draw_.NonZero(4), 1};
    }
    // Written as a textbook writes them: no number all the terms share, and mostly a
    // positive first coefficient.
    for (Line* e : {&one, &two}) {
      if (e->c.IsWhole() && CommonDivisor(CommonDivisor(e->a.Num(), e->b.Num()), e->c.Num()) > 1 &&
          (e == &one || rule_.special == 0)) {
        return "";
      }
      if ((e->a.Sign() < 0 || (e->a.IsZero() && e->b.Sign() < 0))) {
        *e = {-e->a, -e->b, -e->c};
      }
    }
    bool decimal = false;
    switch (rule_.writing) {
      case Writing::Whole:
        break;
      case Writing::Given: {
        Line given = draw_.Percent(50) ? Line{{1, 1}, {0, 1}, x} : Line{{0, 1}, {1, 1}, y};
        if (draw_.Percent(50)) {
          one = given;
        } else {
          two = given;
        }
        break;
      }
      case Writing::Fractions: {
        // Divide one equation, or both, so that fractions or decimals stand in it.
        decimal = draw_.Percent(40);
        const long by = decimal ? 10 : std::array<long, 4>{2, 3, 4, 6}[draw_.Between(0, 3)];
        for (Line* e : {&one, &two}) {
          if (e == &two && draw_.Percent(50)) continue;
          const Q part{1, by};
          *e = {e->a * part, e->b * part, e->c * part};
        }
        if (one.a.IsWhole() && one.b.IsWhole() && two.a.IsWhole() && two.b.IsWhole()) return "";
        break;
      }
    }
    for (const Line* e : {&one, &two}) {
      if (!Within(e->a, kPracticeCoefficient) || !Within(e->b, kPracticeCoefficient)) return "";
      if (decimal &&
          (e->a.Den() > 10 || e->b.Den() > 10 || e->c.Den() > 10 || !(10 % e->c.Den()).IsZero())) {
        return "";
      }
    }
    return Text(one, decimal) + ";" + Text(two, decimal);
  }

  // The checks the program's own reading makes; the textbook's route is returned.
  std::optional<Route> Accept(const std::string& text) const {
    if (text.empty()) return std::nullopt;
    const ProblemBoard problem = BoardOfProblem(text, unit_);
    if (problem.reading.fault != ProblemReading::Fault::None) return std::nullopt;
    for (const std::string& e : {problem.reading.first, problem.reading.second}) {
      if (ShikiExtent(e) > width_) return std::nullopt;
    }
    if (!problem.outcome.Clean()) return std::nullopt;
    const Board& board = problem.board;
    const SystemKind kind = ProblemKind(board);
    if (kind == SystemKind::Unknown) return std::nullopt;
    // Nothing is solved before the first step, and no equation of the problem is 0 = k.
    for (int eq = 1; eq <= 2; ++eq) {
      if (AnswerOf(board, eq).kind == ShikiAnswer::Kind::Zero) return std::nullopt;
    }
    Route model = TextbookRoute(board, FoundOnBoard(board), kPracticeShiki);
    if (!model.found || model.steps.empty()) return std::nullopt;
    return model;
  }

 private:
  // A value of the solution, never 0: x = 0 answers nothing a student could check.
  Q Value() {
    if (rule_.halves > 0 && draw_.Percent(rule_.halves)) return {2 * draw_.Between(-3, 2) + 1, 2};
    return {draw_.NonZero(5), 1};
  }

  void Coefficients(long& a1, long& b1, long& a2, long& b2) {
    const int n = rule_.largest;
    for (int attempt = 0; attempt < 100; ++attempt) {
      a1 = draw_.NonZero(n);
      b1 = draw_.NonZero(n);
      a2 = draw_.NonZero(n);
      b2 = draw_.NonZero(n);
      const bool xs = draw_.Percent(50);  // which variable the rule is about
      long& p1 = xs ? a1 : b1;
      long& p2 = xs ? a2 : b2;
      const long q1 = xs ? b1 : a1, q2 = xs ? b2 : a2;
      switch (rule_.pair) {
        case Pair::Meets:
          p2 = draw_.Percent(50) ? p1 : -p1;
          if (Meet(q1, q2)) continue;
          break;
        case Pair::Multiple: {
          const long k = draw_.Between(2, 4) * (draw_.Percent(50) ? 1 : -1);
          p1 = draw_.NonZero(2);
          p2 = p1 * k;
          if (draw_.Percent(50)) std::swap(p1, p2);
          if (Meet(q1, q2) || Divides(q1, q2) || Divides(q2, q1)) continue;
          break;
        }
        case Pair::Neither:
          if (Meet(a1, a2) || Meet(b1, b2) || Divides(a1, a2) || Divides(a2, a1) ||
              Divides(b1, b2) || Divides(b2, b1)) {
            continue;
          }
          break;
        case Pair::Any:
          break;
      }
      if (a1 * b2 != a2 * b1) return;
    }
  }

  Rule rule_;
  int unit_;
  Draw draw_;
  int width_;
};

}  // namespace

std::optional<PracticeProblem> MakePractice(int unit, std::uint64_t seed,
                                            const std::set<std::string>& made, int widthPx) {
  if (unit < 1 || unit > kUnits) return std::nullopt;
  Maker maker(unit, seed, widthPx);
  for (int i = 0; i < kTries; ++i) {
    const std::string text = maker.Problem();
    if (made.count(text) != 0) continue;
    if (auto model = maker.Accept(text)) return PracticeProblem{text, std::move(*model)};
  }
  return std::nullopt;
}

std::optional<std::string> NextPractice(Aids& aids, int unit, std::uint64_t base, int widthPx) {
  // Each problem's seed is mixed from the base and its number: seeds one step apart would
  // draw the numbers of the one before, shifted by one.
  const std::uint64_t seed = Draw(base ^ Draw(aids.PracticeMade).Next()).Next();
  auto made = MakePractice(unit, seed, aids.PracticeMadeTexts, widthPx);
  if (!made) return std::nullopt;
  ++aids.PracticeMade;
  aids.PracticeMadeTexts.insert(made->text);
  aids.Practice = true;
  aids.PracticeText = made->text;
  aids.ModelOf = made->text;
  aids.Model = std::move(made->model);
  return made->text;
}

}  // namespace mivalo
