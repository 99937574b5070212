/*
 * Draws equation texts onto a headless surface and compares what the surface recorded, so layout
 * is checked to the pixel without a screen. DrawShiki turns a whole text into prints, while
 * DrawFrac, PrintCell and PrintAt are also called directly to pin down the coordinates they use.
 * The recorded items are compared as ordered lists, so a print that moves, changes size or comes
 * in a different order fails a test. The surface also keeps state that outlives a draw: its font
 * size and its accessible name, which have tests of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/display.h"
#include "ui/headless.h"

namespace {

using Item = ui::Surface::Item;

// GoogleTest builds a fresh fixture for each test, so nothing carries over between tests, but the
// rows of a table inside one test share the surface.
class Typeset : public ::testing::Test {
 protected:
  // The host must be declared before the window, which is constructed from it; members are
  // initialised in declaration order and destroyed in reverse.
  ui::HeadlessHost host;
  ui::Window window{host, "frmTest"};
  ui::Surface& surface = window.Add<ui::Surface>("pctShiki", 1);
};

struct DrawCase {
  const char* name;
  std::string text;
  std::vector<Item> items;  // position, text and font size of each print, in order
};

// Large cells: 15 pixels, 13.5 points. Narrow cells: 10 pixels, 12 points.
Item L(int x, int y, const char* t) {
  return Item{x, y, t, 13.5};
}
Item N(int x, int y, const char* t) {
  return Item{x, y, t, 12.0};
}

// In a fraction, the longer part is rounded up to an even number of columns, one bar sign covers
// two columns, and each part is centred at 8 pixels per character. For 123/45 the longer part has
// 3 characters, giving 4 columns: 123 starts at (4-3)*8/2 = 4, 45 at (4-2)*8/2 = 8, and x follows
// at 4*15 = 60. Signs print at y 12 with a trailing blank, plain numbers at y 16.
TEST_F(Typeset, DisplayListsHoldToThePixel) {
  // An exponent digit uses up a column like other characters but is placed at 8 pixels a column.
  // In "x^2+y" the 2 is in column 1, so it lands at x = 8, and the plus in column 2 lands at 2*15
  // = 30.
  const std::vector<DrawCase> cases = {
      {"fraction coefficient, signs and plain numbers",
       "1/2･x+3y=5",
       {L(4, 0, "1"), L(0, 12, "―"), L(4, 24, "2"), L(30, 12, "x "), L(45, 12, "+ "),
        L(60, 16, "3"), L(75, 12, "y "), L(90, 12, "= "), L(105, 16, "5")}},
      {"odd longer part is made even: 123/45 takes four columns",
       "123/45･x",
       {L(4, 0, "123"), L(0, 12, "――"), L(8, 24, "45"), L(60, 12, "x ")}},
      {"even longer part: 12/5 takes two columns",
       "12/5･y",
       {L(0, 0, "12"), L(0, 12, "―"), L(4, 24, "5"), L(30, 12, "y ")}},
      {"thirteen characters without a fraction use narrow cells",
       "2x+3y-4x+5y=10",
       {N(0, 16, "2"), N(10, 12, "x "), N(20, 12, "+ "), N(30, 16, "3"), N(40, 12, "y "),
        N(50, 12, "- "), N(60, 16, "4"), N(70, 12, "x "), N(80, 12, "+ "), N(90, 16, "5"),
        N(100, 12, "y "), N(110, 12, "= "), N(120, 16, "10")}},
      {"exactly twelve characters keep large cells",
       "12x+34y=5678",
       {L(0, 16, "12"), L(30, 12, "x "), L(45, 12, "+ "), L(60, 16, "34"), L(90, 12, "y "),
        L(105, 12, "= "), L(120, 16, "5678")}},
      {"a long text with a fraction keeps large cells; minus stands in its own column",
       "-1/3･x+2y=100",
       {L(0, 12, "- "), L(19, 0, "1"), L(15, 12, "―"), L(19, 24, "3"), L(45, 12, "x "),
        L(60, 12, "+ "), L(75, 16, "2"), L(90, 12, "y "), L(105, 12, "= "), L(120, 16, "100")}},
      {"a decimal is collected with its point as one number",
       "0.5x+y=1.25",
       {L(0, 16, "0.5"), L(45, 12, "x "), L(60, 12, "+ "), L(75, 12, "y "), L(90, 12, "= "),
        L(105, 16, "1.25")}},
      {"a fraction at the end of the text is drawn without a closing mark",
       "x=1/2",
       {L(0, 12, "x "), L(15, 12, "= "), L(34, 0, "1"), L(30, 12, "―"), L(34, 24, "2")}},
      {"closing mark after digits without a slash draws nothing for them",
       "12･x",
       {L(0, 12, "x ")}},
      {"slash followed by a sign leaves the numerator as a plain number",
       "3/=5",
       {L(0, 16, "3"), L(15, 12, "= "), L(30, 16, "5")}},
      {"slash at the end of the text leaves the numerator as a plain number",
       "3/",
       {L(0, 16, "3")}},
      {"second slash: the digits between the two become the numerator",
       "1/2/3･x",
       {L(4, 0, "2"), L(0, 12, "―"), L(4, 24, "3"), L(30, 12, "x ")}},
      {"exponent digit goes on the fixed 8-pixel grid after a sign",
       "x^2+y",
       {L(0, 12, "x "), L(8, 16, "2"), L(30, 12, "+ "), L(45, 12, "y ")}},
      {"exponent digit is drawn before the number being collected, which moves right",
       "12^3x",
       {L(0, 16, "3"), L(15, 16, "12"), L(45, 12, "x ")}},
      {"a sign between caret and digit leaves the exponent flag on",
       "x^+2",
       {L(0, 12, "x "), L(15, 12, "+ "), L(16, 16, "2")}},
      {"a caret is used by one digit only",
       "x^23",
       {L(0, 12, "x "), L(8, 16, "2"), L(30, 16, "3")}},
      {"blanks are signs and count towards the twelve characters",
       "x + y = 12345",
       {N(0, 12, "x "), N(10, 12, "  "), N(20, 12, "+ "), N(30, 12, "  "), N(40, 12, "y "),
        N(50, 12, "  "), N(60, 12, "= "), N(70, 12, "  "), N(80, 16, "12345")}},
      {"non-ASCII characters are one sign each",
       "x＝①",
       {L(0, 12, "x "), L(15, 12, "＝ "), L(30, 12, "① ")}},
      {"empty text draws nothing", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    surface.Clear();
    // The row for the empty text depends on this print: its expected list is empty only if
    // DrawShiki clears the surface even when it has nothing to draw.
    mivalo::PrintAt(3, 3, "left over", surface);  // must be cleared by the draw
    mivalo::DrawShiki(c.text, surface);
    EXPECT_EQ(surface.items(), c.items);
  }
}

// Thirteen characters switch to narrow cells, unless the text has a slash. Each circled digit
// takes three bytes in UTF-8, so a rule counting bytes would already fail the row of twelve.
TEST_F(Typeset, SizeRuleCountsCharactersNotBytesAndStaysOnTheSurface) {
  struct Case {
    const char* name;
    std::string text;
    double size;
    int secondX;  // where the second character lands: one cell width
  };
  const std::vector<Case> cases = {
      {"twelve circled digits are twelve characters", "①②③④⑤⑥⑦⑧⑨⑩⑪⑫", 13.5, 15},
      {"thirteen circled digits", "①②③④⑤⑥⑦⑧⑨⑩⑪⑫①", 12.0, 10},
      {"twelve full-width signs", "ｘ＋ｙ＝ｘ＋ｙ＝ｘ＋ｙ＝", 13.5, 15},
      {"thirteen characters with a closing mark but no slash", "①②③④⑤⑥⑦⑧⑨⑩⑪⑫･", 12.0, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mivalo::DrawShiki(c.text, surface);
    // Stops the test before items()[1] could read past the end of the list.
    ASSERT_GE(surface.items().size(), 2u);
    EXPECT_EQ(surface.items()[1].x, c.secondX);
    EXPECT_EQ(surface.font().size, c.size);
    // Text printed later (the verdict line of the board) uses the size left behind.
    mivalo::PrintAt(0, 0, "正解", surface);
    EXPECT_EQ(surface.items().back().size, c.size);
  }
}

// The return value is how many columns the caller has to move on, 0 when nothing is drawn.
TEST_F(Typeset, DrawFracReturnsItsColumnsAndPlacesFromItsColumn) {
  struct Case {
    const char* name;
    std::string a, b;
    int column, w;
    int columns;
    std::vector<Item> items;
  };
  const std::vector<Case> cases = {
      {"empty numerator draws nothing whatever the denominator", "", "7", 3, 15, 0, {}},
      {"plain number takes one column per character", "-25", "", 2, 10, 3, {L(20, 16, "-25")}},
      {"fraction centring uses 8 pixels per character even in narrow cells",
       "7",
       "100",
       1,
       10,
       4,
       {L(22, 0, "7"), L(10, 12, "――"), L(14, 24, "100")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    surface.Clear();
    // DrawFrac prints in whatever size the surface has, so the expected items are 13.5 points even
    // where the cell width passed is 10. In the last row the fraction starts at 1*10 and spans 4
    // columns, which puts the 7 at 10 + (4-1)*8/2 = 22.
    surface.SetFontSize(13.5);
    EXPECT_EQ(mivalo::DrawFrac(c.a, c.b, c.column, surface, c.w), c.columns);
    EXPECT_EQ(surface.items(), c.items);
  }
}

// PrintCell multiplies its column by 8 and its row by 16, whatever the font size, so cell (3, 2)
// is pixel (24, 32); PrintAt takes pixels as they are.
TEST_F(Typeset, PrintCellUsesAFixedGrid) {
  surface.SetFontSize(12);
  mivalo::PrintCell(3, 2, "a", surface);
  mivalo::PrintAt(7, 9, "b", surface);
  EXPECT_EQ(surface.items(), (std::vector<Item>{N(24, 32, "a"), N(7, 9, "b")}));
}

}  // namespace

namespace {

// A screen reader gets the equation itself, not the pieces of its stacked fractions, and
// reads it as the board does in every window (signs spaced, minus as minus, no fraction dot).
TEST_F(Typeset, TheDrawnEquationIsTheSurfacesAccessibleNameUntilCleared) {
  mivalo::DrawShiki("1/2x+3y=12", surface);
  EXPECT_EQ(surface.accessibleName(), "1/2x + 3y = 12");
  // A leading minus stands directly against its term, while one between terms gets a blank on both
  // sides. Drawing again without a Clear also shows that the new name replaces the previous one
  // instead of adding to it.
  mivalo::DrawShiki("-1/2･x-2/3･y=-3", surface);
  EXPECT_EQ(surface.accessibleName(), "−1/2x − 2/3y = −3");
  mivalo::DrawShiki("x=3", surface);
  EXPECT_EQ(surface.accessibleName(), "x = 3");
  surface.Clear();
  EXPECT_EQ(surface.accessibleName(), "");
}

}  // namespace
