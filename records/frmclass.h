#pragma once

#include <array>
#include <string>
#include <vector>

#include "bank/bank.h"
#include "records/classreport.h"
#include "ui/control.h"
#include "ui/host.h"
#include "ui/window.h"

namespace mivalo {

// The class report window 「クラスの記録」, made of the program's own controls so every host
// shows it alike: a page list, one row per student (solves, best time, hints and wrong moves
// per problem, each cell shaded from easy to hard), the totals, a bar chart of the students
// who solved each problem, the moves most often refused and the files that are no logs. Any
// column sorts the rows (the list lstSort, or a click on a column's head); the table goes out
// as CSV and the window to the printer. ファイルを開く (or files dropped on it) reads another
// set of logs in place of the first.
class FrmClass : public ui::Window {
 public:
  static constexpr int kRows = 10;  // students shown at once; ▲ ▼ scroll
  FrmClass(ui::Host& host, const Bank& bank, std::vector<ReportFile> files, int page);

  const ClassReport& report() const { return report_; }
  int page() const { return page_; }
  void TakeFiles(std::vector<ui::PickedFile> files);
  void SortBy(int column);
  void Export();

 protected:
  void OnLoad() override;

 private:
  void Build();
  void Show();

  const Bank& bank_;
  std::vector<ReportFile> files_;
  ClassReport report_;
  int page_ = 1;
  int top_ = 0;  // the first student shown
  int sortColumn_ = -1;
  bool descending_ = false;

  ui::Label* lblTitle = nullptr;
  ui::ListBox* lstPage = nullptr;
  ui::ListBox* lstSort = nullptr;
  std::array<ui::Label*, kProblems + 1> lblHead{};
  std::array<ui::Label*, kRows*(kProblems + 1)> lblCell{};
  std::array<ui::Label*, kProblems + 1> lblSolvedBy{};
  std::array<ui::Label*, kProblems + 1> lblMedian{};
  ui::Label* lblChart = nullptr;
  std::array<ui::Label*, kProblems> lblBar{};
  std::array<ui::Label*, kProblems> lblBarText{};
  ui::Button* cmdUp = nullptr;
  ui::Button* cmdDown = nullptr;
  ui::TextBox* txtNotes = nullptr;
};

}  // namespace mivalo
