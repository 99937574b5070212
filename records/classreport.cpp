/*
 * Turns the study logs of a class into one report and lays it out as table rows or CSV text.
 * BuildClassReport reads the files, gathers their rows by student and problem, and then works out
 * the totals over the students. ReportHeader, ReportRow and ReportTotalRows lay out the same
 * columns for a page, ReportCsv joins their output, and SortStudents orders the students by one of
 * those columns. The column order, three texts and then solves, best time, hints and wrong moves
 * for each problem, is spelled out separately in header, rows, totals and sort, so a change must
 * reach all four.
 */
#include "records/classreport.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <tuple>
#include <utility>

#include "ui/messages.h"

namespace mivalo {

namespace {

// The folder a file lies in, as the teacher gave it: "yamada/log.csv" -> "yamada".
std::string FolderOf(const std::string& name) {
  const auto slash = name.find_last_of('/');
  if (slash == std::string::npos) return name;
  // Searches again from just before the last slash, so only the innermost folder is kept:
  // "a/yamada/log.csv" has slashes at 1 and 8 and gives the 6 characters from 2, "yamada".
  const auto before = name.find_last_of('/', slash == 0 ? 0 : slash - 1);
  return name.substr(before == std::string::npos ? 0 : before + 1,
                     slash - (before == std::string::npos ? 0 : before + 1));
}

// Sorts its own copy, so the caller's order is kept; -1 stands for no values. 10 and 15 give 25 /
// 2 = 12.
int Median(std::vector<int> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  const std::size_t m = v.size() / 2;
  // An even count takes the mean of the two middle ones, rounded down: whole seconds.
  return v.size() % 2 == 1 ? v[m] : (v[m - 1] + v[m]) / 2;
}

std::string Problem(int unit, int problem) {
  return std::to_string(unit) + "-" + std::to_string(problem);
}

// The problems of a page's table: one page, or all six in turn.
std::vector<std::pair<int, int>> ProblemsOf(int page) {
  std::vector<std::pair<int, int>> out;
  for (int u = 1; u <= kUnits; ++u) {
    // Page 0 lets each unit through. A page that is no unit gives an empty list, which leaves a
    // table of the fixed columns alone.
    if (page != 0 && u != page) continue;
    for (int p = 1; p <= kProblems; ++p)
      out.emplace_back(u, p);
  }
  return out;
}

}  // namespace

// Judges the sums over all attempts, not the latest one: two solves with a single hint between
// them are Helped, even if the second solve needed none.
ReportCell::Shade ReportCell::shade() const {
  if (attempts == 0) return Shade::None;
  if (solves == 0) return Shade::Hard;
  return hints == 0 && wrong == 0 ? Shade::Easy : Shade::Helped;
}

ClassReport BuildClassReport(const std::vector<ReportFile>& files) {
  ClassReport r;
  // Both maps hold positions in the report's vectors rather than pointers, because push_back may
  // move the elements.
  std::map<std::tuple<std::string, std::string, std::string>, std::size_t> index;
  std::map<std::tuple<int, int, int, std::string>, std::size_t> refusedAt;
  for (const ReportFile& file : files) {
    const LogRead log = ReadLog(file.bytes);
    if (!log.ok) {
      r.notLogs.push_back({file.name, log.reason});
      continue;
    }
    // Counted before practice rows are set apart below, so they are part of this number too.
    r.rows += log.rows.size();
    for (const LogRow& row : log.rows) {
      // Students without a name are told apart by the folder their log lies in.
      std::string name = row.name;
      if (name == kNoName || name.empty())
        name = std::string(kNoName) + "（" + FolderOf(file.name) + "）";
      const auto key = std::make_tuple(row.group, row.number, name);
      // The size before the push is the position the new student will get, so a fresh key must be
      // followed by exactly one push_back. A key met again, even in another file, adds to the same
      // student.
      auto [it, fresh] = index.try_emplace(key, r.students.size());
      if (fresh) {
        ReportStudent s;
        s.name = name;
        s.group = row.group;
        s.number = row.number;
        r.students.push_back(std::move(s));
      }
      ReportStudent& s = r.students[it->second];
      const bool solved = row.outcome != LogOutcome::Unsolved;
      // Problem 0 marks a practice row: a solved one counts for its unit, and its hints, time and
      // refusals stay out of the report.
      if (row.problem == 0) {
        if (solved) ++s.practice[static_cast<std::size_t>(row.unit)];
        continue;
      }
      ReportCell& c =
          s.cells[static_cast<std::size_t>(row.unit)][static_cast<std::size_t>(row.problem)];
      ++c.attempts;
      if (solved) {
        ++c.solves;
        // A negative best means no solve yet, so the first solve sets it whatever its time; solves
        // of 90, 70 and 80 seconds leave 70.
        if (c.best < 0 || row.seconds < c.best) c.best = row.seconds;
      }
      c.hints += row.hints;
      c.wrong += row.Refused() + row.wrongVerdicts;
      for (const RefusedMove& m : row.refusals) {
        const auto at = std::make_tuple(row.unit, row.problem, m.step, m.kind);
        auto [ref, added] = refusedAt.try_emplace(at, r.refused.size());
        // A new entry starts at 0 because the line below adds the count for new and known moves
        // alike. The key has no student in it, so the whole class is summed together.
        if (added) r.refused.push_back({row.unit, row.problem, m.step, m.kind, 0});
        r.refused[ref->second].count += m.count;
      }
    }
  }
  for (int u = 1; u <= kUnits; ++u) {
    for (int p = 1; p <= kProblems; ++p) {
      std::vector<int> best;
      for (const ReportStudent& s : r.students) {
        const ReportCell& c = s.cells[static_cast<std::size_t>(u)][static_cast<std::size_t>(p)];
        // Students without a solve are left out, so their negative best never pulls the median
        // down.
        if (c.solves > 0) best.push_back(c.best);
      }
      ReportTotal& t = r.totals[static_cast<std::size_t>(u)][static_cast<std::size_t>(p)];
      // The size must be read before the next line moves the vector away.
      t.solvedBy = static_cast<int>(best.size());
      t.median = Median(std::move(best));
    }
  }
  // Has to come after the last use of refusedAt, whose positions no longer hold once the entries
  // move. Equal counts stay in the order they were first met.
  std::stable_sort(
      r.refused.begin(), r.refused.end(),
      [](const ReportRefused& a, const ReportRefused& b) { return a.count > b.count; });
  return r;
}

int ReportColumns(int page) {
  return kReportFixedColumns + kReportValues * static_cast<int>(ProblemsOf(page).size());
}

std::vector<std::string> ReportHeader(int page) {
  std::vector<std::string> h = {ui::Text(ui::Msg::StudentClass), ui::Text(ui::Msg::StudentNumber),
                                ui::Text(ui::Msg::StudentName)};
  for (const auto& [u, p] : ProblemsOf(page)) {
    const std::string name = Problem(u, p);
    for (ui::Msg m : {ui::Msg::ClassColumnSolved, ui::Msg::ClassColumnBest,
                      ui::Msg::ClassColumnHints, ui::Msg::ClassColumnWrong})
      h.push_back(ui::Text(m, {name}));
  }
  return h;
}

std::vector<std::string> ReportRow(const ReportStudent& s, int page) {
  std::vector<std::string> row = {s.group, s.number, s.name};
  for (const auto& [u, p] : ProblemsOf(page)) {
    const ReportCell& c = s.cells[static_cast<std::size_t>(u)][static_cast<std::size_t>(p)];
    row.push_back(std::to_string(c.solves));
    // An empty cell keeps "never solved" apart from a solve in 0 seconds.
    row.push_back(c.best < 0 ? "" : std::to_string(c.best));
    row.push_back(std::to_string(c.hints));
    row.push_back(std::to_string(c.wrong));
  }
  return row;
}

std::vector<std::vector<std::string>> ReportTotalRows(const ClassReport& r, int page) {
  std::vector<std::string> solved = {"", "", ui::Text(ui::Msg::ClassSolvedBy)};
  std::vector<std::string> median = {"", "", ui::Text(ui::Msg::ClassMedian)};
  for (const auto& [u, p] : ProblemsOf(page)) {
    const ReportTotal& t = r.totals[static_cast<std::size_t>(u)][static_cast<std::size_t>(p)];
    // Each problem fills four cells to stay under its own columns: 5 solvers with a median of 42
    // give "5" under the solves here and "42" under the best times in the row below.
    solved.insert(solved.end(), {std::to_string(t.solvedBy), "", "", ""});
    median.insert(median.end(), {"", t.median < 0 ? "" : std::to_string(t.median), "", ""});
  }
  return {solved, median};
}

void SortStudents(std::vector<ReportStudent>& students, int page, int column, bool descending) {
  // A column outside the page's table leaves the order as it was, and the check keeps the index
  // into problems below within its range.
  if (column < 0 || column >= ReportColumns(page)) return;
  const auto problems = ProblemsOf(page);
  // The key of a column: text for the three fixed ones, else a number (-1: no best time).
  auto number = [&](const ReportStudent& s) {
    const int k = column - kReportFixedColumns;
    // With three fixed columns and four values, column 8 gives k = 5: 5 / 4 = 1 is the page's
    // second problem, and 5 % 4 = 1 its best time.
    const auto [u, p] = problems[static_cast<std::size_t>(k / kReportValues)];
    const ReportCell& c = s.cells[static_cast<std::size_t>(u)][static_cast<std::size_t>(p)];
    switch (k % kReportValues) {
      case 0:
        return c.solves;
      case 1:
        return c.best;
      case 2:
        return c.hints;
      default:
        return c.wrong;
    }
  };
  auto text = [&](const ReportStudent& s) -> const std::string& {
    return column == 0 ? s.group : column == 1 ? s.number : s.name;
  };
  // Stable, so ties keep their earlier order: sorting by name and then by class leaves the names
  // in order within each class.
  std::stable_sort(students.begin(), students.end(),
                   [&](const ReportStudent& a, const ReportStudent& b) {
                     if (column < kReportFixedColumns) {
                       // A class number sorts as a number when both are one: 2 before 10.
                       const std::string &x = text(a), &y = text(b);
                       if (column == 1 && x.size() != y.size() && !x.empty() && !y.empty() &&
                           x.find_first_not_of("0123456789") == std::string::npos &&
                           y.find_first_not_of("0123456789") == std::string::npos) {
                         // The longer digit string counts as the larger, with no conversion that a
                         // long one could overflow; equal lengths fall through to the text
                         // comparison, which orders them by value.
                         return descending ? x.size() > y.size() : x.size() < y.size();
                       }
                       return descending ? y < x : x < y;
                     }
                     const int x = number(a), y = number(b);
                     // Decided before the direction is looked at, so students without a best time
                     // stay at the bottom in descending order too.
                     if ((x < 0) != (y < 0)) return y < 0;  // no value last
                     return descending ? y < x : x < y;
                   });
}

std::string ReportCsv(const ClassReport& r, int page) {
  // The UTF-8 byte order mark, by which spreadsheets recognise the encoding of the Japanese text.
  std::string csv = "\xEF\xBB\xBF";
  csv += CsvRow(ReportHeader(page));
  for (const ReportStudent& s : r.students) {
    // A copy, so the apostrophe goes into the CSV alone and the report keeps the name as logged.
    std::vector<std::string> row = ReportRow(s, page);
    // A name is the students' own text: one that a spreadsheet would take for a formula
    // (=, +, -, @ first) is kept as text by a leading apostrophe.
    for (int k = 0; k < kReportFixedColumns; ++k) {
      std::string& cell = row[static_cast<std::size_t>(k)];
      // The empty test must come first, since front() needs a character. "=1+1" becomes "'=1+1";
      // the value columns need no such test, being numbers or empty.
      if (!cell.empty() &&
          std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos)
        cell.insert(0, "'");
    }
    csv += CsvRow(row);
  }
  for (const auto& row : ReportTotalRows(r, page))
    csv += CsvRow(row);
  return csv;
}

}  // namespace mivalo
