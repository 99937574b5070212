#pragma once

// A class of generated study logs whose report is known from the rule that made them:
// student i (0 to students - 1) of 2組, number i + 1, named 生徒i, works page 1 in turn. Of
// problem p they solve it when (i + p) % 3 != 0, in 20 + i + p seconds, once more (in 10 more
// seconds) when i % 5 == 0; they ask a hint when i is odd, and move wrongly at ③ (one
// 操作が誤りです) when i % 4 == 0. Further rows, up to rowsPerStudent, are practice problems.

#include <string>
#include <vector>

#include "records/classreport.h"
#include "records/studylog.h"

namespace class_fixture {

inline bool Solves(int i, int p) {
  return (i + p) % 3 != 0;
}

inline std::vector<mivalo::LogRow> StudentRows(int i, int rowsPerStudent) {
  std::vector<mivalo::LogRow> rows;
  auto row = [&](int problem, bool solved, int seconds) {
    mivalo::LogRow r;
    r.start = "2026-05-06T10:" + std::to_string(10 + rows.size() % 50) + ":00+09:00";
    r.name = "生徒" + std::to_string(i);
    r.group = "2組";
    r.number = std::to_string(i + 1);
    r.unit = 1;
    r.problem = problem;
    r.text = "x+y=5;x-y=1";
    r.outcome = solved ? mivalo::LogOutcome::Solved : mivalo::LogOutcome::Unsolved;
    r.seconds = seconds;
    r.made = 4;
    return r;
  };
  for (int p = 1; p <= mivalo::kProblems; ++p) {
    mivalo::LogRow r = row(p, Solves(i, p), 20 + i + p);
    r.hints = i % 2;
    if (i % 4 == 0) r.refusals = {{3, "操作が誤りです", 1}};
    rows.push_back(r);
    if (i % 5 == 0 && Solves(i, p)) rows.push_back(row(p, true, 30 + i + p));
  }
  while (static_cast<int>(rows.size()) < rowsPerStudent)
    rows.push_back(row(0, rows.size() % 2 == 0, 15));
  return rows;
}

// One log file per student, named as in a class folder.
inline std::vector<mivalo::ReportFile> ClassFiles(int students, int rowsPerStudent) {
  std::vector<mivalo::ReportFile> files;
  for (int i = 0; i < students; ++i) {
    files.push_back({"生徒" + std::to_string(i) + "/log.csv",
                     mivalo::LogBytes(StudentRows(i, rowsPerStudent), true)});
  }
  return files;
}

}  // namespace class_fixture
