// The class report opened over a class folder of 40 students with 1,000 log rows each: the
// files found and read from the disk, every row parsed, the report built and its window
// loaded, as the menu item クラスの記録 does. The goal is 200 ms; the median and the worst of
// the repetitions are printed. "hard" gives every row refusals at three steps and a name
// that needs quoting, so each row takes the longest way through the reader.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "records/frmclass.h"
#include "tests/records/class_fixture.h"
#include "ui/classfolder.h"
#include "ui/files.h"
#include "ui/headless.h"

namespace {

namespace fs = std::filesystem;

constexpr int kStudents = 40;
constexpr int kRows = 1000;

fs::path MakeClassFolder(bool hard) {
  const fs::path dir = fs::temp_directory_path() /
                       ("mivalo-class-bench-" + std::to_string(::getpid()) + (hard ? "-hard" : ""));
  fs::remove_all(dir);
  for (int i = 0; i < kStudents; ++i) {
    std::vector<mivalo::LogRow> rows = class_fixture::StudentRows(i, kRows);
    if (hard) {
      for (mivalo::LogRow& r : rows) {
        r.name = "生徒 \"" + std::to_string(i) + "\", 2組";
        r.refusals = {{3, "操作が誤りです", 2},
                      {4, "同じ式を変形した式はたせません", 1},
                      {5, "ｘ＝定数、ｙ＝定数　の形の式しか、代入できません", 1}};
      }
    }
    const fs::path sub = dir / ("student" + std::to_string(i));
    fs::create_directories(sub);
    std::ofstream(sub / "log.csv", std::ios::binary) << mivalo::LogBytes(rows, true);
  }
  return dir;
}

void OpenReport(benchmark::State& state, bool hard) {
  const fs::path dir = MakeClassFolder(hard);
  ui::HeadlessHost host;
  mivalo::Bank bank;
  for (auto _ : state) {
    std::vector<mivalo::ReportFile> files;
    for (const ui::FoundFile& f : ui::ClassFiles(dir.string())) {
      const ui::BytesResult read = host.Files().ReadBytes(f.path, mivalo::kLogReadCap);
      files.push_back({f.name, read.bytes});
    }
    mivalo::FrmClass window(host, bank, std::move(files), 1);
    window.Load();
    benchmark::DoNotOptimize(window.report().rows);
    if (window.report().students.size() != kStudents) state.SkipWithError("students missing");
  }
  fs::remove_all(dir);
}

void BM_ClassReportOpens(benchmark::State& state) {
  OpenReport(state, false);
}
void BM_ClassReportOpensHard(benchmark::State& state) {
  OpenReport(state, true);
}

double Worst(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

}  // namespace

BENCHMARK(BM_ClassReportOpens)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(11)
    ->ComputeStatistics("max", Worst)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ClassReportOpensHard)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(11)
    ->ComputeStatistics("max", Worst)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
