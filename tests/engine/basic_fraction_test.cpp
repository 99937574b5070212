// The same cases over both kinds of whole number the fraction is built on: the solver's fast
// path must give what the exact path gives wherever its numbers fit.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "tests/engine/terms.h"

namespace {

using mivalo::BasicFraction;
using mivalo::CheckedInt64;
using mivalo::Integer;

// kMin lies one further from zero than kMax: its magnitude 2^63 does not fit 64 bits, so negating
// kMin, or moving its sign from bottom to top, leaves the range. Several cases below rest on this.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Each typed test runs its whole body once per whole-number type I. The base class depends on the
// type parameter there, so test bodies have to reach F and ExpectParts through TestFixture.
template <class I>
class BasicFractionTest : public ::testing::Test {
 protected:
  using F = BasicFraction<I>;
  // n/d written out, so that a case names its parts without going through the constructor.
  static void ExpectParts(const F& f, std::int64_t n, std::int64_t d, const char* what) {
    EXPECT_EQ(f.Num(), I{n}) << what << ": " << ::testing::PrintToString(f);
    EXPECT_EQ(f.Den(), I{d}) << what << ": " << ::testing::PrintToString(f);
    // This guards the tables as well: a row whose expected parts still shared a factor would fail
    // here even if the fraction agreed with it.
    EXPECT_TRUE(termtest::InLowestTerms(f)) << what;
  }
};

using WholeNumbers = ::testing::Types<Integer, CheckedInt64>;
TYPED_TEST_SUITE(BasicFractionTest, WholeNumbers);

struct PartsRow {
  const char* name;
  std::int64_t n, d;          // as given
  std::int64_t wantN, wantD;  // as kept
};

TYPED_TEST(BasicFractionTest, EveryConstructorNormalises) {
  using F = typename TestFixture::F;
  // 6/-8 loses the factor 2 and its sign moves up, giving -3/4. kMin/2 becomes -2^62 over 1, so
  // the smallest value has to survive the search for a common factor without being negated into
  // range.
  const std::vector<PartsRow> rows = {
      {"lowest terms", 6, 8, 3, 4},
      {"the sign goes on top", 6, -8, -3, 4},
      {"two minus signs cancel", -6, -8, 3, 4},
      {"zero is 0/1 whatever its denominator", 0, -5, 0, 1},
      {"a whole number over 1", -12, 4, -3, 1},
      {"the largest numbers cancel", kMax, kMax, 1, 1},
      {"the smallest value halved", kMin, 2, kMin / 2, 1},
      {"a large common factor", 3LL << 40, 5LL << 40, 3, 5},
  };
  for (const auto& r : rows)
    TestFixture::ExpectParts(F{r.n, r.d}, r.wantN, r.wantD, r.name);
  TestFixture::ExpectParts(F{}, 0, 1, "a fresh fraction is 0");
  TestFixture::ExpectParts(F{-7}, -7, 1, "a whole number");
  // A zero denominator has two answers: Of returns an empty optional, while the constructor
  // throws.
  EXPECT_EQ(F::Of(1, 0), std::nullopt);
  // The inner parentheses keep the preprocessor from splitting the macro's argument at the comma
  // between the braces.
  EXPECT_THROW((F{1, 0}), std::domain_error);
  EXPECT_EQ(F::Of(2, -4), (std::optional<F>{{-1, 2}}));
}

struct ArithmeticRow {
  const char* name;
  std::int64_t an, ad, bn, bd;
  char op;
  std::int64_t wantN, wantD;
};

TYPED_TEST(BasicFractionTest, ArithmeticIsExactInLowestTerms) {
  using F = typename TestFixture::F;
  // Two odd numbers that differ by 2 share no factor, so the common denominator is their full
  // product and nothing cancels from the sum.
  constexpr std::int64_t big = 3037000497;  // odd, and big·(big + 2) fits 64 bits
  // In 1/6 - 1/10 the result is 5/30 - 3/30 = 2/30, so a factor remains to be cancelled after
  // subtracting. In kMax/2 · 2/3 the twos have to cancel before multiplying, because kMax · 2
  // would already make the checked type throw.
  const std::vector<ArithmeticRow> rows = {
      {"sum over the common denominator", 1, 2, 1, 3, '+', 5, 6},
      {"sum whose common factor cancels", 1, 6, 1, 3, '+', 1, 2},
      {"sum of whole numbers", 2, 1, -5, 1, '+', -3, 1},
      {"sum over a shared denominator", 1, 4, 1, 4, '+', 1, 2},
      {"difference down to 0/1", 1, 3, 1, 3, '-', 0, 1},
      {"difference of denominators sharing a factor", 1, 6, 1, 10, '-', 1, 15},
      {"product reduced crosswise", 2, 3, 9, 4, '*', 3, 2},
      {"product with zero", 0, 1, 5, 7, '*', 0, 1},
      {"product of signs", -2, 3, -3, 4, '*', 1, 2},
      {"quotient by a negative: the sign on top", 2, 3, -4, 9, '/', -3, 2},
      {"quotient of zero", 0, 1, -4, 9, '/', 0, 1},
      {"sum of large denominators", 1, big, 1, big + 2, '+', 2 * big + 2, big * (big + 2)},
      {"product near the edge of 64 bits", kMax, 2, 2, 3, '*', kMax, 3},
  };
  for (const auto& r : rows) {
    const F a{r.an, r.ad}, b{r.bn, r.bd};
    // Any operator character other than +, - and * means division. The optional is dereferenced
    // unchecked, so a '/' row must have a divisor other than zero; the zero divisor is tested
    // after the loop.
    const F got = r.op == '+' ? a + b : r.op == '-' ? a - b : r.op == '*' ? a * b : *Quotient(a, b);
    TestFixture::ExpectParts(got, r.wantN, r.wantD, r.name);
  }
  EXPECT_EQ(Quotient(F{2, 3}, F{}), std::nullopt);
  TestFixture::ExpectParts(-F{3, 4}, -3, 4, "negation");
}

TYPED_TEST(BasicFractionTest, ComparesByValue) {
  using F = typename TestFixture::F;
  EXPECT_EQ((F{2, 4}), (F{1, 2}));
  EXPECT_NE((F{1, 2}), (F{-1, 2}));
  EXPECT_LT((F{1, 3}), (F{1, 2}));
  EXPECT_LT((F{-1, 2}), (F{-1, 3}));
  EXPECT_LT((F{-1, 2}), F{});
  EXPECT_GT((F{7, 3}), F{2});
  // The two differ by 1/(2^63 - 1). Compared as doubles, both would read 1.
  EXPECT_LT((F{kMax - 1, kMax}), F{1});
  EXPECT_TRUE((F{6, 3}).IsWhole());
  EXPECT_FALSE((F{3, 6}).IsWhole());
  EXPECT_EQ((F{-3, 6}).Sign(), -1);
  EXPECT_TRUE((F{0, 6}).IsZero());
}

// What does not fit 64 bits: the exact path carries on, the checked one refuses.
TYPED_TEST(BasicFractionTest, PastSixtyFourBits) {
  using F = typename TestFixture::F;
  // The cases are functions, not values, so that an overflow is raised inside EXPECT_THROW and not
  // while the table is being built.
  const std::vector<std::pair<const char*, F (*)()>> cases = {
      {"sum", [] { return F{kMax} + F{1}; }},
      {"difference", [] { return F{kMin} - F{1}; }},
      {"product", [] { return F{1LL << 32} * F{1LL << 31}; }},
      {"common denominator",
       [] {
         // Neighbouring whole numbers share no factor, so the denominator is the full product,
         // close to 2^126.
         return F{1, kMax} + F{1, kMax - 1};
       }},
      {"negation", [] { return -F{kMin}; }},
      {"sign moved up",
       [] {
         return F{1, kMin};
       }},
      {"quotient", [] { return *Quotient(F{kMin}, F{-1}); }},
  };
  for (const auto& [name, make] : cases) {
    // The branch is chosen at compile time, so the ToInt64 calls are compiled for Integer alone.
    if constexpr (std::is_same_v<TypeParam, CheckedInt64>) {
      EXPECT_THROW(make(), mivalo::Overflow) << name;
    } else {
      const F got = make();
      EXPECT_TRUE(termtest::InLowestTerms(got)) << name;
      // ToInt64 is empty for a number out of range, so at least one part must be empty. This
      // proves that the case really passes 64 bits.
      EXPECT_FALSE(got.Num().ToInt64() && got.Den().ToInt64()) << name << " fits 64 bits";
    }
  }
}

TEST(CheckedInt64, RefusesWhatWouldWrap) {
  using mivalo::Overflow;
  const CheckedInt64 max{kMax}, min{kMin};
  EXPECT_THROW(max + 1, Overflow);
  EXPECT_THROW(min - 1, Overflow);
  EXPECT_THROW(max * 2, Overflow);
  EXPECT_THROW(-min, Overflow);
  EXPECT_THROW(min.Abs(), Overflow);
  EXPECT_THROW(min / -1, Overflow);
  // A zero divisor raises the same exception as a result out of range.
  EXPECT_THROW(max / 0, Overflow);
  EXPECT_THROW(max % 0, Overflow);
  EXPECT_THROW(CommonDivisor(min, 0), Overflow);  // 2^63
  // The remainder is 0 and fits, although the matching quotient 2^63 does not. With built-in
  // integers this expression is undefined, so it needs handling of its own.
  EXPECT_EQ(min % -1, 0);
  EXPECT_EQ(min + max, -1);
  EXPECT_EQ(CheckedInt64{-7} / 2, -3);
  EXPECT_EQ(CheckedInt64{-7} % 2, -1);
  // kMin is accepted as an operand as long as the divisor itself fits: 2^63 and 6 share 2, whereas
  // with 0 the answer would be 2^63.
  EXPECT_EQ(CommonDivisor(min, 6), 2);
  EXPECT_EQ(CommonDivisor(CheckedInt64{0}, -5), 5);
  EXPECT_EQ(CommonDivisor(CheckedInt64{0}, 0), 0);
  EXPECT_EQ(CommonDivisor(CheckedInt64{-12}, 18), 6);
  EXPECT_EQ(CommonDivisor(max, kMax - 1), 1);
}

// Both ends of the range are included, and one step past either gives an empty optional, not a
// wrapped number.
TEST(Integer, SixtyFourBitsWhereTheyReach) {
  EXPECT_EQ(Integer(kMin).ToInt64(), kMin);
  EXPECT_EQ(Integer(kMax).ToInt64(), kMax);
  EXPECT_EQ((Integer(kMax) + 1).ToInt64(), std::nullopt);
  EXPECT_EQ((Integer(kMin) - 1).ToInt64(), std::nullopt);
  EXPECT_EQ(Integer(-5).ToInt64(), -5);
}

}  // namespace
