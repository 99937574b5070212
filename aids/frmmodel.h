#pragma once

#include <array>
#include <string>

#include "engine/board.h"
#include "engine/solver.h"
#include "ui/control.h"
#include "ui/window.h"

namespace mivalo {

// The model solution of a problem: its two equations and each step's caption and equation
// as the board shows them, the answer (or the verdict), a print square and a close button.
// Shown modally; it works on its own copy of the problem and leaves the board alone.
class FrmModel : public ui::Window {
 public:
  // start: the problem's ① and ②; first and second: their texts as the file writes them;
  // heading: what the window says the problem is.
  FrmModel(ui::Host& host, const Board& start, const std::string& first, const std::string& second,
           const std::string& heading, const Solution& solution);

  std::array<ui::Label*, kMaxShiki> lblCom{};
  std::array<ui::Surface*, kMaxShiki> pctShiki{};
  std::array<ui::Surface*, 2> pctAns{};
  ui::Label* lblTitle = nullptr;
  ui::Label* lblLength = nullptr;
  ui::Label* lblAnswer = nullptr;
  ui::Label* lblCopy = nullptr;
  ui::Button* cmdClose = nullptr;

 protected:
  void OnLoad() override;

 private:
  void Fill();

  Board start_;
  std::string first_, second_;
  Solution solution_;
};

}  // namespace mivalo
