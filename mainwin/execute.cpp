// Executing the composed operation, and the two ways of taking a step back.

#include <string>

#include "dialogs/refusals.h"
#include "display/display.h"
#include "engine/engine.h"
#include "engine/operation.h"
#include "engine/step.h"
#include "mainwin/frmmain.h"
#include "ui/host.h"
#include "ui/messages.h"

namespace mivalo {

void FrmMain::Execute() {
  if (s_.Solved) {
    OpError(ui::Text(ui::Msg::ChangeProblem));
    return;
  }
  if (s_.InputStage != InputStage::Complete || s_.FirstShiki == 0) {
    OpError("");
    return;
  }

  const Step step = ComposedStep();
  const StepVerdict verdict = JudgeStep(s_, step);
  switch (verdict.kind) {
    case StepVerdict::Kind::BoardFull:
      Refuse(ui::Msg::BoardFull);
      return;
    case StepVerdict::Kind::Misplaced:
      OpError("");
      return;
    case StepVerdict::Kind::Refused:
      // A target without the variable leaves 代入 with none, so Execute again says the same.
      if (verdict.text == ui::Msg::NoVariableToSubstitute) s_.SubstVar = "";
      Refuse(verdict.text);
      return;
    case StepVerdict::Kind::Accepted:
      break;
  }
  // The engine says why it made nothing; the composition stays for the student to correct.
  const Outcome made = MakeStep(s_, step);
  for (const Refusal& r : made.refusals) {
    if (r.kind == Refusal::Kind::Refused) CountRefusal(r.Text());
  }
  ShowRefusals(host(), made.refusals);
  if (!made.done) return;
  if (s_.Attempt) ++s_.Attempt->made;

  const int n = s_.ShikiCount;
  ShowNewShiki(StepCaption(step), n);
  CheckShiki(n);
  AidsBoardChanged();

  if (!s_.AnsX.empty() && !s_.AnsY.empty()) {
    EnableNumbers(true);
    EnableOps(true);
    s_.Solved = true;
    lblNext->SetVisible(true);
    timPrompt->SetEnabled(true);
  } else if (n < kMaxShiki) {
    lblMess->SetCaption("");
    s_.FirstShiki = 0;
    cmdShiki[n - 1]->SetVisible(true);
    s_.InputStage = InputStage::None;
    s_.ButtonStage = ButtonStage::Idle;
    SetButtonStage(s_.ButtonStage);
    EnableShikiButtons(true);
  } else {
    ui::PlainBox(host(), ui::Text(ui::Msg::NoAnswer));
  }
}

Step FrmMain::ComposedStep() const {
  Step step;
  step.op = s_.OpName;
  step.withShiki = s_.OperandKind == OperandKind::Equation;
  step.first = s_.FirstShiki;
  step.second = s_.SecondShiki;
  step.number = s_.Operand;
  step.substVar = s_.SubstVar;
  return step;
}

void FrmMain::ShowNewShiki(const std::string& caption, int n) {
  if (n < 1 || n > kMaxShiki) {
    ui::InfoBox(host(), ui::Text(ui::Msg::BoardFull));
    return;
  }
  FitCaption(*lblCom[n - 1], caption, kCaptionSize);
  DrawShiki(ShikiText(s_, n), *pctShiki[n - 1]);
  host().Announce(caption + " " + pctShiki[n - 1]->accessibleName());
}

// Counted only when there is something to take back, as the two corrections decide it.
void FrmMain::CorrectionButton() {
  if (s_.Attempt && !s_.Solved && (s_.ShikiCount >= 3 || !lblMess->caption().empty()))
    ++s_.Attempt->corrections;
  ButtonCorrection();
}

void FrmMain::CorrectionMenu() {
  if (s_.Attempt && (s_.ShikiCount >= 3 || !lblMess->caption().empty())) ++s_.Attempt->corrections;
  MenuCorrection();
}

void FrmMain::ButtonCorrection() {
  if (s_.Solved) {
    OpError(ui::Text(ui::Msg::ChangeProblem));
    return;
  }
  if (s_.ShikiCount < 3 || !lblMess->caption().empty()) {
    lblMess->SetCaption("");  // takes back the composed operation; the equations stay
  } else {
    const int m = s_.ShikiCount;
    cmdShiki[m - 1]->SetVisible(false);
    pctShiki[m - 1]->Clear();
    lblCom[m - 1]->SetCaption("");
    s_.TermCount[m] = 0;
    // The answer goes with the equation that gave it; the number goes too, so that a
    // later equation in this slot is not taken for the one that gave the answer.
    if (s_.AnsXShiki == m) {
      pctShiki[12]->Clear();
      s_.AnsX = "";
      s_.AnsXShiki = 0;
    }
    if (s_.AnsYShiki == m) {
      ui::PlainBox(host(), " " + std::to_string(m));
      pctShiki[13]->Clear();
      s_.AnsY = "";
      s_.AnsYShiki = 0;
    }
    s_.ShikiCount = static_cast<std::int16_t>(m - 1);
  }
  s_.ButtonStage = ButtonStage::Idle;
  s_.OpToggle = OpToggle::Off;
  s_.FirstShiki = 0;
  s_.SecondShiki = 0;
  s_.InputStage = InputStage::None;
  EnableNumbers(false);
  EnableOps(false);
  EnableShikiButtons(true);
}

void FrmMain::MenuCorrection() {
  if (s_.ShikiCount < 3 || !lblMess->caption().empty()) {
    lblMess->SetCaption("");
  } else {
    const int m = s_.ShikiCount;
    cmdShiki[m - 1]->SetVisible(false);
    pctShiki[m - 1]->Clear();
    lblCom[m - 1]->SetCaption("");
    s_.TermCount[m] = 0;
    // The answers stay on the board, but no longer belong to an equation on it.
    if (s_.AnsXShiki == m) s_.AnsXShiki = 0;
    if (s_.AnsYShiki == m) s_.AnsYShiki = 0;
    s_.ShikiCount = static_cast<std::int16_t>(m - 1);
  }
  s_.FirstShiki = 0;
  s_.SecondShiki = 0;
  s_.InputStage = InputStage::None;
}

}  // namespace mivalo
