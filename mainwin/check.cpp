// The check of an equation for an answer: x = c and y = c give the answers, 0 = k asks the
// student what kind of solution the system has.

#include <cstdint>
#include <string>

#include "dialogs/dialogs.h"
#include "display/display.h"
#include "engine/board.h"
#include "engine/step.h"
#include "mainwin/frmmain.h"
#include "records/records.h"
#include "ui/host.h"
#include "ui/messages.h"

namespace mivalo {

namespace {

constexpr int kNoChoice = -1;

}  // namespace

// The records belong to the thirty problems of the file: a practice problem's solve is not
// written there; the study log has every attempt.
void FrmMain::Record(LogOutcome outcome) {
  FinishAttempt(outcome);
  if (!s_.Practice)
    SaveRecord(s_, s_.RecordDir, {s_.CurProblem, s_.CurUnit, s_.ElapsedSec}, host());
  // A row the lock or the disk refused now waits for the next save.
  AppendLog(s_.LogPending, s_.RecordDir, host());
}

void FrmMain::CheckShiki(int n) {
  if (n < 1 || n > s_.ShikiCount) return;
  auto showFinished = [this] {
    timClock->SetEnabled(false);
    lblMess->SetCaption(ui::Text(ui::Msg::Solved));
    lblStar[0]->SetVisible(true);
    lblStar[1]->SetVisible(true);
    DrawShiki(s_.AnsX, *pctShiki[12]);
    DrawShiki(s_.AnsY, *pctShiki[13]);
    host().Announce(pctShiki[12]->accessibleName());
    if (s_.AnsY != " ") host().Announce(pctShiki[13]->accessibleName());
  };
  if (!s_.AnsX.empty() && !s_.AnsY.empty()) {
    // A finished problem has nothing more to find; checking on would record it twice. A
    // step on a problem that was finished while it loaded still leaves the board showing
    // the solve, with the clock that the step started stopped again.
    if (s_.AnsY != " ") showFinished();
    return;
  }

  const ShikiAnswer answer = AnswerOf(s_, n);
  bool foundX = false, foundY = false;
  if (answer.kind == ShikiAnswer::Kind::X) {
    s_.AnsX = "x=" + TermText(answer.right, "");
    DrawShiki(s_.AnsX, *pctShiki[12]);
    foundX = true;
  } else if (answer.kind == ShikiAnswer::Kind::Y) {
    s_.AnsY = "y=" + TermText(answer.right, "");
    DrawShiki(s_.AnsY, *pctShiki[13]);
    foundY = true;
  }

  if (answer.kind == ShikiAnswer::Kind::Zero) {
    const bool zeroEqualsZero = answer.right.Num == 0;
    if (!IsVerdict(answer, ProblemKind(s_))) {
      ui::InfoBox(host(), ui::Text(ui::Msg::AnyXY));
      return;
    }

    const int rightChoice = zeroEqualsZero ? 1 : 0;
    const std::int16_t before = s_.SpecialChoice;
    for (;;) {
      FrmSentaku dialog(host(), s_.SpecialChoice);
      dialog.NameEquation(cmdShiki[n - 1]->accessibleName());
      s_.SpecialChoice = kNoChoice;
      host().ShowModal(dialog);
      if (s_.SpecialChoice == kNoChoice) {
        // Closed without an answer (the dialog offers no way to, but a host may): no verdict.
        s_.SpecialChoice = before;
        return;
      }
      if (s_.SpecialChoice == rightChoice) break;
      if (s_.Attempt) ++s_.Attempt->wrongVerdicts;
      ui::PlainBox(host(), ui::Text(s_.SpecialChoice == 0 ? ui::Msg::NoSolutionRetry
                                                          : ui::Msg::InfiniteRetry));
    }

    s_.AnsX = ui::Text(zeroEqualsZero ? ui::Msg::Infinite : ui::Msg::NoSolution);
    s_.AnsY = " ";
    const std::string line = ui::Text(zeroEqualsZero ? ui::Msg::Infinite : ui::Msg::NoSolutionLine);
    const int slot = s_.ShikiCount;  // the slot after the newest equation
    if (slot < static_cast<int>(lblCom.size())) {
      lblCom[slot]->SetCaption(ui::Text(ui::Msg::Stars9));
      pctShiki[slot]->Print(line);
    } else {
      // A full board has no slot left: the verdict takes the message line and the x box.
      lblMess->SetCaption(ui::Text(ui::Msg::Stars9));
      pctShiki[12]->Clear();
      pctShiki[12]->Print(line);
    }
    Record(LogOutcome::Verdict);
    return;
  }

  if (foundX && s_.AnsXShiki == 0) s_.AnsXShiki = static_cast<std::int16_t>(n);
  if (foundY && s_.AnsYShiki == 0) s_.AnsYShiki = static_cast<std::int16_t>(n);

  if (!s_.AnsX.empty() && !s_.AnsY.empty()) {
    showFinished();
    Record();
  }
}

}  // namespace mivalo
