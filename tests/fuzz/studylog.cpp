// Any bytes as a study log handed to the class report: read as a log or refused whole with a
// reason, never half; a log that reads is the same rows when written and read again; the
// report over it (and over it twice, as two files of one student) counts every row once, and
// its CSV is rectangular RFC 4180 that reads back as the table.
#include <cstdint>
#include <string>
#include <vector>

#include "records/classreport.h"
#include "records/studylog.h"
#include "tests/fuzz/oracle.h"

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const mivalo::LogRead log = mivalo::ReadLog(bytes);
  if (!log.ok) {
    Check(log.rows.empty(), "a refused log hands on no rows");
    Check(!log.reason.empty(), "a refused log says why");
  } else {
    const mivalo::LogRead again = mivalo::ReadLog(mivalo::LogBytes(log.rows, true));
    Check(again.ok && again.rows == log.rows, "a log written and read again is the same rows");
  }
  const mivalo::ClassReport r =
      mivalo::BuildClassReport({{"a/log.csv", bytes}, {"a/log.1.csv", bytes}});
  Check(r.rows == 2 * log.rows.size(), "every row of every log is counted");
  Check(r.notLogs.size() == (log.ok ? 0u : 2u), "a file is a log or listed as none");
  for (int page = 0; page <= mivalo::kUnits; ++page) {
    const mivalo::CsvRead csv = mivalo::ParseCsv(mivalo::ReportCsv(r, page));
    Check(csv.ok, "the report's CSV reads");
    Check(csv.rows.size() == r.students.size() + 3, "header, students, two totals");
    for (const auto& row : csv.rows)
      Check(static_cast<int>(row.size()) == mivalo::ReportColumns(page), "one width");
    for (std::size_t i = 0; i < r.students.size(); ++i) {
      std::vector<std::string> want = mivalo::ReportRow(r.students[i], page);
      // A text that starts like a formula goes out behind an apostrophe.
      for (int k = 0; k < mivalo::kReportFixedColumns; ++k) {
        std::string& cell = want[static_cast<std::size_t>(k)];
        if (!cell.empty() && std::string("=+-@\t\r").find(cell.front()) != std::string::npos)
          cell = "'" + cell;
      }
      Check(csv.rows[i + 1] == want, "a row reads back");
    }
  }
  return 0;
}
