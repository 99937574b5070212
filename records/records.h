#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/shared.h"
#include "ui/files.h"

namespace ui {
class Host;
}

namespace mivalo {

// Reads AppDir + "map.dat" into RecCount, RecSec, RecDate.
void LoadRecords(Shared& s, ui::Host& host);
// Counts a solve of (CurProblem, CurUnit) and rewrites map.dat.
void SaveRecord(Shared& s, ui::Host& host);

// --- the file form of map.dat, shared by the loader, SaveRecord and the erase command ---
inline constexpr int kMapLines = 3 * kProblems * kUnits;  // 90
// A count or seconds line: " 3 " (one blank before, one after), "-3 " when negative.
std::string MapNumberLine(std::int16_t v);
// A count or seconds line read back: a whole number in the 16-bit range, blanks around it
// ignored; nothing for anything else.
std::optional<std::int16_t> ParseMapNumber(std::string_view line);
// The 90 lines of the file for the records in memory.
std::vector<std::string> MapLines(const Shared& s);
// Where a record file that could not be read whole is kept before it is written over.
inline constexpr const char* kMapKeptName = "map.bak";
// Replaces map.dat with the lines in one step. A file that was found but could not be read
// whole is first copied to map.bak; when that copy fails, map.dat is left alone and the
// result says it could not be opened.
ui::WriteResult ReplaceMap(Shared& s, ui::Host& host, const std::vector<std::string>& lines);

}  // namespace mivalo
