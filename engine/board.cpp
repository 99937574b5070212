#include "engine/engine.h"

namespace mivalo {

bool AppendTerm(Shared& s, const Term& t) {
  if (!Shared::ValidShiki(s.ShikiCount)) return false;
  auto& count = s.TermCount[s.ShikiCount];
  if (!Shared::ValidPos(count)) return false;
  s.Terms[count][s.ShikiCount] = t;
  ++count;
  return true;
}

}  // namespace mivalo
