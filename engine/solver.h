#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/step.h"

namespace mivalo {

// The answers a board already has, which a solution need not find again.
struct Found {
  bool x = false, y = false;
};

// The answers the board's own equations give, each read as the solution check reads it.
Found FoundOnBoard(const Board& s);

// What a step of a solution does for the solve, for the words of a hint.
struct Purpose {
  enum class Kind {
    Answer,     // the new equation is x = c or y = c (var)
    Verdict,    // 0 = k: both variables are gone, which tells the kind of system
    Eliminate,  // var is gone from the new equation
    Match,      // var's coefficient is now other's, or (opposite) other's but for the sign
    One,        // var's coefficient is now 1
    Whole,      // the new equation has whole numbers only
    Left,       // no constant is left beside the variables
    Smaller,    // divided by what all its numbers share
    Other,
  };
  Kind kind = Kind::Other;
  std::string var;  // "x" or "y"
  int other = 0;    // Match: the equation whose coefficient it meets
  bool opposite = false;
  friend bool operator==(const Purpose&, const Purpose&) = default;
};

struct SolvedStep {
  Step step;
  Purpose purpose;
};

struct Solution {
  enum class Outcome {
    Found,   // steps: a shortest way; none for a problem that is ended already
    NoRoom,  // no way ends it within the room, or its equations are not exact
    GaveUp,  // more moves were tried than the limit allowed, and nothing was decided
  };
  Outcome outcome = Outcome::NoRoom;
  std::vector<SolvedStep> steps;
};

// A shortest way to end the problem from the board as it is: steps the board accepts under
// every rule of Execute (each is made by TryStep), after which both x = c and y = c have
// been found (those in `found` count as found) or, for a system with no or infinitely many
// solutions, an equation 0 = k gives the verdict. Shortest means fewest new equations, the
// last of them numbered at most lastShiki. Exact, and the same board always gives the same
// steps. limit bounds the moves the search tries (0: no bound), for callers that must
// answer in time; deadline, when given, is the time after which it gives up as well (for a
// search that holds the window while it runs).
//
// The moves tried are those a solution needs: a multiplier or divisor that makes a
// coefficient meet another equation's (or 1, or the numbers whole, or smaller), the constant
// on the left taken to the right, ＋ and － of two equations of different families, 代入 of
// x = c or y = c into each equation that has the variable. The search deepens one equation
// at a time, and the last moves before the answers must leave each answer one move away.
using Deadline = std::optional<std::chrono::steady_clock::time_point>;
Solution FindSolution(const Board& s, Found found, int lastShiki = kMaxShiki,
                      std::int64_t limit = 0, Deadline deadline = std::nullopt);

// The steps as a found solution, each with what it does: for a way worked out before (the
// shipped problems' table). Outcome NoRoom when a step does not replay on the board.
Solution SolutionOf(const Board& s, const std::vector<Step>& steps);

// TryStep, counted as made only when it makes its equation without a refusal: for replaying
// steps the solver found (it made each of them).
bool TryStepQuietly(Board& s, const Step& step);

}  // namespace mivalo
