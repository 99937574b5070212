#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "tests/engine/terms.h"
#include "ui/headless.h"

namespace {

using mivalo::Arith;
using mivalo::Term;

struct GcdRow {
  const char* name;
  double a, b, gcd, lcm;
};

TEST(GcdLcm, EuclidOn32BitWholeNumbers) {
  const std::vector<GcdRow> rows = {
      {"common divisor", 12, 18, 6, 36},
      {"signs are dropped for the divisor, kept for the multiple", -12, 18, 6, -36},
      {"lcm of four and six", 4, 6, 2, 12},
      {"negative first argument", -4, 6, 2, -12},
      {"zero gives zero", 0, 5, 0, 0},
      {"zero second argument", 5, 0, 0, 0},
      {"beyond 32 bits gives zero", 3e9, 6, 0, 0},
      {"beyond 32 bits second argument", 2, 3e9, 0, 0},
      {"largest 32-bit value", 2147483647, 1, 1, 2147483647},
      {"a below one half returns b unconverted", 0.4, 7.5, 7.5, 0.4 * 7.5 / 7.5},
      {"a of one half rounds to even zero and returns b unconverted", 0.5, 7.5, 7.5, 0.5},
      {"a half rounds to the even neighbour", 2.5, 4, 2, 5},
      {"b half rounds to the even neighbour", 4, 6.5, 2, 13},
      // The product of the two passes 2^53; taking it first once gave 1800000041.9999998.
      {"multiple of large whole numbers stays exact", 1800000042, 900000021, 900000021, 1800000042},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(mivalo::Gcd(r.a, r.b), r.gcd) << r.name;
    EXPECT_EQ(mivalo::Lcm(r.a, r.b), r.lcm) << r.name;
  }
  EXPECT_EQ(mivalo::Gcd(std::nan(""), 4), 0) << "NaN never reaches the integer conversion";
}

struct ReduceRow {
  const char* name;
  Term in, out;
};

TEST(Reduce, LowestTermsOrDecimalCollapse) {
  const std::vector<ReduceRow> rows = {
      {"whole number untouched", {5, "x", 1}, {5, "x", 1}},
      {"no value untouched", {5, "x", 0}, {5, "x", 0}},
      {"zero numerator untouched", {0, "$", 5}, {0, "$", 5}},
      {"common factor", {6, "y", 8}, {3, "y", 4}},
      {"sign stays on the numerator", {-6, "y", 8}, {-3, "y", 4}},
      {"sign stays on the denominator", {6, "/", -8}, {3, "/", -4}},
      {"between 32 bits and exponent form unchanged", {3e9, "x", 6e9}, {3e9, "x", 6e9}},
      {"exponent-form denominator collapses", {3, "x", 2e15}, {1.5e-15, "x", 1}},
      {"exponent-form numerator collapses", {3e15, "$", 2}, {1.5e15, "$", 1}},
  };
  for (const auto& r : rows) {
    Term t = r.in;
    mivalo::Reduce(t);
    EXPECT_EQ(t, r.out) << r.name;
  }
}

struct CalcRow {
  const char* name;
  Term p, q;
  Arith op;
  Term r;  // Num and Den expected; the tag "$" must survive
};

TEST(FracCalc, ExactResultsInLowestTerms) {
  const std::vector<CalcRow> rows = {
      {"addition", {1, "", 2}, {1, "", 3}, Arith::Add, {5, "$", 6}},
      {"subtraction", {1, "", 2}, {1, "", 3}, Arith::Sub, {1, "$", 6}},
      {"multiplication reduces crosswise", {2, "", 3}, {9, "", 4}, Arith::Mul, {3, "$", 2}},
      {"division by a negative gives a positive denominator",
       {2, "", 3},
       {-4, "", 9},
       Arith::Div,
       {-3, "$", 2}},
      {"zeros keep the common denominator", {0, "", 5}, {0, "", 3}, Arith::Add, {0, "$", 15}},
      {"multiplying keeps a negative denominator",
       {1, "", 1},
       {3, "", -4},
       Arith::Mul,
       {3, "$", -4}},
      {"sum reduced", {1, "", 6}, {1, "", 3}, Arith::Add, {1, "$", 2}},
      {"operands reduced first", {15, "", 10}, {0, "", 1}, Arith::Add, {3, "$", 2}},
      // Sums whose intermediate products once passed 2^53 and rounded to non-whole values.
      {"large common factor of the denominators keeps the sum whole",
       {1, "", 900000021},
       {1, "", 1800000042},
       Arith::Add,
       {1, "$", 600000014}},
      {"numerator over the common denominator without a rounded product",
       {693219, "", 423820},
       {1, "", 395082},
       Arith::Add,
       {136939386389, "$", 83721826620}},
      {"whole result beyond 2^53 that a double holds is kept",
       {9007199254740992, "", 1},
       {2, "", 1},
       Arith::Mul,
       {18014398509481984, "$", 1}},
      {"ten to the eighteenth is exact", {1e15, "", 1}, {1000, "", 1}, Arith::Mul, {1e18, "$", 1}},
  };
  for (const auto& row : rows) {
    ui::HeadlessHost host;
    Term p = row.p, q = row.q, r{7, "$", 7};
    EXPECT_TRUE(mivalo::FracCalc(p, q, row.op, r, host)) << row.name;
    EXPECT_EQ(r, row.r) << row.name;
    EXPECT_TRUE(host.boxes().empty()) << row.name;
  }
}

TEST(FracCalc, OperandsAreReducedInPlace) {
  ui::HeadlessHost host;
  Term p{6, "x", 8}, q{10, "y", 4}, r;
  mivalo::FracCalc(p, q, Arith::Add, r, host);
  EXPECT_EQ(p, (Term{3, "x", 4}));
  EXPECT_EQ(q, (Term{5, "y", 2}));
  EXPECT_EQ(r, (Term{13, "", 4}));
}

struct FailRow {
  const char* name;
  Term p, q;
  Arith op;
  Term r, pAfter, qAfter;
  std::vector<std::string> events;
};

TEST(FracCalc, EachFailureShowsItsBoxAndLeavesTheTableValues) {
  const Term r0{7, "$", 9};
  const std::vector<FailRow> rows = {
      {"no-value operand refused untouched",
       {6, "", 8},
       {1, "", 0},
       Arith::Add,
       r0,
       {6, "", 8},
       {1, "", 0},
       {R"(BOX info "確認" "分母が０です" -> OK)"}},
      {"no-value first operand",
       {1, "", 0},
       {6, "", 8},
       Arith::Mul,
       r0,
       {1, "", 0},
       {6, "", 8},
       {R"(BOX info "確認" "分母が０です" -> OK)"}},
      {"division by zero beeps and leaves 0/1",
       {6, "", 8},
       {0, "", 5},
       Arith::Div,
       {0, "$", 1},
       {3, "", 4},
       {0, "", 5},
       {"BEEP", R"(BOX info "注意" "0 で割ることはできません" -> OK)"}},
      {"overflow leaves 1/1",
       {1e200, "", 1},
       {1e200, "", 1},
       Arith::Mul,
       {1, "$", 1},
       {1e200, "", 1},
       {1e200, "", 1},
       {R"(BOX info "確認" "オーバーフローしました" -> OK)"}},
      {"overflow in a sum",
       {DBL_MAX, "", 1},
       {DBL_MAX, "", 1},
       Arith::Add,
       {1, "$", 1},
       {DBL_MAX, "", 1},
       {DBL_MAX, "", 1},
       {R"(BOX info "確認" "オーバーフローしました" -> OK)"}},
      {"overflow while reducing an operand stops at once",
       {1e300, "", 1e-10},
       {1, "", 2},
       Arith::Add,
       {1, "$", 1},
       {1e300, "", 1e-10},
       {1, "", 2},
       {R"(BOX info "確認" "オーバーフローしました" -> OK)"}},
      // Such results were once stored rounded: 2^53 + 1 became 2^53, and an equation built on
      // them showed values it did not have.
      {"whole product that would round is refused",
       {1990019980009998, "", 1},
       {999, "", 1},
       Arith::Mul,
       r0,
       {1990019980009998, "", 1},
       {999, "", 1},
       {R"(BOX info "確認" "数が大きくなりすぎるため、この操作はできません" -> OK)"}},
      {"sum that would lose its smaller term is refused",
       {9007199254740992, "", 1},
       {1, "", 1},
       Arith::Add,
       r0,
       {9007199254740992, "", 1},
       {1, "", 1},
       {R"(BOX info "確認" "数が大きくなりすぎるため、この操作はできません" -> OK)"}},
      {"common denominator that would round is refused",
       {1, "", 2147483647},
       {1, "", 2147483629},
       Arith::Sub,
       r0,
       {1, "", 2147483647},
       {1, "", 2147483629},
       {R"(BOX info "確認" "数が大きくなりすぎるため、この操作はできません" -> OK)"}},
      // 2/7 × 999^5 collapses into a decimal, shown as 284288568572857 though it is not.
      {"fraction that would collapse into an inexact decimal is refused",
       {2, "", 7},
       {995009990004999, "", 1},
       Arith::Mul,
       r0,
       {2, "", 7},
       {995009990004999, "", 1},
       {R"(BOX info "確認" "数が大きくなりすぎるため、この操作はできません" -> OK)"}},
      {"operator outside the four reported with its fault number",
       {6, "", 8},
       {1, "", 2},
       static_cast<Arith>(99),
       r0,
       {6, "", 8},
       {1, "", 2},
       {R"(BOX info "確認" "CODE: 5　エラーが発生しました" -> OK)"}},
  };
  for (const auto& row : rows) {
    ui::HeadlessHost host;
    Term p = row.p, q = row.q, r = r0;
    EXPECT_FALSE(mivalo::FracCalc(p, q, row.op, r, host)) << row.name;
    EXPECT_EQ(r, row.r) << row.name;
    EXPECT_EQ(p, row.pAfter) << row.name;
    EXPECT_EQ(q, row.qAfter) << row.name;
    EXPECT_EQ(host.events(), row.events) << row.name;
  }
}

// Adding to a denominator beyond the 32-bit range once returned failure silently and left
// the caller's previous value in place; the sum must still be made.
TEST(FracCalc, LargeDenominatorSumIsNotSilentlyDropped) {
  ui::HeadlessHost host;
  Term p{1, "", 1e12}, q{5, "", 1}, r{9, "/", 9};
  EXPECT_TRUE(mivalo::FracCalc(p, q, Arith::Add, r, host));
  EXPECT_EQ(r.Tag, "/");
  EXPECT_DOUBLE_EQ(r.Num / r.Den, 5 + 1e-12);
  EXPECT_TRUE(host.boxes().empty());

  Term a{1, "", 3e9}, b{1, "", 3e9}, d;
  EXPECT_TRUE(mivalo::FracCalc(a, b, Arith::Sub, d, host));
  EXPECT_EQ(d.Num, 0);
  EXPECT_NE(d.Den, 0);
}

TEST(IsReduced, WhatFracCalcLeavesInItsResult) {
  const std::vector<std::pair<Term, bool>> rows = {
      {{3, "x", 4}, true},      // lowest terms
      {{-3, "x", 4}, true},     // the sign on top
      {{3, "x", -4}, true},     // the sign may stay below
      {{0, "x", 15}, true},     // a zero keeps its denominator
      {{3e9, "x", 6e9}, true},  // beyond Gcd's reach a common factor stays
      {{2e15, "x", 1}, true},   // the exponent form over 1
      {{6, "x", 8}, false},     // a common factor within reach
      {{5, "x", 0}, false},     // no value
      {{1.5, "x", 1}, false},   // a decimal
      {{1, "x", 2e15}, false},  // Reduce would have made it a quotient
      {{2e15, "x", 3}, false},
  };
  for (const auto& [t, reduced] : rows)
    EXPECT_EQ(mivalo::IsReduced(t), reduced) << ::testing::PrintToString(t);
}

using mivalo::Fraction;
using Maybe = std::optional<Fraction>;
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

TEST(Fraction, LowestTermsWithTheSignOnTop) {
  EXPECT_EQ(Fraction::Of(6, -8), (Maybe{{-3, 4}}));
  EXPECT_EQ(Fraction::Of(0, -5), (Maybe{{0, 1}}));
  EXPECT_EQ(Fraction::Of(kMax, kMax), (Maybe{{1, 1}}));
  EXPECT_EQ(Fraction::Of(1, 0), std::nullopt);
  // INT64_MIN has no positive counterpart, so a fraction holding it could not be negated.
  EXPECT_EQ(Fraction::Of(kMin, 1), std::nullopt);
  EXPECT_EQ(Fraction::Of(1, kMin), std::nullopt);
}

struct OpRow {
  const char* name;
  Maybe (*op)(const Fraction&, const Fraction&);
  Fraction a, b;
  Maybe want;
};

TEST(Fraction, OperationsAreExactOrEmpty) {
  const std::int64_t big = 3037000500;  // big × (big + 1) passes 2^63
  const std::vector<OpRow> rows = {
      {"sum in lowest terms", mivalo::Sum, {1, 6}, {1, 3}, Fraction{1, 2}},
      {"difference down to 0/1", mivalo::Difference, {1, 3}, {1, 3}, Fraction{0, 1}},
      {"product reduced crosswise", mivalo::Product, {2, 3}, {9, 4}, Fraction{3, 2}},
      {"product with zero", mivalo::Product, {0, 1}, {5, 7}, Fraction{0, 1}},
      {"common factors of large denominators cancel first",
       mivalo::Sum,
       {1, 3LL << 40},
       {1, 5LL << 40},
       Fraction{1, 15LL << 37}},
      {"cancellation far beyond 2^53", mivalo::Difference, {kMax, 1}, {kMax, 1}, Fraction{0, 1}},
      {"denominator past 64 bits", mivalo::Sum, {1, big}, {1, big + 1}, std::nullopt},
      {"numerator past 64 bits", mivalo::Sum, {1LL << 62, 1}, {1LL << 62, 1}, std::nullopt},
      {"product past 64 bits", mivalo::Product, {1LL << 32, 1}, {1LL << 31, 1}, std::nullopt},
      // -2^63 fits the integer type but not the invariant.
      {"product of exactly INT64_MIN", mivalo::Product, {-(1LL << 62), 1}, {2, 1}, std::nullopt},
      {"difference of exactly INT64_MIN",
       mivalo::Difference,
       {-(1LL << 62), 1},
       {1LL << 62, 1},
       std::nullopt},
  };
  for (const auto& r : rows)
    EXPECT_EQ(r.op(r.a, r.b), r.want) << r.name;
}

TEST(Fraction, ConvertsToAndFromTermsOnlyWhenExact) {
  const double two63 = 9223372036854775808.0;
  const std::vector<std::pair<Term, Maybe>> from = {
      {{2, "x", 2}, Fraction{1, 1}},
      {{3, "x", -4}, Fraction{-3, 4}},
      {{-9.2e18, "x", 1}, Fraction{-9200000000000000000, 1}},
      {{1.5, "x", 1}, std::nullopt},
      {{1, "x", 0}, std::nullopt},
      {{two63, "x", 1}, std::nullopt},
      {{1, "x", -two63}, std::nullopt},
      {{std::nan(""), "x", 1}, std::nullopt},
      {{INFINITY, "x", 1}, std::nullopt},
  };
  for (const auto& [t, want] : from)
    EXPECT_EQ(mivalo::FractionOf(t), want) << ::testing::PrintToString(t);

  EXPECT_EQ(mivalo::TermOf({-3, 4}), (std::optional<Term>{{-3, "", 4}}));
  EXPECT_EQ(mivalo::TermOf({1LL << 60, 3}), (std::optional<Term>{{std::ldexp(1, 60), "", 3}}));
  EXPECT_EQ(mivalo::TermOf({(1LL << 53) + 1, 1}), std::nullopt);
  EXPECT_EQ(mivalo::TermOf({1, kMax}), std::nullopt);  // would round up to 2^63
}

}  // namespace
