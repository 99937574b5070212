#pragma once

#include <string_view>

#include "engine/board.h"

namespace mivalo {

// The coefficient of one tag in an equation: the sum of its value terms. A tag with no
// value term is 0 (an absent part counts as nothing). One term is taken as it stands, so
// 2/2 is not 1/1, as with a single term everywhere else; several are summed exactly and
// reduced.
struct Coefficient {
  double num = 0;
  double den = 1;
  int terms = 0;  // value terms that carried the tag
  bool IsZero() const { return num == 0; }
  bool IsOne() const { return num == 1 && den == 1; }
};

Coefficient SumOfTag(const Board& s, int eq, std::string_view tag);

}  // namespace mivalo
