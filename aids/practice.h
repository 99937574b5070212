#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "engine/solver.h"

namespace mivalo {

inline constexpr int kPracticeShiki = 8;            // a practice problem is solved within ⑧
inline constexpr std::size_t kPracticeRecent = 10;  // problems not made again
inline constexpr int kPracticeCoefficient = 12;     // the largest coefficient, as written

struct PracticeProblem {
  std::string text;  // "first;second", as the problem file writes a problem
  Solution model;    // a shortest solution from ① and ②
};

// A practice problem of the kind page `unit` teaches, drawn from seed: a whole-number or
// simple-fraction solution (on page 6 also none, or infinitely many), coefficients within
// ±12, each equation at most widthPx wide when typeset, solved within ⑧, and none of the
// recent ones. Empty when no draw fits (it always has so far).
std::optional<PracticeProblem> MakePractice(int unit, std::uint64_t seed,
                                            const std::deque<std::string>& recent, int widthPx);

}  // namespace mivalo
