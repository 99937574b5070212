/*
 * Holds one worked solution for each problem and turns it into what a student clicks and reads. A
 * row pairs a problem's text with its expected outcome and a list of steps. Presses expands a step
 * into key presses and ControlName names the control for each; AnswerTexts and VerdictButton turn
 * the outcome into the answer texts and the button for an equation 0 = k. The JSON printer takes
 * page and problem numbers from a row's index, so the order of the rows matters.
 */
#include "tests/data/solutions.h"

#include <cstdlib>

namespace datatest {

// One way through each shipped problem, as a student would press the keys.
const std::vector<SolveRow>& SolveRows() {
  // The problem's equations are 1 and 2, and step k makes equation k + 2; later steps refer to
  // those numbers, so inserting a step shifts the ones after it. In row 1-1, Add(1, 2) makes
  // equation 3, 2x=6; Div(3, 2) makes 4, x=3; Subst(4, 1) makes 5, 3+y=5; and SubN(5, 3) makes 6,
  // y=2. Where a problem gives x or y itself, as in 4-1, two steps can be enough. Rows without a
  // unique solution stop at the equation 0 = k.
  static const std::vector<SolveRow> rows = {
      // Page 1: the equations added or subtracted as they stand.
      {"1-1 add to lose y",
       "x+y=5;x-y=1",
       Unique(3, 2),
       {Add(1, 2), Div(3, 2), Subst(4, 1), SubN(5, 3)}},
      {"1-2 add to lose y",
       "x+y=7;2x-y=2",
       Unique(3, 4),
       {Add(1, 2), Div(3, 3), Subst(4, 1), SubN(5, 3)}},
      {"1-3 subtract to lose y",
       "3x+y=10;x+y=4",
       Unique(3, 1),
       {Sub(1, 2), Div(3, 2), Subst(4, 2), SubN(5, 3)}},
      {"1-4 subtract to lose x",
       "2x+3y=13;2x-y=1",
       Unique(2, 3),
       {Sub(1, 2), Div(3, 4), Subst(4, 2), AddN(5, 3), Div(6, 2)}},
      {"1-5 negative answer, division by a negative number",
       "4x+3y=5;2x-3y=7",
       Unique(2, -1),
       {Add(1, 2), Div(3, 6), Subst(4, 2), SubN(5, 4), Div(6, -3)}},
      // Page 2: one equation multiplied first.
      {"2-1 subtracting the doubled equation leaves x",
       "x+y=5;3x+2y=13",
       Unique(3, 2),
       {Mul(1, 2), Sub(2, 3), Subst(4, 1), SubN(5, 3)}},
      {"2-2 double the second",
       "2x+y=7;x+3y=11",
       Unique(2, 3),
       {Mul(2, 2), Sub(3, 1), Div(4, 5), Subst(5, 1), SubN(6, 3), Div(7, 2)}},
      {"2-3 negative right side, times -1 at the end",
       "3x+2y=12;x-y=-1",
       Unique(2, 3),
       {Mul(2, 2), Add(1, 3), Div(4, 5), Subst(5, 2), SubN(6, 2), Mul(7, -1)}},
      {"2-4 triple the second",
       "5x-3y=1;2x+y=7",
       Unique(2, 3),
       {Mul(2, 3), Add(1, 3), Div(4, 11), Subst(5, 2), SubN(6, 4)}},
      {"2-5 negative answer",
       "4x+3y=-2;x-2y=5",
       Unique(1, -2),
       {Mul(2, 4), Sub(1, 3), Div(4, 11), Subst(5, 2), SubN(6, 4)}},
      // Page 3: both multiplied.
      {"3-1 three times and twice",
       "2x+3y=7;3x+2y=8",
       Unique(2, 1),
       {Mul(1, 3), Mul(2, 2), Sub(3, 4), Div(5, 5), Subst(6, 1), SubN(7, 3), Div(8, 2)}},
      {"3-2 negative y",
       "3x+2y=4;2x+3y=1",
       Unique(2, -1),
       {Mul(1, 3), Mul(2, 2), Sub(3, 4), Div(5, 5), Subst(6, 1), SubN(7, 6), Div(8, 2)}},
      {"3-3 add after multiplying",
       "5x+2y=1;3x-5y=13",
       Unique(1, -2),
       {Mul(1, 5), Mul(2, 2), Add(3, 4), Div(5, 31), Subst(6, 1), SubN(7, 5), Div(8, 2)}},
      {"3-4 two-digit coefficients",
       "4x-3y=-1;3x+4y=18",
       Unique(2, 3),
       {Mul(1, 3), Mul(2, 4), Sub(3, 4), Div(5, -25), Subst(6, 1), AddN(7, 9), Div(8, 4)}},
      {"3-5 negative x",
       "7x+3y=2;5x-2y=-11",
       Unique(-1, 3),
       {Mul(1, 2), Mul(2, 3), Add(3, 4), Div(5, 29), Subst(6, 1), AddN(7, 7), Div(8, 3)}},
      // Page 4: substitution from an equation x = c or y = c.
      {"4-1 x given", "x=2;x+y=5", Unique(2, 3), {Subst(1, 2), SubN(3, 2)}},
      {"4-2 y given", "y=3;2x+y=11", Unique(4, 3), {Subst(1, 2), SubN(3, 3), Div(4, 2)}},
      {"4-3 x given second and negative",
       "3x+2y=7;x=-1",
       Unique(-1, 5),
       {Subst(2, 1), AddN(3, 3), Div(4, 2)}},
      {"4-4 negative y into a negative coefficient",
       "y=-2;3x-4y=17",
       Unique(3, -2),
       {Subst(1, 2), SubN(3, 8), Div(4, 3)}},
      {"4-5 a fraction substituted",
       "x=1/2;4x-3y=8",
       Unique(Rational(1, 2), -2),
       {Subst(1, 2), SubN(3, 2), Div(4, -3)}},
      // Page 5: fractions and decimals in the coefficients.
      {"5-1 fractions cleared by 6",
       "1/2x+1/3y=2;x+y=5",
       Unique(2, 3),
       {Mul(1, 6), Mul(2, 2), Sub(3, 4), Subst(5, 2), SubN(6, 2)}},
      {"5-2 decimals cleared by 10",
       "0.5x+0.2y=1.3;x+y=5",
       Unique(1, 4),
       {Mul(1, 10), Mul(2, 2), Sub(3, 4), Div(5, 3), Subst(6, 2), SubN(7, 1)}},
      {"5-3 fractions with a negative right side",
       "1/3x-1/2y=-1;2x-y=2",
       Unique(3, 4),
       {Mul(1, 6), Sub(3, 2), Div(4, -2), Subst(5, 2), AddN(6, 4), Div(7, 2)}},
      {"5-4 decimals in both",
       "0.3x+0.4y=1.8;0.2x-0.1y=0.1",
       Unique(2, 3),
       {Mul(1, 10), Mul(2, 10), Mul(4, 4), Add(3, 5), Div(6, 11), Subst(7, 4), SubN(8, 4),
        Div(9, -1)}},
      {"5-5 a fraction and a decimal equation",
       "1/2x+1/4y=3/2;0.2x-0.3y=1.4",
       Unique(4, -2),
       {Mul(1, 4), Mul(2, 10), Sub(3, 4), Div(5, 4), Subst(6, 3), AddN(7, 2), Div(8, 2)}},
      // Page 6: special solutions among a review.
      {"6-1 review",
       "3x-y=7;x+2y=7",
       Unique(3, 2),
       {Mul(1, 2), Add(3, 2), Div(4, 7), Subst(5, 2), SubN(6, 3), Div(7, 2)}},
      {"6-2 parallel lines: no solution", "x+y=3;x+y=5", NoSolution(), {Sub(1, 2)}},
      {"6-3 one line twice: infinitely many", "x+2y=4;2x+4y=8", Infinite(), {Mul(1, 2), Sub(3, 2)}},
      {"6-4 no solution after doubling", "2x-3y=1;4x-6y=5", NoSolution(), {Mul(1, 2), Sub(3, 2)}},
      {"6-5 fraction answers",
       "2x+4y=3;3x-2y=1/2",
       Unique(Rational(1, 2), Rational(1, 2)),
       {Mul(2, 2), Add(1, 3), Div(4, 8), Subst(5, 1), SubN(6, 1), Div(7, 4)}},
  };
  // The table is built on the first call and lives until the program ends, so callers may keep
  // references to its rows.
  return rows;
}

namespace {

// Relies on Rational keeping its sign in the numerator and a denominator of 1 for whole values: -2
// gives "-2" and 1/2 gives "1/2".
std::string ValueText(const Rational& r) {
  std::string text = std::to_string(r.num);
  if (r.den != 1) text += "/" + std::to_string(r.den);
  return text;
}

}  // namespace

// A verdict goes in the x text and leaves a single space for y, while an unknown outcome gives two
// empty strings, so the two cases stay distinct.
AnswerPair AnswerTexts(const Outcome& outcome) {
  switch (outcome.kind) {
    case Outcome::Kind::Unique:
      return {"x=" + ValueText(outcome.x), "y=" + ValueText(outcome.y)};
    case Outcome::Kind::None:
      return {"解なし", " "};
    case Outcome::Kind::Infinite:
      return {"解は無数にある", " "};
    case Outcome::Kind::Unknown:
      break;
  }
  return {"", ""};
}

// The order is equation key, operator, operand, execute. Div(5, -25) becomes Shiki 4, Operator 3,
// Number 10, Number 2, Number 5, Execute.
std::vector<Press> Presses(const Step& step) {
  using Key = Press::Key;
  // Keys count from 0, equations from 1.
  std::vector<Press> presses = {{Key::Shiki, step.first - 1}};
  bool withNumber = true;
  switch (step.op) {
    case Step::Op::AddNum:
      presses.push_back({Key::Operator, 0});
      break;
    case Step::Op::Mul:
      presses.push_back({Key::Operator, 1});
      break;
    case Step::Op::SubNum:
      presses.push_back({Key::Operator, 2});
      break;
    case Step::Op::Div:
      presses.push_back({Key::Operator, 3});
      break;
    case Step::Op::AddEq:
      // The same key as for adding a number; what is pressed next, an equation or digits, tells
      // the two apart.
      presses.push_back({Key::Operator, 0});
      withNumber = false;
      break;
    case Step::Op::SubEq:
      presses.push_back({Key::Operator, 2});
      withNumber = false;
      break;
    case Step::Op::Subst:
      presses.push_back({Key::Operator, 4});
      withNumber = false;
      break;
  }
  if (!withNumber) {
    presses.push_back({Key::Shiki, step.operand - 1});
  } else {
    // Key 10 marks a negative number and comes before the digits.
    if (step.operand < 0) presses.push_back({Key::Number, 10});
    // abs keeps the minus sign out of the digits, where '-' - '0' would give the index -3. An
    // operand of 0 still yields one press.
    for (const char digit : std::to_string(std::abs(step.operand)))
      presses.push_back({Key::Number, digit - '0'});
  }
  // Needs no index; ControlName names this control without one.
  presses.push_back({Key::Execute});
  return presses;
}

std::string ControlName(const Press& press) {
  const std::string index = "(" + std::to_string(press.index) + ")";
  switch (press.key) {
    case Press::Key::Shiki:
      return "cmdShiki" + index;
    case Press::Key::Operator:
      return "cmdOPR" + index;
    case Press::Key::Number:
      return "cmdNumber" + index;
    case Press::Key::Execute:
      return "cmdJikkou";
  }
  return "";
}

// Only the two verdict kinds need a button. The empty string for the rest is what the JSON printer
// turns into null.
std::string VerdictButton(const Outcome& outcome) {
  switch (outcome.kind) {
    case Outcome::Kind::None:
      return "cmdKainashi";
    case Outcome::Kind::Infinite:
      return "cmdKaiMusu";
    case Outcome::Kind::Unique:
    case Outcome::Kind::Unknown:
      break;
  }
  return "";
}

}  // namespace datatest
