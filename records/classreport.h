#pragma once

// The class report: the study logs of a whole class brought together, one row per student,
// per problem how often it was solved, the best time, the hints and the wrong moves; per
// problem how many students solved it and their median best time; the moves most often
// refused. Built from the log rows alone, so every host shows the same report.

#include <array>
#include <string>
#include <vector>

#include "bank/bank.h"
#include "records/studylog.h"

namespace mivalo {

// A file handed to the report: its name as the teacher knows it, and its bytes.
struct ReportFile {
  std::string name;
  std::string bytes;
};

struct NotALog {
  std::string name;
  std::string why;
};

struct ReportCell {
  int attempts = 0;
  int solves = 0;
  int best = -1;  // seconds of the quickest solve; -1 when none
  int hints = 0;
  int wrong = 0;  // refused moves and wrong verdicts
  // How it went, easy to hard: not tried, solved alone, solved with help or wrong moves,
  // tried and never solved.
  enum class Shade { None, Easy, Helped, Hard };
  Shade shade() const;
};

struct ReportStudent {
  std::string name;  // as the log has it; 名前なし told apart by the file it came from
  std::string group, number;
  std::array<std::array<ReportCell, kProblems + 1>, kUnits + 1> cells{};  // [unit][problem]
  std::array<int, kUnits + 1> practice{};  // practice problems solved per page
};

struct ReportTotal {
  int solvedBy = 0;  // students who solved it at least once
  int median = -1;   // the median of their best times; -1 when none solved it
};

// A kind of refused move at one step of one problem, over the whole class.
struct ReportRefused {
  int unit = 0, problem = 0, step = 0;
  std::string kind;
  int count = 0;
};

struct ClassReport {
  std::vector<ReportStudent> students;  // in the order first met
  std::array<std::array<ReportTotal, kProblems + 1>, kUnits + 1> totals{};
  std::vector<ReportRefused> refused;  // most often first
  std::vector<NotALog> notLogs;
  std::size_t rows = 0;  // log rows read
};

ClassReport BuildClassReport(const std::vector<ReportFile>& files);

// --- the table of one page (0: all six side by side) ---
// Columns: 組, 番号, 名前, then for each problem its solves, best time, hints, wrong moves.
inline constexpr int kReportFixedColumns = 3;
inline constexpr int kReportValues = 4;
int ReportColumns(int page);
std::vector<std::string> ReportHeader(int page);
std::vector<std::string> ReportRow(const ReportStudent& s, int page);
// The two rows after the students: how many solved each problem, and their median time.
std::vector<std::vector<std::string>> ReportTotalRows(const ClassReport& r, int page);
// The students ordered by a column of the page's table, numbers as numbers (an empty best
// time last either way), ties in their former order.
void SortStudents(std::vector<ReportStudent>& students, int page, int column, bool descending);
// The table as CSV: a byte order mark (so a spreadsheet program reads the Japanese as
// UTF-8), the header, the students, the totals. A class, number or name that starts like a
// formula (= + - @) gets a leading apostrophe, so a spreadsheet shows it and runs nothing.
std::string ReportCsv(const ClassReport& r, int page);

}  // namespace mivalo
