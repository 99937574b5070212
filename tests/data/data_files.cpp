/*
 * Reads data files and measures how wide an equation is drawn. Lines are split from the whole
 * file's text, so both readers report an unreadable file as nullopt. DrawnWidth typesets the text
 * on a headless surface and takes the largest right edge among the items it measures.
 */
#include "tests/data/data_files.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "display/display.h"
#include "ui/cp932.h"
#include "ui/headless.h"
#include "ui/utf8.h"

namespace datatest {

std::optional<std::string> ReadDataFile(const std::string& name) {
  std::ifstream in(std::string(MIVALO_DATA_DIR) + "/" + name, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  // An empty file yields an empty string, not nullopt.
  bytes << in.rdbuf();
  return bytes.str();
}

std::optional<std::vector<std::string>> ReadDataLines(const std::string& name) {
  const auto text = ReadDataFile(name);
  if (!text) return std::nullopt;
  return ui::SplitLines(*text);
}

int SlotWidth(int equation) {
  if (equation <= 2) return kProblemWidth;
  return equation <= 5 ? kNearSlotWidth : kFarSlotWidth;
}

int DrawnWidth(const std::string& text) {
  ui::HeadlessHost host;
  ui::Window window(host, "frmWidth");
  ui::Surface& surface = window.Add<ui::Surface>("pctShiki", 0);
  mivalo::DrawShiki(text, surface);
  int edge = 0;
  for (const ui::Surface::Item& item : surface.items()) {
    // The cell width follows from the font size the typesetter chose.
    const int cell = item.size < 13.0 ? 10 : 15;
    std::string shown = item.text;
    // Trailing blanks take no part in the edge.
    while (!shown.empty() && shown.back() == ' ')
      shown.pop_back();
    const int chars = static_cast<int>(ui::CharCount(shown));
    int right = 0;
    if (item.y == 12 && shown.rfind("―", 0) == 0) {
      // At 15 pixels a cell, a one-character bar starting at x = 30 ends at 60.
      right = item.x + 2 * chars * cell;  // each bar character spans two cells
    } else if (item.y == 12) {
      right = item.x + cell;
    } else if (item.y == 16) {
      right = item.x + chars * cell;
    } else {
      continue;  // numerator and denominator lie within their bar
    }
    edge = std::max(edge, right);
  }
  return edge;
}

}  // namespace datatest
