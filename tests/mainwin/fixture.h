#pragma once

// A main window on a headless host with an in-memory program folder.
//
//   class ComposeTest : public MainWindowTest {};
//   TEST_F(ComposeTest, ...) {
//     PutProblem("2x+3y=12;x-3y=3");   // equations ① and ② on the board, record cleared
//     frm.cmdShiki[0]->Click();
//     EXPECT_EQ(s.InputStage, InputStage::First);
//   }
//
// PutProblem loads a text the way the loading commands do, without the problem file.
// For the real start-up, fill the folder (SetBank, SetRecords) and call Start().

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mainwin/frmmain.h"
#include "mainwin/shared.h"
#include "ui/headless.h"
#include "ui/memfiles.h"

namespace mivalo::testing {

inline constexpr const char* kAppDir = "/app/";

// Lines of a problem file: unit u is titled "単元u" and holds problems[u - 1][0..4]; units and
// problems not given are filled with a plain solvable problem.
inline std::vector<std::string> QuesLines(const std::vector<std::vector<std::string>>& problems) {
  std::vector<std::string> lines;
  for (int u = 0; u < kUnits; ++u) {
    lines.push_back("単元" + std::to_string(u + 1));
    for (int p = 0; p < kProblems; ++p) {
      const bool given =
          u < static_cast<int>(problems.size()) && p < static_cast<int>(problems[u].size());
      lines.push_back(given ? problems[u][p] : "x+y=3;x-y=1");
    }
  }
  return lines;
}

class MainWindowTest : public ::testing::Test {
 public:
  MainWindowTest() {
    auto fs = std::make_unique<ui::MemoryFileSystem>();
    files = fs.get();
    host.SetFiles(std::move(fs));
    host.SetProgramDir(kAppDir);
    s.AppDir = kAppDir;
    s.RecordDir = kAppDir;
  }

  // ques.dat from QuesLines.
  void SetBank(const std::vector<std::vector<std::string>>& problems) {
    files->SetFile(std::string(kAppDir) + "ques.dat", QuesLines(problems));
  }

  // The start-up of the program: the window's load handler.
  void Start() { frm.Load(); }

  // The board as after start-up with problem (unit, problem) holding text: fixed families,
  // the key groups of stage 0. The transcript of the load is cleared.
  void PutProblem(const std::string& text, int unit = 1, int problem = 1) {
    s.Family[1] = 1;
    s.Family[2] = 2;
    s.LastFamily = 2;
    s.CurUnit = static_cast<std::int16_t>(unit);
    s.CurProblem = static_cast<std::int16_t>(problem);
    s.Problem[problem][unit] = text;
    frm.ClearBoard();
    s.TermCount[1] = 0;
    s.TermCount[2] = 0;
    frm.SetProblem(text);
    s.ButtonStage = ButtonStage::Idle;
    frm.SetButtonStage(ButtonStage::Idle);
    host.ClearRecord();
  }

  // Texts of the boxes shown so far.
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> out;
    for (const auto& b : host.boxes())
      out.push_back(b.text);
    return out;
  }

  ui::HeadlessHost host;
  ui::MemoryFileSystem* files = nullptr;  // owned by host
  Shared s;
  FrmMain frm{host, s};
};

}  // namespace mivalo::testing
