// Any bytes as map.dat in an in-memory program folder: the records are loaded, then a solve
// is saved. The file is either read whole and rewritten in the program's own form, or
// refused whole: kept as map.bak, byte for byte, and written afresh.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/board.h"
#include "records/records.h"
#include "tests/fuzz/oracle.h"
#include "ui/headless.h"
#include "ui/memfiles.h"
#include "ui/textfile.h"

namespace {

using fuzz::Check;

const std::string kDir = "/app/";
const std::string kMap = kDir + "map.dat";
const std::string kKept = kDir + "map.bak";

bool Blank(char c) {
  return c == ' ' || c == '\t';
}

// A count or seconds line as a reader may take it: blanks, a sign, digits, blanks.
bool LooksLikeNumber(const std::string& line) {
  std::size_t i = 0;
  while (i < line.size() && Blank(line[i]))
    ++i;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) ++i;
  const std::size_t digits = i;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9')
    ++i;
  if (i == digits) return false;
  while (i < line.size() && Blank(line[i]))
    ++i;
  return i == line.size();
}

// A line as the program writes it: " 3 " or "-3 ", within 16 bits.
bool Canonical(const std::string& line) {
  if (line.size() < 3 || line.back() != ' ') return false;
  const bool negative = line[0] == '-';
  if (!negative && line[0] != ' ') return false;
  const std::string digits = line.substr(1, line.size() - 2);
  if (digits.empty() || digits.size() > 5 || (digits.size() > 1 && digits[0] == '0')) return false;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
  }
  if (negative && digits == "0") return false;
  const long v = std::stol(digits) * (negative ? -1 : 1);
  return v >= -32768 && v <= 32767;
}

bool Same(const mivalo::Records& a, const mivalo::Records& b) {
  return a.RecCount == b.RecCount && a.RecSec == b.RecSec && a.RecDate == b.RecDate;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The file's size picks the solve.
  const int problem = static_cast<int>(size % mivalo::kProblems) + 1;
  const int unit = static_cast<int>(size / mivalo::kProblems % mivalo::kUnits) + 1;
  const ui::ReadResult file = ui::DecodeTextFile(bytes);

  ui::HeadlessHost host;
  auto owned = std::make_unique<ui::MemoryFileSystem>();
  ui::MemoryFileSystem& files = *owned;
  host.SetFiles(std::move(owned));
  host.SetToday("2026/07/08");
  std::vector<std::string> stored = file.lines;
  if (!file.ok) {
    // The line that is not code page 932 stands for all that follows it.
    stored.push_back("");
    files.SetFile(kMap, stored);
    files.MarkInvalidCp932(kMap, file.lines.size());
  } else {
    files.SetFile(kMap, stored);
  }

  mivalo::Records s;
  mivalo::LoadRecords(s, kDir, host);
  const bool whole = host.boxes().empty();
  const mivalo::Records loaded = s;
  host.ClearRecord();
  mivalo::SaveRecord(s, kDir, {problem, unit, 42}, host);
  Check(host.boxes().empty(),
        "the save failed: " + (host.boxes().empty() ? std::string() : host.boxes()[0].text));

  const std::size_t lines = static_cast<std::size_t>(mivalo::kMapLines);
  // Lines after the 90th are never read, nor checked.
  const bool full = file.lines.size() >= lines;
  if (whole) {
    Check(full, "a file that is cut short or not code page 932 was read whole");
    for (std::size_t i = 0; i < lines; ++i) {
      if (i % 3 != 2)
        Check(LooksLikeNumber(file.lines[i]),
              "line " + std::to_string(i + 1) + " \"" + file.lines[i] + "\" was read as a number");
    }
    Check(!files.Exists(kKept), "a file read whole was kept aside");
  } else {
    // A file over the size cap is refused whatever it holds.
    bool canonical = full && bytes.size() < 60000;
    for (std::size_t i = 0; canonical && i < lines; ++i)
      canonical = i % 3 == 2 || Canonical(file.lines[i]);
    Check(!canonical, "a file in the program's own form was refused");
    Check(files.Exists(kKept) && files.Lines(kKept) == stored,
          "a file refused was not kept as it was");
  }

  // The file now holds the records in memory, in the program's form, and reads back whole.
  const std::vector<std::string> now = files.Lines(kMap);
  Check(now == mivalo::MapLines(s), "map.dat does not hold the records in memory");
  if (whole) {
    mivalo::Records expected = loaded;
    expected.RecCount[problem][unit] = static_cast<std::int16_t>(
        std::min<int>(loaded.RecCount[problem][unit] + 1, mivalo::kInt16Max));
    expected.RecSec[problem][unit] = 42;
    expected.RecDate[problem][unit] = "2026/07/08";
    Check(Same(s, expected), "the save changed more than the one solve");
  }
  mivalo::Records again;
  host.ClearRecord();
  mivalo::LoadRecords(again, kDir, host);
  Check(host.boxes().empty() && Same(again, s), "the file written does not read back");
  return 0;
}
