#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/fraction.h"

namespace mivalo {

inline constexpr int kMaxTerms = 21;  // term positions 0 to 20
inline constexpr int kMaxShiki = 12;  // equations 1 to 12
inline constexpr std::int16_t kInt16Max = 32767;

// The board store: the equations so far, term by term, and which equations were made from
// the same one (Family). Arrays keep their natural bounds; use the checked accessors for
// computed indexes.
struct Board {
  // No {} on a nested array of class type (its elements start empty anyway): clang 14
  // crashes evaluating that value-initialization in any local that holds it.
  // Terms[pos][eq]: equation eq (1 to 12) occupies positions 0 to TermCount[eq] - 1.
  std::array<std::array<Term, kMaxShiki + 1>, kMaxTerms> Terms;
  std::array<std::int16_t, kMaxTerms> TermCount{};  // entries 1 to 12 used
  std::int16_t ShikiCount = 0;
  std::array<std::int16_t, kMaxShiki + 1> Family{};  // entries 1 to 12 used
  std::int16_t LastFamily = 0;

  // --- checked access: nullptr / false outside the arrays ---
  static bool ValidShiki(int eq) { return eq >= 1 && eq <= kMaxShiki; }
  static bool ValidPos(int pos) { return pos >= 0 && pos < kMaxTerms; }
  Term* TermAt(int pos, int eq) {
    return ValidPos(pos) && ValidShiki(eq) ? &Terms[pos][eq] : nullptr;
  }
  const Term* TermAt(int pos, int eq) const {
    return ValidPos(pos) && ValidShiki(eq) ? &Terms[pos][eq] : nullptr;
  }
  // Number of terms of equation eq, 0 for an equation number outside 1 to 12.
  int Count(int eq) const { return ValidShiki(eq) ? TermCount[eq] : 0; }
};

// The coefficient of a tag in an equation: the sum of its value terms, as a term and as a
// value. A tag with no value term is 0/1 (an absent part counts as nothing). One term is
// taken as it stands, so 2/2 is not 1/1, as with a single term everywhere else; several are
// summed exactly and reduced. A sum that a term cannot hold exactly has no value (Den 0), and
// is then neither 0 nor 1; its exact value is still there for questions that need no term.
struct Coefficient {
  Term term{0, "", 1};  // under the tag
  int terms = 0;        // value terms that carried the tag
  // The exact sum; empty only when a term is not a fraction of whole numbers.
  std::optional<Fraction> value = Fraction{};
  bool IsZero() const { return term.Num == 0 && term.Den != 0; }
  bool IsOne() const { return term.Num == 1 && term.Den == 1; }
};

Coefficient SumOfTag(const Board& s, int eq, std::string_view tag);

}  // namespace mivalo
