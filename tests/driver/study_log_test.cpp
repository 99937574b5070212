// The study log as a scripted session writes it: read back with the log's own reader, row by
// row and field by field, the name taken from the records folder's student.txt.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "records/studylog.h"
#include "tools/driver.h"

#ifdef MIVALO_DATA_DIR

namespace {

namespace fs = std::filesystem;
using mivalo::LogOutcome;
using mivalo::LogRow;
using mivalo::RefusedMove;

fs::path FreshFolder() {
  std::random_device random;
  const fs::path dir = fs::temp_directory_path() / ("mivalo-log-" + std::to_string(random()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const char* name : {"ques.dat", "usage.txt"}) {
    const fs::path from = fs::path(MIVALO_DATA_DIR) / name;
    if (fs::exists(from)) fs::copy_file(from, dir / name);
  }
  return dir;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Problem 1-1 with two refusals, two corrections and a hint; 6-2 with a wrong verdict; 6-3
// left with a refused move when the program ends.
constexpr const char* kScript = R"(today 2026/05/06
now 2026-05-06T10:15:00+09:00
seed 3
start
char 13
click cmdShiki(0)
click cmdOPR(0)
click cmdShiki(0)
click cmdJikkou
click cmdTeisei
key 113 0
click cmdShiki(0)
click cmdOPR(0)
click cmdShiki(1)
click cmdJikkou
click cmdTeisei
click cmdShiki(0)
click cmdOPR(0)
click cmdShiki(1)
click cmdJikkou
click cmdShiki(2)
click cmdOPR(3)
click cmdNumber(2)
click cmdJikkou
tick timClock 5
click cmdShiki(3)
click cmdOPR(4)
click cmdShiki(0)
click cmdJikkou
click cmdShiki(4)
click cmdOPR(2)
click cmdNumber(3)
click cmdJikkou
now 2026-05-06T10:20:00+09:00
in frmShiki select lstPage 5
in frmShiki click cmdShiki(1)
in frmShiki click cmdOK
click cmdSelect
in frmSentaku click cmdKaiMusu
in frmSentaku click cmdKainashi
click cmdShiki(0)
click cmdOPR(2)
click cmdShiki(1)
tick timClock 3
click cmdJikkou
now 2026-05-06T10:21:00+09:00
click cmdNext
click cmdShiki(0)
tick timClock 7
click cmdShiki(0)
click mnuEnd
)";

TEST(StudyLog, AScriptedSessionIsReadBackFieldByField) {
  if (!fs::exists(fs::path(MIVALO_DATA_DIR) / "ques.dat"))
    GTEST_SKIP() << "no converted ques.dat in " << MIVALO_DATA_DIR;
  const fs::path dir = FreshFolder();
  // A name with a comma and a quote, so the fields must be quoted to read back.
  std::ofstream(dir / "student.txt") << "山田 \"はな\", 花子\n2年1組\n7\n";
  std::ostringstream out;
  ASSERT_EQ(mivalo::driver::RunScript(kScript, dir.string() + "/", out), mivalo::driver::kExitOk)
      << out.str();

  const std::string bytes = Read(dir / "log.csv");
  fs::remove_all(dir);
  const mivalo::LogRead log = mivalo::ReadLog(bytes);
  ASSERT_TRUE(log.ok) << log.reason << "\n" << bytes;

  auto row = [](const char* start, int unit, int problem, const char* text, LogOutcome outcome,
                int seconds, int made, std::vector<RefusedMove> refusals, int corrections,
                int hints, int wrongVerdicts) {
    LogRow r;
    r.start = start;
    r.name = "山田 \"はな\", 花子";
    r.group = "2年1組";
    r.number = "7";
    r.unit = unit;
    r.problem = problem;
    r.text = text;
    r.outcome = outcome;
    r.seconds = seconds;
    r.made = made;
    r.refusals = std::move(refusals);
    r.corrections = corrections;
    r.hints = hints;
    r.wrongVerdicts = wrongVerdicts;
    return r;
  };
  const std::vector<LogRow> want = {
      row("2026-05-06T10:15:00+09:00", 1, 1, "x+y=5;x-y=1", LogOutcome::Solved, 5, 5,
          {{3, "操作が誤りです", 1}, {3, "同じ式を変形した式はたせません", 1}}, 2, 1, 0),
      row("2026-05-06T10:20:00+09:00", 6, 2, "x+y=3;x+y=5", LogOutcome::Verdict, 3, 1, {}, 0, 0, 1),
      // A second pick of ① is a move at the wrong time; the row is written as the program ends.
      row("2026-05-06T10:21:00+09:00", 6, 3, "x+2y=4;2x+4y=8", LogOutcome::Unsolved, 7, 0,
          {{3, "操作が誤りです", 1}}, 0, 0, 0),
  };
  ASSERT_EQ(log.rows.size(), want.size()) << bytes;
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1));
    const LogRow& got = log.rows[i];
    EXPECT_EQ(got.start, want[i].start);
    EXPECT_EQ(got.name, want[i].name);
    EXPECT_EQ(got.group, want[i].group);
    EXPECT_EQ(got.number, want[i].number);
    EXPECT_EQ(mivalo::ProblemColumn(got), mivalo::ProblemColumn(want[i]));
    EXPECT_EQ(got.text, want[i].text);
    EXPECT_EQ(mivalo::OutcomeText(got.outcome), mivalo::OutcomeText(want[i].outcome));
    EXPECT_EQ(got.seconds, want[i].seconds);
    EXPECT_EQ(got.made, want[i].made);
    EXPECT_EQ(got.refusals, want[i].refusals);
    EXPECT_EQ(got.corrections, want[i].corrections);
    EXPECT_EQ(got.hints, want[i].hints);
    EXPECT_EQ(got.model, want[i].model);
    EXPECT_EQ(got.wrongVerdicts, want[i].wrongVerdicts);
  }
}

}  // namespace

#endif
