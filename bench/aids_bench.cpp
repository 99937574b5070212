// What a student waits for from the learning aids, through the board's own keys: the hint
// (F2), the model solution window (F3) and a practice problem (F4), on the 30 shipped
// problems, on boards off the path from each, and on the hardest boards known. Each
// benchmark runs them all once per iteration and reports the median and the maximum of one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mainwin/frmmain.h"
#include "mainwin/shared.h"
#include "ui/headless.h"
#include "ui/keys.h"
#include "ui/memfiles.h"

namespace {

// The program's own host is the headless one with a background, as the desktop has: the
// model window does not wait for a shortest solution, which a job works out unmeasured.
class Host : public ui::HeadlessHost {
 public:
  bool HasBackground() const override { return true; }
  bool BackgroundThreads() const override { return true; }
  void Background(std::function<void()>, std::function<void()>) override {}
};

std::vector<std::string> ShippedProblems() {
  std::ifstream in(MIVALO_QUES_DAT);
  std::vector<std::string> out;
  std::string line;
  for (int i = 0; std::getline(in, line); ++i) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (i % 6 != 0) out.push_back(line);
  }
  return out;
}

// A step on the keys: equation, operator key (0 ＋, 1 ×, 2 －, 3 ÷, 4 代入), operand.
struct Key {
  int first, op, operand;
  bool shiki;
};

struct Case {
  std::string name;
  std::string problem;
  int unit;
  std::vector<Key> keys;
};

// The boards: each shipped problem at its start and off the path in four ways (an equation
// multiplied that the textbook leaves, a constant added, both multiplied by 2, the two
// added), and the hardest boards found: 5-4 at its start and after ① + 1, and two boards
// of eleven equations on 3-1.
std::vector<Case> Cases() {
  std::vector<Case> out;
  const auto problems = ShippedProblems();
  for (std::size_t i = 0; i < problems.size(); ++i) {
    const int unit = static_cast<int>(i / 5) + 1;
    const std::string name = std::to_string(unit) + "-" + std::to_string(i % 5 + 1);
    const std::string& p = problems[i];
    out.push_back({name, p, unit, {}});
    out.push_back({name + " ①×2", p, unit, {{1, 1, 2, false}}});
    out.push_back({name + " ②×3", p, unit, {{2, 1, 3, false}}});
    out.push_back({name + " ①+1", p, unit, {{1, 0, 1, false}}});
    out.push_back({name + " ①×2 ②×2", p, unit, {{1, 1, 2, false}, {2, 1, 2, false}}});
    out.push_back({name + " ①+②", p, unit, {{1, 0, 2, true}}});
  }
  const std::string hard = "1.2x-0.5y=1.9;0.4x+0.3y=1.1";
  out.push_back({"worst start", hard, 5, {}});
  out.push_back({"worst ①+1", hard, 5, {{1, 0, 1, false}}});
  const std::string p31 = "2x+3y=7;3x+2y=8";
  out.push_back({"eleven, one step from x",
                 p31,
                 3,
                 {{1, 1, 2, false},
                  {2, 1, 2, false},
                  {1, 1, 3, false},
                  {2, 1, 2, false},
                  {5, 2, 6, true},
                  {7, 3, 5, false},
                  {8, 4, 1, true},
                  {9, 2, 3, false},
                  {10, 1, 3, false}}});
  Case full{"eleven, nothing fits", p31, 3, {}};
  for (int k = 0; k < 9; ++k)
    full.keys.push_back({k % 2 == 0 ? 1 : 2, 1, 2 + k % 3, false});
  out.push_back(full);
  return out;
}

struct Board {
  Host host;
  mivalo::Shared s;
  std::unique_ptr<mivalo::FrmMain> frm;

  explicit Board(const Case& c) {
    host.SetFiles(std::make_unique<ui::MemoryFileSystem>());
    s.AppDir = "/app/";
    frm = std::make_unique<mivalo::FrmMain>(host, s);
    frm->AddLearningAids();
    s.Family[1] = 1;
    s.Family[2] = 2;
    s.LastFamily = 2;
    s.CurUnit = static_cast<std::int16_t>(c.unit);
    s.CurProblem = 1;
    s.Problem[1][c.unit] = c.problem;
    frm->ClearBoard();
    frm->SetProblem(c.problem);
    frm->SetButtonStage(mivalo::ButtonStage::Idle);
    for (const Key& k : c.keys) {
      frm->ShikiKey(k.first - 1);
      frm->OpKey(k.op);
      if (k.shiki) {
        frm->ShikiKey(k.operand - 1);
      } else {
        frm->NumberKey(k.operand);
      }
      frm->Execute();
    }
    host.ClearRecord();
  }
};

double Millis(const std::function<void()>& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

void Report(benchmark::State& state, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times.empty() ? 0 : times[times.size() / 2];
  state.counters["max_ms"] = times.empty() ? 0 : times.back();
  state.counters["boards"] = static_cast<double>(times.size());
}

// A fresh window per board, so nothing is cached from the board before.
void BM_Hint(benchmark::State& state) {
  const auto cases = Cases();
  std::vector<double> times;
  for (auto _ : state) {
    times.clear();
    for (const Case& c : cases) {
      Board b(c);
      times.push_back(Millis([&] { b.frm->KeyCodeCommand(ui::key::F2, 0); }));
      if (std::getenv("MIVALO_BENCH_EACH") != nullptr)
        std::fprintf(stderr, "hint %s: %.3f ms\n", c.name.c_str(), times.back());
    }
  }
  Report(state, times);
}
BENCHMARK(BM_Hint)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Model(benchmark::State& state) {
  const auto cases = Cases();
  std::vector<double> times;
  for (auto _ : state) {
    times.clear();
    for (const Case& c : cases) {
      Board b(c);
      b.host.QueueModal("frmModel", [](ui::Window& w) { w.Find("cmdClose")->Click(); });
      times.push_back(Millis([&] { b.frm->KeyCodeCommand(ui::key::F3, 0); }));
    }
  }
  Report(state, times);
}
BENCHMARK(BM_Model)->Unit(benchmark::kMillisecond)->Iterations(3);

// range(0): the page; 100 practice problems in one run.
void BM_Practice(benchmark::State& state) {
  const int unit = static_cast<int>(state.range(0));
  std::vector<double> times;
  for (auto _ : state) {
    times.clear();
    Board b({"", "x+y=5;x-y=1", unit, {}});
    b.host.SetSeed(20270101);
    for (int k = 0; k < 100; ++k)
      times.push_back(Millis([&] { b.frm->KeyCodeCommand(ui::key::F4, 0); }));
  }
  Report(state, times);
}
BENCHMARK(BM_Practice)->DenseRange(1, 6)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
