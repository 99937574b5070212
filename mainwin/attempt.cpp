// The study log's side of the board: what each attempt at a problem counts, and its row
// written when the problem is finished or left.

#include <algorithm>
#include <string>

#include "mainwin/frmmain.h"
#include "records/classreport.h"
#include "records/frmclass.h"
#include "records/frmstudent.h"
#include "records/records.h"
#include "records/studylog.h"
#include "ui/classfolder.h"
#include "ui/files.h"
#include "ui/host.h"
#include "ui/messages.h"

namespace mivalo {

void FrmMain::BeginAttempt(const std::string& text) {
  EndAttempt();
  LogRow row;
  row.start = host().Now();
  row.name = s_.Student.name;
  row.group = s_.Student.group;
  row.number = s_.Student.number;
  row.unit = s_.CurUnit;
  row.problem = s_.Practice ? 0 : s_.CurProblem;
  row.text = text;
  s_.Attempt = std::move(row);
}

void FrmMain::EndAttempt() {
  if (!s_.Attempt) return;
  LogRow row = std::move(*s_.Attempt);
  s_.Attempt.reset();
  // Paging past a problem without a move is no attempt at it.
  const bool tried = row.made > 0 || !row.refusals.empty() || row.corrections > 0 ||
                     row.hints > 0 || row.model > 0 || row.wrongVerdicts > 0;
  if (!tried) return;
  row.outcome = LogOutcome::Unsolved;
  row.seconds = s_.ElapsedSec;
  s_.LogPending.push_back(std::move(row));
  // One that cannot be written now waits in memory for the next save.
  AppendLog(s_.LogPending, s_.RecordDir, host());
}

void FrmMain::FinishAttempt(LogOutcome outcome) {
  if (!s_.Attempt) return;
  LogRow row = std::move(*s_.Attempt);
  s_.Attempt.reset();
  row.outcome = outcome;
  row.seconds = s_.ElapsedSec;
  s_.LogPending.push_back(std::move(row));
}

void FrmMain::CountRefusal(const std::string& text) {
  if (!s_.Attempt) return;
  // The kind is the refusal's first line: 操作が誤りです, whatever detail follows it.
  const std::string kind = text.substr(0, text.find_first_of("\r\n"));
  const int step = s_.ShikiCount + 1;
  auto& list = s_.Attempt->refusals;
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const RefusedMove& r) { return r.step == step && r.kind == kind; });
  if (it == list.end()) {
    list.push_back({step, kind, 1});
  } else {
    ++it->count;
  }
}

void FrmMain::Refuse(ui::Msg text) {
  CountRefusal(ui::Text(text));
  ui::InfoBox(host(), ui::Text(text));
}

void FrmMain::SaveBeforeEnd() {
  EndAttempt();
  const ui::WriteResult map = FlushRecords(s_, s_.RecordDir, host());
  const bool log = AppendLog(s_.LogPending, s_.RecordDir, host());
  if (!map.ok) {
    host().MsgBox(MapFailureText(ui::Msg::RecordsNotWritten, map), ui::BoxKind::Warning,
                  ui::Text(ui::Msg::TitleConfirm));
  }
  if (!log) {
    host().MsgBox(ui::Text(ui::Msg::LogNotWritten), ui::BoxKind::Warning,
                  ui::Text(ui::Msg::TitleConfirm));
  }
}

void FrmMain::AddTeacherItems() {
  if (mnuStudent != nullptr) return;
  mnuStudent = &Add<ui::MenuItem>("mnuStudent");
  mnuStudent->SetCaption(ui::Text(ui::Msg::MenuStudent));
  mnuStudent->SetParent("mnuFile");
  mnuStudent->onClick = [this] { ShowStudentWindow(); };
  mnuClass = &Add<ui::MenuItem>("mnuClass");
  mnuClass->SetCaption(ui::Text(ui::Msg::MenuClass));
  mnuClass->SetParent("mnuDisplay");
  mnuClass->onClick = [this] { ShowClassReport(); };
}

void FrmMain::ShowStudentWindow() {
  FrmStudent window(host(), s_, s_.RecordDir);
  host().ShowModal(window);
}

void FrmMain::ShowClassReport() {
  std::vector<ReportFile> files;
  ui::FileSystem& disk = host().Files();
  auto take = [&](const std::string& path, const std::string& name) {
    if (disk.Find(path).status != ui::Lookup::Status::Found) return false;
    const ui::BytesResult read = disk.ReadBytes(path, kLogReadCap);
    files.push_back({name, read.bytes});
    return true;
  };
  if (!s_.ClassDir.empty()) {
    for (const ui::FoundFile& f : ui::ClassFiles(s_.ClassDir))
      take(f.path, f.name);
  }
  // A student may not list the class folder: they see their own log.
  if (files.empty()) {
    // This user's own log and the numbered files its oldest rows went to.
    for (int i = 1;
         i <= kLogNumbered && take(s_.RecordDir + LogNumberedName(i), LogNumberedName(i)); ++i) {
    }
    take(s_.RecordDir + kLogName, kLogName);
  }
  host().SetBusy(true);
  FrmClass report(host(), s_, std::move(files), s_.CurUnit);
  host().SetBusy(false);
  host().ShowModal(report);
}

}  // namespace mivalo
