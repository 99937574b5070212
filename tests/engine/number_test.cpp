/*
 * Pins the text a double is shown as, and the point where that text switches to exponent form.
 * Each row drives two calls, so the formatter and the predicate for the exponent form cannot drift
 * apart on these values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

struct NumberRow {
  const char* name;
  double value;
  const char* text;
};

TEST(NumberText, WritesEachRangeAsTheProgramShowsIt) {
  // The switch is judged after rounding to fifteen digits: 999999999999999.9 rounds up to sixteen
  // digits and so reads 1E+15, while 999999999999999 stays plain. The same rounding turns 0.1 +
  // 0.2, slightly above 0.3 in binary, into .3.
  const std::vector<NumberRow> rows = {
      {"zero", 0.0, "0"},
      {"negative zero is plain zero", -0.0, "0"},
      {"whole number", 36, "36"},
      {"negative whole number", -4, "-4"},
      {"no digit before the point", 0.5, ".5"},
      {"negative below one keeps the minus before the point", -0.5, "-.5"},
      {"decimal above one", 1.5, "1.5"},
      {"fifteen significant digits", 0.1 + 0.2, ".3"},
      {"largest plain whole number", 999999999999999, "999999999999999"},
      {"ten to the fifteenth switches to exponent form", 1e15, "1E+15"},
      {"rounding up to ten to the fifteenth", 999999999999999.9, "1E+15"},
      {"large mantissa trimmed", -2.5e20, "-2.5E+20"},
      {"three exponent digits", 1e300, "1E+300"},
      {"smallest plain value", 1e-5, ".00001"},
      {"plain small value with digits", 1.25e-5, ".0000125"},
      {"below the switch", 1e-6, "1E-06"},
      {"very small value", 1.5e-15, "1.5E-15"},
      {"negative very small value", -3e-7, "-3E-07"},
      {"long decimal rounded to fifteen digits", 2.0 / 3.0, ".666666666666667"},
      {"whole part and fraction", 123456.789, "123456.789"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(mivalo::NumberText(r.value), r.text) << r.name;
    // The expected flag comes from the text itself: an E in it means exponent form.
    EXPECT_EQ(mivalo::IsExponentForm(r.value), std::string(r.text).find('E') != std::string::npos)
        << r.name;
  }
}

}  // namespace
