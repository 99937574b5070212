#pragma once

#include <string>
#include <string_view>

#include "engine/board.h"
#include "engine/outcome.h"

namespace mivalo {

// --- number text ---
// The one conversion of a number to text: at most 15 significant digits, "." whatever the
// locale, "-" before a negative value, no digit before the point below 1 (".5"), exponent
// form with "E" from 1E+15 on and below 1E-5 (mantissa of up to 15 digits without trailing
// zeros, "E", sign, at least two exponent digits: 1E+15, 1.5E-15). The choice is made on the
// value rounded to 15 digits. Negative zero is "0".
std::string NumberText(double v);
// True when NumberText writes v in exponent form.
bool IsExponentForm(double v);

// --- fractions ---
// Lowest terms, the sign where it stands; a zero numerator or a denominator of 0 or 1 is left
// alone, and so is a term that is not whole or whose lowest terms are past what a term holds.
void Reduce(Term& t);
// The four operations of fraction arithmetic.
enum class Arith { Add, Sub, Mul, Div };

// r = p op q, computed exactly on whole numbers of any size. Reduces p and q in place; never
// touches r.Tag. Done, or not with its refusals: a result that a term cannot hold exactly
// (IsExact), overflow included, is refused with the "too large" message (ui::Msg::TooLarge)
// and r unchanged; so is an operand that is not a fraction of whole numbers.
Outcome FracCalc(Term& p, Term& q, Arith op, Term& r);

enum class CalcResult { Done, Failed, Inexact };
struct Calculation {
  CalcResult result = CalcResult::Done;
  Refusals refusals;  // why it failed
};
// FracCalc for callers that refuse a whole step when one value cannot be held exactly:
// Inexact leaves r unchanged and has no refusal of its own; Failed comes with its refusal.
Calculation FracCalcExact(Term& p, Term& q, Arith op, Term& r);
// FracCalc's arithmetic on exact terms, with its refusals but no limit: a chained step
// computes to its end and decides only then whether its terms can be held. Done or Failed;
// r holds what FracCalc's r would (0/1 after a division by 0, else unchanged on failure).
Calculation Calculate(ExactTerm& p, ExactTerm& q, Arith op, ExactTerm& r);

// --- board store ---
// Appends a copy of t to equation ShikiCount. Refuses (false, nothing written) when
// ShikiCount is not an equation number or the equation is full.
bool AppendTerm(Board& s, const Term& t);

// --- parsing ---
// Why a text is not read as an equation.
enum class ShikiFault {
  None,
  InvalidCharacter,  // a character outside the syntax: the program reports it and ends
  Malformed,         // not a linear equation in x and y, or a malformed number
  NotExact,          // a number or a sum that a term cannot hold exactly
};

// One equation text read for what it means: terms on either side of "=", in any order, each
// with its own signs; like terms summed exactly; variables on the right moved to the left
// with their sign changed; constants summed on their own side. A term written once keeps the
// form it is written in (15/10, 3/-4); a variable the text lacks has no value (Den 0).
struct ShikiReading {
  ShikiFault fault = ShikiFault::None;
  std::string character;  // the first invalid character
  Term x{0, kTagX, 0}, y{0, kTagY, 0}, left{0, kTagLeft, 1}, right{0, kTagRight, 1};
};
ShikiReading ReadShiki(std::string_view text);

// Reads one problem equation and appends it as equation ShikiCount + 1 (x, y, "$", "=", "/").
// An invalid character is refused as fatal (Refusal::Kind::Fatal): the caller reports it and
// ends the program. A text that ReadShiki refuses otherwise appends nothing and is not done,
// without a refusal: the problem is refused as a whole by its loader. When the board is full
// nothing is appended (refused). unit is the page the problem is on, named in the
// invalid-character report. Nothing is appended unless done.
Outcome ParseShiki(Board& s, const std::string& text, int unit);

// A problem text, "first;second", as loading and the selection dialog see it.
struct ProblemReading {
  enum class Fault {
    None,
    NoSemicolon,       // cannot be split
    InvalidCharacter,  // ParseShiki refuses it as fatal: the program ends
    Unsound,           // an equation ReadShiki refuses for what it means or holds
  };
  Fault fault = Fault::None;
  std::string first, second;
  // Shown as a faulty problem ("式　" + text + "は誤りです") and left off the board.
  bool Refused() const { return fault == Fault::NoSemicolon || fault == Fault::Unsound; }
};
ProblemReading ReadProblem(const std::string& text);

// A problem's own board: its two equations as ① and ②, each a family of its own, nothing
// else. Done when both were read; otherwise ① and ② are empty and the refusal says why: the
// problem is faulty ("式　" + text + "は誤りです", ui::Msg::BadProblem), or an equation holds
// an invalid character (fatal, as ParseShiki). unit: the page the problem is on.
struct ProblemBoard {
  Board board;
  ProblemReading reading;
  Outcome outcome;
};
ProblemBoard BoardOfProblem(const std::string& text, int unit);

// --- transformations: each writes equation ShikiCount (the caller raised it first) ---
// Like terms meet by tag, so any layout of terms combines correctly; a missing term counts
// as 0. Each new value is computed in whole numbers to its end (a tag sum, a substitution's
// product and sum) before it becomes a term. They return false when the step is refused
// without making an equation: the new equation would not fit in its 21 positions, one of its
// new values would pass what a term holds exactly, an equation number is outside 1 to 12, op
// is not one of the routine's two (Mul or Div, Add or Sub), or (SubstShiki) the source is not
// an equation of one variable or the target lacks that variable. The outcome carries the
// refusal and TermCount of the slot is 0. Division by 0 (which the executing step refuses
// before) is refused by the arithmetic, and the equation is still made with what it leaves.
// The refusals come in the order the arithmetic met them, each as one box would tell it.
Outcome MulDivShiki(Board& s, int eq, Arith op, int n);
Outcome AddSubConst(Board& s, int eq, Arith op, int n);
Outcome AddShiki(Board& s, int newEq, int eq1, int eq2);
Outcome SubShiki(Board& s, int newEq, int eq1, int eq2);
Outcome SubstShiki(Board& s, int source, int target);

}  // namespace mivalo
