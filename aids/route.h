#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/solver.h"
#include "engine/step.h"

namespace mivalo {

// The method a problem's own two equations call for, as a textbook orders them: an equation
// x = c or y = c is substituted; fractions or decimals are cleared first; coefficients of
// one variable equal or opposite are added or subtracted as they stand; one a multiple of
// the other multiplies one equation; otherwise both are multiplied. A system with no or
// infinitely many solutions is Special whatever its writing.
enum class Method { AsTheyStand, MultiplyOne, MultiplyBoth, Substitute, ClearFirst, Special };
Method MethodOf(const Board& start);

// What a step achieves, for the words of a hint and the model solution.
struct Explanation {
  enum class Kind {
    Answer,      // var = value is found
    Verdict,     // 0 = k: both variables are gone, which tells the kind of system
    Eliminate,   // var is gone from the new equation, which has only rest
    Substitute,  // var's value (value) goes into equation eq, which then has only rest
    Match,       // var's coefficient is now eq's, or (opposite) eq's but for the sign
    MatchFirst,  // var's coefficient is now value; eq is multiplied next to meet it
    Fractions,   // the fractions are cleared: whole coefficients
    Decimals,    // the decimals are cleared: whole coefficients
    Left,        // the constant on the left goes to the right, leaving var's term alone
    Whole,       // whole numbers only
    One,         // var's coefficient is now 1
    Smaller,     // divided by what all its numbers share
    Makes,       // none of these: value is the equation made
  };
  Kind kind = Kind::Makes;
  std::string var, rest, value;
  int eq = 0;
  bool opposite = false;
  friend bool operator==(const Explanation&, const Explanation&) = default;
};

struct RouteStep {
  Step step;
  Explanation why;
  friend bool operator==(const RouteStep&, const RouteStep&) = default;
};

struct Route {
  bool found = false;   // steps end the problem; otherwise no route fits
  bool gaveUp = false;  // not found: a search for one ran out of moves to try
  std::vector<RouteStep> steps;
};

// The next move of the textbook's route from the board as it is: the continuation of what
// is there (an equation made one-variable is finished, a value found is substituted into
// the simpler equation, or the other variable eliminated when that is shorter; else the
// pair of equations whose variable needs the fewest multiplications to meet). found: the
// answers counted as found. None when the board is solved or no move of the kind is there.
std::optional<Step> NextMove(const Board& s, Found found);

// NextMove after NextMove, each made on a copy by the step decision the keys use, until the
// problem is ended; not found when that would pass equation lastShiki or a move is refused.
Route TextbookRoute(const Board& s, Found found, int lastShiki = kMaxShiki);

// What each step achieves, the steps made one after another from the board.
std::vector<Explanation> Explain(const Board& s, const std::vector<Step>& steps);

// A solution's steps with their explanations.
Route RouteOf(const Board& s, const Solution& solution);

}  // namespace mivalo

namespace mivalo {
// The step in words: its caption and what it achieves ("①式を3倍すると、②と x
// の係数がそろいます。").
std::string Words(const RouteStep& s);
}  // namespace mivalo
