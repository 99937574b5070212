// The width a text takes when typeset, which the problem checks hold against the boxes: the
// cells from the first to the last, in the cell width the typesetter chooses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/display.h"
#include "ui/headless.h"

namespace {

TEST(ShikiWidth, CountsTheCellsDrawShikiTakes) {
  struct Row {
    const char* text;
    int cells;
    int cell;  // pixels
  };
  const std::vector<Row> rows = {
      {"x+y=5", 5, 15},
      {"2x+3y=12", 8, 15},
      // A fraction takes the columns of its bar: 1/2 two, 15/7 two, 123/45 four.
      {"1/2x+1/3y=2", 9, 15},
      {"15/7x=123/45", 8, 15},
      // Twelve characters still get large cells; more without a fraction get narrow ones.
      {"12x-11y=-130", 12, 15},
      {"123x-456y=-7890", 15, 10},
      {"0.5x+0.2y=1.3", 13, 10},
      {"", 0, 15},
  };
  ui::HeadlessHost host;
  ui::Window window(host, "frmTest");
  ui::Surface& surface = window.Add<ui::Surface>("pctShiki", 0);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(mivalo::ShikiWidth(r.text), r.cells * r.cell);
    // DrawShiki takes the cell width with the font size it chooses.
    mivalo::DrawShiki(r.text, surface);
    EXPECT_EQ(surface.font().size, r.cell == 15 ? 13.5 : 12.0);
  }
}

}  // namespace
