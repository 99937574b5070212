/*
 * Plays a problem on the engine's board one step at a time and tells what answer the board has
 * reached. Load parses the two equations into s, Apply adds one equation per step through the
 * matching engine call, and both pass new equations to Check, which records x = c, y = c or 0 = k
 * for Found and AnswerText. Exact solves equations 1 and 2 separately in whole-number fractions,
 * so the two results can be compared. Refusals gather in said, and Load clears neither them nor
 * earlier answers, so each problem needs a fresh Board.
 */
#include "tests/data/board_run.h"

#include <cstdlib>
#include <numeric>

#include "display/display.h"
#include "engine/engine.h"

namespace datatest {

using mivalo::Term;

// Keeps the denominator positive and the fraction in lowest terms, so equal values have equal
// fields: 6/-4 becomes -3/2, and 0/5 becomes 0/1. The caller must not pass a zero denominator.
Rational::Rational(std::int64_t n, std::int64_t d) : num(n), den(d) {
  if (den < 0) {
    num = -num;
    den = -den;
  }
  const std::int64_t g = std::gcd(num, den);
  if (g > 1) {
    num /= g;
    den /= g;
  }
}
// The operators cross-multiply and leave the reducing to the constructor: 1/2 + 1/2 is 4/4, stored
// as 1/1.
Rational operator+(Rational a, Rational b) {
  return {a.num * b.den + b.num * a.den, a.den * b.den};
}
Rational operator-(Rational a, Rational b) {
  return {a.num * b.den - b.num * a.den, a.den * b.den};
}
Rational operator*(Rational a, Rational b) {
  return {a.num * b.num, a.den * b.den};
}
// The divisor must not be zero. A negative one puts the minus in the denominator, and the
// constructor moves it up: 1/2 ÷ -3/4 is 4/-6, stored as -2/3.
Rational operator/(Rational a, Rational b) {
  return {a.num * b.den, a.den * b.num};
}
std::ostream& operator<<(std::ostream& os, const Rational& r) {
  os << r.num;
  if (r.den != 1) os << "/" << r.den;
  return os;
}

Outcome Unique(Rational x, Rational y) {
  return {Outcome::Kind::Unique, x, y};
}
Outcome NoSolution() {
  return {Outcome::Kind::None, {}, {}};
}
Outcome Infinite() {
  return {Outcome::Kind::Infinite, {}, {}};
}
std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  switch (o.kind) {
    case Outcome::Kind::Unknown:
      return os << "no answer yet";
    case Outcome::Kind::Unique:
      return os << "x=" << o.x << ", y=" << o.y;
    case Outcome::Kind::None:
      return os << "no solution";
    case Outcome::Kind::Infinite:
      return os << "infinitely many solutions";
  }
  return os;
}

namespace {

// The value a term carries; a term without value counts as nothing.
Rational Value(const Term& t) {
  if (t.Den == 0) return Rational(0);
  // The casts drop anything after the decimal point, so the result is exact only for whole Num and
  // Den.
  return Rational(static_cast<std::int64_t>(t.Num), static_cast<std::int64_t>(t.Den));
}

// Looks at no more than the given number of leading positions and returns the last match, or null.
// The pointer leads into s and is good only while that board stands.
const Term* Tagged(const mivalo::Shared& s, int eq, const char* tag, int positions) {
  const Term* found = nullptr;
  for (int pos = 0; pos < positions && pos < s.Count(eq); ++pos)
    if (s.Terms[pos][eq].Tag == tag) found = &s.Terms[pos][eq];
  return found;
}

std::string BoxTexts(const mivalo::Refusals& said) {
  std::string all;
  for (const auto& r : said)
    all += " [" + r.Text() + "]";
  return all;
}

}  // namespace

// The operand is a plain number for the first four operations and an equation number, shown
// circled, for the last three: Mul on 1 with 2 reads ①式を2倍すると.
std::string Caption(const Step& step) {
  const std::string first = mivalo::MaruNo(step.first);
  const std::string n = std::to_string(step.operand);
  switch (step.op) {
    case Step::Op::Mul:
      return first + "式を" + n + "倍すると";
    case Step::Op::Div:
      return first + "式を" + n + "で割ると";
    case Step::Op::AddNum:
      return first + "に" + n + "をたすと";
    case Step::Op::SubNum:
      return first + "から" + n + "をひくと";
    case Step::Op::AddEq:
      return first + "と" + mivalo::MaruNo(step.operand) + "をたすと";
    case Step::Op::SubEq:
      return first + "から" + mivalo::MaruNo(step.operand) + "をひくと";
    case Step::Op::Subst:
      return first + "を" + mivalo::MaruNo(step.operand) + "に代入すると";
  }
  return "";
}

// Splits at the first semicolon and has the engine parse each half. Any refusal fails the load,
// and a fatal one stops it before the next half is parsed.
testing::AssertionResult Board::Load(const std::string& problem, int unit) {
  const auto semi = problem.find(';');
  if (semi == std::string::npos) return testing::AssertionFailure() << "no \";\" in " << problem;
  s.CurUnit = static_cast<std::int16_t>(unit);
  s.Family[1] = 1;
  s.Family[2] = 2;
  s.LastFamily = 2;
  s.ShikiCount = 0;
  for (const std::string& e : {problem.substr(0, semi), problem.substr(semi + 1)}) {
    const mivalo::Outcome read = mivalo::ParseShiki(s, e, s.CurUnit);
    said.insert(said.end(), read.refusals.begin(), read.refusals.end());
    if (!read.refusals.empty() && read.refusals.back().kind == mivalo::Refusal::Kind::Fatal)
      return testing::AssertionFailure() << "the parser ended the program:" << BoxTexts(said);
  }
  if (!said.empty()) return testing::AssertionFailure() << "parsing showed" << BoxTexts(said);
  if (s.ShikiCount != 2) return testing::AssertionFailure() << "ShikiCount " << s.ShikiCount;
  // A given equation can already be an answer, such as x=2, so both are checked before the first
  // step.
  Check(1);
  Check(2);
  if (special) return testing::AssertionFailure() << "a problem equation reads 0 = k";
  return testing::AssertionSuccess();
}

// Everything checked before ShikiCount is raised leaves the board as it was. A failure after that
// leaves the new number taken, so a run should stop there.
testing::AssertionResult Board::Apply(const Step& step) {
  const std::string what = Caption(step);
  if (Found().kind != Outcome::Kind::Unknown)
    return testing::AssertionFailure() << what << ": the problem is already finished";
  if (s.ShikiCount >= mivalo::kMaxShiki)
    return testing::AssertionFailure() << what << ": the board is full";
  if (step.first < 1 || step.first > s.ShikiCount)
    return testing::AssertionFailure() << what << ": no such equation";

  const bool withNumber = step.op == Step::Op::Mul || step.op == Step::Op::Div ||
                          step.op == Step::Op::AddNum || step.op == Step::Op::SubNum;
  if (withNumber) {
    if (std::abs(step.operand) > 1000)
      return testing::AssertionFailure() << what << ": the keys take at most 1000";
    if ((step.op == Step::Op::Mul || step.op == Step::Op::Div) && step.operand == 0)
      return testing::AssertionFailure() << what << ": × and ÷ refuse 0";
  } else {
    if (step.operand < 1 || step.operand > s.ShikiCount)
      return testing::AssertionFailure() << what << ": no such second equation";
    // Equations of one family come from each other by number steps alone: after ①×2 makes ③, ③ and
    // ① may not be combined.
    if (s.Family[step.first] == s.Family[step.operand])
      return testing::AssertionFailure() << what << ": both equations come from one family";
  }
  if (step.op == Step::Op::Subst) {
    // The operator key reads x, y and the left constant among the first three terms only.
    const Term none{};
    // A tag not found among the three positions falls back to the empty term, whose zero Num fits
    // the tests for an absent variable or constant below.
    const Term* x = Tagged(s, step.first, "x", 3);
    const Term* y = Tagged(s, step.first, "y", 3);
    const Term* c = Tagged(s, step.first, "$", 3);
    const Term& X = x ? *x : none;
    const Term& Y = y ? *y : none;
    const Term& C = c ? *c : none;
    int pos = -1;
    // The source must read exactly y = c, with coefficient 1/1 and no constant on the left; the
    // next branch is the same for x. pos is the place of that variable in the target, 0 for x and
    // 1 for y.
    if (X.Num == 0 && Y.Num == 1 && Y.Den == 1 && C.Num == 0) {
      pos = 1;
    } else if (C.Num == 0 && Y.Num == 0 && X.Num == 1 && X.Den == 1) {
      pos = 0;
    } else {
      return testing::AssertionFailure() << what << ": the source is not x = c or y = c";
    }
    // Execute finds the target's variable by position.
    if (s.Terms[pos][step.operand].Num == 0)
      return testing::AssertionFailure() << what << ": the target lacks the variable";
  }

  // The number is taken before the engine is called: AddShiki and SubShiki are told where to
  // write, and the count of terms under n afterwards shows whether an equation was made.
  const int n = ++s.ShikiCount;
  const int first = step.first;
  const int operand = step.operand;
  mivalo::Outcome made{false, {}};
  switch (step.op) {
    case Step::Op::Mul:
      made = mivalo::MulDivShiki(s, first, mivalo::Arith::Mul, operand);
      break;
    case Step::Op::Div:
      made = mivalo::MulDivShiki(s, first, mivalo::Arith::Div, operand);
      break;
    case Step::Op::AddNum:
      made = mivalo::AddSubConst(s, first, mivalo::Arith::Add, operand);
      break;
    case Step::Op::SubNum:
      made = mivalo::AddSubConst(s, first, mivalo::Arith::Sub, operand);
      break;
    case Step::Op::AddEq:
      made = mivalo::AddShiki(s, n, first, operand);
      break;
    case Step::Op::SubEq:
      made = mivalo::SubShiki(s, n, first, operand);
      break;
    case Step::Op::Subst:
      made = mivalo::SubstShiki(s, first, operand);
      break;
  }
  said.insert(said.end(), made.refusals.begin(), made.refusals.end());
  if (!made.done || s.Count(n) == 0)
    return testing::AssertionFailure() << what << ": the engine made no equation";
  if (!said.empty())
    return testing::AssertionFailure() << what << ": the engine showed" << BoxTexts(said);
  // A number step keeps the family of its source, while combining two equations opens a new one:
  // ①+② gets family 3, and ③÷2 stays in it.
  if (withNumber) {
    s.Family[n] = s.Family[first];
  } else {
    s.Family[n] = ++s.LastFamily;
  }
  Check(n);
  return testing::AssertionSuccess();
}

// The board's answer test, finding each term by its tag. An equation that lacks a tag is
// taken for no answer, which is the stricter of the readings the board may use.
void Board::Check(int n) {
  const int all = s.Count(n);
  const Term* x = Tagged(s, n, "x", all);
  const Term* y = Tagged(s, n, "y", all);
  const Term* c = Tagged(s, n, "$", all);
  const Term* r = Tagged(s, n, "/", all);
  // All four tags must be present and the left constant zero; x+1=4 is no answer until the 1 is
  // taken across.
  if (!x || !y || !c || !r || c->Num != 0) return;
  if (x->Num == 1 && x->Den == 1 && y->Num == 0) {
    // A later equation of the same form replaces the value found earlier.
    ansX = *r;
  } else if (x->Num == 0 && y->Num == 1 && y->Den == 1) {
    ansY = *r;
  } else if (x->Num == 0 && y->Num == 0) {
    // 0 = 0 sets true, for infinitely many solutions, and 0 = 3 sets false, for none; left unset,
    // it means no such equation has come up.
    special = r->Num == 0;
  }
}

// An equation 0 = k decides the problem even if x or y was found before. Until there is a result
// the empty Outcome is returned, which Apply takes as leave to go on.
Outcome Board::Found() const {
  if (special) return *special ? Infinite() : NoSolution();
  if (ansX && ansY) return Unique(Value(*ansX), Value(*ansY));
  return {};
}

// Cramer's rule on the given equations, with index 0 unused. For x+y=5;x-y=1, det is -2, dx is -6
// and dy is -4, so x=3 and y=2.
Outcome Board::Exact() const {
  Rational a[3], b[3], c[3];
  for (int eq = 1; eq <= 2; ++eq) {
    const int all = s.Count(eq);
    const Term* x = Tagged(s, eq, "x", all);
    const Term* y = Tagged(s, eq, "y", all);
    const Term* left = Tagged(s, eq, "$", all);
    const Term* right = Tagged(s, eq, "/", all);
    a[eq] = x ? Value(*x) : Rational(0);
    b[eq] = y ? Value(*y) : Rational(0);
    // A constant on the left is taken across, so x+1=4 counts as x=3.
    c[eq] = (right ? Value(*right) : Rational(0)) - (left ? Value(*left) : Rational(0));
  }
  const Rational det = a[1] * b[2] - a[2] * b[1];
  const Rational dx = c[1] * b[2] - c[2] * b[1];
  const Rational dy = a[1] * c[2] - a[2] * c[1];
  if (det.num != 0) return Unique(dx / det, dy / det);
  // Without a determinant, two equations such as 0=3 and 0=5 would also give zero dx and dy and
  // pass for infinitely many solutions, so this test comes first.
  for (int eq = 1; eq <= 2; ++eq)
    if (a[eq].num == 0 && b[eq].num == 0 && c[eq].num != 0) return NoSolution();
  // x+y=3;x+y=5 gives dx = 3-5 = -2, so none; x+2y=4;2x+4y=8 gives 16-16 and 8-8, so infinitely
  // many.
  return dx.num == 0 && dy.num == 0 ? Infinite() : NoSolution();
}

// Empty until the problem is decided; finding only one of x and y is not enough.
std::string Board::AnswerText() const {
  if (special) return *special ? "解は無数にある" : "解なし";
  if (!ansX || !ansY) return "";
  return "x=" + mivalo::TermText(*ansX, "x=") + "、y=" + mivalo::TermText(*ansY, "y=");
}

}  // namespace datatest
