#include "engine/engine.h"

namespace mivalo {

bool AppendTerm(Board& s, const Term& t) {
  if (!Board::ValidShiki(s.ShikiCount)) return false;
  auto& count = s.TermCount[s.ShikiCount];
  if (!Board::ValidPos(count)) return false;
  s.Terms[count][s.ShikiCount] = t;
  ++count;
  return true;
}

}  // namespace mivalo
