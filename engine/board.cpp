/*
 * Appends terms to the equation numbered ShikiCount and sums exactly the terms of one equation
 * that share a tag.
 */
#include <optional>

#include "engine/engine.h"

namespace mivalo {

bool AppendTerm(Board& s, const Term& t) {
  if (!Board::ValidShiki(s.ShikiCount)) return false;
  auto& count = s.TermCount[s.ShikiCount];
  if (!Board::ValidPos(count)) return false;
  // count is the old length, hence the next free position; raising it afterwards makes the term
  // part of the equation.
  s.Terms[count][s.ShikiCount] = t;
  ++count;
  return true;
}

Coefficient SumOfTag(const Board& s, int eq, std::string_view tag) {
  Coefficient c;
  c.term.Tag = tag;
  const Term* first = nullptr;
  for (int i = 0; i < s.Count(eq); ++i) {
    const Term* t = s.TermAt(i, eq);
    if (!t || t->Tag != tag || t->Den == 0) continue;
    if (++c.terms == 1) first = t;
    const auto value = FractionOf(*t);
    // Once empty, the sum stays empty whatever terms follow.
    c.value = c.value && value ? std::optional(*c.value + *value) : std::nullopt;
  }
  if (c.terms == 1) {
    c.term = *first;
  } else if (c.terms > 1) {
    const auto exact = c.value ? TermOf(*c.value) : std::nullopt;
    c.term.Num = exact ? exact->Num : 0;
    c.term.Den = exact ? exact->Den : 0;
  }
  return c;
}

}  // namespace mivalo
