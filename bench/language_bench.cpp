// Switching the language from the 表示 menu: every text of the board said again in the other
// language, from the empty problem to a full board of captions (the worst case: every label
// matched against every message). The dialog itself is not timed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "mainwin/frmmain.h"
#include "mainwin/shared.h"
#include "ui/headless.h"
#include "ui/memfiles.h"
#include "ui/messages.h"

namespace {

// range(0): the steps made on the board before the switches, each a caption of its own kind.
void BM_SwitchLanguage(benchmark::State& state) {
  const ui::Language english = ui::LanguageOfTag("en").value_or(ui::kJapanese);
  if (english == ui::kJapanese) {
    state.SkipWithError("no English catalogue");
    return;
  }
  ui::SetLanguage(ui::kJapanese);
  ui::HeadlessHost host;
  host.SetFiles(std::make_unique<ui::MemoryFileSystem>());
  mivalo::Shared s;
  s.AppDir = "/app/";
  s.RecordDir = "/app/";
  mivalo::FrmMain frm(host, s);
  frm.AddLearningAids();
  frm.AddLanguageMenu(nullptr);
  s.Family[1] = 1;
  s.Family[2] = 2;
  s.LastFamily = 2;
  s.CurUnit = 1;
  s.CurProblem = 1;
  frm.ClearBoard();
  frm.SetProblem("3x+2y=8;2x-3y=1");
  frm.SetButtonStage(mivalo::ButtonStage::Idle);
  for (int k = 0; k < state.range(0); ++k) {
    // ① × 3, ② ＋ 7, ① − ②, ... : multiplied, a number added, equations subtracted.
    switch (k % 3) {
      case 0:
        frm.ShikiKey(0), frm.OpKey(1), frm.NumberKey(3);
        break;
      case 1:
        frm.ShikiKey(1), frm.OpKey(0), frm.NumberKey(7);
        break;
      default:
        frm.ShikiKey(0), frm.OpKey(2), frm.ShikiKey(1);
        break;
    }
    frm.Execute();
  }
  ui::Language from = ui::kJapanese;
  for (auto _ : state) {
    const ui::Language to = from == ui::kJapanese ? english : ui::kJapanese;
    ui::SetLanguage(to);
    frm.Retranslate(from);
    from = to;
  }
  benchmark::DoNotOptimize(frm.lblCom[2]->caption());
  ui::SetLanguage(ui::kJapanese);
}
BENCHMARK(BM_SwitchLanguage)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
