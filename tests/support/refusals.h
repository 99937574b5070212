#pragma once

// Readable failures for the engine's refusals: their kind and their text.
#include <ostream>

#include "engine/outcome.h"

namespace mivalo {

inline void PrintTo(const Refusal& r, std::ostream* os) {
  const char* kind = r.kind == Refusal::Kind::Fatal     ? "fatal"
                     : r.kind == Refusal::Kind::Caution ? "caution"
                                                        : "refused";
  *os << kind << " \"" << r.Text() << '"';
}

}  // namespace mivalo
