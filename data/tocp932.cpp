// Build step: turns a UTF-8 data file kept in the repository into the code page 932, CR LF
// file the program reads, failing on any character the code page cannot hold.
//
//   mivalo_tocp932 <source.utf8> <target>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "ui/cp932.h"
#include "ui/files.h"
#include "ui/utf8.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <source> <target>\n", argv[0]);
    return 2;
  }
  const std::string source = argv[1], target = argv[2];
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot be read\n", source.c_str());
    return 1;
  }
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // An editor's byte order mark is not part of the text.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);

  const std::vector<std::string> lines = ui::SplitLines(text);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    ui::Converted c = ui::Utf8ToCp932(lines[n]);
    if (c.ok) continue;
    std::string ch = c.bad < lines[n].size() ? ui::Chars(lines[n].substr(c.bad)).front() : "";
    std::fprintf(stderr, "%s:%zu:%zu: error: \"%s\" has no code in code page 932 (%s)\n",
                 source.c_str(), n + 1, ui::CharCount(lines[n].substr(0, c.bad)) + 1, ch.c_str(),
                 c.reason.c_str());
    return 1;
  }
  const ui::WriteResult w = ui::MakeDiskFileSystem()->WriteLines(target, lines);
  if (!w.ok) {
    std::fprintf(stderr, "%s: cannot be written (%s)\n", target.c_str(), w.reason.c_str());
    return 1;
  }
  return 0;
}
