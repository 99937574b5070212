#include "records/records.h"

#include <charconv>

#include "engine/board.h"
#include "ui/fileexists.h"
#include "ui/files.h"
#include "ui/host.h"
#include "ui/messages.h"

namespace mivalo {

namespace {

std::string MapPath(const std::string& dir) {
  return dir + "map.dat";
}
}  // namespace

std::string MapNumberLine(std::int16_t v) {
  return (v >= 0 ? " " : "") + std::to_string(v) + " ";
}

std::optional<std::int16_t> ParseMapNumber(std::string_view line) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!line.empty() && blank(line.front()))
    line.remove_prefix(1);
  while (!line.empty() && blank(line.back()))
    line.remove_suffix(1);
  // One sign at most: a plus is taken off here, so a sign after it ("+-3") is refused.
  if (!line.empty() && line.front() == '+') {
    line.remove_prefix(1);
    if (!line.empty() && (line.front() == '+' || line.front() == '-')) return std::nullopt;
  }
  if (line.empty()) return std::nullopt;
  std::int16_t v = 0;
  // from_chars refuses anything outside the type's range, so no value is silently wrapped.
  auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), v);
  if (ec != std::errc{} || end != line.data() + line.size()) return std::nullopt;
  return v;
}

std::vector<std::string> MapLines(const Records& s) {
  std::vector<std::string> lines;
  lines.reserve(kMapLines);
  for (int u = 1; u <= kUnits; ++u) {
    for (int p = 1; p <= kProblems; ++p) {
      lines.push_back(MapNumberLine(s.RecCount[p][u]));
      lines.push_back(MapNumberLine(s.RecSec[p][u]));
      lines.push_back(s.RecDate[p][u]);
    }
  }
  return lines;
}

namespace {

// Stores each value as it is read, so those before a failure stay. Returns 0 when all were
// read, else the number (from 1) of the line that failed or was missing. Lines after the 90th
// are never reached.
std::size_t ReadRecords(Records& s, const std::vector<std::string>& lines) {
  std::size_t next = 0;  // lines read so far
  auto number = [&](std::int16_t& v) {
    if (next >= lines.size()) return false;
    const std::optional<std::int16_t> n = ParseMapNumber(lines[next]);
    if (!n) return false;
    v = *n;
    ++next;
    return true;
  };
  for (int u = 1; u <= kUnits; ++u) {
    for (int p = 1; p <= kProblems; ++p) {
      if (!number(s.RecCount[p][u])) return next + 1;
      if (!number(s.RecSec[p][u])) return next + 1;
      if (next >= lines.size()) return next + 1;
      s.RecDate[p][u] = lines[next++];
    }
  }
  return 0;
}

}  // namespace

void LoadRecords(Records& s, const std::string& dir, ui::Host& host) {
  const std::string path = MapPath(dir);
  if (!ui::FileExists(host, path)) {
    // A file that is there but could not be looked up may still hold records.
    if (host.Files().Find(path).status != ui::Lookup::Status::NotFound) s.RecordsUnreadable = true;
    return;
  }
  if (ReadRecords(s, host.Files().ReadLines(path).lines) != 0) {
    s.RecordsUnreadable = true;
    host.MsgBox(ui::Text(ui::Msg::RecordsUnreadable), ui::BoxKind::Warning,
                ui::Text(ui::Msg::TitleConfirm));
  }
}

MapCheck ReadMapLines(const std::vector<std::string>& lines, Records& out) {
  if (lines.size() != static_cast<std::size_t>(kMapLines)) {
    return {false, ui::Text(ui::Msg::MapLineCount,
                            {std::to_string(lines.size()), std::to_string(kMapLines)})};
  }
  Records read;
  if (const std::size_t bad = ReadRecords(read, lines); bad != 0)
    return {false, ui::Text(ui::Msg::MapNotNumber, {std::to_string(bad)})};
  out.RecCount = read.RecCount;
  out.RecSec = read.RecSec;
  out.RecDate = read.RecDate;
  return {};
}

ui::WriteResult ReplaceMap(Records& s, const std::string& dir, ui::Host& host,
                           const std::vector<std::string>& lines) {
  // Memory holds only what was read before the failure; writing it alone would wipe the
  // records after that point, so the old file goes aside first.
  if (s.RecordsUnreadable) {
    ui::WriteResult kept = host.Files().CopyFile(MapPath(dir), dir + kMapKeptName);
    if (!kept.ok) return {false, kept.reason, false};
  }
  ui::WriteResult w = host.Files().WriteLines(MapPath(dir), lines);
  if (w.ok) s.RecordsUnreadable = false;
  return w;
}

void SaveRecord(Records& s, const std::string& dir, const Solve& solve, ui::Host& host) {
  const int p = solve.problem, u = solve.unit;
  if (!Bank::ValidProblem(p, u)) return;
  // The count stops at the largest 16-bit value rather than wrapping round.
  const std::int16_t count = s.RecCount[p][u] < kInt16Max ? s.RecCount[p][u] + 1 : kInt16Max;
  const std::string date = host.Today();
  const std::int16_t sec = solve.seconds;

  std::vector<std::string> lines = MapLines(s);
  const std::size_t at = static_cast<std::size_t>(3 * kProblems * (u - 1) + 3 * (p - 1));
  lines[at] = MapNumberLine(count);
  lines[at + 1] = MapNumberLine(sec);
  lines[at + 2] = date;

  const ui::WriteResult w = ReplaceMap(s, dir, host, lines);
  // A file that could not be opened leaves the solve uncounted; one that failed while it
  // was written still counts it in memory. The file on disk is whole either way.
  if (w.ok || w.opened) {
    s.RecCount[p][u] = count;
    s.RecSec[p][u] = sec;
    s.RecDate[p][u] = date;
  }
  if (!w.ok)
    host.MsgBox(ui::Text(ui::Msg::RecordsNotWritten), ui::BoxKind::Warning,
                ui::Text(ui::Msg::TitleConfirm));
}

}  // namespace mivalo
