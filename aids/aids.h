#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "bank/bank.h"
#include "engine/board.h"
#include "engine/solver.h"
#include "select/frmshiki.h"

namespace mivalo {

// The learning aids' part of the program's state.
struct Aids {
  // The board holds a practice problem, not one of the thirty: its solve is not recorded.
  bool Practice = false;
  std::string PracticeText;
  std::deque<std::string> PracticeRecent;  // the last ones made, which are not made again
  std::uint64_t PracticeMade = 0;
  // The model solution from ① and ② of the problem ModelOf, once worked out.
  std::string ModelOf;
  Solution Model;
};

// The problem on the board as the file writes it: a practice problem's own text, else the
// selected problem of the bank ("" for none).
std::string ProblemOnBoard(const Aids& aids, const Bank& bank, const Selection& selection);

// A shortest solution from the problem's ① and ② (BoardOfProblem), worked out once per
// problem text. unit: the page the problem is on.
const Solution& ModelSolution(Aids& aids, const std::string& text, int unit);

// The way the hint names the first step of, on a board that holds problem text of page unit.
// A search that tries more than limit moves (about half a second's worth by default)
// follows the model solution from where the board is instead. found: the answers the board
// has.
inline constexpr std::int64_t kHintLimit = 4000000;
Solution HintSolution(Aids& aids, const Board& board, const std::string& text, int unit,
                      Found found, std::int64_t limit = kHintLimit);

// The hint's words for solution on the board.
std::string HintText(const Board& board, Found found, const Solution& solution);

// The model solution's way on from the board: its first step whose equation the board does
// not have yet, taking the board's equations that say what the model's say, and the steps
// left from there. None when that step is not one the board accepts.
std::optional<Solution> FollowModel(const Board& board, const Board& start, const Solution& model);

// Draws the next practice problem of page unit, from a seed of its own for each problem made
// (base: the host's seed), no wider than widthPx; on success it becomes the aids' problem,
// its model solution known, and its text is returned.
std::optional<std::string> NextPractice(Aids& aids, int unit, std::uint64_t base, int widthPx);

}  // namespace mivalo
