#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "aids/route.h"
#include "engine/board.h"
#include "engine/solver.h"
#include "ui/control.h"
#include "ui/window.h"

namespace mivalo {

// The model solution of a problem: its two equations and each step's caption and equation
// as the board shows them, each named by its circled number, the answer (or the verdict), a
// print square and a close button. It shows the textbook's route; when a shorter one is
// known it says so in a line, and a button shows that one instead (and back). Shown
// modally; it works on its own copy of the problem and leaves the board alone.
class FrmModel : public ui::Window {
 public:
  // start: the problem's ① and ②; first and second: their texts as the file writes them;
  // heading: what the window says the problem is; route: the textbook's; shortest: asked
  // for a shortest solution, null while none is known (the window asks again every tenth
  // of a second until it is).
  FrmModel(ui::Host& host, const Board& start, const std::string& first, const std::string& second,
           const std::string& heading, const Route& route,
           std::function<const Solution*()> shortest);

  std::array<ui::Label*, kMaxShiki> lblCom{};
  std::array<ui::Surface*, kMaxShiki> pctShiki{};
  std::array<ui::Label*, kMaxShiki> lblNo{};  // the equation's circled number
  std::array<ui::Surface*, 2> pctAns{};
  ui::Label* lblTitle = nullptr;
  ui::Label* lblLength = nullptr;
  ui::Label* lblShorter = nullptr;
  ui::Button* cmdShorter = nullptr;
  ui::Label* lblAnswer = nullptr;
  ui::Label* lblCopy = nullptr;
  ui::Button* cmdClose = nullptr;
  ui::Timer* timShortest = nullptr;

  // The route the window shows: the textbook's, or the shortest after cmdShorter.
  const Route& Shown() const { return showShortest_ && shortest_ ? *shortest_ : route_; }

 protected:
  void OnLoad() override;

 private:
  void Fill();
  void AskShortest();

  Board start_;
  std::string first_, second_;
  Route route_;
  std::optional<Route> shortest_;
  bool showShortest_ = false;
  std::function<const Solution*()> ask_;
};

}  // namespace mivalo
