#include <string>

#include "dialogs/dialogs.h"
#include "mainwin/frmmain.h"
#include "records/frmpage.h"
#include "select/frmshiki.h"
#include "ui/host.h"
#include "ui/messages.h"

namespace mivalo {

void FrmMain::NextProblem() {
  timPrompt->SetEnabled(false);
  lblNext->SetVisible(false);
  if (s_.CurProblem < kProblems) {
    ++s_.CurProblem;
  } else {
    if (host().MsgBox(ui::Text(ui::Msg::UnitFinished), ui::BoxKind::YesNo,
                      ui::Text(ui::Msg::TitleConfirm)) == ui::Answer::Yes) {
      UnitChangeButton();
      return;
    }
    s_.CurProblem = 1;
  }
  s_.Practice = false;
  LoadProblem();
  ButtonCorrection();
}

// Shows the selection dialog; true when a problem was picked with ＯＫ.
bool FrmMain::PickProblem() {
  host().SetBusy(true);
  // A dialog closed by other means than its two buttons must not count as a pick left over
  // from an earlier showing.
  s_.PickResult.clear();
  FrmShiki dialog(host(), s_, s_, s_, s_.RecordDir);
  host().ShowModal(dialog);
  return s_.PickResult == "OK";
}

void FrmMain::UnitChangeButton() {
  if (!PickProblem()) return;
  s_.Practice = false;
  ClearBoard();
  ButtonCorrection();
  s_.TermCount[1] = 0;
  s_.TermCount[2] = 0;
  const std::string* text = s_.ProblemText(s_.CurProblem, s_.CurUnit);
  SetProblem(text != nullptr ? *text : std::string());
  timPrompt->SetEnabled(false);
  lblNext->SetVisible(false);
}

void FrmMain::UnitChangeMenu() {
  if (!PickProblem()) return;
  s_.Practice = false;
  LoadProblem();
}

void FrmMain::ClearCommand() {
  if (host().MsgBox(ui::Text(ui::Msg::ConfirmClear), ui::BoxKind::YesNo,
                    ui::Text(ui::Msg::TitleConfirm)) != ui::Answer::Yes) {
    return;
  }
  LoadProblem();
}

// The records are written at every solve; only what a save could not write yet is left.
void FrmMain::EndAtOnce() {
  SaveBeforeEnd();
  host().EndProgram(0);
}

void FrmMain::ConfirmExit() {
  if (host().CommandLine().empty() &&
      host().MsgBox(ui::Text(ui::Msg::ConfirmExit), ui::BoxKind::Question,
                    ui::Text(ui::Msg::TitleConfirm)) != ui::Answer::OK) {
    return;
  }
  SaveBeforeEnd();
  host().EndProgram(0);
}

void FrmMain::PromptTick() {
  lblNext->SetVisible(!lblNext->visible());
}

void FrmMain::PrintCommand() {
  ConfirmPrint(host(), *this);
}

void FrmMain::ShowRecordWindow() {
  FrmPage page(host(), s_, s_, s_.RecordDir, s_.CurUnit);
  host().ShowModal(page);
}

void FrmMain::ShowAbout() {
  FrmVersion about(host());
  host().ShowModal(about);
}

void FrmMain::ShowHelp() {
  s_.HelpFile = "usage.txt";
  // The viewer covers the whole board, its menu bar included.
  FrmHelp help(host(), s_.AppDir, s_.HelpFile, {geometry().width, OuterHeight()});
  host().ShowModal(help);
}

}  // namespace mivalo
