#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "tests/engine/terms.h"

namespace {

using mivalo::Board;
using mivalo::Term;

// Exact rationals of our own, independent of the engine's arithmetic.
struct Q {
  __int128 n = 0, d = 1;
  static Q Of(__int128 n, __int128 d) {
    if (d < 0) n = -n, d = -d;
    __int128 a = n < 0 ? -n : n, b = d;
    while (b != 0)
      a %= b, std::swap(a, b);
    return a > 1 ? Q{n / a, d / a} : Q{n, d};
  }
  friend Q operator+(Q a, Q b) { return Of(a.n * b.d + b.n * a.d, a.d * b.d); }
  friend Q operator-(Q a, Q b) { return Of(a.n * b.d - b.n * a.d, a.d * b.d); }
  friend Q operator*(Q a, Q b) { return Of(a.n * b.n, a.d * b.d); }
  friend Q operator/(Q a, Q b) { return Of(a.n * b.d, a.d * b.n); }
  friend bool operator==(Q a, Q b) { return a.n == b.n && a.d == b.d; }
};

// Whole numbers of this test's own, parsed from digits; products of two operands below 2^62
// and their sums stay within 128 bits.
__int128 FromDigits(const std::string& text) {
  __int128 v = 0;
  const bool negative = !text.empty() && text[0] == '-';
  for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i)
    v = v * 10 + (text[i] - '0');
  return negative ? -v : v;
}

// Whether the display shows v exactly: a double holds it and its NumberText, read as a
// decimal of this test's own, is v again.
bool Shown(__int128 v) {
  const double d = static_cast<double>(v);
  if (static_cast<__int128>(d) != v) return false;
  const std::string text = mivalo::NumberText(d);
  const auto e = text.find('E');
  std::string digits;
  int decimals = 0;
  bool point = false;
  for (char c : text.substr(0, e)) {
    if (c == '.') {
      point = true;
    } else {
      digits += c;
      decimals += point && c != '-';
    }
  }
  const int exponent = e == std::string::npos ? 0 : std::stoi(text.substr(e + 1));
  if (exponent < decimals) return false;
  __int128 back = FromDigits(digits);
  for (int i = 0; i < exponent - decimals; ++i)
    back *= 10;
  return back == v;
}

// Operands of every size FracCalc meets, numerator and denominator each drawn from one of:
// small numbers, numbers at the end of 32 bits, between it and the exponent form, from 1E+15
// on, around 2^53, and exponent forms that the display shows exactly (up to 4E+17). A quarter
// are whole numbers over 1.
Term RandomOperand(std::mt19937_64& rng) {
  auto uniform = [&](double lo, double hi) {
    return static_cast<double>(std::uniform_int_distribution<std::int64_t>(
        static_cast<std::int64_t>(lo), static_cast<std::int64_t>(hi))(rng));
  };
  std::uniform_int_distribution<int> pickSize(0, 6), eighth(0, 7);
  auto magnitude = [&] {
    switch (pickSize(rng)) {
      case 0:
        return uniform(1, 1000);
      case 1:
        return uniform(1, 1e7);
      case 2:
        return uniform(2147483647.0 - 40, 2147483647.0 + 40);
      case 3:
        return uniform(2147483648.0, 1e12);
      case 4:
        return uniform(1e14, 3e15);
      case 5:
        return uniform(9007199254740992.0 - 3000, 9007199254740992.0 + 3000);
      default:
        return uniform(1, 40) * std::pow(10.0, uniform(15, 17));
    }
  };
  const double num = eighth(rng) == 0 ? 0 : (eighth(rng) < 3 ? -1 : 1) * magnitude();
  const double den = eighth(rng) < 2 ? 1 : (eighth(rng) == 0 ? -1 : 1) * magnitude();
  return {num, "", den};
}

// Boost.Rational's way: state the invariant once and check it on every result. Each result
// FracCalc makes is exact, reduced, keeps its tag and has a positive denominator after a
// division and after any operation on positive denominators; it refuses exactly the results
// whose true value the display cannot show, and then leaves r as it was. Beyond 1E+15 a
// quotient once became a decimal, or a rounded whole number that passed as exact.
TEST(FracCalc, EveryResultIsTheExactValueOrRefused) {
  const std::vector<std::pair<Term, Term>> table = {
      {{1, "", -2}, {1, "", 3}},                   // a negative common denominator
      {{6, "", -8}, {1, "", 1}},                   // a negative denominator reduced
      {{0, "", 5}, {0, "", 3}},                    // zeros keep their denominator
      {{3e9, "", 6e9}, {0, "", 1}},                // beyond 32 bits: reduced as well
      {{2147483647, "", 2}, {1, "", 2147483646}},  // at the end of 32 bits
      {{2e15, "", 4}, {1, "", 1}},                 // once collapsed into a quotient
      {{1, "", 1e12}, {5, "", 1}},                 // a common multiple beyond 32 bits
      {{9007199254740992, "", 1}, {2, "", 1}},     // 2^54, which the display cannot show
      {{1e14, "", 7}, {1000, "", 1}},              // 1E+17/7, which it can
  };
  const mivalo::Arith arith[] = {mivalo::Arith::Add, mivalo::Arith::Sub, mivalo::Arith::Mul,
                                 mivalo::Arith::Div};
  const char* ops[] = {"+", "-", "*", "/"};
  std::mt19937_64 rng(20260105);
  std::uniform_int_distribution<int> pickOp(0, 3);
  int accepted = 0, refused = 0, exponentForm = 0, beyond32 = 0;
  for (int i = 0; i < 40000; ++i) {
    const bool fromTable = i < static_cast<int>(table.size()) * 4;
    const Term p0 = fromTable ? table[i / 4].first : RandomOperand(rng);
    const Term q0 = fromTable ? table[i / 4].second : RandomOperand(rng);
    const int k = fromTable ? i % 4 : pickOp(rng);
    const std::string op = ops[k];
    if (op == "/" && q0.Num == 0) continue;  // the division by 0 has its own message
    auto value = [](const Term& t) {
      return Q::Of(static_cast<__int128>(t.Num), static_cast<__int128>(t.Den));
    };
    const Q a = value(p0), b = value(q0);
    const Q want = op == "+" ? a + b : op == "-" ? a - b : op == "*" ? a * b : a / b;
    const std::string what =
        ::testing::PrintToString(p0) + " " + op + " " + ::testing::PrintToString(q0);

    Term p = p0, q = q0, r{7, "$", 7};
    const mivalo::Outcome outcome = mivalo::FracCalc(p, q, arith[k], r);
    const bool made = outcome.done;
    // A zero's denominator is never shown, so a zero is always made.
    const bool showable = want.n == 0 || (Shown(want.n) && Shown(want.d));
    ASSERT_EQ(made, showable) << what << " = " << ::testing::PrintToString(r);
    if (!made) {
      ASSERT_EQ(r, (Term{7, "$", 7})) << what;
      ASSERT_EQ(outcome.refusals.size(), 1u) << what;
      ASSERT_EQ(outcome.refusals[0].Text(), "数が大きくなりすぎるため、この操作はできません")
          << what;
      ++refused;
      continue;
    }
    ++accepted;
    ASSERT_TRUE(outcome.refusals.empty()) << what;
    ASSERT_TRUE(mivalo::IsReduced(r)) << what << " = " << ::testing::PrintToString(r);
    ASSERT_EQ(r.Tag, "$") << what;
    ASSERT_TRUE(value(r) == want) << what << " = " << ::testing::PrintToString(r);
    if (op == "/" || (p0.Den > 0 && q0.Den > 0)) {
      ASSERT_GT(r.Den, 0) << what;
    }
    exponentForm += mivalo::IsExponentForm(r.Num) || mivalo::IsExponentForm(r.Den);
    beyond32 += std::fabs(r.Den) > 2147483647;
  }
  // The sample really reached every kind of result.
  EXPECT_GT(accepted, 10000);
  EXPECT_GT(refused, 4000);
  EXPECT_GT(exponentForm, 400);
  EXPECT_GT(beyond32, 1000);
}

// The exact fractions keep their invariant through every operation and always give the
// exact value; past 64 bits they once gave nothing.
TEST(Fraction, EveryResultIsValidAndExact) {
  using mivalo::Fraction;
  std::mt19937_64 rng(20260106);
  std::uniform_int_distribution<int> pickBits(1, 62), sign(0, 1), pickOp(0, 2);
  auto draw = [&](int bits) {
    return std::uniform_int_distribution<std::int64_t>(0, (std::int64_t{1} << bits) - 1)(rng);
  };
  auto random = [&] {
    const int bits = pickBits(rng);
    const std::int64_t n = (sign(rng) ? -1 : 1) * draw(bits);
    return *Fraction::Of(n, draw(pickBits(rng)) + 1);
  };
  auto exact = [](const Fraction& f) {
    return Q::Of(FromDigits(f.Num().ToString()), FromDigits(f.Den().ToString()));
  };
  int beyond64 = 0;
  for (int i = 0; i < 100000; ++i) {
    const Fraction a = random(), b = random();
    const int op = pickOp(rng);
    const Fraction got = op == 0 ? a + b : op == 1 ? a - b : a * b;
    const Q want = op == 0   ? exact(a) + exact(b)
                   : op == 1 ? exact(a) - exact(b)
                             : exact(a) * exact(b);
    const std::string what = a.Num().ToString() + "/" + a.Den().ToString() + " op " +
                             std::to_string(op) + " " + b.Num().ToString() + "/" +
                             b.Den().ToString();
    ASSERT_TRUE(termtest::InLowestTerms(got)) << what;
    ASSERT_TRUE(exact(got) == want) << what;
    const __int128 max = std::numeric_limits<std::int64_t>::max();
    beyond64 += want.n > max || want.n < -max || want.d > max;
  }
  EXPECT_GT(beyond64, 10000);
}

// An equation read as X x + Y y + C = 0 (C = left constants minus right constants); empty
// when a term is too large for this test's own fractions.
struct Form {
  Q X, Y, C;
  friend bool operator==(const Form&, const Form&) = default;
};

std::optional<Form> FormOf(const Board& s, int eq) {
  Form f;
  for (int i = 0; i < s.TermCount[eq]; ++i) {
    const Term& t = s.Terms[i][eq];
    if (t.Tag == "=" || t.Den == 0) continue;
    const double lim = 4e18;
    if (std::fabs(t.Num) > lim || std::fabs(t.Den) > lim) return std::nullopt;
    const Q v = Q::Of(static_cast<__int128>(t.Num), static_cast<__int128>(t.Den));
    if (t.Tag == "x") f.X = f.X + v;
    if (t.Tag == "y") f.Y = f.Y + v;
    if (t.Tag == "$") f.C = f.C + v;
    if (t.Tag == "/") f.C = f.C - v;
  }
  return f;
}

// Every value term of a new equation is exact; one it computed (not a copy of a term of its
// sources) is in lowest terms as well.
::testing::AssertionResult KeepsTheInvariant(const Board& s, int eq, int a, int b) {
  auto copied = [&](const Term& t) {
    for (int src : {a, b}) {
      for (int i = 0; i < s.TermCount[src]; ++i)
        if (s.Terms[i][src] == t) return true;
    }
    return false;
  };
  for (int i = 0; i < s.TermCount[eq]; ++i) {
    const Term& t = s.Terms[i][eq];
    if (t.Tag == "=" || t.Den == 0) continue;
    if (!mivalo::IsExact(t) || (!copied(t) && !mivalo::IsReduced(t)))
      return ::testing::AssertionFailure() << "term " << i << ": " << ::testing::PrintToString(t);
  }
  return ::testing::AssertionSuccess();
}

Form Scale(const Form& f, Q k) {
  return {f.X * k, f.Y * k, f.C * k};
}

std::string RandomText(std::mt19937& rng) {
  std::uniform_int_distribution<int> coef(-6, 6), den(1, 4), pick(0, 5);
  auto number = [&] {
    std::string n = std::to_string(coef(rng));
    if (pick(rng) == 0) n += "/" + std::to_string(den(rng));
    return n;
  };
  std::string text;
  if (pick(rng) != 0) text += number() + "x";
  if (pick(rng) != 0) {
    const std::string n = number();
    text += (n[0] == '-' ? "" : "+") + n + "y";
  }
  if (pick(rng) == 0) {
    const std::string n = number();
    text += (n[0] == '-' ? "" : "+") + n;
  }
  if (text.empty()) text = number();  // a side is never empty
  return text + "=" + number();
}

// Every new equation must hold wherever its sources hold: steps with a number keep (a
// multiple of) the form, sums and differences add the forms, a substitution keeps the
// target's form on the line x = c (or y = c).
TEST(Transformations, NewEquationHoldsWhereverItsSourcesHold) {
  std::mt19937 rng(20261220);
  int checked = 0;
  for (int problem = 0; problem < 400; ++problem) {
    Board s;
    ASSERT_TRUE(mivalo::ParseShiki(s, RandomText(rng), 1).done);
    ASSERT_TRUE(mivalo::ParseShiki(s, RandomText(rng), 1).done);
    for (int tries = 0; s.ShikiCount < 12 && tries < 100; ++tries) {
      std::uniform_int_distribution<int> eqDist(1, s.ShikiCount), kind(0, 6), num(-5, 5);
      const int a = eqDist(rng);
      const int b = eqDist(rng);
      const int k = kind(rng);
      int n = num(rng);
      const auto fa = FormOf(s, a), fb = FormOf(s, b);
      if (!fa || !fb) break;
      ++s.ShikiCount;
      const int m = s.ShikiCount;
      mivalo::Outcome made{false, {}};
      std::optional<Form> want;
      switch (k) {
        case 0:
        case 1:
          if (n == 0) n = 3;
          made = mivalo::MulDivShiki(s, a, k == 0 ? mivalo::Arith::Mul : mivalo::Arith::Div, n);
          want = Scale(*fa, k == 0 ? Q::Of(n, 1) : Q::Of(1, n));
          break;
        case 2:
        case 3:
          made = mivalo::AddSubConst(s, a, k == 2 ? mivalo::Arith::Add : mivalo::Arith::Sub, n);
          want = *fa;
          break;
        case 4:
          made = mivalo::AddShiki(s, m, a, b);
          want = Form{fa->X + fb->X, fa->Y + fb->Y, fa->C + fb->C};
          break;
        case 5:
          made = mivalo::SubShiki(s, m, a, b);
          want = Form{fa->X - fb->X, fa->Y - fb->Y, fa->C - fb->C};
          break;
        case 6: {
          const bool xSource = fa->X.n != 0 && fa->Y.n == 0;
          const bool ySource = fa->Y.n != 0 && fa->X.n == 0;
          const Q targetCoef = xSource ? fb->X : fb->Y;
          if (!(xSource || ySource) || targetCoef.n == 0) {
            --s.ShikiCount;
            continue;
          }
          made = mivalo::SubstShiki(s, a, b);
          const Q c = Q{} - fa->C / (xSource ? fa->X : fa->Y);
          want =
              xSource ? Form{Q{}, fb->Y, fb->C + fb->X * c} : Form{fb->X, Q{}, fb->C + fb->Y * c};
          break;
        }
      }
      if (!made.done) {
        // Refused only for a value past what a term holds, and then without an equation.
        ASSERT_EQ(made.refusals.size(), 1u) << "kind " << k << " on " << a << ", " << b;
        ASSERT_EQ(made.refusals.back().Text(), "数が大きくなりすぎるため、この操作はできません");
        ASSERT_EQ(s.TermCount[m], 0);
        --s.ShikiCount;
        continue;
      }
      ASSERT_TRUE(made.refusals.empty()) << "kind " << k << " on " << a << ", " << b;
      ASSERT_TRUE(KeepsTheInvariant(s, m, a, b)) << "kind " << k << " on " << a << ", " << b;
      const auto got = FormOf(s, m);
      if (!got) break;  // past this test's own fractions
      ASSERT_TRUE(*got == *want) << "problem " << problem << " kind " << k << " equation " << m
                                 << " from " << a << ", " << b;
      ++checked;
    }
  }
  EXPECT_GT(checked, 1000);  // the walk really exercised the routines
}

}  // namespace
