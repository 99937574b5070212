#include "records/frmpage.h"

#include <iterator>
#include <string>

#include "dialogs/dialogs.h"
#include "records/records.h"
#include "ui/control.h"
#include "ui/files.h"
#include "ui/host.h"
#include "ui/messages.h"
#include "ui/utf8.h"

namespace mivalo {

namespace {

const ui::Color kBack = ui::Rgb(0xC0, 0xC0, 0xFF);

// A number with its sign position: a blank before it, or the minus sign there.
std::string Signed(std::int16_t v) {
  return (v >= 0 ? " " : "") + std::to_string(v);
}

struct MapBox {
  int left, width;
};
constexpr MapBox kMapBoxes[] = {{240, 1455},  {1680, 1455}, {3120, 1695},
                                {4800, 1575}, {6360, 1455}, {7800, 1455}};
static_assert(std::size(kMapBoxes) == kUnits, "one box per page");

}  // namespace

FrmPage::FrmPage(ui::Host& host, Records& records, const Bank& bank, const std::string& dir,
                 const std::int16_t& curUnit)
    : Window(host, "frmPage"), records_(records), bank_(bank), dir_(dir), curUnit_(curUnit) {
  SetCaption(ui::Text(ui::Msg::RecordTitle));
  // ＯＫ is the only way out.
  SetControlBox(false);
  SetMinButton(false);
  SetMaxButton(false);
  SetSize(9555, 6570);
  SetBack(kBack);

  auto& title = Add<ui::Label>("Label1");
  title.Move(1800, 120, 6135, 255);
  title.SetCaption(ui::Text(ui::Msg::RecordHeading));
  title.SetAlign(ui::Label::Align::Center);
  title.SetBack(kBack);

  auto& units = Add<ui::ListBox>("lstShurui");
  lstShurui = &units;
  units.Move(1800, 480, 6135, 1920);
  units.SetBack(ui::Rgb(0x00, 0x80, 0x80));
  units.SetFore(ui::Rgb(0xFF, 0xFF, 0xFF));
  units.SetAccessibleName(ui::Text(ui::Msg::SpeakPages));

  // Added before the button so that it lies behind it, as a frame.
  auto& frame = Add<ui::Label>("Label2");
  frame.Move(120, 600, 1575, 735);
  frame.SetBack(ui::StandardColor(4));

  auto& erase = Add<ui::Button>("cmdMapInit");
  erase.Move(240, 720, 1335, 495);
  erase.SetCaption(ui::Text(ui::Msg::EraseRecords));
  erase.onClick = [this] { EraseRecords(); };

  auto& ok = Add<ui::Button>("cmdOK");
  cmdOK = &ok;
  ok.Move(8040, 840, 975, 615);
  ok.SetCaption(ui::Text(ui::Msg::Ok));
  ok.onClick = [this] { Unload(); };
  SetCancel(&ok);  // Esc leaves as ＯＫ does: the window changes nothing by itself

  auto& print = Add<ui::Label>("lblCopy");
  print.Move(8400, 360, 135, 135);
  print.SetBack(ui::StandardColor(12));
  print.onClick = [this] { ConfirmPrint(this->host(), *this); };
  print.SetAccessibleName(ui::Text(ui::Msg::SpeakPrint));

  // Where the records are kept, in the free strip under the record boxes: an installed
  // program keeps them in the user's own folder, not beside the program.
  auto& file = Add<ui::Label>("lblMapFile");
  lblMapFile = &file;
  file.Move(240, 6135, 9015, 255);
  file.SetBack(kBack);

  int tab = 0;
  ok.SetTabIndex(tab++);
  erase.SetTabIndex(tab++);
  units.SetTabIndex(tab++);
  for (int i = 0; i < kUnits; ++i) {
    auto& map = Add<ui::TextBox>("txtMap", i);
    txtMap[i] = &map;
    map.Move(kMapBoxes[i].left, 2640, kMapBoxes[i].width, 3375);
    map.SetMultiLine(true);
    map.SetFixedPitch(true);
    map.SetFont(ui::Font{"ＭＳ ゴシック", 9.0, false});
    map.SetTabIndex(tab++);
    map.SetAccessibleName(ui::Text(ui::Msg::SpeakRecordBox, {std::to_string(i + 1)}));
    // The boxes show the records; typing into them would only fake what gets printed.
    map.onKeyPress = [](int& code) { code = 0; };
  }
}

void FrmPage::OnLoad() {
  CenterForm();
  for (int i = 0; i < kUnits; ++i)
    txtMap[i]->SetFontSize(9.0);
  lstShurui->ClearItems();
  for (int u = 1; u <= kUnits; ++u)
    lstShurui->AddItem(UnitTitle(bank_, u));
  lblMapFile->SetCaption(ui::Text(ui::Msg::RecordFile, {host().Files().Shown(dir_ + kMapName)}));
  ShowRecords();
  if (curUnit_ >= 1 && curUnit_ <= kUnits) lstShurui->Select(curUnit_ - 1);
  cmdOK->SetFocus();
}

void FrmPage::ShowRecords() {
  for (int u = 1; u <= kUnits; ++u) {
    std::string text = ui::Text(ui::Msg::RecordPage, {Signed(static_cast<std::int16_t>(u))}) +
                       ui::CRLF + ui::Text(ui::Msg::RecordColumns);
    for (int p = 1; p <= kProblems; ++p) {
      text += ui::CRLF + std::to_string(p) + ")";
      if (records_.RecCount[p][u] > 0) {
        text += ui::LastChars(records_.RecDate[p][u], 5) + " " + Signed(records_.RecCount[p][u]) +
                Signed(records_.RecSec[p][u]) + " ";
      }
    }
    txtMap[u - 1]->SetText(text);
  }
}

void FrmPage::EraseRecords() {
  if (host().MsgBox(ui::Text(ui::Msg::ConfirmErase), ui::BoxKind::Question,
                    ui::Text(ui::Msg::TitleConfirm)) != ui::Answer::OK) {
    return;
  }
  std::vector<std::string> lines;
  lines.reserve(kMapLines);
  for (int i = 0; i < kProblems * kUnits; ++i) {
    lines.insert(lines.end(), {MapNumberLine(0), MapNumberLine(0), "_"});
  }
  // Whatever the file holds now is erased; it is read again only so that one that cannot
  // be read whole is kept aside first. The counts are cleared only once the new file is in
  // place, so memory never claims an erase that the file did not get.
  const ui::WriteResult w =
      ChangeMap(dir_, host(), [&](MapState, const Records&) { return lines; });
  if (!w.ok) {
    ui::InfoBox(host(), MapFailureText(ui::Msg::EraseFailed, w));
    return;
  }
  for (int u = 1; u <= kUnits; ++u) {
    for (int p = 1; p <= kProblems; ++p)
      records_.RecCount[p][u] = 0;
  }
  records_.Unsaved = {};
  ShowRecords();
}

}  // namespace mivalo
