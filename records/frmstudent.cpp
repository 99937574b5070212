/*
 * Lets the student enter a name, class and number for the study log. OnLoad fills the boxes from
 * log_.Student; Accept writes the trimmed texts back to it, to the attempt under way and to the
 * file in dir_. Leaving by cancel only unloads the window, so nothing is stored before Accept
 * runs.
 */
#include "records/frmstudent.h"

#include "ui/host.h"
#include "ui/messages.h"

namespace mivalo {

namespace {

const ui::Color kBack = ui::Rgb(0xE8, 0xF0, 0xFF);

// Blanks around what was typed are no part of a name.
std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  // Blank or empty input ends here; otherwise substr would be given npos as its start and throw.
  if (first == std::string::npos) return {};
  // For " 3 B " the first kept position is 1 and the last is 3, so the length is 3 - 1 + 1 = 3 and
  // the inner blank stays.
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

FrmStudent::FrmStudent(ui::Host& host, StudyLog& log, const std::string& dir)
    : Window(host, "frmStudent"), log_(log), dir_(dir) {
  SetCaption(ui::Text(ui::Msg::StudentTitle));
  SetSize(4800, 2460);
  SetBack(kBack);
  auto& note = Add<ui::Label>("lblNote");
  note.Move(240, 120, 4320, 255);
  note.SetCaption(ui::Text(ui::Msg::StudentNote));
  note.SetBack(kBack);
  struct Field {
    const char* label;
    const char* box;
    ui::Msg caption;
    int top, width;
    // Points at the member that receives the box, so one loop can create all three and still set
    // txtName, txtClass and txtNumber.
    ui::TextBox** slot;
  };
  const Field fields[] = {
      {"lblName", "txtName", ui::Msg::StudentName, 480, 3360, &txtName},
      {"lblClass", "txtClass", ui::Msg::StudentClass, 900, 1500, &txtClass},
      {"lblNumber", "txtNumber", ui::Msg::StudentNumber, 1320, 1500, &txtNumber}};
  int tab = 0;
  for (const Field& f : fields) {
    auto& label = Add<ui::Label>(f.label);
    label.Move(240, f.top + 30, 900, 255);
    label.SetCaption(ui::Text(f.caption));
    label.SetBack(kBack);
    auto& box = Add<ui::TextBox>(f.box);
    box.Move(1200, f.top, f.width, 330);
    box.SetEditable(true);
    box.SetTabIndex(tab++);
    box.SetAccessibleName(ui::Text(f.caption));  // a reader names the box by its label
    *f.slot = &box;
  }
  auto& ok = Add<ui::Button>("cmdOK");
  ok.Move(2160, 1860, 1095, 375);
  ok.SetCaption(ui::Text(ui::Msg::StudentOK));
  ok.SetTabIndex(tab++);
  ok.onClick = [this] { Accept(); };
  auto& cancel = Add<ui::Button>("cmdCancel");
  cancel.Move(3360, 1860, 1095, 375);
  cancel.SetCaption(ui::Text(ui::Msg::StudentCancel));
  cancel.SetTabIndex(tab++);
  cancel.onClick = [this] { Unload(); };
  SetCancel(&cancel);
}

void FrmStudent::OnLoad() {
  CenterForm();
  txtName->SetText(log_.Student.name);
  txtClass->SetText(log_.Student.group);
  txtNumber->SetText(log_.Student.number);
  txtName->SetFocus();
}

void FrmStudent::Accept() {
  const StudentInfo student{Trimmed(txtName->text()), Trimmed(txtClass->text()),
                            Trimmed(txtNumber->text())};
  log_.Student = student;
  // The attempt carries its own copy of the three fields, so changing log_.Student alone would
  // leave its row with the old ones. There may be no attempt.
  if (log_.Attempt) {
    log_.Attempt->name = student.name;
    log_.Attempt->group = student.group;
    log_.Attempt->number = student.number;
  }
  // Memory is already changed at this point. If the write fails, the new details still apply to
  // the log in memory; the student is told and the window closes all the same.
  if (!WriteStudent(student, dir_, host())) {
    host().MsgBox(ui::Text(ui::Msg::StudentNotSaved), ui::BoxKind::Warning,
                  ui::Text(ui::Msg::TitleConfirm));
  }
  Unload();
}

}  // namespace mivalo
