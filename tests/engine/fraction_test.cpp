/*
 * Checks the arithmetic on equation terms and the exact numbers it can be compared with. A Term
 * keeps its numerator and denominator as doubles around a tag; Reduce shortens one in place,
 * FracCalc combines two into a third and reports refusals, and IsReduced recognises the form such
 * results have. Integer holds whole numbers of any size, and Fraction builds lowest-terms
 * arithmetic on it. FractionOf and TermOf convert between the two worlds and return nothing when
 * the value would change. One rule links the tables: a term may hold only numbers that the display
 * shows exactly, and a calculation that would break it is refused, not rounded.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "tests/engine/terms.h"
#include "tests/support/refusals.h"

namespace {

using mivalo::Arith;
using mivalo::Term;

// A Term is written as numerator, tag, denominator, so {6, "y", 8} is 6/8 with the tag y. A
// denominator of 0 means that the term has no value.
struct ReduceRow {
  const char* name;
  Term in, out;
};

// A fraction of numbers from 1E+15 on once collapsed into a decimal over 1, and one between
// 2^31 and 1E+15 stayed unreduced.
TEST(Reduce, LowestTermsAtEverySizeNeverADecimal) {
  // Only the common factor goes; the sign stays where it was and 0/5 does not become 0/1. Fraction
  // differs on both points, as it moves the sign up and turns every zero into 0/1. 3E+15/2 becomes
  // 1.5E+15 over 1 because that quotient is whole and can still be shown.
  const std::vector<ReduceRow> rows = {
      {"whole number untouched", {5, "x", 1}, {5, "x", 1}},
      {"no value untouched", {5, "x", 0}, {5, "x", 0}},
      {"zero numerator untouched", {0, "$", 5}, {0, "$", 5}},
      {"common factor", {6, "y", 8}, {3, "y", 4}},
      {"sign stays on the numerator", {-6, "y", 8}, {-3, "y", 4}},
      {"sign stays on the denominator", {6, "/", -8}, {3, "/", -4}},
      {"between 32 bits and exponent form reduced", {3e9, "x", 6e9}, {1, "x", 2}},
      {"exponent-form denominator stays a fraction", {3, "x", 2e15}, {3, "x", 2e15}},
      {"exponent-form numerator reduced over 1", {3e15, "$", 2}, {1.5e15, "$", 1}},
      {"exponent forms on both sides", {1e20, "x", 4e20}, {1, "x", 4}},
      // 1E+22 / 2^22 is 5^22, a number of 16 digits that no term can show.
      {"lowest terms past what a term holds left as they are",
       {1e22, "x", 4194304},
       {1e22, "x", 4194304}},
      {"a decimal is not a fraction of whole numbers", {1.5, "x", 3}, {1.5, "x", 3}},
  };
  for (const auto& r : rows) {
    // Reduce changes its argument, so it works on a copy and the row keeps its input.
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
  // Signs and zeros depend on the operation: 1 · 3/-4 keeps the minus below, while a division
  // moves it up, and 0/5 + 0/3 gives 0/15, not 0/1. For 1/900000021 + 1/1800000042 the sum is
  // 3/1800000042 = 1/600000014, although the plain product of the denominators is about 1.6E+18,
  // far past 2^53. In the last row 409600/55 shortens to 81920/11, and 81920 · 274877906945 =
  // 22517998136934400 stays over 11.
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
      {"ten to the eighteenth is exact", {1e15, "", 1}, {1000, "", 1}, Arith::Mul, {1e18, "$", 1}},
      {"an exact exponent form over a denominator",
       {1e14, "", 7},
       {1000, "", 1},
       Arith::Mul,
       {1e17, "$", 7}},
      {"fractions beyond 2^31 are reduced", {3e9, "", 6e9}, {0, "", 1}, Arith::Add, {1, "$", 2}},
      // Rounded to 2047090739721309 once, a whole number that the check after the reduction
      // took for exact.
      {"quotient whose rounded value is whole keeps its true value",
       {-409600, "", -55},
       {-1, "", -274877906945},
       Arith::Div,
       {22517998136934400, "$", 11}},
  };
  for (const auto& row : rows) {
    // The result starts as 7/7, a value that no row expects, so a call that reported success
    // without writing would be noticed.
    Term p = row.p, q = row.q, r{7, "$", 7};
    const mivalo::Outcome made = mivalo::FracCalc(p, q, row.op, r);
    EXPECT_TRUE(made.done) << row.name;
    EXPECT_EQ(r, row.r) << row.name;
    EXPECT_TRUE(made.refusals.empty()) << row.name;
  }
}

// The caller's operands change too: 6/8 becomes 3/4 and 10/4 becomes 5/2 before 3/4 + 10/4 gives
// 13/4. The operands' tags play no part, and the result keeps the empty tag it had.
TEST(FracCalc, OperandsAreReducedInPlace) {
  Term p{6, "x", 8}, q{10, "y", 4}, r;
  mivalo::FracCalc(p, q, Arith::Add, r);
  EXPECT_EQ(p, (Term{3, "x", 4}));
  EXPECT_EQ(q, (Term{5, "y", 2}));
  EXPECT_EQ(r, (Term{13, "", 4}));
}

// The operands have expected values of their own because a failure does not always leave them
// alone: division by zero still shortens 6/8 to 3/4, whereas the other rows expect them unchanged.
struct FailRow {
  const char* name;
  Term p, q;
  Arith op;
  Term r, pAfter, qAfter;
  mivalo::Refusals said;
};

TEST(FracCalc, EachFailureShowsItsBoxAndLeavesTheTableValues) {
  using mivalo::Refusal;
  using ui::Msg;
  // The starting result has to differ from every value a calculation here could leave, so that an
  // untouched result can be told from a written one.
  const Term r0{7, "$", 9};
  // Division by zero is the one failure that writes a result, 0/1 under the old tag, and its
  // refusal is of the Caution kind. The others must leave 7/9 in place. A double can hold a number
  // and the term still be refused: 2/7 · 995009990004999 has the numerator 1990019980009998, which
  // is below 2^53 but has 16 significant digits, more than the display shows. The unknown operator
  // is refused with 6/8 still unreduced.
  const std::vector<FailRow> rows = {
      {"no-value operand refused untouched",
       {6, "", 8},
       {1, "", 0},
       Arith::Add,
       r0,
       {6, "", 8},
       {1, "", 0},
       {{Msg::ZeroDenominator}}},
      {"no-value first operand",
       {1, "", 0},
       {6, "", 8},
       Arith::Mul,
       r0,
       {1, "", 0},
       {6, "", 8},
       {{Msg::ZeroDenominator}}},
      {"division by zero beeps and leaves 0/1",
       {6, "", 8},
       {0, "", 5},
       Arith::Div,
       {0, "$", 1},
       {3, "", 4},
       {0, "", 5},
       {{Msg::CannotDivideByZero, {}, Refusal::Kind::Caution}}},
      // Overflow once left 1/1 in the result, an equation the student never made.
      {"overflow is refused, not made 1/1",
       {1e200, "", 1},
       {1e200, "", 1},
       Arith::Mul,
       r0,
       {1e200, "", 1},
       {1e200, "", 1},
       {{Msg::TooLarge}}},
      {"overflow in a sum is refused",
       {DBL_MAX, "", 1},
       {DBL_MAX, "", 1},
       Arith::Add,
       r0,
       {DBL_MAX, "", 1},
       {DBL_MAX, "", 1},
       {{Msg::TooLarge}}},
      {"an operand that is not a fraction of whole numbers is refused",
       {1e300, "", 1e-10},
       {1, "", 2},
       Arith::Add,
       r0,
       {1e300, "", 1e-10},
       {1, "", 2},
       {{Msg::TooLarge}}},
      {"whole result beyond 2^53 that the display cannot show",
       {9007199254740992, "", 1},
       {2, "", 1},
       Arith::Mul,
       r0,
       {9007199254740992, "", 1},
       {2, "", 1},
       {{Msg::TooLarge}}},
      // Reduce rounded the quotient 18014398509481988/3 to a whole number, taken for exact.
      {"quotient that would round to a whole number",
       {18014398509481988, "", 1},
       {1, "", 3},
       Arith::Mul,
       r0,
       {18014398509481988, "", 1},
       {1, "", 3},
       {{Msg::TooLarge}}},
      // The operand collapsed into the decimal 3.4584155734292725 and the exactness check was
      // skipped for it: 5/3.4584155734292725.
      {"operand that would collapse into a decimal",
       {5, "", 1},
       {1327390820343732, "", 383814724448377},
       Arith::Div,
       r0,
       {5, "", 1},
       {1327390820343732, "", 383814724448377},
       {{Msg::TooLarge}}},
      // Such results were once stored rounded: 2^53 + 1 became 2^53, and an equation built on
      // them showed values it did not have.
      {"whole product that would round is refused",
       {1990019980009998, "", 1},
       {999, "", 1},
       Arith::Mul,
       r0,
       {1990019980009998, "", 1},
       {999, "", 1},
       {{Msg::TooLarge}}},
      {"sum that would lose its smaller term is refused",
       {9007199254740992, "", 1},
       {1, "", 1},
       Arith::Add,
       r0,
       {9007199254740992, "", 1},
       {1, "", 1},
       {{Msg::TooLarge}}},
      {"common denominator that would round is refused",
       {1, "", 2147483647},
       {1, "", 2147483629},
       Arith::Sub,
       r0,
       {1, "", 2147483647},
       {1, "", 2147483629},
       {{Msg::TooLarge}}},
      // 2/7 × 999^5 collapses into a decimal, shown as 284288568572857 though it is not.
      {"fraction that would collapse into an inexact decimal is refused",
       {2, "", 7},
       {995009990004999, "", 1},
       Arith::Mul,
       r0,
       {2, "", 7},
       {995009990004999, "", 1},
       {{Msg::TooLarge}}},
      {"operator outside the four reported with its fault number",
       {6, "", 8},
       {1, "", 2},
       static_cast<Arith>(99),
       r0,
       {6, "", 8},
       {1, "", 2},
       {{Msg::ErrorCode, {"5"}}}},
  };
  for (const auto& row : rows) {
    // Fresh copies for each row, since the call may shorten its operands and write its result.
    Term p = row.p, q = row.q, r = r0;
    const mivalo::Outcome made = mivalo::FracCalc(p, q, row.op, r);
    EXPECT_FALSE(made.done) << row.name;
    EXPECT_EQ(r, row.r) << row.name;
    EXPECT_EQ(p, row.pAfter) << row.name;
    EXPECT_EQ(q, row.qAfter) << row.name;
    // The whole list is compared, so an extra message or a wrong kind fails as much as a missing
    // one.
    EXPECT_EQ(made.refusals, row.said) << row.name;
  }
}

// Adding to a denominator beyond the 32-bit range once returned failure silently and left
// the caller's previous value in place; the sum must still be made.
TEST(FracCalc, LargeDenominatorSumIsNotSilentlyDropped) {
  // The exact sum is 5000000000001/1000000000000. The old 9/9 would read as 1, so a result left in
  // place is caught below.
  Term p{1, "", 1e12}, q{5, "", 1}, r{9, "/", 9};
  const mivalo::Outcome made = mivalo::FracCalc(p, q, Arith::Add, r);
  EXPECT_TRUE(made.done);
  EXPECT_EQ(r.Tag, "/");
  // The decimal 5 + 1E-12 has no exact double, so the quotient is compared within a few rounding
  // steps.
  EXPECT_DOUBLE_EQ(r.Num / r.Den, 5 + 1e-12);
  EXPECT_TRUE(made.refusals.empty());

  Term a{1, "", 3e9}, b{1, "", 3e9}, d;
  EXPECT_TRUE(mivalo::FracCalc(a, b, Arith::Sub, d).done);
  EXPECT_EQ(d.Num, 0);
  // Which denominator a zero gets is left open here, but it must not be 0, since that would turn
  // the result into a term without value.
  EXPECT_NE(d.Den, 0);
}

TEST(IsReduced, WhatFracCalcLeavesInItsResult) {
  // The accepted forms match what FracCalc produces: 3/-4 comes from a multiplication by a
  // negative denominator and 0/15 from adding two zeros. Lowest terms alone are not enough, as
  // 2^54 over 1 has nothing to cancel and is still rejected because its display reads back as
  // another number.
  const std::vector<std::pair<Term, bool>> rows = {
      {{3, "x", 4}, true},                   // lowest terms
      {{-3, "x", 4}, true},                  // the sign on top
      {{3, "x", -4}, true},                  // the sign may stay below
      {{0, "x", 15}, true},                  // a zero keeps its denominator
      {{2e15, "x", 1}, true},                // the exponent form over 1
      {{1, "x", 2e15}, true},                // and under a numerator
      {{1e17, "x", 7}, true},                // 1E+17/7, shown exactly
      {{3e9, "x", 6e9}, false},              // a common factor beyond 32 bits
      {{6, "x", 8}, false},                  // a common factor
      {{5, "x", 0}, false},                  // no value
      {{1.5, "x", 1}, false},                // a decimal
      {{18014398509481984, "x", 1}, false},  // 2^54 reads 1.8014398509482E+16
      {{1e23, "x", 1}, false},               // no double is 10^23
  };
  for (const auto& [t, reduced] : rows)
    EXPECT_EQ(mivalo::IsReduced(t), reduced) << ::testing::PrintToString(t);
}

using mivalo::Fraction;
using mivalo::Integer;
using Maybe = std::optional<Fraction>;
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// The optional is dereferenced unchecked, so the text must be plain digits. Tests that need a
// negative number put the minus in front of the call.
Integer Big(const char* digits) {
  return *Integer::OfDigits(digits);
}

TEST(Integer, WholeNumbersOfAnySize) {
  const Integer two64 = Big("18446744073709551616");
  EXPECT_EQ(Integer(kMax) + 1, Big("9223372036854775808"));
  EXPECT_EQ(-Integer(kMin), Big("9223372036854775808"));
  EXPECT_EQ(Integer(kMin).ToString(), "-9223372036854775808");
  EXPECT_EQ(two64 * two64, Big("340282366920938463463374607431768211456"));
  EXPECT_EQ(two64 * two64 - 1, Big("340282366920938463463374607431768211455"));
  // With x = 2^64 this is (x² - 1)/(x - 1) = x + 1: the division comes out even, and its quotient
  // is itself longer than 64 bits.
  EXPECT_EQ((two64 * two64 - 1) / (two64 - 1), two64 + 1);
  EXPECT_EQ((two64 * two64 + 5) % two64, 5);
  // Quotient and remainder round towards zero, as for built-in integers.
  EXPECT_EQ(Integer(-7) / 2, -3);
  EXPECT_EQ(Integer(-7) % 2, -1);
  EXPECT_EQ(Integer(7) / -2, -3);
  // 3 · 2^64 and -12 · 2^64 share 3 · 2^64. The common divisor is positive whatever the signs of
  // its operands.
  EXPECT_EQ(mivalo::CommonDivisor(two64 * 3, Integer(-12) * two64), two64 * 3);
  EXPECT_EQ(mivalo::CommonDivisor(0, -5), 5);
  EXPECT_LT(-two64, Integer(-1));
  EXPECT_LT(Integer(kMax), two64);
  EXPECT_EQ(Integer::PowerOfTen(20).ToString(), "100000000000000000000");
  EXPECT_EQ(Integer(0).ToString(), "0");
  EXPECT_EQ(Big("1000000000000000000000000000001").ToString(), "1000000000000000000000000000001");
  // Empty text is not read as 0, and a stray letter rejects the whole text instead of ending the
  // number early.
  EXPECT_EQ(Integer::OfDigits(""), std::nullopt);
  EXPECT_EQ(Integer::OfDigits("12a"), std::nullopt);
}

// Against built-in 128-bit integers where they reach, and the division's own identity far
// beyond.
TEST(Integer, ArithmeticAgreesWithBuiltInIntegers) {
  // The fixed seed makes a failure repeatable with the same standard library.
  std::mt19937_64 rng(20261222);
  // Streams and std::to_string do not take 128-bit integers, so the digits are produced by hand,
  // last one first. The loop tests at its end so that 0 still yields one digit.
  auto text = [](__int128 v) {
    std::string out;
    const bool negative = v < 0;
    // The sign is dropped in unsigned arithmetic, where negating cannot overflow.
    unsigned __int128 m = negative ? -static_cast<unsigned __int128>(v) : v;
    do {
      out.insert(out.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
      m /= 10;
    } while (m != 0);
    return negative ? "-" + out : out;
  };
  // Draws a width first and then that many bits, so short numbers come up as often as long ones;
  // drawing the bits alone would give almost nothing but numbers near full width. A width of 0
  // gives 0.
  auto random = [&](int bits) {
    const int b = std::uniform_int_distribution<int>(0, bits)(rng);
    __int128 v = (static_cast<__int128>(rng()) << 64) | rng();
    v = b == 0 ? 0 : (v & ((static_cast<__int128>(1) << b) - 1));
    return rng() % 2 ? -v : v;
  };
  // Goes through text because the digits are the way in for numbers past 64 bits. The minus is
  // skipped and applied afterwards.
  auto of = [&](__int128 v) {
    const std::string t = text(v);
    return t[0] == '-' ? -Big(t.c_str() + 1) : Big(t.c_str());
  };
  for (int i = 0; i < 20000; ++i) {
    // The widths keep the built-in side from overflowing: two numbers below 2^125 add up to less
    // than 2^126, and two below 2^62 multiply to less than 2^124. Every other round limits b to 40
    // bits, so both short and long divisors are tried.
    const __int128 a = random(125), b = random(i % 2 ? 125 : 40), c = random(62), d = random(62);
    SCOPED_TRACE(text(a) + " " + text(b));
    EXPECT_EQ((of(a) + of(b)).ToString(), text(a + b));
    EXPECT_EQ((of(a) - of(b)).ToString(), text(a - b));
    EXPECT_EQ((of(c) * of(d)).ToString(), text(c * d));
    EXPECT_EQ(of(a) < of(b), a < b);
    // b can be 0, and dividing by it is undefined for the built-in type.
    if (b != 0) {
      EXPECT_EQ((of(a) / of(b)).ToString(), text(a / b));
      EXPECT_EQ((of(a) % of(b)).ToString(), text(a % b));
    }
    // The dividend can pass 300 bits and the divisor 180, where no built-in type can supply the
    // expected answer. The division is therefore checked against its own definition.
    const Integer big = of(a) * of(a) * of(c) + of(d), by = of(b) * of(c) + 1;
    // The divisor is 0 when b · c is -1, for instance with b = 1 and c = -1.
    if (by.IsZero()) continue;
    const Integer q = big / by, r = big % by;
    EXPECT_EQ(q * by + r, big);
    // The identity alone would also hold for a quotient of 0 with the whole dividend as remainder,
    // so the remainder's size has to be checked too.
    EXPECT_LT(r.Abs(), by.Abs());
  }
}

TEST(Integer, DoublesOnlyWhereExact) {
  // The text is the double's true value, not the literal as typed: 1E+23 has no double of its own
  // and comes out as 99999999999999991611392.
  const std::vector<std::pair<double, std::string>> exact = {
      {0, "0"},
      {-4, "-4"},
      {9007199254740992.0, "9007199254740992"},
      {1e22, "10000000000000000000000"},
      {1e23, "99999999999999991611392"},  // the double nearest 10^23
  };
  for (const auto& [d, text] : exact) {
    const auto v = Integer::OfDouble(d);
    ASSERT_TRUE(v) << text;
    EXPECT_EQ(v->ToString(), text);
    EXPECT_EQ(v->ToDouble(), d) << text;
  }
  // The largest double is a whole number, so it converts exactly in both directions, here with a
  // minus sign.
  const auto max = Integer::OfDouble(-DBL_MAX);
  ASSERT_TRUE(max);
  EXPECT_EQ(max->ToString().size(), 310u);  // the sign and 309 digits
  EXPECT_EQ(max->ToDouble(), -DBL_MAX);
  EXPECT_EQ(Integer::OfDouble(1.5), std::nullopt);
  EXPECT_EQ(Integer::OfDouble(INFINITY), std::nullopt);
  EXPECT_EQ(Integer::OfDouble(std::nan("")), std::nullopt);
  // Doubles from 2^53 on are 2 apart, so this odd number lies between two of them, and the
  // conversion gives nothing rather than a neighbour. The next number is 2^54 + 4, where the step
  // is 4, so it fits.
  EXPECT_EQ(Big("9007199254740993").ToDouble(), std::nullopt);  // 2^53 + 1
  EXPECT_EQ(Big("18014398509481988").ToDouble(), 18014398509481988.0);
  // 10^309 is beyond the largest double, about 1.8E+308, and must not come back as infinity.
  EXPECT_EQ(Integer::PowerOfTen(309).ToDouble(), std::nullopt);
}

// What the display can show exactly is what a term may hold.
TEST(Integer, ShownExactlyIsWhatNumberTextReadsBack) {
  // Two conditions have to hold: a double equals the number, and at most 15 significant digits
  // write it. 22517998136934400 is 225179981369344 · 100 and passes. 2^54 meets the first
  // condition only, and 10^23 has few digits but no double.
  const std::vector<std::pair<Integer, bool>> rows = {
      {Big("999999999999999"), true},                                         // plain digits
      {-Big("999999999999999"), true},      {Big("1000000000000000"), true},  // 1E+15
      {Big("1000000000000001"), false},                                       // 1E+15 too
      {Big("22517998136934400"), true},      // 2.25179981369344E+16
      {Big("18014398509481984"), false},     // 2^54: 1.8014398509482E+16
      {Integer::PowerOfTen(22), true},       // 1E+22
      {Integer::PowerOfTen(23), false},      // no double is 10^23
      {Big("250000000000000000000"), true},  // 2.5E+20
      {Integer::PowerOfTen(400), false},
  };
  for (const auto& [v, shown] : rows)
    EXPECT_EQ(mivalo::ShownExactly(v), shown) << v.ToString();
}

TEST(Fraction, LowestTermsWithTheSignOnTop) {
  // Unlike Reduce, which leaves a minus where it finds it, Of moves the sign up, so equal values
  // have equal parts.
  EXPECT_EQ(Fraction::Of(6, -8), (Maybe{{-3, 4}}));
  EXPECT_EQ(Fraction::Of(0, -5), (Maybe{{0, 1}}));
  EXPECT_EQ(Fraction::Of(kMax, kMax), (Maybe{{1, 1}}));
  EXPECT_EQ(Fraction::Of(1, 0), std::nullopt);
  // INT64_MIN was kept out once, having no positive counterpart in 64 bits.
  EXPECT_EQ(Fraction::Of(kMin, -1), (Maybe{{Big("9223372036854775808"), 1}}));
}

// These three give the overloaded operators plain names with one signature, so that a table row
// can hold a pointer to the one it tests.
Fraction Sum(const Fraction& a, const Fraction& b) {
  return a + b;
}
Fraction Difference(const Fraction& a, const Fraction& b) {
  return a - b;
}
Fraction Product(const Fraction& a, const Fraction& b) {
  return a * b;
}

struct OpRow {
  const char* name;
  Fraction (*op)(const Fraction&, const Fraction&);
  Fraction a, b;
  Fraction want;
};

// Results past 64 bits were once empty, and the questions asked of them had no answer.
TEST(Fraction, OperationsAreExactAtAnySize) {
  // The square root of 2^63 is just under 3037000500, so this is about the smallest number whose
  // product with its successor leaves 64 bits.
  const std::int64_t big = 3037000500;  // big × (big + 1) passes 2^63
  // 1/(3 · 2^40) + 1/(5 · 2^40) is 8/(15 · 2^40), which shortens to 1/(15 · 2^37). With neighbours
  // as denominators the sum is (2 · big + 1)/(big · (big + 1)), and that product is formed as an
  // Integer because the built-in type would overflow.
  const std::vector<OpRow> rows = {
      {"sum in lowest terms", Sum, {1, 6}, {1, 3}, {1, 2}},
      {"difference down to 0/1", Difference, {1, 3}, {1, 3}, {0, 1}},
      {"product reduced crosswise", Product, {2, 3}, {9, 4}, {3, 2}},
      {"product with zero", Product, {0, 1}, {5, 7}, {0, 1}},
      {"common factors of large denominators cancel",
       Sum,
       {1, 3LL << 40},
       {1, 5LL << 40},
       {1, 15LL << 37}},
      {"cancellation far beyond 2^53", Difference, {kMax, 1}, {kMax, 1}, {0, 1}},
      {"denominator past 64 bits",
       Sum,
       {1, big},
       {1, big + 1},
       {2 * big + 1, Integer(big) * (big + 1)}},
      {"numerator past 64 bits",
       Sum,
       {1LL << 62, 1},
       {1LL << 62, 1},
       {Big("9223372036854775808"), 1}},
      {"product past 64 bits",
       Product,
       {1LL << 32, 1},
       {1LL << 31, 1},
       {Big("9223372036854775808"), 1}},
      {"product of exactly INT64_MIN", Product, {-(1LL << 62), 1}, {2, 1}, {kMin, 1}},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(r.op(r.a, r.b), r.want) << r.name;
    EXPECT_TRUE(termtest::InLowestTerms(r.op(r.a, r.b))) << r.name;
  }
  // 2/3 divided by -4/9 is 18/-12, which shortens to -3/2 with the sign on top. A zero divisor
  // gives an empty optional.
  EXPECT_EQ(Quotient(Fraction{2, 3}, Fraction{-4, 9}), (Maybe{{-3, 2}}));
  EXPECT_EQ(Quotient(Fraction{2, 3}, Fraction{0, 1}), std::nullopt);
}

TEST(Fraction, ConvertsToAndFromTermsOnlyWhenExact) {
  const double two63 = 9223372036854775808.0;
  // Both parts must be finite whole numbers and the denominator must not be 0. Size is no obstacle
  // on the way in: 2^63 is accepted although it passes 64 bits. The tag is dropped, and unreduced
  // or negative-below terms are normalised, so 2/2 arrives as 1/1.
  const std::vector<std::pair<Term, Maybe>> from = {
      {{2, "x", 2}, Fraction{1, 1}},
      {{3, "x", -4}, Fraction{-3, 4}},
      {{-9.2e18, "x", 1}, Fraction{-9200000000000000000, 1}},
      {{two63, "x", 1}, Fraction{Big("9223372036854775808"), 1}},
      {{1, "x", -two63}, Fraction{-1, Big("9223372036854775808")}},
      {{1.5, "x", 1}, std::nullopt},
      {{1, "x", 0}, std::nullopt},
      {{std::nan(""), "x", 1}, std::nullopt},
      {{INFINITY, "x", 1}, std::nullopt},
  };
  for (const auto& [t, want] : from)
    EXPECT_EQ(mivalo::FractionOf(t), want) << ::testing::PrintToString(t);

  using MaybeTerm = std::optional<Term>;
  // A fraction knows no tag, so the term comes back with an empty one.
  EXPECT_EQ(mivalo::TermOf(Fraction{-3, 4}), (MaybeTerm{{-3, "", 4}}));
  EXPECT_EQ(mivalo::TermOf(Fraction{Integer::PowerOfTen(17), 7}), (MaybeTerm{{1e17, "", 7}}));
  // Doubles hold these, but the display would show 1.15292150460685E+18 and 1E+15.
  EXPECT_EQ(mivalo::TermOf(Fraction{1LL << 60, 3}), std::nullopt);
  // 2^53 + 1 lies between two neighbouring doubles, so no term can carry it.
  EXPECT_EQ(mivalo::TermOf(Fraction{(1LL << 53) + 1, 1}), std::nullopt);
  // The denominator has to pass the same test as the numerator: 2^63 - 1 as a double would round
  // up to 2^63.
  EXPECT_EQ(mivalo::TermOf(Fraction{1, kMax}), std::nullopt);
}

}  // namespace
