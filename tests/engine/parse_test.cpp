/*
 * Checks how equation text becomes terms on a board, from a single equation up to a whole
 * two-equation problem. Fixed tables pin the exact terms, faults and messages for chosen texts,
 * while a seeded generator writes random linear equations and sums them with its own 128-bit
 * fractions for comparison with the engine. Three entry points are exercised: ReadShiki gives
 * terms or a fault without a board, ParseShiki appends an equation to a board, and BoardOfProblem
 * sets up a board from a text with a semicolon. Failure cases also check that the board holds
 * nothing of the refused text.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "tests/engine/terms.h"
#include "tests/support/refusals.h"

namespace {

using mivalo::Board;
using mivalo::Term;
using namespace termtest;

// The four expected terms sit at indexes 0, 1, 2 and 4 of the equation. Index 3 is the equals
// sign, which is the same for each row and is checked in ReadsAsRows instead of being listed here.
struct ParseRow {
  const char* name;
  const char* text;
  Term x, y, left, right;
};

// Each row gets a fresh board, so its equation is number 1. A failed ASSERT returns from this
// helper, so the rows after it are not run; a failed EXPECT lets them go on.
void ReadsAsRows(const std::vector<ParseRow>& rows) {
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Board s;
    const mivalo::Outcome read = mivalo::ParseShiki(s, row.text, 1);
    EXPECT_TRUE(read.done);
    ASSERT_EQ(s.ShikiCount, 1);
    // Five terms are expected even when a variable or the left constant is not written, so later
    // code can address a term by its fixed index.
    ASSERT_EQ(s.TermCount[1], 5);
    EXPECT_EQ(s.Terms[0][1], row.x);
    EXPECT_EQ(s.Terms[1][1], row.y);
    EXPECT_EQ(s.Terms[2][1], row.left);
    EXPECT_EQ(s.Terms[3][1], (Term{0, "=", 0}));
    EXPECT_EQ(s.Terms[4][1], row.right);
    EXPECT_TRUE(read.refusals.empty());
  }
}

// Texts as the problem file has always written them: both variables before "=", a constant
// on the left only directly before it. Their terms are what they always were.
TEST(ParseShiki, ConformingTextsKeepTheirTerms) {
  // Terms are compared as written, not by value: 3/6 must stay 3 over 6, and -0.5 must be -5 over
  // 10 rather than -1 over 2. A missing variable is 0 over 0, while a written zero coefficient is
  // 0 over 1, so the two stay distinguishable.
  ReadsAsRows({
      {"whole numbers", "2x+3y=12", X(2, 1), Y(3, 1), L(0, 1), R(12, 1)},
      {"unit coefficients and negative right side", "x-y=-1", X(1, 1), Y(-1, 1), L(0, 1), R(-1, 1)},
      {"fractions", "1/2x+y=3/4", X(1, 2), Y(1, 1), L(0, 1), R(3, 4)},
      {"dot and decimals", "1/2･x-0.5y=1.5", X(1, 2), Y(-5, 10), L(0, 1), R(15, 10)},
      {"left constant before the equals sign", "2x+3y+1=5", X(2, 1), Y(3, 1), L(1, 1), R(5, 1)},
      {"missing y has no value", "2x=6", X(2, 1), Y(0, 0), L(0, 1), R(6, 1)},
      {"blanks and dots are ignored", "2 x + 3 y = 1 2", X(2, 1), Y(3, 1), L(0, 1), R(12, 1)},
      {"several decimal digits", "0.125x=1", X(125, 1000), Y(0, 0), L(0, 1), R(1, 1)},
      {"point without digits", "x=3.", X(1, 1), Y(0, 0), L(0, 1), R(3, 1)},
      {"plus alone is one, minus alone minus one", "+x-y=0", X(1, 1), Y(-1, 1), L(0, 1), R(0, 1)},
      {"left fraction", "x+1/3=2", X(1, 1), Y(0, 0), L(1, 3), R(2, 1)},
      {"negative decimal keeps its sign", "-0.5x=1", X(-5, 10), Y(0, 0), L(0, 1), R(1, 1)},
      {"fractions are not reduced", "3/6x=2/4", X(3, 6), Y(0, 0), L(0, 1), R(2, 4)},
      {"a sign below the bar stays there", "x=3/-4", X(1, 1), Y(0, 0), L(0, 1), R(3, -4)},
      {"a decimal without a whole part", ".5x=1", X(5, 10), Y(0, 0), L(0, 1), R(1, 1)},
      {"zero coefficients have a value", "0x+0y=0", X(0, 1), Y(0, 1), L(0, 1), R(0, 1)},
      {"no variable at all", "0=5", X(0, 0), Y(0, 0), L(0, 1), R(5, 1)},
      {"an exponent form the display shows exactly", "100000000000000000x=1", X(1e17, 1), Y(0, 0),
       L(0, 1), R(1, 1)},
      {"fifteen decimals", "0.000000000000001x=1", X(1, 1e15), Y(0, 0), L(0, 1), R(1, 1)},
  });
}

// Every one of these was read as another equation than the one it shows: the parser did not
// track the side of "=" and kept one token per term.
TEST(ParseShiki, TextbookFormsReadForWhatTheyMean) {
  // Variables are gathered on the left and constants stay on their own side. In y=2x-1 the 2x
  // crosses over as -2, while -1 remains on the right. In 2x+y=1/2x+3 the x terms give 2 - 1/2 =
  // 3/2. A lone term keeps its written form when it moves, so 0.5x becomes -5 over 10.
  ReadsAsRows({
      // Was x 2, y 1, / -1: 2x + y = -1.
      {"a variable right of the equals sign moves over", "y=2x-1", X(-2, 1), Y(1, 1), L(0, 1),
       R(-1, 1)},
      {"solved for x", "x=3y+2", X(1, 1), Y(-3, 1), L(0, 1), R(2, 1)},
      {"a coefficient on the left, a variable and a constant on the right", "2x=y+4", X(2, 1),
       Y(-1, 1), L(0, 1), R(4, 1)},
      {"a constant on the left after a variable, a variable alone on the right", "3x+2=y", X(3, 1),
       Y(-1, 1), L(2, 1), R(0, 1)},
      // Was / 12: the token 12-3 had the value of its leading part.
      {"constants of one side are summed", "x+y=12-3", X(1, 1), Y(1, 1), L(0, 1), R(9, 1)},
      // Was x 3: 3+2 ran into the x token.
      {"a constant before a variable", "3+2x=1", X(2, 1), Y(0, 0), L(3, 1), R(1, 1)},
      // Was x 5: the last occurrence replaced the first.
      {"a variable written twice is summed", "2x+5x=1", X(7, 1), Y(0, 0), L(0, 1), R(1, 1)},
      {"like terms on both sides are summed exactly", "2x+y=1/2x+3", X(3, 2), Y(1, 1), L(0, 1),
       R(3, 1)},
      {"a variable that cancels still has its zero", "x+y=x+3", X(0, 1), Y(1, 1), L(0, 1), R(3, 1)},
      // Was $ 1/5: the left constant's point was read as a bar.
      {"a decimal left constant keeps its power of ten", "2x+3y+1.5=4", X(2, 1), Y(3, 1), L(15, 10),
       R(4, 1)},
      {"a decimal moved over keeps its form", "y=0.5x+1.25", X(-5, 10), Y(1, 1), L(0, 1),
       R(125, 100)},
      {"a fraction moved over keeps its form", "x=1/2y", X(1, 1), Y(-1, 2), L(0, 1), R(0, 1)},
      {"signs in a row multiply", "+-x--y=+-2", X(-1, 1), Y(1, 1), L(0, 1), R(-2, 1)},
      {"constants on both sides stay on their side", "x+2-1/2=5+1", X(1, 1), Y(0, 0), L(3, 2),
       R(6, 1)},
      // Was x 1: the whole part before the point was dropped.
      {"a whole number with a point before a variable", "3.x=1", X(3, 1), Y(0, 0), L(0, 1),
       R(1, 1)},
      {"everything on the right", "0=2x-3y+6", X(-2, 1), Y(3, 1), L(0, 1), R(6, 1)},
  });
}

// The text is a std::string because one row is put together at run time from four hundred nines;
// the name is always a literal.
struct RefusalRow {
  const char* name;
  std::string text;
  mivalo::ShikiFault fault;
};

// These once gave an absent or odd term without a message; the problem holding one is now
// refused as a whole when it is loaded.
TEST(ParseShiki, TextsThatAreNoSoundEquationAreRefused) {
  using mivalo::ShikiFault;
  // Malformed is for texts whose form is wrong, NotExact for well-formed ones whose value cannot
  // be kept. 9007199254740993 is 2^53 + 1, which a double cannot hold. 999999999999999+2 has two
  // harmless operands, but their sum 1000000000000001 needs sixteen digits, so the check has to
  // cover sums as well as the numbers written.
  const std::vector<RefusalRow> rows = {
      {"nothing after the bar", "x=3/", ShikiFault::Malformed},
      {"a bar before a variable", "2/x=1", ShikiFault::Malformed},
      {"two bars", "x=1/2/3", ShikiFault::Malformed},
      {"two points", "x=1..5", ShikiFault::Malformed},
      {"a second point", "x=1.2.3", ShikiFault::Malformed},
      {"a point alone", ".x=1", ShikiFault::Malformed},
      {"a decimal over a bar", "1.5/2x=1", ShikiFault::Malformed},
      {"a decimal below a bar", "1/2.5x=1", ShikiFault::Malformed},
      {"a zero denominator", "1/0x=1", ShikiFault::Malformed},
      {"a sign with no number after it", "x=3+", ShikiFault::Malformed},
      {"a sign before the equals sign", "x+=3", ShikiFault::Malformed},
      {"a sign alone on the right", "x=-", ShikiFault::Malformed},
      {"nothing right of the equals sign", "2x+3y=", ShikiFault::Malformed},
      {"nothing left of it", "=5", ShikiFault::Malformed},
      {"no equals sign", "2x+3y", ShikiFault::Malformed},
      {"an empty text", "", ShikiFault::Malformed},
      {"two equals signs", "x=y=1", ShikiFault::Malformed},
      {"a product of the variables is not linear", "xy=1", ShikiFault::Malformed},
      {"a number after a variable", "x2+y=1", ShikiFault::Malformed},
      {"a bar after a variable", "x/2=1", ShikiFault::Malformed},
      // Read as the largest double once, 1.79769313486232E+308.
      {"four hundred digits", "x=" + std::string(400, '9'), ShikiFault::NotExact},
      {"more digits than a double holds", "9007199254740993x=1", ShikiFault::NotExact},
      {"a decimal with more digits than a double holds", "0.1234567890123456x=1",
       ShikiFault::NotExact},
      {"a decimal whose power of ten no double is", "x=1.00000000000000000000001",
       ShikiFault::NotExact},
      {"a sum the display cannot show", "x=999999999999999+2", ShikiFault::NotExact},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Only ReadShiki tells which fault it was; ParseShiki on the same text shows no more than done
    // being false.
    EXPECT_EQ(mivalo::ReadShiki(row.text).fault, row.fault);
    Board s;
    // A sound equation goes in first, so the checks below can tell that a refused text neither
    // removes it nor leaves terms in slot 2.
    mivalo::ParseShiki(s, "x=1", 1);
    const mivalo::Outcome read = mivalo::ParseShiki(s, row.text, 1);
    EXPECT_FALSE(read.done);
    EXPECT_EQ(s.ShikiCount, 1);
    EXPECT_EQ(s.TermCount[2], 0);
    // An unsound text brings no message at this level. The wording comes from BoardOfProblem,
    // which quotes the whole problem.
    EXPECT_TRUE(read.refusals.empty());
  }
}

// A linear equation written with terms on either side in any order, as this test's own exact
// fractions read it.
struct Written {
  std::string text;
  // Each pair is a numerator and a positive denominator, starting at 0/1. x and y hold the
  // coefficients after moving to the left side; left and right hold the constants of their own
  // side.
  __int128 x[2] = {0, 1}, y[2] = {0, 1}, left[2] = {0, 1}, right[2] = {0, 1};
  // Kept apart from the sums because a variable can cancel: x=x+1 has a written x of value 0,
  // which must read as a zero with a denominator, not as an absent x.
  bool hasX = false, hasY = false;
};

// Adds n/d to the sum and reduces it by Euclid's algorithm. With 1/2 in sum and 3/4 added, a = 1*4
// + 3*2 = 10 and b = 8, their divisor is 2 and the result 5/4. d must be positive: then b stays
// positive, the divisor is never 0, and a sum of zero becomes 0/1.
void AddTo(__int128 (&sum)[2], __int128 n, __int128 d) {
  __int128 a = sum[0] * d + n * sum[1], b = sum[1] * d;
  __int128 g = a < 0 ? -a : a, h = b;
  while (h != 0) {
    const __int128 t = g % h;
    g = h;
    h = t;
  }
  sum[0] = a / g;
  sum[1] = b / g;
}

// Writes the text and adds up its value in the same pass, so the expected result never depends on
// parsing. Each side gets at least one term, since an empty side would be malformed.
Written RandomEquation(std::mt19937& rng) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<>(lo, hi)(rng); };
  Written w;
  for (int side = 0; side < 2; ++side) {
    const int terms = pick(1, 4);
    for (int k = 0; k < terms; ++k) {
      const int kind = pick(0, 2);  // x, y, constant
      const bool negative = pick(0, 2) == 0;
      // Terms after the first need a sign to part them from the one before; a first term that is
      // not negative gets a plus only now and then.
      std::string sign = negative ? "-" : (k > 0 || pick(0, 3) == 0 ? "+" : "");
      // Doubled signs keep the value already chosen: "+-" is still negative and "--" is still
      // positive.
      if (pick(0, 9) == 0) sign = negative ? "+-" : "--";
      __int128 n = 1, d = 1;
      std::string number;
      // A constant draws from 1 up, because case 0 writes no digits and would leave a bare sign or
      // nothing at all.
      switch (pick(kind == 2 ? 1 : 0, 3)) {
        case 0:  // a coefficient of one, not written
          break;
        case 1:
          n = pick(0, 40);
          number = std::to_string(static_cast<int>(n));
          break;
        case 2:
          n = pick(0, 12);
          // The denominator starts at 1, as a zero below the bar is refused.
          d = pick(1, 9);
          number = std::to_string(static_cast<int>(n)) + "/" + std::to_string(static_cast<int>(d));
          break;
        default: {
          const int decimals = pick(1, 3);
          // The remainder keeps part within the chosen number of decimals. Otherwise the padding
          // count below, an unsigned difference, would wrap round to a huge value.
          const int whole = pick(0, 9), part = pick(0, 999) % (decimals == 1   ? 10
                                                               : decimals == 2 ? 100
                                                                               : 1000);
          std::string digits = std::to_string(part);
          // Leading zeros keep the place value: whole 2, part 7 and three decimals give "2.007",
          // with n = 2007 and d = 1000.
          digits.insert(0, static_cast<std::size_t>(decimals) - digits.size(), '0');
          number = std::to_string(whole) + "." + digits;
          d = decimals == 1 ? 10 : decimals == 2 ? 100 : 1000;
          n = whole * d + part;
        }
      }
      if (negative) n = -n;
      const char* var = kind == 0 ? "x" : kind == 1 ? "y" : "";
      // The dot is written only between a number and its variable, never after a bare sign or a
      // constant.
      w.text += sign + number + (pick(0, 4) == 0 && kind < 2 && !number.empty() ? "･" : "") + var;
      if (pick(0, 5) == 0) w.text += " ";
      if (kind == 2) {
        AddTo(side == 0 ? w.left : w.right, n, d);
      } else {
        // A variable on the right is added with its sign turned, matching the move to the left
        // that the engine is expected to make.
        AddTo(kind == 0 ? w.x : w.y, side == 0 ? n : -n, d);
        (kind == 0 ? w.hasX : w.hasY) = true;
      }
    }
    if (side == 0) w.text += "=";
  }
  return w;
}

// Whatever the form, the five terms hold the equation the text shows.
TEST(ParseShiki, EveryLinearTextReadsAsTheEquationItShows) {
  // The fixed seed makes a failure repeatable, and the trace names the text that caused it.
  std::mt19937 rng(20261221);
  for (int i = 0; i < 20000; ++i) {
    const Written w = RandomEquation(rng);
    SCOPED_TRACE(w.text);
    const mivalo::ShikiReading r = mivalo::ReadShiki(w.text);
    ASSERT_EQ(r.fault, mivalo::ShikiFault::None);
    // Cross-multiplying compares values whatever the form: 5 over 10 matches 1/2 because 5*2 ==
    // 1*10. The test for d is needed since 0 over 0 would otherwise equal anything.
    auto same = [](const Term& t, const __int128(&want)[2]) {
      __int128 n = static_cast<__int128>(t.Num), d = static_cast<__int128>(t.Den);
      return d != 0 && n * want[1] == want[0] * d;
    };
    // A variable that was never written must be exactly 0 over 0; comparing by value would reject
    // that form.
    EXPECT_TRUE(w.hasX ? same(r.x, w.x) : r.x == X(0, 0)) << ::testing::PrintToString(r.x);
    EXPECT_TRUE(w.hasY ? same(r.y, w.y) : r.y == Y(0, 0)) << ::testing::PrintToString(r.y);
    EXPECT_TRUE(same(r.left, w.left)) << ::testing::PrintToString(r.left);
    EXPECT_TRUE(same(r.right, w.right)) << ::testing::PrintToString(r.right);
    // Asked separately because the casts in same drop any fractional part of a double. Absent
    // variables, with denominator 0, are passed over.
    for (const Term* t : {&r.x, &r.y, &r.left, &r.right})
      EXPECT_TRUE(t->Den == 0 || mivalo::IsExact(*t)) << ::testing::PrintToString(*t);
  }
}

// Equations are numbered from 1 and each call fills the next slot. Had the stale count been kept,
// the first equation would end with 8 terms instead of 5.
TEST(ParseShiki, TwoCallsMakeTheProblemsEquations) {
  Board s;
  s.TermCount[1] = 3;  // stale count in the slot: the new equation still starts at 0
  mivalo::ParseShiki(s, "2x+3y=12", 1);
  mivalo::ParseShiki(s, "x-3y=3", 1);
  EXPECT_EQ(s.ShikiCount, 2);
  EXPECT_EQ(s.TermCount[1], 5);
  EXPECT_EQ(s.TermCount[2], 5);
  EXPECT_EQ(s.Terms[0][2], X(1, 1));
  EXPECT_EQ(s.Terms[4][2], R(3, 1));
}

// The character is a string because a full-width digit takes several bytes.
struct BadRow {
  const char* name;
  const char* text;
  const char* character;
};

// An invalid character outranks a malformed form: 3/=X is reported for its X, not for the empty
// denominator. A semicolon counts as invalid here, since ParseShiki takes one equation at a time.
TEST(ParseShiki, InvalidCharacterIsReportedAndEndsTheProgram) {
  const std::vector<BadRow> rows = {
      {"upper-case letter", "2X+3y=12", "X"},
      {"full-width digit", "2x+３y=12", "３"},
      {"tab", "2x+3y=\t12", "\t"},
      {"other letter", "2x+3z=12", "z"},
      {"after a malformed number, as before", "3/=X", "X"},
      {"a semicolon of a third equation", "x=1;y=2", ";"},
  };
  for (const auto& row : rows) {
    Board s;
    mivalo::ParseShiki(s, "x=1", 4);
    // Fatal: the window that shows it ends the program (ShowRefusals).
    const mivalo::Outcome read = mivalo::ParseShiki(s, row.text, 4);
    EXPECT_FALSE(read.done) << row.name;
    ASSERT_EQ(read.refusals.size(), 1u) << row.name;
    const auto& warn = read.refusals[0];
    // The message carries the page number passed in, here 4, and the whole text given to
    // ParseShiki.
    EXPECT_EQ(warn.Text(), std::string("ページ 4の問題 ") + row.text + " の中に不正な文字　" +
                               row.character + "　があります")
        << row.name;
    EXPECT_EQ(warn.kind, mivalo::Refusal::Kind::Fatal) << row.name;
    EXPECT_EQ(s.ShikiCount, 1) << row.name;
    EXPECT_EQ(s.TermCount[2], 0) << row.name;
  }
}

// Twelve equations are the limit. Slot 12 is checked because a write there would overwrite the
// last equation, and the refusal is of the ordinary kind, not the fatal one.
TEST(ParseShiki, FullBoardAppendsNothing) {
  Board s;
  s.ShikiCount = 12;
  const mivalo::Outcome read = mivalo::ParseShiki(s, "x=1", 1);
  EXPECT_EQ(s.ShikiCount, 12);
  EXPECT_EQ(s.TermCount[12], 0);
  ASSERT_EQ(read.refusals.size(), 1u);
  EXPECT_EQ(read.refusals[0].kind, mivalo::Refusal::Kind::Refused);
}

// The one set-up of a problem's board: the loader, the aids and the file check all start
// from it, so a faulty problem must leave nothing on it and say why as the loader says it.
TEST(BoardOfProblem, ReadsBothEquationsOrSaysWhyNot) {
  using mivalo::Refusal;
  // kind has a default so that only the fatal rows need to spell it out; rows that succeed use
  // neither said nor kind.
  struct Row {
    const char* name;
    const char* text;
    bool done;
    std::string said;  // the one refusal's text, "" for none
    Refusal::Kind kind = Refusal::Kind::Refused;
  };
  const std::string bad = "ページ 3の問題 x-y=# の中に不正な文字　#　があります";
  // An unsound equation is reported with the whole problem text, an invalid character with only
  // the equation that holds it. In the last row the first equation is already unsound, yet the
  // fatal message about the second wins, so reading may not stop at the first fault.
  const std::vector<Row> rows = {
      {"a sound problem", "2x+3y=12;x-3y=3", true, ""},
      {"no semicolon", "2x+3y=12", false, "式　2x+3y=12は誤りです"},
      {"an unsound second equation", "x+y=3;x-y=1/2/3", false, "式　x+y=3;x-y=1/2/3は誤りです"},
      {"an invalid character", "x+y=3;x-y=#", false, bad, Refusal::Kind::Fatal},
      {"an invalid character after an unsound equation", "x+y=3/;x-y=#", false, bad,
       Refusal::Kind::Fatal},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const mivalo::ProblemBoard p = mivalo::BoardOfProblem(row.text, 3);
    EXPECT_EQ(p.outcome.done, row.done);
    if (row.done) {
      EXPECT_TRUE(p.outcome.refusals.empty());
      EXPECT_EQ(p.board.ShikiCount, 2);
      EXPECT_EQ(p.board.TermCount[1], 5);
      EXPECT_EQ(p.board.TermCount[2], 5);
      EXPECT_EQ(p.board.Terms[4][2], R(3, 1));
      // The two given equations carry different family numbers, and LastFamily equals the higher
      // one.
      EXPECT_EQ(p.board.Family[1], 1);
      EXPECT_EQ(p.board.Family[2], 2);
      EXPECT_EQ(p.board.LastFamily, 2);
      continue;
    }
    ASSERT_EQ(p.outcome.refusals.size(), 1u);
    EXPECT_EQ(p.outcome.refusals[0].Text(), row.said);
    EXPECT_EQ(p.outcome.refusals[0].kind, row.kind);
    // A sound first equation must go too: in x+y=3;x-y=1/2/3 only the second is at fault, but the
    // board still ends up with no equations.
    EXPECT_EQ(p.board.ShikiCount, 0);
    EXPECT_EQ(p.board.TermCount[1], 0);
    EXPECT_EQ(p.board.TermCount[2], 0);
  }
}

}  // namespace
