#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace ui {
class HeadlessHost;
}

namespace mivalo::check {

// Exit status of a check: every problem usable, some problem (or the file's shape) not, the
// file cannot be read at all.
inline constexpr int kUsable = 0;
inline constexpr int kFaulty = 1;
inline constexpr int kUnreadable = 2;

// Checks a problem file the way the program reads it, before it goes to the students: its
// shape (36 lines, a title for each page), that its characters are in the code page, and for
// each problem that it is read without a message, that both equations fit their boxes, what
// kind of system it is and how short its shortest solution is. Writes one line per problem
// to out, tab-separated: "unit-problem", ok / none / infinite / error, the equations on the
// board at the end of the shortest solution (or "-"), the solution or what is wrong; a fault
// of the file's own is a line of its own, named "file" or "unit-title". Reports on err what
// stops the file from being read at all, and a summary. Writes no file.
// limit bounds the moves the solver tries for one problem (about ten seconds' worth by
// default): a problem it cannot decide within them is not usable. host: the program's, whose
// files are read and on whose windows the boxes are measured; what it would show goes to err.
inline constexpr std::int64_t kSolveLimit = 50000000;
int CheckProblemFile(ui::HeadlessHost& host, const std::string& path, std::ostream& out,
                     std::ostream& err, std::int64_t limit = kSolveLimit);

}  // namespace mivalo::check
