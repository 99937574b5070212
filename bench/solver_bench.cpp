// The solver on each shipped problem from its two equations and on problems past 64 bits,
// and a hint on a board of eleven equations (the handler, from the key to the box).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/solver.h"
#include "mainwin/frmmain.h"
#include "mainwin/shared.h"
#include "ui/headless.h"
#include "ui/keys.h"
#include "ui/memfiles.h"

namespace {

// The 30 problems of the shipped problem file (UTF-8 in the source tree), in file order.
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

mivalo::Board Problem(const std::string& text) {
  return mivalo::BoardOfProblem(text, 1).board;
}

// range(0): the problem, 0 to 29 (page 1 problem 1 first).
void BM_SolveShipped(benchmark::State& state) {
  const auto problems = ShippedProblems();
  if (problems.size() != 30) {
    state.SkipWithError("ques.dat not found");
    return;
  }
  const std::string& text = problems[static_cast<std::size_t>(state.range(0))];
  const mivalo::Board s = Problem(text);
  std::size_t steps = 0;
  for (auto _ : state) {
    const auto solution = mivalo::FindSolution(s, mivalo::FoundOnBoard(s));
    steps = solution.steps.size();
    benchmark::DoNotOptimize(steps);
  }
  state.SetLabel(text + " (" + std::to_string(steps) + " steps)");
}
BENCHMARK(BM_SolveShipped)->DenseRange(0, 29)->Unit(benchmark::kMillisecond);

// Problems whose numbers pass 64 bits, at once or on the way, so that the search runs again
// on Fraction: the figures of the exact path, which the shipped problems never take.
void BM_SolveBeyond64Bits(benchmark::State& state) {
  // Shipped problems 1-5 and 3-1 with their constants times 10^19.
  static const char* const kProblems[] = {
      "4x+3y=50000000000000000000;2x-3y=70000000000000000000",
      "2x+3y=70000000000000000000;3x+2y=80000000000000000000",
  };
  const std::string text = kProblems[state.range(0)];
  const mivalo::Board s = Problem(text);
  std::size_t steps = 0;
  for (auto _ : state) {
    const auto solution = mivalo::FindSolution(s, mivalo::FoundOnBoard(s));
    steps = solution.steps.size();
    benchmark::DoNotOptimize(steps);
  }
  state.SetLabel(text + " (" + std::to_string(steps) + " steps)");
}
BENCHMARK(BM_SolveBeyond64Bits)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// All thirty once per iteration; the counter is the median time of one problem.
void BM_SolveShippedMedian(benchmark::State& state) {
  const auto problems = ShippedProblems();
  std::vector<mivalo::Board> boards;
  for (const auto& p : problems)
    boards.push_back(Problem(p));
  std::vector<double> all;
  for (auto _ : state) {
    std::vector<double> times;
    for (const auto& s : boards) {
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(mivalo::FindSolution(s, mivalo::FoundOnBoard(s)));
      times.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
    }
    std::sort(times.begin(), times.end());
    all.push_back((times[14] + times[15]) / 2);
  }
  std::sort(all.begin(), all.end());
  state.counters["median_ms"] = all.empty() ? 0 : all[all.size() / 2];
}
BENCHMARK(BM_SolveShippedMedian)->Unit(benchmark::kMillisecond);

// A board of eleven equations on problem 3-1 (2x+3y=7;3x+2y=8), composed as keys:
// range(0) 0: the textbook's way with three detours, one step from x; 1: nine detours, so
// that nothing fits after ⑫ and the hint says what to take back.
void BM_HintElevenEquations(benchmark::State& state) {
  ui::HeadlessHost host;
  host.SetFiles(std::make_unique<ui::MemoryFileSystem>());
  mivalo::Shared s;
  s.AppDir = "/app/";
  mivalo::FrmMain frm(host, s);
  frm.AddLearningAids();
  s.Family[1] = 1;
  s.Family[2] = 2;
  s.LastFamily = 2;
  s.CurUnit = 3;
  s.CurProblem = 1;
  s.Problem[1][3] = "2x+3y=7;3x+2y=8";
  frm.ClearBoard();
  frm.SetProblem(s.Problem[1][3]);
  frm.SetButtonStage(mivalo::ButtonStage::Idle);
  auto step = [&](int first, int op, int operand, bool shiki) {
    frm.ShikiKey(first - 1);
    frm.OpKey(op);
    if (shiki) {
      frm.ShikiKey(operand - 1);
    } else {
      frm.NumberKey(operand);
    }
    frm.Execute();
  };
  constexpr int kAdd = 0, kMul = 1, kSub = 2, kDiv = 3, kSubst = 4;
  if (state.range(0) == 0) {
    step(1, kMul, 2, false);   // ③ detour
    step(2, kMul, 2, false);   // ④ detour
    step(1, kMul, 3, false);   // ⑤ 6x+9y=21
    step(2, kMul, 2, false);   // ⑥ 6x+4y=16
    step(5, kSub, 6, true);    // ⑦ 5y=5
    step(7, kDiv, 5, false);   // ⑧ y=1
    step(8, kSubst, 1, true);  // ⑨ 2x+3=7
    step(9, kSub, 3, false);   // ⑩ 2x=4
    step(10, kMul, 3, false);  // ⑪ 6x=12, a detour
  } else {
    for (int k = 0; k < 9; ++k)
      step(k % 2 == 0 ? 1 : 2, kMul, 2 + k % 3, false);
  }
  (void)kAdd;
  if (s.ShikiCount != 11) {
    state.SkipWithError("the board does not hold eleven equations");
    return;
  }
  for (auto _ : state) {
    frm.KeyCodeCommand(ui::key::F2, 0);
    host.ClearRecord();
  }
}
BENCHMARK(BM_HintElevenEquations)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
