#pragma once

#include <string>
#include <string_view>

#include "engine/shared.h"

namespace ui {
class Host;
}

namespace mivalo {

// --- number text ---
// The one conversion of a number to text: at most 15 significant digits, "." whatever the
// locale, "-" before a negative value, no digit before the point below 1 (".5"), exponent
// form with "E" from 1E+15 on and for very small values. Negative zero is "0".
std::string NumberText(double v);
// True when NumberText writes v in exponent form.
bool IsExponentForm(double v);

// --- fractions ---
double Gcd(double a, double b);
double Lcm(double a, double b);
void Reduce(Term& t);
// r = p op q; op "+", "-", "*", "/" (or "＋", "－", "×", "÷"). Reduces p and q in place;
// never touches r.Tag. Reports its own failures in message boxes.
bool FracCalc(Term& p, Term& q, std::string_view op, Term& r, ui::Host& host);

// --- board store ---
// Appends a copy of t to equation ShikiCount. Refuses (false, nothing written) when
// ShikiCount is not an equation number or the equation is full.
bool AppendTerm(Shared& s, const Term& t);

// --- parsing ---
// Reads one problem equation and appends it as equation ShikiCount + 1 (x, y, "$", "=", "/").
// An invalid character is reported and ends the program (FatalExit).
void ParseShiki(Shared& s, ui::Host& host, const std::string& text);
void ParseNumber(const std::string& head, const std::string& separator, const std::string& tail,
                 Term& t);

// --- transformations: each writes equation ShikiCount (the caller raised it first) ---
// They return false when the step is refused without making an equation (a working array
// would overflow); the refusal has been reported and TermCount(ShikiCount) is 0.
bool MulDivShiki(Shared& s, ui::Host& host, int eq, std::string_view op, int n);
bool AddSubConst(Shared& s, ui::Host& host, int eq, std::string_view op, int n);
bool AddShiki(Shared& s, ui::Host& host, int newEq, int eq1, int eq2);
bool SubShiki(Shared& s, ui::Host& host, int newEq, int eq1, int eq2);
bool SubstShiki(Shared& s, ui::Host& host, int source, int target);

}  // namespace mivalo
