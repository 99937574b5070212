#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "tests/engine/terms.h"
#include "ui/headless.h"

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

// An equation read as X x + Y y + C = 0 (C = left constants minus right constants); empty
// when a term is not an exact small fraction (after a collapse to a decimal).
struct Form {
  Q X, Y, C;
  friend bool operator==(const Form&, const Form&) = default;
};

std::optional<Form> FormOf(const Board& s, int eq) {
  Form f;
  for (int i = 0; i < s.TermCount[eq]; ++i) {
    const Term& t = s.Terms[i][eq];
    if (t.Tag == "=" || t.Den == 0) continue;
    const double lim = 9e15;
    if (t.Num != std::floor(t.Num) || t.Den != std::floor(t.Den) || std::fabs(t.Num) > lim ||
        std::fabs(t.Den) > lim) {
      return std::nullopt;
    }
    const Q v = Q::Of(static_cast<__int128>(t.Num), static_cast<__int128>(t.Den));
    if (t.Tag == "x") f.X = f.X + v;
    if (t.Tag == "y") f.Y = f.Y + v;
    if (t.Tag == "$") f.C = f.C + v;
    if (t.Tag == "/") f.C = f.C - v;
  }
  return f;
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
    ui::HeadlessHost host;
    mivalo::ParseShiki(s, host, RandomText(rng), 1);
    mivalo::ParseShiki(s, host, RandomText(rng), 1);
    while (s.ShikiCount < 12) {
      std::uniform_int_distribution<int> eqDist(1, s.ShikiCount), kind(0, 6), num(-5, 5);
      const int a = eqDist(rng);
      const int b = eqDist(rng);
      const int k = kind(rng);
      int n = num(rng);
      const auto fa = FormOf(s, a), fb = FormOf(s, b);
      if (!fa || !fb) break;
      const std::size_t boxes = host.boxes().size();
      ++s.ShikiCount;
      const int m = s.ShikiCount;
      bool ok = false;
      std::optional<Form> want;
      switch (k) {
        case 0:
        case 1:
          if (n == 0) n = 3;
          ok = mivalo::MulDivShiki(s, host, a, k == 0 ? mivalo::Arith::Mul : mivalo::Arith::Div, n);
          want = Scale(*fa, k == 0 ? Q::Of(n, 1) : Q::Of(1, n));
          break;
        case 2:
        case 3:
          ok = mivalo::AddSubConst(s, host, a, k == 2 ? mivalo::Arith::Add : mivalo::Arith::Sub, n);
          want = *fa;
          break;
        case 4:
          ok = mivalo::AddShiki(s, host, m, a, b);
          want = Form{fa->X + fb->X, fa->Y + fb->Y, fa->C + fb->C};
          break;
        case 5:
          ok = mivalo::SubShiki(s, host, m, a, b);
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
          ok = mivalo::SubstShiki(s, host, a, b);
          const Q c = Q{} - fa->C / (xSource ? fa->X : fa->Y);
          want =
              xSource ? Form{Q{}, fb->Y, fb->C + fb->X * c} : Form{fb->X, Q{}, fb->C + fb->Y * c};
          break;
        }
      }
      ASSERT_TRUE(ok) << "kind " << k << " on " << a << ", " << b;
      if (host.boxes().size() != boxes) break;  // an arithmetic failure: no promise
      const auto got = FormOf(s, m);
      if (!got) break;
      ASSERT_TRUE(*got == *want) << "problem " << problem << " kind " << k << " equation " << m
                                 << " from " << a << ", " << b;
      ++checked;
    }
  }
  EXPECT_GT(checked, 1000);  // the walk really exercised the routines
}

}  // namespace
