// One executed step on the board: from the click on 実行 to the new equation drawn and
// checked. Composing the step and taking it back again are not timed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "mainwin/frmmain.h"
#include "mainwin/shared.h"
#include "ui/headless.h"
#include "ui/memfiles.h"

namespace {

// Problem p of page u of the shipped problem file (UTF-8 in the source tree).
std::string ShippedProblem(int unit, int problem) {
  std::ifstream in(MIVALO_QUES_DAT);
  std::string line;
  for (int i = 0; std::getline(in, line); ++i) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (i == (unit - 1) * 6 + problem) return line;
  }
  return {};
}

struct Board {
  ui::HeadlessHost host;
  mivalo::Shared s;
  std::unique_ptr<mivalo::FrmMain> frm;

  explicit Board(const std::string& text) {
    host.SetFiles(std::make_unique<ui::MemoryFileSystem>());
    s.AppDir = "/app/";
    s.RecordDir = "/app/";
    frm = std::make_unique<mivalo::FrmMain>(host, s);
    s.Family[1] = 1;
    s.Family[2] = 2;
    s.LastFamily = 2;
    s.CurUnit = 1;
    s.CurProblem = 1;
    frm->ClearBoard();
    frm->SetProblem(text);
    frm->SetButtonStage(mivalo::ButtonStage::Idle);
  }
};

// range(0): the page; range(1): 0 for ① × 6, 1 for ① ＋ ②.
void BM_ExecuteStep(benchmark::State& state) {
  const int page = static_cast<int>(state.range(0));
  const bool withShiki = state.range(1) == 1;
  const std::string text = ShippedProblem(page, 1);
  if (text.empty()) {
    state.SkipWithError("ques.dat not found");
    return;
  }
  Board board(text);
  mivalo::FrmMain& frm = *board.frm;
  for (auto _ : state) {
    frm.cmdShiki[0]->Click();
    if (withShiki) {
      frm.cmdOPR[0]->Click();
      frm.cmdShiki[1]->Click();
    } else {
      frm.cmdOPR[1]->Click();
      frm.cmdNumber[6]->Click();
    }
    const auto start = std::chrono::steady_clock::now();
    frm.cmdJikkou->Click();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    if (board.s.ShikiCount != 3) {
      state.SkipWithError("the step was not executed");
      break;
    }
    frm.cmdTeisei->Click();
    board.host.ClearRecord();
  }
  state.SetLabel(text);
}

BENCHMARK(BM_ExecuteStep)
    ->ArgNames({"page", "shiki"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({5, 0})
    ->Args({5, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
