#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "aids/route.h"
#include "bank/bank.h"
#include "engine/board.h"
#include "engine/solver.h"
#include "select/frmshiki.h"

namespace ui {
class Host;
}

namespace mivalo {

// Shortest solutions worked out so far, by board (BoardCacheKey). Shared with the jobs that work
// them out, which may outlive the window that asked.
struct ShortestCache {
  std::map<std::string, Solution> done;
  bool busy = false;  // a job is working one out
  // The board wanted while the job worked on another: only the newest waits.
  std::optional<std::pair<Board, Found>> next;
};

// The learning aids' part of the program's state.
struct Aids {
  // The board holds a practice problem, not one of the thirty: its solve is not recorded.
  bool Practice = false;
  std::string PracticeText;
  // Every practice problem made in this run, which is not made again, and how many.
  std::set<std::string> PracticeMadeTexts;
  std::uint64_t PracticeMade = 0;
  // The model solution (the textbook's route) from ① and ② of the problem ModelOf.
  std::string ModelOf;
  Route Model;
  std::shared_ptr<ShortestCache> Shortest = std::make_shared<ShortestCache>();
};

// The problem on the board as the file writes it: a practice problem's own text, else the
// selected problem of the bank ("" for none).
std::string ProblemOnBoard(const Aids& aids, const Bank& bank, const Selection& selection);

// The textbook's route from the problem's ① and ② (BoardOfProblem), worked out once per
// problem text. unit: the page the problem is on.
const Route& ModelRoute(Aids& aids, const std::string& text, int unit);

// What identifies a board for the cache: its equations as shown, their families, the
// answers counted as found.
std::string BoardCacheKey(const Board& board, Found found);

// A shortest solution from the board, when one has been worked out.
const Solution* ShortestKnown(const Aids& aids, const Board& board, Found found);

// Asks for a shortest solution from the board, worked out off the window's thread when the
// host can (never waited for); nothing when it is known or the host cannot.
void WantShortest(Aids& aids, ui::Host& host, const Board& board, Found found);

// The shortest solution from the problem's start: the one known, else worked out now when
// the host has no background to work it out in (the headless host). Null while a job works
// on it, or when none fits.
const Solution* ModelShortest(Aids& aids, ui::Host& host, const std::string& text, int unit);

// The way the hint names the first step of: the textbook's route from the board as it is,
// which continues the student's own work; when that does not fit in the equations left, a
// shortest one (known, or looked for within limit moves). found: the answers the board has.
inline constexpr std::int64_t kHintLimit = 60000;
Route HintRoute(Aids& aids, const Board& board, Found found, std::int64_t limit = kHintLimit);

// The hint's words for route on the board.
std::string HintText(const Board& board, Found found, const Route& route);

// Draws the next practice problem of page unit, from a seed of its own for each problem made
// (base: the host's seed), no wider than widthPx and none made before in this run; on
// success it becomes the aids' problem, its route known, and its text is returned.
std::optional<std::string> NextPractice(Aids& aids, int unit, std::uint64_t base, int widthPx);

}  // namespace mivalo
