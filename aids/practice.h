#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "aids/route.h"

namespace mivalo {

// A practice problem's textbook route ends by ⑪, so one equation is left to spare.
inline constexpr int kPracticeShiki = 11;
inline constexpr int kPracticeCoefficient = 12;  // the largest coefficient, as written

struct PracticeProblem {
  std::string text;  // "first;second", as the problem file writes a problem
  Route model;       // the textbook's route from ① and ②
};

// A practice problem of the kind page `unit` teaches, drawn from seed: a whole-number or
// simple-fraction solution (on page 6 also none, or infinitely many), coefficients within
// ±12 with the first one positive, each equation at most widthPx wide as the board draws
// it, its textbook route ending by kPracticeShiki, and none of those made. Empty when no
// draw fits.
std::optional<PracticeProblem> MakePractice(int unit, std::uint64_t seed,
                                            const std::set<std::string>& made, int widthPx);

}  // namespace mivalo
