#pragma once

#include <ostream>

#include "engine/engine.h"

namespace mivalo {

// Readable failures: a term prints as its tag and fraction.
inline void PrintTo(const Term& t, std::ostream* os) {
  *os << '"' << t.Tag << "\" " << NumberText(t.Num) << '/' << NumberText(t.Den);
}

}  // namespace mivalo
