#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bank/bank.h"
#include "ui/files.h"

namespace ui {
class Host;
}

namespace mivalo {

// The solve records, indexed like Bank::Problem: [problem 1 to 5][unit 1 to 6].
struct Records {
  std::array<std::array<std::int16_t, kUnits + 1>, kProblems + 1> RecCount{};
  std::array<std::array<std::int16_t, kUnits + 1>, kProblems + 1> RecSec{};
  std::array<std::array<std::string, kUnits + 1>, kProblems + 1> RecDate;  // no {}: see Board
  // The record file was there but could not be read whole: it is kept aside before it is
  // first written over, so the records it still holds are never lost.
  bool RecordsUnreadable = false;
};

// One solve to count: which problem, and the seconds it took.
struct Solve {
  int problem = 0, unit = 0;
  std::int16_t seconds = 0;
};

// Reads dir + "map.dat" (dir ends in the path separator) into RecCount, RecSec, RecDate.
void LoadRecords(Records& s, const std::string& dir, ui::Host& host);
// Counts the solve and rewrites dir + "map.dat".
void SaveRecord(Records& s, const std::string& dir, const Solve& solve, ui::Host& host);

// --- the file form of map.dat, shared by the loader, SaveRecord and the erase command ---
inline constexpr const char* kMapName = "map.dat";
inline constexpr int kMapLines = 3 * kProblems * kUnits;  // 90
// A count or seconds line: " 3 " (one blank before, one after), "-3 " when negative.
std::string MapNumberLine(std::int16_t v);
// A count or seconds line read back: a whole number in the 16-bit range, blanks around it
// ignored; nothing for anything else.
std::optional<std::int16_t> ParseMapNumber(std::string_view line);
// The 90 lines of the file for the records in memory.
std::vector<std::string> MapLines(const Records& s);
// Where a record file that could not be read whole is kept before it is written over.
inline constexpr const char* kMapKeptName = "map.bak";
// Replaces dir + map.dat with the lines in one step. A file that was found but could not be
// read whole is first copied to map.bak; when that copy fails, map.dat is left alone and the
// result says it could not be opened.
ui::WriteResult ReplaceMap(Records& s, const std::string& dir, ui::Host& host,
                           const std::vector<std::string>& lines);

}  // namespace mivalo
