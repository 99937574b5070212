// Prints aids/shortest.inc for a problem file as the repository keeps it (UTF-8):
// scripts/shortest-table runs it on data/ques.dat.
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "aids/shipped.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: mivalo-shortest-table QUES.DAT\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "mivalo-shortest-table: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::vector<std::pair<std::string, int>> problems;
  std::string line;
  for (int i = 0; std::getline(in, line); ++i) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (i % 6 != 0) problems.emplace_back(line, i / 6 + 1);
  }
  std::cout << mivalo::ShortestTableText(problems);
  return std::cout ? 0 : 1;
}
