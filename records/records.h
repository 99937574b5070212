#pragma once

#include <array>
#include <cstdint>
#include <functional>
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
  // Solves counted in RecCount that the file lacks (the lock was not had in time, or the
  // write failed part way): the next save adds them to what the file holds then.
  std::array<std::array<std::int16_t, kUnits + 1>, kProblems + 1> Unsaved{};
};

// One solve to count: which problem, and the seconds it took.
struct Solve {
  int problem = 0, unit = 0;
  std::int16_t seconds = 0;
};

// Reads dir + "map.dat" (dir ends in the path separator) into RecCount, RecSec, RecDate.
void LoadRecords(Records& s, const std::string& dir, ui::Host& host);
// Counts the solve on top of what dir + "map.dat" holds now, takes the file's other
// records into memory, and rewrites the file.
void SaveRecord(Records& s, const std::string& dir, const Solve& solve, ui::Host& host);

// Writes the solves counted in memory that the file still lacks (a save that could not have
// the lock in time, or whose write failed part way), on top of what the file holds now.
// ok when nothing is left unwritten; shows nothing.
ui::WriteResult FlushRecords(Records& s, const std::string& dir, ui::Host& host);

// --- the file form of map.dat, shared by the loader, SaveRecord and the erase command ---
inline constexpr const char* kMapName = "map.dat";
inline constexpr int kMapLines = 3 * kProblems * kUnits;  // 90
// A record file is under 10 KB; the cap only keeps out a file that is none.
inline constexpr ui::ReadLimits kMapLimits{kMapLines, 64 * 1024};
// A count or seconds line: " 3 " (one blank before, one after), "-3 " when negative.
std::string MapNumberLine(std::int16_t v);
// A count or seconds line read back: a whole number in the 16-bit range, blanks around it
// ignored; nothing for anything else.
std::optional<std::int16_t> ParseMapNumber(std::string_view line);
// The 90 lines of the file for the records in memory.
std::vector<std::string> MapLines(const Records& s);
// A whole record file handed in from outside, checked as LoadRecords reads map.dat: exactly
// kMapLines lines, every count and seconds line a whole number. On success the counts,
// seconds and dates go into out; otherwise out is untouched and reason says why.
struct MapCheck {
  bool ok = true;
  std::string reason;
};
MapCheck ReadMapLines(const std::vector<std::string>& lines, Records& out);

// Every program that changes dir + map.dat first locks dir + map.lock.
inline constexpr const char* kMapLockName = "map.lock";
// A record file that could not be read whole is kept before it is written over, under the
// first of map.bak, map.1.bak, ... map.9.bak that is free; a kept copy is never replaced.
inline constexpr const char* kMapKeptName = "map.bak";
inline constexpr int kMapKeptCopies = 10;
// map.bak for 0, map.<i>.bak for the others.
std::string MapKeptName(int i);
// The failure message of a change of map.dat, with its cause on a second line when known.
std::string MapFailureText(ui::Msg message, const ui::WriteResult& w);

// How map.dat stood when it was read afresh under the lock.
enum class MapState { Missing, Whole, Unreadable };
// A read-modify-write of dir + map.dat under its lock: reads the file afresh (into `file`,
// whole only when the state is Whole), asks `make` for the new lines, keeps an unreadable
// file aside (unless a kept copy already holds the same bytes), takes away what killed
// saves left behind, then replaces map.dat in one step. A lock not had in time, something
// other than a file named map.dat, or an unreadable file that cannot be kept, fails as a
// write that could not be opened: map.dat is left as it is. The result's cause says what
// stood in the way when that is known.
ui::WriteResult ChangeMap(
    const std::string& dir, ui::Host& host,
    const std::function<std::vector<std::string>(MapState state, const Records& file)>& make);

}  // namespace mivalo
