// The engine's exact arithmetic against schoolbook decimal arithmetic (oracle.h).
//
// The first byte picks what is tried:
//   0: two whole numbers of up to 40 bytes (a byte of sign and length, then the magnitude,
//      most significant byte first) through every Integer operation;
//   1: FracCalc on two terms whose four doubles are decoded one by one (a byte of kind,
//      then its bytes), then the operation;
//   2: the Fraction operations on two fractions of such whole numbers.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "tests/fuzz/oracle.h"

namespace {

using fuzz::Big;
using fuzz::Check;
using fuzz::Q;
using mivalo::Integer;

// The same number in both arithmetics. The engine's value is parsed from the oracle's decimal
// text, so the two sides start equal and a later difference comes from the operation under test.
struct Whole {
  Big big;
  Integer engine;
};

// The head byte's low seven bits modulo 41 give 0 to 40 magnitude bytes, its top bit the sign. The
// bytes 82 01 02 (hex) give length 2 and 1 * 256 + 2, so -258. Input that runs out reads on as
// zero bytes.
Whole ReadWhole(fuzz::Bytes& in) {
  const std::uint8_t head = in.Byte();
  const int length = (head & 0x7F) % 41;
  Big magnitude;
  for (int i = 0; i < length; ++i)
    magnitude = magnitude * Big::Of(256) + Big::Of(in.Byte());
  // Parsed before the sign is applied, so OfDigits gets bare digits, "0" for a zero.
  const Integer engine = *Integer::OfDigits(magnitude.Text());
  if (head & 0x80) return {-magnitude, -engine};
  return {magnitude, engine};
}

std::string Named(const char* what, const Whole& a, const Whole& b) {
  return std::string(what) + " of " + a.big.Text() + " and " + b.big.Text();
}

// Compares decimal text. Big has one text per value, so a "-0" or a leading zero from the engine
// fails here too.
void CheckText(const Integer& got, const Big& want, const std::string& what) {
  Check(got.ToString() == want.Text(), what + ": " + got.ToString() + ", not " + want.Text());
}

void Integers(fuzz::Bytes& in) {
  // The first declarator is finished before the second starts, so a takes its bytes before b.
  const Whole a = ReadWhole(in), b = ReadWhole(in);
  CheckText(a.engine, a.big, "digits read back");
  CheckText(a.engine + b.engine, a.big + b.big, Named("sum", a, b));
  CheckText(a.engine - b.engine, a.big - b.big, Named("difference", a, b));
  CheckText(a.engine * b.engine, a.big * b.big, Named("product", a, b));
  CheckText(-a.engine, -a.big, Named("negation", a, a));
  CheckText(a.engine.Abs(), a.big.Abs(), Named("magnitude", a, a));
  // DivMod needs this guard: with a zero divisor its subtraction loop would never end. Quotients
  // round towards zero: -7 by 2 gives -3 with remainder -1.
  if (!b.big.IsZero()) {
    Big quotient, rest;
    Big::DivMod(a.big, b.big, quotient, rest);
    CheckText(a.engine / b.engine, quotient, Named("quotient", a, b));
    CheckText(a.engine % b.engine, rest, Named("remainder", a, b));
  }
  // Outside the guard, as a zero is allowed here: the divisor of 0 and n is the magnitude of n,
  // and that of 0 and 0 is 0.
  CheckText(mivalo::CommonDivisor(a.engine, b.engine), fuzz::Gcd(a.big, b.big),
            Named("common divisor", a, b));
  Check((a.engine < b.engine) == (a.big < b.big), Named("order", a, b));
  Check((a.engine == b.engine) == (a.big == b.big), Named("equality", a, b));
  Check(a.engine.Sign() == a.big.Sign(), Named("sign", a, a));

  // A double holds the number exactly or there is none.
  const double nearest = std::strtod(a.big.Text().c_str(), nullptr);
  // strtod rounds, so only the way back shows whether anything was lost: 9007199254740993 (2^53 +
  // 1) returns as ...992 and so has no double.
  const bool isDouble = std::isfinite(nearest) && Big::OfDouble(nearest) == a.big;
  const std::optional<double> d = a.engine.ToDouble();
  Check(d.has_value() == isDouble, Named("double", a, a));
  if (d) {
    Check(*d == nearest, Named("double's value", a, a));
    const auto back = Integer::OfDouble(*d);
    Check(back && *back == a.engine, Named("double read back", a, a));
  }
  Check(mivalo::ShownExactly(a.engine) == fuzz::Holdable(a.big), Named("shown exactly", a, a));
}

void Fractions(fuzz::Bytes& in) {
  const Whole an = ReadWhole(in), ad = ReadWhole(in), bn = ReadWhole(in), bd = ReadWhole(in);
  const auto a = mivalo::Fraction::Of(an.engine, ad.engine);
  const auto b = mivalo::Fraction::Of(bn.engine, bd.engine);
  Check(a.has_value() == !ad.big.IsZero() && b.has_value() == !bd.big.IsZero(),
        "a fraction over 0");
  // After the check above, going on means both denominators are nonzero, as Q::Of requires.
  if (!a || !b) return;
  const Q x = Q::Of(an.big, ad.big), y = Q::Of(bn.big, bd.big);
  // Q has one form per value, so comparing the texts of both parts is enough: 6/-4 must come out
  // as -3/2, and a zero as 0/1.
  auto same = [](const mivalo::Fraction& f, const Q& want, const char* what) {
    const std::string n = f.Num().ToString(), d = f.Den().ToString();
    Check(f.Den().Sign() > 0 && mivalo::CommonDivisor(f.Num(), f.Den()) == 1,
          std::string(what) + " is not in lowest terms");
    Check(n == want.n.Text() && d == want.d.Text(),
          std::string(what) + ": " + n + "/" + d + ", not " + want.Text());
  };
  same(*a, x, "fraction");
  same(*a + *b, x + y, "sum");
  same(*a - *b, x - y, "difference");
  same(*a * *b, x * y, "product");
  const auto quotient = Quotient(*a, *b);
  Check(quotient.has_value() == !y.IsZero(), "quotient by 0");
  // The check before it ties a present quotient to a nonzero y, so x / y is computed only where it
  // is defined.
  if (quotient) same(*quotient, x / y, "quotient");
}

// A double of one of several kinds: small whole numbers, raw bits (decimals, infinities,
// NaN), 15 digits times a power of ten (the exponent form), 64-bit numbers, powers of 2.
double ReadDouble(fuzz::Bytes& in) {
  switch (in.Byte() % 6) {
    case 0:
      return static_cast<double>(in.Signed(1));
    case 1:
      return static_cast<double>(in.Signed(2));
    case 2: {
      const std::uint64_t bits = in.Unsigned(8);
      double v = 0;
      std::memcpy(&v, &bits, sizeof v);
      return v;
    }
    case 3: {
      // Seven signed bytes reach about 3.6 * 10^16; the remainder cuts that to 15 digits and keeps
      // the sign. With m = 12 and e = 3, strtod reads "12e3" and rounds only once.
      const std::int64_t m = in.Signed(7) % 1000000000000000;
      const int e = in.Byte() % 40;
      return std::strtod((std::to_string(m) + "e" + std::to_string(e)).c_str(), nullptr);
    }
    case 4:
      return static_cast<double>(in.Signed(8));
    default:
      // Magnitudes run from 2^0 to 2^119 and so cross the limit of Holdable: 2^49 has 15 digits,
      // 2^50 has 16 significant ones.
      return std::ldexp(1.0, in.Byte() % 120) * (in.Byte() % 2 ? -1 : 1);
  }
}

bool IsWhole(double v) {
  // Infinity equals its own trunc, so isfinite has to exclude it.
  return std::isfinite(v) && std::trunc(v) == v;
}

std::string Shown(const mivalo::Term& t) {
  return mivalo::NumberText(t.Num) + "/" + mivalo::NumberText(t.Den);
}

// FracCalc may reduce p and q in place, so what is expected is worked out from the copies p0 and
// q0. The checks go from refused input through division by zero to the result, and each early
// return keeps the later steps within what Q::Of and OfDouble accept.
void Calc(fuzz::Bytes& in) {
  mivalo::Term p{0, "x", 0}, q{0, "$", 0};
  p.Num = ReadDouble(in);
  p.Den = ReadDouble(in);
  q.Num = ReadDouble(in);
  q.Den = ReadDouble(in);
  // 4 is no operation: a bad call, refused.
  const int code = in.Byte() % 5;
  const auto op = static_cast<mivalo::Arith>(code);
  // r starts as 7/9 with a tag of its own, so a refusal that wrote to the result shows up.
  const mivalo::Term p0 = p, q0 = q, r0{7, "y", 9};
  mivalo::Term r = r0;
  const mivalo::Outcome outcome = mivalo::FracCalc(p, q, op, r);
  const bool done = outcome.done;
  const std::string what = Shown(p0) + " op " + std::to_string(code) + " " + Shown(q0);
  Check(r.Tag == "y" && p.Tag == "x" && q.Tag == "$", what + " changed a tag");
  Check(done == outcome.refusals.empty(), what + ": a refusal says why, a result says nothing");
  // Each whole double as a whole number, and whether a term shows it as it is.
  for (const double v : {p0.Num, p0.Den, q0.Num, q0.Den}) {
    const auto whole = Integer::OfDouble(v);
    Check(whole.has_value() == IsWhole(v), mivalo::NumberText(v) + " as a whole number");
    if (!whole) continue;
    const Big big = Big::OfDouble(v);
    CheckText(*whole, big, "the double " + mivalo::NumberText(v));
    Check(mivalo::ShownExactly(*whole) == fuzz::Holdable(big), "shown exactly: " + big.Text());
  }

  // A NaN denominator passes the test against 0, but IsWhole turns it down.
  const bool fractions = p0.Den != 0 && q0.Den != 0 && IsWhole(p0.Num) && IsWhole(p0.Den) &&
                         IsWhole(q0.Num) && IsWhole(q0.Den);
  if (!fractions || code == 4) {
    Check(!done && r == r0, what + " is no operation on fractions, yet made " + Shown(r));
    return;
  }
  const Q x = Q::Of(Big::OfDouble(p0.Num), Big::OfDouble(p0.Den));
  const Q y = Q::Of(Big::OfDouble(q0.Num), Big::OfDouble(q0.Den));
  // Reducing in place keeps the value.
  Check(Q::Of(Big::OfDouble(p.Num), Big::OfDouble(p.Den)) == x &&
            Q::Of(Big::OfDouble(q.Num), Big::OfDouble(q.Den)) == y,
        what + ": an operand changed its value");
  // Unlike the other refusals, this one overwrites r, with 0/1 in place of 7/9. It must return
  // before want is computed, which would divide by y.
  if (op == mivalo::Arith::Div && y.IsZero()) {
    Check(!done && r.Num == 0 && r.Den == 1, what + ": division by 0 leaves 0/1");
    return;
  }
  // The last branch is the division: code 4 and a zero divisor have returned above.
  const Q want = op == mivalo::Arith::Add   ? x + y
                 : op == mivalo::Arith::Sub ? x - y
                 : op == mivalo::Arith::Mul ? x * y
                                            : x / y;
  // A zero is always held (over 1 when its own denominator is too large).
  const bool holdable = want.IsZero() || (fuzz::Holdable(want.n) && fuzz::Holdable(want.d));
  // Refusal is right only when the reduced result cannot be held: 1/999999999999999 times itself
  // has a denominator of 30 significant digits, so it must be refused.
  Check(done == holdable,
        what + (done ? " gave " + Shown(r) + " for " : " refused ") + want.Text());
  if (!done) {
    Check(r == r0, what + " was refused, yet changed its result");
    return;
  }
  // Comes before the conversions below, since OfDouble takes only finite whole doubles and Q::Of
  // no zero denominator.
  Check(IsWhole(r.Num) && IsWhole(r.Den) && r.Den != 0, what + " gave " + Shown(r));
  const Big n = Big::OfDouble(r.Num), d = Big::OfDouble(r.Den);
  Check(fuzz::Holdable(n) && fuzz::Holdable(d), what + " gave a term not held: " + Shown(r));
  // Q::Of reduces and moves the sign up, so this compares the value alone; the form of r is
  // checked separately below.
  Check(Q::Of(n, d) == want, what + " gave " + Shown(r) + ", not " + want.Text());
  // A zero is exempt, because it may keep a denominator other than 1: 0/6 has the common divisor
  // 6.
  Check(n.IsZero() || fuzz::Gcd(n, d) == Big::Of(1), what + " gave " + Shown(r) + " unreduced");
  // Sums, differences and products may keep a negative denominator that an operand brought in:
  // 1/-2 + 1/3 may give 1/-6. A quotient may not: 1/2 by -1/3 must be -3/2.
  if (op == mivalo::Arith::Div || (p0.Den > 0 && q0.Den > 0))
    Check(r.Den > 0, what + " gave " + Shown(r) + " with the sign below");
}

}  // namespace

// The selector byte and the chosen target share one reader, so the operands start at the second
// byte. Empty input reads as zeros and runs Integers on 0 and 0. A failed check aborts, so
// returning means that every check made has held.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes in(data, size);
  switch (in.Byte() % 3) {
    case 0:
      Integers(in);
      break;
    case 1:
      Calc(in);
      break;
    default:
      Fractions(in);
      break;
  }
  return 0;
}
