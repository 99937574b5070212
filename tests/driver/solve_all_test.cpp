// Every shipped problem solved through the driver on the program's own converted data, with
// the clicks a student makes: picked in the selection dialog, then worked step by step.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/data/solutions.h"
#include "tools/driver.h"

#ifdef MIVALO_DATA_DIR

namespace {

namespace fs = std::filesystem;
using namespace datatest;

std::string ScriptFor(std::size_t row) {
  const SolveRow& r = SolveRows()[row];
  std::ostringstream script;
  script << "today 2026/05/06\nstart\n"
         << "in frmShiki select lstPage " << UnitOf(row) - 1 << "\n"
         << "in frmShiki click cmdShiki(" << ProblemOf(row) - 1 << ")\n"
         << "in frmShiki click cmdOK\n"
         << "click cmdSelect\n";
  // The verdict dialog comes up once, and the right button closes it for good.
  const std::string verdict = VerdictButton(r.expected);
  if (!verdict.empty()) script << "in frmSentaku click " << verdict << "\n";
  for (const Step& step : r.steps) {
    for (const Press& p : Presses(step))
      script << "click " << ControlName(p) << "\n";
  }
  script << "show lblMess\nstate\nfile map.dat\n";
  return script.str();
}

// A fresh program folder with the converted files and no record file, as a new install.
fs::path FreshDataFolder() {
  std::random_device random;
  const fs::path dir = fs::temp_directory_path() / ("mivalo-solve-all-" + std::to_string(random()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const char* name : {"ques.dat", "usage.txt", "example1.txt", "example2.txt", "example3.txt",
                           "example4.txt", "example5.txt", "example6.txt"}) {
    const fs::path from = fs::path(MIVALO_DATA_DIR) / name;
    if (fs::exists(from)) fs::copy_file(from, dir / name);
  }
  return dir;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

bool StartsWith(const std::string& s, const std::string& prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

TEST(SolveAll, EveryShippedProblemEndsSolvedThroughTheDriver) {
  if (!fs::exists(fs::path(MIVALO_DATA_DIR) / "ques.dat"))
    GTEST_SKIP() << "no converted ques.dat in " << MIVALO_DATA_DIR;
  const auto& rows = SolveRows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SolveRow& row = rows[i];
    SCOPED_TRACE(row.name);
    const fs::path dir = FreshDataFolder();
    std::ostringstream out;
    const int status = mivalo::driver::RunScript(ScriptFor(i), dir.string(), out);
    fs::remove_all(dir);
    const std::string transcript = out.str();
    ASSERT_EQ(status, mivalo::driver::kExitOk) << transcript;
    const std::vector<std::string> lines = Lines(transcript);

    // The one box is the missing record file at start-up; no click fell on a dead key, no
    // step was refused, no dialog was left waiting.
    std::vector<std::string> unexpected;
    bool recordWarning = false;
    for (const std::string& line : lines) {
      const bool event = StartsWith(line, "BOX ") || StartsWith(line, "BEEP") ||
                         StartsWith(line, "IGNORED ") || StartsWith(line, "STUCK ") ||
                         StartsWith(line, "SCRIPT ERROR") || StartsWith(line, "END");
      if (!event) continue;
      if (!recordWarning && StartsWith(line, "BOX warning \"確認\"") &&
          line.find("map.dat　ファイルが見つかりません") != std::string::npos) {
        recordWarning = true;
        continue;
      }
      unexpected.push_back(line);
    }
    EXPECT_TRUE(unexpected.empty()) << unexpected.front() << "\n" << transcript;

    const AnswerPair want = AnswerTexts(row.expected);
    auto has = [&lines](const std::string& wanted) {
      for (const std::string& line : lines)
        if (line == wanted) return true;
      return false;
    };
    EXPECT_TRUE(has("AnsX=\"" + want.x + "\"")) << transcript;
    EXPECT_TRUE(has("AnsY=\"" + want.y + "\"")) << transcript;
    EXPECT_TRUE(has("Solved=1")) << transcript;
    if (row.expected.kind == Outcome::Kind::Unique) {
      bool finished = false;
      for (const std::string& line : lines)
        finished = finished || StartsWith(line, "frmMain.lblMess caption=\"解が出ました\"");
      EXPECT_TRUE(finished) << transcript;
    }

    // The solve is recorded for this problem and no other: count, seconds and date a problem.
    std::vector<std::string> records;
    bool inFile = false;
    for (const std::string& line : lines) {
      if (line == "FILE map.dat") {
        inFile = true;
      } else if (inFile && StartsWith(line, "| ")) {
        records.push_back(line.substr(2));
      }
    }
    ASSERT_EQ(records.size(), 90u) << transcript;
    for (std::size_t k = 0; k < 30; ++k) {
      EXPECT_EQ(Trimmed(records[3 * k]), k == i ? "1" : "0") << "count of record " << k;
      if (k == i) {
        EXPECT_EQ(records[3 * k + 2], "2026/05/06");
      }
    }
  }
}

}  // namespace

#endif  // MIVALO_DATA_DIR
