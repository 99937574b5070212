// The learning aids on the board's menu: the hint, the model solution and the practice
// problems come from aids/; the window shows them and loads a practice problem like the next.

#include <algorithm>
#include <string>

#include "aids/aids.h"
#include "aids/frmmodel.h"
#include "engine/engine.h"
#include "mainwin/frmmain.h"
#include "ui/host.h"
#include "ui/messages.h"
#include "ui/types.h"

namespace mivalo {

void FrmMain::AddLearningAids() {
  if (mnuHint != nullptr) return;
  struct Row {
    ui::MenuItem** item;
    const char* name;
    ui::Msg caption;
    void (FrmMain::*handler)();
  };
  const Row rows[] = {
      {&mnuHint, "mnuHint", ui::Msg::MenuHint, &FrmMain::ShowHint},
      {&mnuModel, "mnuModel", ui::Msg::MenuModel, &FrmMain::ShowModel},
      {&mnuPractice, "mnuPractice", ui::Msg::MenuPractice, &FrmMain::PracticeProblem},
  };
  for (const Row& r : rows) {
    *r.item = &Add<ui::MenuItem>(r.name);
    (*r.item)->SetCaption(ui::Text(r.caption));
    (*r.item)->SetParent("mnuRun");
    (*r.item)->onClick = [this, h = r.handler] { (this->*h)(); };
  }
}

std::string FrmMain::ProblemOnBoard() const {
  return mivalo::ProblemOnBoard(s_, s_, s_);
}

const Route& FrmMain::ModelRoute() {
  return mivalo::ModelRoute(s_, ProblemOnBoard(), s_.CurUnit);
}

Route FrmMain::HintRoute(std::int64_t limit) {
  return mivalo::HintRoute(s_, s_, AnswersFound(), limit);
}

std::string FrmMain::HintText(const Route& route) const {
  return mivalo::HintText(s_, AnswersFound(), route);
}

void FrmMain::AidsBoardChanged() {
  if (mnuHint == nullptr || s_.ShikiCount < 2) return;
  WantShortest(s_, host(), s_, AnswersFound());
}

Found FrmMain::AnswersFound() const {
  return Found{!s_.AnsX.empty(), !s_.AnsY.empty()};
}

void FrmMain::ShowHint() {
  const bool open = s_.ShikiCount >= 2 && (s_.AnsX.empty() || s_.AnsY.empty());
  const std::string text = HintText(open ? HintRoute() : Route{});
  if (open && s_.Attempt) ++s_.Attempt->hints;
  host().MsgBox(text, ui::BoxKind::Info, ui::Text(ui::Msg::HintTitle));
}

void FrmMain::ShowModel() {
  if (s_.ShikiCount < 2) {
    host().MsgBox(ui::Text(ui::Msg::HintNoProblem), ui::BoxKind::Info,
                  ui::Text(ui::Msg::ModelTitle));
    return;
  }
  const ProblemBoard problem = BoardOfProblem(ProblemOnBoard(), s_.CurUnit);
  const std::string heading =
      s_.Practice ? ui::Text(ui::Msg::ModelHeadingPractice, {std::to_string(s_.CurUnit)})
                  : ui::Text(ui::Msg::ModelHeading,
                             {std::to_string(s_.CurUnit), std::to_string(s_.CurProblem)});
  const std::string text = ProblemOnBoard();
  // The shortest is looked up again while the window is open, as a job may bring it.
  const int unit = s_.CurUnit;
  if (s_.Attempt) ++s_.Attempt->model;
  FrmModel model(
      host(), problem.board, problem.reading.first, problem.reading.second, heading, ModelRoute(),
      [this, text, unit]() -> const Solution* { return ModelShortest(s_, host(), text, unit); });
  host().ShowModal(model);
}

void FrmMain::PracticeProblem() {
  const int width =
      std::min(pctShiki[0]->geometry().width, pctShiki[1]->geometry().width) / ui::kTwipsPerPixel;
  if (!NextPractice(s_, s_.CurUnit, host().Seed(), width)) {
    ui::InfoBox(host(), ui::Text(ui::Msg::PracticeFailed));
    return;
  }
  // As the next problem comes: the marker stopped, the board loaded, the composition reset.
  timPrompt->SetEnabled(false);
  lblNext->SetVisible(false);
  LoadProblem();
  ButtonCorrection();
}

}  // namespace mivalo
