#include <string>

#include "bank/bank.h"
#include "dialogs/refusals.h"
#include "display/display.h"
#include "engine/engine.h"
#include "mainwin/frmmain.h"
#include "records/records.h"
#include "records/studylog.h"
#include "ui/host.h"
#include "ui/messages.h"

namespace mivalo {

namespace {

std::string Folder(std::string dir) {
  // push_back rather than = ".": g++ 12 warns falsely (-Wrestrict) on the assignment here.
  if (dir.empty()) dir.push_back('.');
  if (dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace

void FrmMain::OnLoad() {
  s_.AppDir = Folder(host().ProgramDir());
  s_.RecordDir = Folder(host().RecordDir());
  ClearBoard();
  if (!LoadQuestions(s_, s_.AppDir, host())) ui::FatalExit(host());
  s_.Family[1] = 1;
  s_.Family[2] = 2;
  s_.LastFamily = 2;
  s_.AnsXShiki = 0;
  s_.AnsYShiki = 0;
  s_.FirstShiki = 0;
  CenterForm();
  host().Show(*this);
  s_.CurUnit = 1;
  s_.CurProblem = 1;
  // The records are read before the first problem goes on the board: that problem may be
  // finished while it loads, and its solve must be counted on top of the stored records
  // rather than overwrite them.
  if (!s_.ClassUnwritable.empty())
    ui::InfoBox(host(), ui::Text(ui::Msg::ClassUnwritable, {s_.ClassUnwritable}));
  LoadRecords(s_, s_.RecordDir, host());
  s_.Student = ReadStudent(s_.RecordDir, host());
  if (s_.StudentGiven) s_.Student = {*s_.StudentGiven, "", ""};
  SetProblem(s_.Problem[1][1]);
  s_.ButtonStage = ButtonStage::Idle;
  SetButtonStage(s_.ButtonStage);
}

void FrmMain::LoadProblem() {
  ClearBoard();
  s_.TermCount[1] = 0;
  s_.TermCount[2] = 0;
  SetProblem(ProblemOnBoard());
  AidsBoardChanged();
}

void FrmMain::SetProblem(const std::string& text) {
  // The answers of a new problem can only come from its own equations.
  s_.AnsXShiki = 0;
  s_.AnsYShiki = 0;
  s_.ShikiCount = 0;
  auto heading = [this] {
    lblCom[0]->SetCaption(s_.Practice
                              ? ui::Text(ui::Msg::PracticeHeading, {std::to_string(s_.CurUnit)})
                              : ui::Text(ui::Msg::Heading1, {std::to_string(s_.CurUnit),
                                                             std::to_string(s_.CurProblem)}));
    lblCom[1]->SetCaption(ui::Text(ui::Msg::Heading2));
  };

  BeginAttempt(text);
  const ProblemBoard problem = BoardOfProblem(text, s_.CurUnit);
  // An invalid character is reported here and ends the program, over the board as it was.
  if (problem.reading.fault == ProblemReading::Fault::InvalidCharacter)
    ShowRefusals(host(), problem.outcome.refusals);
  if (!problem.outcome.done) {
    // A line that cannot be split, or an equation that is not read as what it shows (or
    // holds a number no term can hold exactly), leaves an empty board; the student can
    // still move on.
    s_.TermCount[1] = 0;
    s_.TermCount[2] = 0;
    pctShiki[0]->Clear();
    pctShiki[1]->Clear();
    heading();
    ShowRefusals(host(), problem.outcome.refusals);
    return;
  }
  const std::string& first = problem.reading.first;
  const std::string& second = problem.reading.second;
  // ① and ② as the problem reads; the families stay the board's own.
  for (int eq = 1; eq <= 2; ++eq) {
    for (int pos = 0; pos < problem.board.TermCount[eq]; ++pos)
      s_.Terms[pos][eq] = problem.board.Terms[pos][eq];
    s_.TermCount[eq] = problem.board.TermCount[eq];
  }
  s_.ShikiCount = 2;
  DrawShiki(first, *pctShiki[0]);
  DrawShiki(second, *pctShiki[1]);
  heading();
  CheckShiki(1);
  CheckShiki(2);
}

}  // namespace mivalo
