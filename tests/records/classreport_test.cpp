// The class report over a generated class of forty logs: the totals the rule that made them
// gives, the files that are no logs, the order by any column, and the CSV as Python's csv
// module reads and writes it.
#include "records/classreport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/records/class_fixture.h"

namespace {

using class_fixture::Solves;
constexpr int kStudents = 40;

TEST(ClassReport, FortyLogsGiveTheTotalsOfTheirRule) {
  std::vector<mivalo::ReportFile> files = class_fixture::ClassFiles(kStudents, 8);
  files.push_back({"生徒3/map.csv", " 3 \r\n 5 \r\n2026/05/06\r\n"});
  files.push_back({"notes.csv", "\x82\xA0\r\n"});
  const mivalo::ClassReport r = mivalo::BuildClassReport(files);

  ASSERT_EQ(r.students.size(), static_cast<std::size_t>(kStudents));
  ASSERT_EQ(r.notLogs.size(), 2u);
  EXPECT_EQ(r.notLogs[0].name, "生徒3/map.csv");
  EXPECT_EQ(r.notLogs[0].why, "学習の記録の見出しの行がありません");
  EXPECT_EQ(r.notLogs[1].why, "UTF-8 の文字でないバイトがあります");

  for (int p = 1; p <= mivalo::kProblems; ++p) {
    SCOPED_TRACE("problem " + std::to_string(p));
    std::vector<int> best;
    int repeats = 0;
    for (int i = 0; i < kStudents; ++i) {
      if (!Solves(i, p)) continue;
      best.push_back(20 + i + p);
      if (i % 5 == 0) ++repeats;
    }
    const mivalo::ReportTotal& t = r.totals[1][static_cast<std::size_t>(p)];
    EXPECT_EQ(t.solvedBy, static_cast<int>(best.size()));
    // The best times rise with i, so the middle two of the sorted list are its middle two.
    const std::size_t m = best.size() / 2;
    EXPECT_EQ(t.median, best.size() % 2 ? best[m] : (best[m - 1] + best[m]) / 2);
    int solves = 0;
    for (const auto& s : r.students)
      solves += s.cells[1][static_cast<std::size_t>(p)].solves;
    EXPECT_EQ(solves, static_cast<int>(best.size()) + repeats) << "a second solve counts";
  }
  for (int u = 2; u <= mivalo::kUnits; ++u)
    EXPECT_EQ(r.totals[static_cast<std::size_t>(u)][1].solvedBy, 0);

  // Student 4: hints none (even), one wrong move per problem (4 % 4 == 0), 1-2 not solved.
  const mivalo::ReportStudent& four = r.students[4];
  EXPECT_EQ(four.name, "生徒4");
  EXPECT_EQ(four.cells[1][2].solves, 0);
  EXPECT_EQ(four.cells[1][2].shade(), mivalo::ReportCell::Shade::Hard);
  EXPECT_EQ(four.cells[1][1].best, 25);
  EXPECT_EQ(four.cells[1][1].shade(), mivalo::ReportCell::Shade::Helped);
  EXPECT_EQ(r.students[2].cells[1][2].shade(), mivalo::ReportCell::Shade::Easy);
  EXPECT_EQ(r.students[2].cells[2][1].shade(), mivalo::ReportCell::Shade::None);

  // The refused move: 操作が誤りです at ③ of every problem, by the ten students with i % 4 == 0.
  ASSERT_EQ(r.refused.size(), 5u);
  EXPECT_EQ(r.refused[0].count, 10);
  EXPECT_EQ(r.refused[0].step, 3);
  EXPECT_EQ(r.refused[0].kind, "操作が誤りです");
}

TEST(ClassReport, StudentsWithoutANameAreToldApartByTheirFolder) {
  mivalo::LogRow row;
  row.unit = 1;
  row.problem = 1;
  row.outcome = mivalo::LogOutcome::Solved;
  const std::string log = mivalo::LogBytes({row}, true);
  const mivalo::ClassReport r =
      mivalo::BuildClassReport({{"a/log.csv", log}, {"b/log.csv", log}, {"b/log.1.csv", log}});
  ASSERT_EQ(r.students.size(), 2u);
  EXPECT_EQ(r.students[0].name, "名前なし（a）");
  EXPECT_EQ(r.students[1].name, "名前なし（b）");
  EXPECT_EQ(r.students[1].cells[1][1].solves, 2) << "the numbered file is the same student's";
}

TEST(ClassReport, AnyColumnSortsNumbersAsNumbersAndNoTimeLast) {
  mivalo::ClassReport r = mivalo::BuildClassReport(class_fixture::ClassFiles(12, 0));
  auto names = [&] {
    std::vector<std::string> n;
    for (const auto& s : r.students)
      n.push_back(s.number);
    return n;
  };
  mivalo::SortStudents(r.students, 1, 1, true);  // 番号, descending: 12 before 9
  EXPECT_EQ(names().front(), "12");
  EXPECT_EQ(names().back(), "1");
  // 1-2's best time: student i solves it when (i + 2) % 3 != 0, so i = 1, 4, 7, 10 have none.
  const int best12 = mivalo::kReportFixedColumns + mivalo::kReportValues * 1 + 1;
  mivalo::SortStudents(r.students, 1, 1, false);
  for (bool descending : {false, true}) {
    mivalo::SortStudents(r.students, 1, best12, descending);
    EXPECT_EQ(names().front(), descending ? "12" : "1");
    const std::vector<std::string> n = names();
    EXPECT_EQ(std::vector<std::string>(n.end() - 4, n.end()),
              (std::vector<std::string>{"2", "5", "8", "11"}))
        << "no time last, in their former order";
    mivalo::SortStudents(r.students, 1, 1, false);
  }
}

// A student's name is outside input: in the export it must not become a spreadsheet formula.
TEST(ClassReport, ANameThatLooksLikeAFormulaIsExportedAsText) {
  mivalo::ClassReport r = mivalo::BuildClassReport(class_fixture::ClassFiles(1, 0));
  const std::vector<std::pair<std::string, std::string>> names = {
      {"=HYPERLINK(\"http://x\")", "'=HYPERLINK(\"http://x\")"},
      {"+1", "'+1"},
      {"-2", "'-2"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"山田", "山田"}};
  for (const auto& [name, exported] : names) {
    r.students[0].name = name;
    const mivalo::CsvRead csv = mivalo::ParseCsv(mivalo::ReportCsv(r, 1));
    ASSERT_TRUE(csv.ok);
    EXPECT_EQ(csv.rows[1][2], exported);
    EXPECT_EQ(mivalo::ReportRow(r.students[0], 1)[2], name) << "the window shows it as it is";
  }
}

// Python's csv module reads the export as a spreadsheet would, and writes it back the same.
TEST(ClassReport, TheCsvRoundTripsThroughPythonsCsvModule) {
  if (std::system("python3 -c 'import csv' 2>/dev/null") != 0) GTEST_SKIP() << "no python3";
  mivalo::ClassReport r = mivalo::BuildClassReport(class_fixture::ClassFiles(kStudents, 8));
  // A name that needs quotes, so the round trip is no plain split on commas.
  r.students[0].name = "山田 \"はな\", 花子\nB";
  const std::string csv = mivalo::ReportCsv(r, 1);
  ASSERT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
  std::random_device random;
  const auto dir =
      std::filesystem::temp_directory_path() / ("mivalo-csv-" + std::to_string(random()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "class.csv", std::ios::binary) << csv;
  const std::string script = R"(
import csv, sys
raw = open(sys.argv[1], 'rb').read()
with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:
    rows = list(csv.reader(f))
out = open(sys.argv[2], 'w', newline='', encoding='utf-8-sig')
csv.writer(out, lineterminator='\r\n').writerows(rows)
out.close()
print(len(rows), len(set(len(r) for r in rows)), raw == open(sys.argv[2], 'rb').read())
print('\x1f'.join(rows[1]))
)";
  std::ofstream(dir / "check.py") << script;
  const std::string command = "python3 " + (dir / "check.py").string() + " " +
                              (dir / "class.csv").string() + " " + (dir / "back.csv").string();
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, pipe) != nullptr)
    out += buf;
  EXPECT_EQ(::pclose(pipe), 0) << out;
  std::filesystem::remove_all(dir);

  // The header, forty students and the two totals; one width; the same bytes written back.
  std::istringstream lines(out);
  std::string summary, first;
  std::getline(lines, summary);
  EXPECT_EQ(summary, std::to_string(1 + kStudents + 2) + " 1 True");
  std::getline(lines, first, '\n');
  std::string want;
  for (const std::string& cell : mivalo::ReportRow(r.students[0], 1))
    want += (want.empty() ? "" : "\x1f") + cell;
  // The name's line break splits the printed line; the rest of it follows.
  std::string rest;
  std::getline(lines, rest);
  EXPECT_EQ(first + "\n" + rest, want);
}

}  // namespace
