/*
 * Shows the report of a class one page at a time and lets the user sort it, scroll it, save it as
 * CSV, print it or load other logs. The constructor places the controls and Build turns the files
 * into report_; when the window loads, OnLoad fills the page list and Show writes the captions.
 * Handlers that alter the view first set page_, top_, the sort state or report_, then call Show,
 * which redraws from them. Sorting reorders report_.students itself, so scrolling and the export
 * start from the sorted rows.
 */
#include "records/frmclass.h"

#include <algorithm>
#include <utility>

#include "dialogs/dialogs.h"
#include "display/display.h"
#include "ui/messages.h"

namespace mivalo {

namespace {

const ui::Color kBack = ui::Rgb(0xE8, 0xF0, 0xFF);
const ui::Color kWhite = ui::Rgb(0xFF, 0xFF, 0xFF);
const ui::Color kHead = ui::Rgb(0x00, 0x80, 0x80);
const ui::Color kBarColor = ui::Rgb(0x30, 0x60, 0xC0);
// The shades of a cell, easy to hard: not tried, solved alone, solved with help, not solved.
const ui::Color kShades[] = {kWhite, ui::Rgb(0xC8, 0xF0, 0xC8), ui::Rgb(0xFF, 0xF0, 0xA0),
                             ui::Rgb(0xF8, 0xC0, 0xC0)};

constexpr int kNameLeft = 240, kNameWidth = 1800, kCellWidth = 1440, kRowHeight = 270;
constexpr int kGridTop = 1980;
// A full bar spans 1620 - 1140 = 480 to 1620, so its top lies level with the top of the lists.
constexpr int kBarBottom = 1620, kBarMax = 1140, kChartLeft = 6720, kBarStep = 540;
constexpr int kNotesShown = 8;  // refused moves listed

ui::Font Gothic(double size) {
  return ui::Font{"ＭＳ ゴシック", size, false};
}

// Column 0 is the wider name column and the problems follow it: column 0 starts at 240, column 1
// at 240 + 1800 = 2040, column 2 at 3480.
int CellLeft(int column) {
  return column == 0 ? kNameLeft : kNameLeft + kNameWidth + (column - 1) * kCellWidth;
}

// A negative time means no solve and shows as a dash; 0 counts as a real time and shows as 0秒.
std::string Seconds(int s) {
  return s < 0 ? "-" : std::to_string(s) + "秒";
}

}  // namespace

FrmClass::FrmClass(ui::Host& host, const Bank& bank, std::vector<ReportFile> files, int page)
    : Window(host, "frmClass"), bank_(bank), files_(std::move(files)), page_(page) {
  // Show uses page_ as an index into the totals and cells, so anything outside 1 to kUnits becomes
  // 1. That includes 0, which the table functions take as all pages side by side.
  if (page_ < 1 || page_ > kUnits) page_ = 1;
  SetCaption(ui::Text(ui::Msg::ClassTitle));
  SetSize(9555, 6570);  // the size of the records window: fits where the board fits
  SetBack(kBack);
  const ui::Font small = Gothic(8);

  lblTitle = &Add<ui::Label>("lblTitle");
  lblTitle->Move(240, 120, 4920, 255);
  lblTitle->SetBack(kBack);
  lblTitle->SetFont(Gothic(10.5));

  // Tab goes through the lists, the commands, the rows' arrows and the notes in that order.
  int tab = 0;
  lstPage = &Add<ui::ListBox>("lstPage");
  lstPage->Move(240, 480, 2400, 1440);
  lstPage->SetTabIndex(tab++);
  lstPage->SetAccessibleName(ui::Text(ui::Msg::SpeakPages));
  lstPage->onClick = [this] {
    // Nothing is redrawn when the page is already shown or when the list has no selection (-1).
    if (lstPage->selected() + 1 == page_ || lstPage->selected() < 0) return;
    page_ = lstPage->selected() + 1;
    // No column counts as sorted on the new page, so the next choice starts in its default
    // direction. Until then the rows keep the order they had.
    sortColumn_ = -1;
    Show();
  };
  lstSort = &Add<ui::ListBox>("lstSort");
  lstSort->Move(2760, 480, 2400, 1440);
  lstSort->SetTabIndex(tab++);
  lstSort->SetAccessibleName(ui::Text(ui::Msg::SpeakSortBy));
  lstSort->onClick = [this] { SortBy(lstSort->selected()); };

  struct Command {
    const char* name;
    ui::Msg caption;
    int top;
  };
  const Command commands[] = {{"cmdOpen", ui::Msg::ClassOpen, 480},
                              {"cmdExport", ui::Msg::ClassExport, 855},
                              {"cmdPrint", ui::Msg::ClassPrint, 1230},
                              {"cmdClose", ui::Msg::ClassClose, 1605}};
  for (const Command& c : commands) {
    auto& b = Add<ui::Button>(c.name);
    b.Move(5280, c.top, 1335, 330);
    b.SetCaption(ui::Text(c.caption));
    b.SetTabIndex(tab++);
  }
  Find("cmdOpen")->onClick = [this] {
    // Inside the constructor the plain name host means the parameter, which the lambda does not
    // capture; this->host() reaches the window's own host when the button is clicked later.
    this->host().PickFiles(".csv,text/csv", [this](std::vector<ui::PickedFile> files) {
      TakeFiles(std::move(files));
    });
  };
  Find("cmdExport")->onClick = [this] { Export(); };
  Find("cmdPrint")->onClick = [this] { ConfirmPrint(this->host(), *this); };
  Find("cmdClose")->onClick = [this] { Unload(); };
  SetCancel(Find("cmdClose"));

  lblChart = &Add<ui::Label>("lblChart");
  lblChart->Move(kChartLeft, 120, 2700, 255);
  lblChart->SetBack(kBack);
  // Bars count from 0 and problems from 1, so Show reaches problem p at index p - 1. The text is
  // 480 wide and starts 60 left of its 360 wide bar, which centres it below.
  for (int p = 0; p < kProblems; ++p) {
    lblBar[p] = &Add<ui::Label>("lblBar", p);
    lblBar[p]->SetBack(kBarColor);
    lblBarText[p] = &Add<ui::Label>("lblBarText", p);
    lblBarText[p]->Move(kChartLeft + p * kBarStep - 60, kBarBottom + 15, 480, 345);
    lblBarText[p]->SetAlign(ui::Label::Align::Center);
    lblBarText[p]->SetBack(kBack);
    lblBarText[p]->SetFont(small);
  }

  for (int c = 0; c <= kProblems; ++c) {
    const int width = c == 0 ? kNameWidth : kCellWidth;
    lblHead[c] = &Add<ui::Label>("lblHead", c);
    lblHead[c]->Move(CellLeft(c), kGridTop, width, kRowHeight);
    lblHead[c]->SetBack(kHead);
    lblHead[c]->SetFore(kWhite);
    lblHead[c]->SetFont(small);
    lblHead[c]->SetAlign(ui::Label::Align::Center);
    // A click on a head sorts by its first column: the name, or the problem's solves.
    const int column = c == 0 ? 2 : kReportFixedColumns + (c - 1) * kReportValues;
    // For c = 2 the column is 3 + 1 * 4 = 7, the solves of problem 2. Selecting it in lstSort,
    // rather than calling SortBy here, keeps the list's marked line in step with the sort.
    lblHead[c]->onClick = [this, column] { lstSort->Select(column); };
    for (int r = 0; r < kRows; ++r) {
      auto& cell = Add<ui::Label>("lblCell", r * (kProblems + 1) + c);
      cell.Move(CellLeft(c), kGridTop + (r + 1) * kRowHeight, width, kRowHeight);
      cell.SetFont(small);
      cell.SetBorder(true);
      // The cells lie row after row in one flat array, name column first; Show finds them by the
      // same formula, so both must change together.
      lblCell[static_cast<std::size_t>(r * (kProblems + 1) + c)] = &cell;
    }
    // The totals follow the head and the ten student rows: 1980 + 11 * 270 = 4950.
    const int totalsTop = kGridTop + (kRows + 1) * kRowHeight;
    lblSolvedBy[c] = &Add<ui::Label>("lblSolvedBy", c);
    lblSolvedBy[c]->Move(CellLeft(c), totalsTop, width, kRowHeight);
    lblMedian[c] = &Add<ui::Label>("lblMedian", c);
    lblMedian[c]->Move(CellLeft(c), totalsTop + kRowHeight, width, kRowHeight);
    for (ui::Label* l : {lblSolvedBy[c], lblMedian[c]}) {
      l->SetFont(small);
      l->SetBack(kWhite);
      l->SetBorder(true);
    }
  }
  // Column 0 of both totals rows holds a fixed caption; Show rewrites only the columns from 1 on.
  lblSolvedBy[0]->SetCaption(ui::Text(ui::Msg::ClassSolvedBy));
  lblMedian[0]->SetCaption(ui::Text(ui::Msg::ClassMedian));

  cmdUp = &Add<ui::Button>("cmdUp");
  cmdUp->Move(CellLeft(kProblems) + kCellWidth + 15, kGridTop + kRowHeight, 240, 480);
  cmdUp->SetCaption(ui::Text(ui::Msg::ClassUp));
  cmdUp->SetAccessibleName(ui::Text(ui::Msg::SpeakClassUp));
  cmdUp->SetTabIndex(tab++);
  cmdUp->onClick = [this] {
    top_ = std::max(0, top_ - kRows);
    Show();
  };
  cmdDown = &Add<ui::Button>("cmdDown");
  cmdDown->Move(CellLeft(kProblems) + kCellWidth + 15, kGridTop + kRows * kRowHeight - 195, 240,
                480);
  cmdDown->SetCaption(ui::Text(ui::Msg::ClassDown));
  cmdDown->SetAccessibleName(ui::Text(ui::Msg::SpeakClassDown));
  cmdDown->SetTabIndex(tab++);
  cmdDown->onClick = [this] {
    // Moving by whole screens keeps top_ a multiple of kRows. With 25 students it goes 0, 10, 20
    // and stops there, as 20 + 10 is not below 25.
    if (top_ + kRows < static_cast<int>(report_.students.size())) top_ += kRows;
    Show();
  };

  txtNotes = &Add<ui::TextBox>("txtNotes");
  // The box starts 90 below the median row, at 1980 + 13 * 270 + 90 = 5580, and takes the height
  // left above a margin of 90: 900.
  txtNotes->Move(240, kGridTop + (kRows + 3) * kRowHeight + 90, 9075,
                 6570 - 90 - (kGridTop + (kRows + 3) * kRowHeight + 90));
  txtNotes->SetMultiLine(true);
  txtNotes->SetVScroll(true);
  txtNotes->SetFont(Gothic(9));
  txtNotes->SetTabIndex(tab++);
  txtNotes->SetAccessibleName(ui::Text(ui::Msg::SpeakClassNotes));
  txtNotes->onKeyPress = [](int& code) { code = 0; };  // read only

  // Built here and not in OnLoad, so report() already answers before the window is loaded.
  Build();
}

void FrmClass::OnLoad() {
  CenterForm();
  for (int u = 1; u <= kUnits; ++u)
    lstPage->AddItem(UnitTitle(bank_, u));
  host().AcceptDroppedFiles(
      *this, [this](std::vector<ui::PickedFile> files) { TakeFiles(std::move(files)); });
  Show();
  // page_ already holds this page, so the list's handler returns early and the window is not drawn
  // a second time.
  if (page_ - 1 != lstPage->selected()) lstPage->Select(page_ - 1);
}

void FrmClass::TakeFiles(std::vector<ui::PickedFile> files) {
  // An empty choice leaves the present report standing.
  if (files.empty()) return;
  files_.clear();
  for (ui::PickedFile& f : files)
    files_.push_back({std::move(f.name), std::move(f.bytes)});
  Build();
  Show();
}

// Makes the report anew from files_ and goes back to the first row. It draws nothing, because the
// constructor calls it before the lists are filled; TakeFiles calls Show afterwards. descending_
// may keep its old value: with sortColumn_ at -1, SortBy sets it afresh.
void FrmClass::Build() {
  report_ = BuildClassReport(files_);
  top_ = 0;
  sortColumn_ = -1;
}

// Takes a column of the page's table, not of the grid. A new column from kReportFixedColumns on
// starts descending, so column 3 puts the most solves first; class, number and name start
// ascending. A column outside the table, such as -1 for no selection, is ignored.
void FrmClass::SortBy(int column) {
  if (column < 0 || column >= ReportColumns(page_)) return;
  // The same column again turns the order round.
  descending_ = column == sortColumn_ ? !descending_ : column >= kReportFixedColumns;
  sortColumn_ = column;
  // Ties keep their former order, so sorting by number and then by class lists each class by
  // number.
  SortStudents(report_.students, page_, column, descending_);
  top_ = 0;
  Show();
}

void FrmClass::Export() {
  // The page number is part of the name, so exports of different pages get different names.
  const std::string name = ui::Text(ui::Msg::ClassTitle) + "-" + std::to_string(page_) + ".csv";
  const ui::SaveResult saved = host().SaveFile(name, ReportCsv(report_, page_));
  if (saved.ok) {
    ui::InfoBox(host(), ui::Text(ui::Msg::ClassExported, {saved.where}));
  } else {
    host().MsgBox(ui::Text(ui::Msg::ClassExportFailed) + ui::Text(ui::Msg::Because, {saved.error}),
                  ui::BoxKind::Warning, ui::Text(ui::Msg::TitleConfirm));
  }
}

// Redraws the whole window from report_, page_ and top_. It changes none of them, so it can be
// called after any change of state.
void FrmClass::Show() {
  const auto students = static_cast<int>(report_.students.size());
  lblTitle->SetCaption(ui::Text(ui::Msg::ClassTitle) + "　" +
                       ui::Text(ui::Msg::ClassStudents, {std::to_string(students)}));

  // The sort list names every column of the page's table; the chosen one stays chosen.
  const std::vector<std::string> header = ReportHeader(page_);
  // Show also runs after each sort and scroll, when the names are the same, so the list is
  // refilled only if they differ.
  if (lstSort->items() != header) {
    lstSort->ClearItems();
    for (const std::string& h : header)
      lstSort->AddItem(h);
  }

  lblHead[0]->SetCaption(ui::Text(ui::Msg::ClassStudent));
  const std::size_t u = static_cast<std::size_t>(page_);
  for (int p = 1; p <= kProblems; ++p) {
    lblHead[p]->SetCaption(std::to_string(page_) + "-" + std::to_string(p));
    const ReportTotal& t = report_.totals[u][static_cast<std::size_t>(p)];
    lblSolvedBy[p]->SetCaption(ui::Text(ui::Msg::ClassStudents, {std::to_string(t.solvedBy)}));
    lblMedian[p]->SetCaption(Seconds(t.median));
    // The bars stand on one line, as tall as the share of the class that solved it.
    const int height = students == 0 ? 0 : kBarMax * t.solvedBy / students;
    // Multiplying before dividing keeps the share in whole numbers: 12 of 30 students give 1140 *
    // 12 / 30 = 456, where 12 / 30 alone would be 0. An empty class gets height 0 without a
    // division.
    lblBar[p - 1]->Move(kChartLeft + (p - 1) * kBarStep, kBarBottom - height, 360, height);
    lblBar[p - 1]->SetVisible(height > 0);
    lblBarText[p - 1]->SetCaption(std::to_string(page_) + "-" + std::to_string(p) + ui::CRLF +
                                  std::to_string(t.solvedBy));
  }
  lblChart->SetCaption(ui::Text(ui::Msg::ClassChart, {std::to_string(page_)}));

  for (int r = 0; r < kRows; ++r) {
    const int i = top_ + r;
    // Rows past the last student get a null pointer and their cells are hidden: with 25 students
    // and top_ at 20, rows 5 to 9 disappear.
    const ReportStudent* s =
        i < students ? &report_.students[static_cast<std::size_t>(i)] : nullptr;
    for (int c = 0; c <= kProblems; ++c) {
      ui::Label& cell = *lblCell[static_cast<std::size_t>(r * (kProblems + 1) + c)];
      cell.SetVisible(s != nullptr);
      if (s == nullptr) continue;
      if (c == 0) {
        std::string who = s->name;
        // The log's token stays Japanese in the files; the window says it in its language.
        const std::string token = kNoName;
        // Only the leading token is replaced; what follows it tells nameless students apart and is
        // kept.
        if (who.compare(0, token.size(), token) == 0)
          who = ui::Text(ui::Msg::ClassNoName) + who.substr(token.size());
        if (!s->group.empty() || !s->number.empty()) who = s->group + s->number + " " + who;
        cell.SetCaption(who);
        cell.SetBack(kWhite);
        continue;
      }
      const ReportCell& rc = s->cells[u][static_cast<std::size_t>(c)];
      // The shade's value is the index, so kShades must keep the order of ReportCell::Shade.
      cell.SetBack(kShades[static_cast<int>(rc.shade())]);
      cell.SetCaption(
          rc.attempts == 0
              ? ""
              : ui::Text(ui::Msg::ClassCell, {std::to_string(rc.solves), Seconds(rc.best),
                                              std::to_string(rc.hints), std::to_string(rc.wrong)}));
    }
  }
  cmdUp->SetEnabled(top_ > 0);
  cmdDown->SetEnabled(top_ + kRows < students);

  std::string notes;
  if (students == 0) notes = ui::Text(ui::Msg::ClassNone);
  bool any = false;
  int listed = 0;
  for (const ReportRefused& m : report_.refused) {
    // The list covers all pages, most often refused first, so passing over other pages leaves this
    // page's most frequent ones, up to kNotesShown.
    if (m.unit != page_ || listed == kNotesShown) continue;
    // The heading is added with the first matching move, so a page without any shows no heading.
    if (!any) notes += (notes.empty() ? "" : ui::CRLF) + ui::Text(ui::Msg::ClassRefusedMost);
    any = true;
    ++listed;
    notes += ui::CRLF + ui::Text(ui::Msg::ClassRefusedLine,
                                 {std::to_string(m.unit) + "-" + std::to_string(m.problem),
                                  MaruNo(m.step), m.kind, std::to_string(m.count)});
  }
  // These files belong to no page and are listed whichever page is shown.
  if (!report_.notLogs.empty()) {
    notes += (notes.empty() ? "" : ui::CRLF) + ui::Text(ui::Msg::ClassNotLogs);
    for (const NotALog& n : report_.notLogs)
      notes += ui::CRLF + ui::Text(ui::Msg::ClassNotLogLine, {n.name, n.why});
  }
  txtNotes->SetText(notes);
}

}  // namespace mivalo
