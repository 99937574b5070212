#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/outcome.h"
#include "mainwin/shared.h"

namespace datatest {

// Exact rational number of the test's own, always in lowest terms with a positive
// denominator, so that equal values compare equal.
struct Rational {
  std::int64_t num = 0;
  std::int64_t den = 1;
  Rational() = default;
  // Implicit, so that whole answers read as plain numbers in the tables.
  Rational(std::int64_t n, std::int64_t d = 1);
  friend bool operator==(const Rational&, const Rational&) = default;
};
Rational operator+(Rational a, Rational b);
Rational operator-(Rational a, Rational b);
Rational operator*(Rational a, Rational b);
Rational operator/(Rational a, Rational b);
std::ostream& operator<<(std::ostream& os, const Rational& r);

// What a system of two equations has: one solution, none, or infinitely many.
struct Outcome {
  enum class Kind { Unknown, Unique, None, Infinite };
  Kind kind = Kind::Unknown;
  Rational x, y;  // for Unique
  friend bool operator==(const Outcome&, const Outcome&) = default;
};
Outcome Unique(Rational x, Rational y);
Outcome NoSolution();
Outcome Infinite();
std::ostream& operator<<(std::ostream& os, const Outcome& o);

// One step as the student composes it: an equation, an operator and a number or a second
// equation.
struct Step {
  enum class Op { Mul, Div, AddNum, SubNum, AddEq, SubEq, Subst };
  Op op;
  int first;
  int operand;  // the number, or the second equation
};
inline Step Mul(int eq, int n) {
  return {Step::Op::Mul, eq, n};
}
inline Step Div(int eq, int n) {
  return {Step::Op::Div, eq, n};
}
inline Step AddN(int eq, int n) {
  return {Step::Op::AddNum, eq, n};
}
inline Step SubN(int eq, int n) {
  return {Step::Op::SubNum, eq, n};
}
inline Step Add(int eq1, int eq2) {
  return {Step::Op::AddEq, eq1, eq2};
}
inline Step Sub(int eq1, int eq2) {
  return {Step::Op::SubEq, eq1, eq2};
}
// Substitutes equation `source` (x = c or y = c) into equation `target`.
inline Step Subst(int source, int target) {
  return {Step::Op::Subst, source, target};
}

// The caption the board writes above the equation a step makes.
std::string Caption(const Step& step);

// A problem worked on the board with the program's engine, under the board's rules: the
// step is refused where the program would refuse it, and every new equation is checked for
// an answer the way the board checks it.
class Board {
 public:
  // Puts the problem text ("①;②") on the board as equations ① and ②.
  testing::AssertionResult Load(const std::string& problem, int unit);
  // Makes the next equation; fails where the board would refuse the step or where the
  // engine reported anything.
  testing::AssertionResult Apply(const Step& step);

  // The answers found so far: x and y, or the verdict of an equation 0 = k.
  Outcome Found() const;
  // The exact solution of the system on the board, by Cramer's rule on ① and ②.
  Outcome Exact() const;
  // The text the answer line shows once solved: "x=3、y=2", "解なし", "解は無数にある".
  std::string AnswerText() const;

  int count() const { return s.ShikiCount; }
  const mivalo::Shared& shared() const { return s; }

 private:
  void Check(int n);

  mivalo::Shared s;
  mivalo::Refusals said;                   // what the engine refused, as boxes would tell it
  std::optional<mivalo::Term> ansX, ansY;  // the right-hand term that gave each answer
  std::optional<bool> special;             // true for 0 = 0, false for 0 = k
};

}  // namespace datatest
