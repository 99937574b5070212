#pragma once

#include <string>

#include "records/studylog.h"
#include "ui/control.h"
#include "ui/window.h"

namespace mivalo {

// The student's name, class and number for the study log, none of them required: ＯＫ keeps
// them in dir + student.txt and puts them on the rows from now on (the attempt on the board
// included); キャンセル changes nothing.
class FrmStudent : public ui::Window {
 public:
  FrmStudent(ui::Host& host, StudyLog& log, const std::string& dir);
  void Accept();

 protected:
  void OnLoad() override;

 private:
  StudyLog& log_;
  std::string dir_;
  ui::TextBox* txtName = nullptr;
  ui::TextBox* txtClass = nullptr;
  ui::TextBox* txtNumber = nullptr;
};

}  // namespace mivalo
