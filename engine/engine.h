#pragma once

#include <string>

#include "engine/board.h"

namespace ui {
class Host;
}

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
double Gcd(double a, double b);
double Lcm(double a, double b);
void Reduce(Term& t);
// The four operations of fraction arithmetic.
enum class Arith { Add, Sub, Mul, Div };

// r = p op q. Reduces p and q in place; never touches r.Tag. Reports its own failures in
// message boxes. A result of whole numbers that a double cannot hold exactly (beyond 2^53)
// is refused with the "too large" message (ui::Msg::TooLarge) and r unchanged.
bool FracCalc(Term& p, Term& q, Arith op, Term& r, ui::Host& host);

enum class CalcResult { Done, Failed, Inexact };
// FracCalc for callers that refuse a whole step when one value cannot be held exactly:
// Inexact leaves r unchanged and shows nothing; Failed means a failure already reported.
CalcResult FracCalcExact(Term& p, Term& q, Arith op, Term& r, ui::Host& host);

// --- board store ---
// Appends a copy of t to equation ShikiCount. Refuses (false, nothing written) when
// ShikiCount is not an equation number or the equation is full.
bool AppendTerm(Board& s, const Term& t);

// --- parsing ---
// Reads one problem equation and appends it as equation ShikiCount + 1 (x, y, "$", "=", "/").
// An invalid character is reported and ends the program (FatalExit). When the board is full
// nothing is appended (reported in a box). A digit string beyond the range of a double reads
// as the largest finite value, so every term stays finite. unit is the page the problem is
// on, named in the invalid-character report.
void ParseShiki(Board& s, ui::Host& host, const std::string& text, int unit);
void ParseNumber(const std::string& head, const std::string& separator, const std::string& tail,
                 Term& t);

// --- transformations: each writes equation ShikiCount (the caller raised it first) ---
// Like terms meet by tag, so any layout of terms combines correctly; a missing term counts
// as 0. They return false when the step is refused without making an equation: the new
// equation would not fit in its 21 positions, one of its values would pass the range where
// a double holds whole numbers exactly, an equation number is outside 1 to 12, op is not
// one of the routine's two (Mul or Div, Add or Sub), or (SubstShiki) the source is not an
// equation of one variable or the target lacks that variable. The refusal has been reported
// in an information box and TermCount of the slot is 0. Arithmetic failures are reported by
// FracCalc and the equation is still made.
bool MulDivShiki(Board& s, ui::Host& host, int eq, Arith op, int n);
bool AddSubConst(Board& s, ui::Host& host, int eq, Arith op, int n);
bool AddShiki(Board& s, ui::Host& host, int newEq, int eq1, int eq2);
bool SubShiki(Board& s, ui::Host& host, int newEq, int eq1, int eq2);
bool SubstShiki(Board& s, ui::Host& host, int source, int target);

}  // namespace mivalo
