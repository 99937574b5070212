#include "records/records.h"

#include <algorithm>
#include <charconv>

#include "engine/board.h"
#include "ui/fileexists.h"
#include "ui/files.h"
#include "ui/host.h"
#include "ui/messages.h"
#include "ui/types.h"

namespace mivalo {

namespace {

std::string MapPath(const std::string& dir) {
  return dir + "map.dat";
}

std::int16_t AddCapped(std::int16_t a, int b) {
  return static_cast<std::int16_t>(std::clamp(a + b, -32768, static_cast<int>(kInt16Max)));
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

std::string MapKeptName(int i) {
  return i == 0 ? std::string(kMapKeptName) : "map." + std::to_string(i) + ".bak";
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

// Where an unreadable map.dat would be kept now; empty when every name is taken.
std::string FreeKeptPath(const std::string& dir, ui::FileSystem& files) {
  for (int i = 0; i < kMapKeptCopies; ++i) {
    std::string path = dir + MapKeptName(i);
    const ui::Lookup found = files.Find(path);
    if (found.status == ui::Lookup::Status::NotFound && found.other == ui::Lookup::Other::Nothing)
      return path;
  }
  return {};
}

// The kept copy that holds the bytes map.dat holds now, if one does: a file that stays
// unreadable (one the user may not change) is kept once, not at every save.
std::string SameKeptPath(const std::string& dir, ui::FileSystem& files) {
  for (int i = 0; i < kMapKeptCopies; ++i) {
    std::string path = dir + MapKeptName(i);
    if (files.SameContent(MapPath(dir), path)) return path;
  }
  return {};
}

MapState ReadAgain(Records& file, const std::string& path, const ui::Lookup& found,
                   ui::FileSystem& files) {
  switch (found.status) {
    case ui::Lookup::Status::NotFound:
      return MapState::Missing;
    case ui::Lookup::Status::Error:
      return MapState::Unreadable;
    case ui::Lookup::Status::Found:
      break;
  }
  return ReadRecords(file, files.ReadLines(path, kMapLimits).lines) == 0 ? MapState::Whole
                                                                         : MapState::Unreadable;
}

// The file's records in place of those in memory, except that solves counted here and not
// yet written go on top of the file's count.
void TakeFromFile(Records& s, const Records& file) {
  for (int u = 1; u <= kUnits; ++u) {
    for (int p = 1; p <= kProblems; ++p) {
      s.RecCount[p][u] = AddCapped(file.RecCount[p][u], s.Unsaved[p][u]);
      if (s.Unsaved[p][u] > 0) continue;
      s.RecSec[p][u] = file.RecSec[p][u];
      s.RecDate[p][u] = file.RecDate[p][u];
    }
  }
}

}  // namespace

void LoadRecords(Records& s, const std::string& dir, ui::Host& host) {
  const std::string path = MapPath(dir);
  if (!ui::FileExists(host, path)) return;
  if (ReadRecords(s, host.Files().ReadLines(path, kMapLimits).lines) != 0) {
    // The records the file still holds are kept before it is first written over; say where.
    const std::string same = SameKeptPath(dir, host.Files());
    const std::string kept = same.empty() ? FreeKeptPath(dir, host.Files()) : same;
    const std::string where =
        !same.empty()  ? ui::Text(ui::Msg::RecordsKeptBefore, {host.Files().Shown(same)})
        : kept.empty() ? ui::Text(ui::Msg::RecordsKeptFull,
                                  {host.Files().Shown(dir + MapKeptName(kMapKeptCopies - 1))})
                       : ui::Text(ui::Msg::RecordsKeptAt, {host.Files().Shown(kept)});
    host.MsgBox(ui::Text(ui::Msg::RecordsUnreadable) + ui::CRLF + where, ui::BoxKind::Warning,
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

ui::WriteResult ChangeMap(
    const std::string& dir, ui::Host& host,
    const std::function<std::vector<std::string>(MapState state, const Records& file)>& make) {
  ui::FileSystem& files = host.Files();
  // Another program on the same folder may have saved since this one read the file: the
  // lock keeps the two from writing from stale records.
  const std::unique_ptr<ui::FileLock> lock = files.Lock(dir + kMapLockName);
  if (!lock) return {false, ui::Text(ui::Msg::Locked), false, files.LockFailure()};
  const std::string path = MapPath(dir);
  const ui::Lookup found = files.Find(path);
  if (found.other != ui::Lookup::Other::Nothing) {
    const std::string what = ui::NotAFileReason(found.other);
    return {false, what, false, ui::Text(ui::Msg::PathReason, {path, what})};
  }
  Records file;
  const MapState state = ReadAgain(file, path, found, files);
  const std::vector<std::string> lines = make(state, file);
  if (state == MapState::Unreadable && SameKeptPath(dir, files).empty()) {
    // What the file holds is in no other place: it goes aside first, and when it cannot,
    // map.dat is not written over.
    const std::string kept = FreeKeptPath(dir, files);
    if (kept.empty()) return {false, ui::Text(ui::Msg::AlreadyThere), false};
    const ui::WriteResult copied = files.CopyFile(path, kept);
    if (!copied.ok) return {false, copied.reason, false};
  }
  // Under the lock no other save is under way: the temporary files of processes that no
  // longer run are what killed saves left.
  files.RemoveLeftovers(path);
  return files.WriteLines(path, lines);
}

void SaveRecord(Records& s, const std::string& dir, const Solve& solve, ui::Host& host) {
  const int p = solve.problem, u = solve.unit;
  if (!Bank::ValidProblem(p, u)) return;
  const std::string date = host.Today();
  const std::int16_t sec = solve.seconds;
  std::int16_t count = 0;
  bool locked = false;

  const ui::WriteResult w = ChangeMap(dir, host, [&](MapState state, const Records& file) {
    locked = true;
    // A file that is missing or unreadable has nothing newer than memory.
    if (state == MapState::Whole) TakeFromFile(s, file);
    // The count stops at the largest 16-bit value rather than wrapping round.
    count = AddCapped(s.RecCount[p][u], 1);
    std::vector<std::string> lines = MapLines(s);
    const std::size_t at = static_cast<std::size_t>(3 * kProblems * (u - 1) + 3 * (p - 1));
    lines[at] = MapNumberLine(count);
    lines[at + 1] = MapNumberLine(sec);
    lines[at + 2] = date;
    return lines;
  });
  if (!locked && host.Files().LockFailure() == ui::Text(ui::Msg::Locked)) {
    // Another program held the lock past the wait (a slow share): the solve is counted in
    // memory and goes into the file with the next save or at the end, never dropped. A lock
    // file that cannot be had at all (a folder in its place, another user's) fails below.
    s.RecCount[p][u] = AddCapped(s.RecCount[p][u], 1);
    s.RecSec[p][u] = sec;
    s.RecDate[p][u] = date;
    s.Unsaved[p][u] = AddCapped(s.Unsaved[p][u], 1);
    return;
  }
  // A file that could not be opened leaves the solve uncounted; one that failed while it
  // was written still counts it in memory, and the next save writes it. The file on disk
  // is whole either way.
  if (w.ok || w.opened) {
    s.RecCount[p][u] = count;
    s.RecSec[p][u] = sec;
    s.RecDate[p][u] = date;
  }
  if (w.ok) {
    s.Unsaved = {};
  } else if (w.opened) {
    s.Unsaved[p][u] = AddCapped(s.Unsaved[p][u], 1);
  }
  if (!w.ok)
    host.MsgBox(MapFailureText(ui::Msg::RecordsNotWritten, w), ui::BoxKind::Warning,
                ui::Text(ui::Msg::TitleConfirm));
}

ui::WriteResult FlushRecords(Records& s, const std::string& dir, ui::Host& host) {
  bool owed = false;
  for (const auto& row : s.Unsaved) {
    for (std::int16_t n : row)
      owed = owed || n > 0;
  }
  if (!owed) return {};
  const ui::WriteResult w = ChangeMap(dir, host, [&](MapState state, const Records& file) {
    if (state == MapState::Whole) TakeFromFile(s, file);
    return MapLines(s);
  });
  if (w.ok) s.Unsaved = {};
  return w;
}

std::string MapFailureText(ui::Msg message, const ui::WriteResult& w) {
  std::string text = ui::Text(message);
  if (!w.cause.empty()) text += ui::CRLF + w.cause;
  return text;
}

}  // namespace mivalo
