#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/board.h"
#include "engine/solver.h"

namespace mivalo {

// The shortest solution from a shipped problem's start, worked out when the table
// (aids/shortest.inc) was made, so that no host searches for it; nullopt for any other board.
// key: BoardCacheKey of the board.
std::optional<Solution> ShippedShortest(const std::string& key, const Board& board);

// What aids/shortest.inc holds for the problems (text, page) of a problem file, each searched
// without a bound: scripts/shortest-table writes it, and a test checks it is current.
std::string ShortestTableText(const std::vector<std::pair<std::string, int>>& problems);

}  // namespace mivalo
