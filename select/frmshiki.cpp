/*
 * Builds and runs the window where a page and one of its problems are picked. The constructor
 * creates the controls and ties their clicks to methods, and OnLoad then fills them from the
 * current selection. A click in the page list goes through PageChanged to ShowPage, which draws
 * the problems; a click on a slot goes to Pick, which moves the mark. Until ＯＫ is pressed the
 * choice stays in PickPage and PickProblem, and only then is it copied to pick_.
 */
#include "select/frmshiki.h"

#include <string>

#include "dialogs/dialogs.h"
#include "display/display.h"
#include "engine/engine.h"
#include "records/frmpage.h"
#include "ui/accessible.h"
#include "ui/control.h"
#include "ui/host.h"
#include "ui/messages.h"

namespace mivalo {

namespace {

// Slot k stands in column k / 4, row k % 4; the third column holds slots 8 and 9 above the
// message.
constexpr int kFirstLeft = 120, kFirstTop = 360;
// Slot 5 is in column 1, row 1: left 120 + 3120 = 3240, top 360 + 1320 = 1680.
constexpr int kColumnStep = 3120, kRowStep = 1320, kRows = 4;

constexpr int kMarkOff = 15;  // white
constexpr int kMarkOn = 12;   // light red

// ShowPage indexes the slot arrays by problem number without a bounds check, so it relies on this.
static_assert(kProblems <= FrmShiki::kSlots, "every problem of a page has a slot");

}  // namespace

FrmShiki::FrmShiki(ui::Host& host, Selection& pick, const Bank& bank, Records& records,
                   const std::string& recordDir)
    : Window(host, "frmShiki"), pick_(pick), bank_(bank), records_(records), recordDir_(recordDir) {
  SetCaption(ui::Text(ui::Msg::SelectTitle));
  // Left only through ＯＫ and 中止.
  SetFixedBorder(true);
  SetControlBox(false);
  SetMinButton(false);
  SetMaxButton(false);
  SetBack(ui::Rgb(0xC0, 0xC0, 0xFF));
  SetSize(9510, 5625);

  for (int k = 0; k < kSlots; ++k) {
    const int left = kFirstLeft + kColumnStep * (k / kRows);
    const int top = kFirstTop + kRowStep * (k % kRows);
    // Problems count from 1, slots from 0. The handlers below capture n by value, so each keeps
    // its own number after the loop has ended.
    const int n = k + 1;

    auto& mark = Add<ui::Label>("lblMark", k);
    lblMark[k] = &mark;
    mark.Move(left, top, 255, 1215);
    mark.SetBack(ui::StandardColor(kMarkOff));
    mark.onClick = [this, n] { Pick(n); };

    auto& brace = Add<ui::Image>("Kakko", k);
    Kakko[k] = &brace;
    brace.Move(left + 240, top, 375, 1215);
    brace.SetPicture("brace");
    brace.onClick = [this, n] { Pick(n); };

    auto& button = Add<ui::Button>("cmdShiki", k);
    cmdShiki[k] = &button;
    button.Move(left, top + 480, 615, 375);
    button.SetCaption(ui::Text(ui::Msg::ShikiButton, {MaruNo(k + 1)}));
    button.SetTabIndex(k);
    button.onClick = [this, n] { Pick(n); };

    // Two surfaces for each slot, numbered 2k and 2k + 1: slot 2 has 4 above and 5 below. ShowPage
    // puts the first equation in the upper one and the second in the lower.
    for (int half = 0; half < 2; ++half) {
      auto& surface = Add<ui::Surface>("pctRei", 2 * k + half);
      pctRei[2 * k + half] = &surface;
      surface.Move(left + 600, top + 600 * half, 2415, 615);
      surface.SetBorder(false);
      surface.SetBack(ui::Rgb(255, 255, 255));
      surface.SetFore(ui::Rgb(0, 0, 0));
      surface.SetFont(ui::Font{"ＭＳ 明朝", 13.5, true});
      surface.onClick = [this, n] { Pick(n); };
    }
  }

  auto& title = Add<ui::Label>("lblTitle");
  lblTitle = &title;
  title.Move(120, 0, 9255, 255);
  title.SetBack(ui::Rgb(255, 255, 255));
  title.SetFore(ui::Rgb(0, 0, 0));
  title.SetFont(ui::Font{"ＭＳ ゴシック", 13.5, true});

  auto& mess = Add<ui::Label>("lblMess");
  mess.Move(6600, 3000, 2775, 615);
  mess.SetCaption(ui::Text(ui::Msg::PickAProblem));
  mess.SetBack(ui::Rgb(0x00, 0x00, 0xC0));
  mess.SetFore(ui::Rgb(255, 255, 255));
  mess.SetBorder(true);

  // The tab order goes on after the slot buttons, which have 0 to kSlots - 1.
  int tab = kSlots;
  auto& pages = Add<ui::ListBox>("lstPage");
  lstPage = &pages;
  pages.Move(6600, 3840, 1335, 1650);
  pages.SetTabIndex(tab++);
  pages.onClick = [this] { PageChanged(); };
  pages.SetAccessibleName(ui::Text(ui::Msg::SpeakPages));

  auto& ok = Add<ui::Button>("cmdOK");
  ok.Move(8160, 3840, 1095, 375);
  ok.SetCaption(ui::Text(ui::Msg::Ok));
  ok.SetTabIndex(tab++);
  // The one place in this window where the unit and the problem of the selection change.
  // PickResult tells the caller that they are to be used.
  ok.onClick = [this] {
    pick_.PickResult = "OK";
    pick_.CurUnit = static_cast<std::int16_t>(PickPage);
    pick_.CurProblem = static_cast<std::int16_t>(PickProblem);
    Unload();
  };

  auto& cancel = Add<ui::Button>("cmdCancel");
  cancel.Move(8160, 4440, 1095, 375);
  cancel.SetCaption(ui::Text(ui::Msg::Cancel));
  cancel.SetTabIndex(tab++);
  // Sets PickResult alone: the unit and the problem keep the values they had when the window
  // opened, whatever was clicked since.
  cancel.onClick = [this] {
    pick_.PickResult = "CANSEL";
    Unload();
  };
  SetCancel(&cancel);

  auto& record = Add<ui::Button>("cmdRecord");
  record.Move(8160, 5040, 1095, 390);
  record.SetCaption(ui::Text(ui::Msg::ShowRecords));
  record.SetTabIndex(tab++);
  // Opens on the unit in pick_, which a click in the page list does not change before ＯＫ.
  record.onClick = [this] {
    FrmPage page(this->host(), records_, bank_, recordDir_, pick_.CurUnit);
    this->host().ShowModal(page);
  };

  // A small patch without a caption that leads to printing; the accessible name is the text that
  // says so.
  auto& copy = Add<ui::Label>("lblCopy");
  copy.Move(9360, 5160, 135, 135);
  copy.SetBack(ui::Rgb(255, 0, 0));
  copy.onClick = [this] { ConfirmPrint(this->host(), *this); };
  copy.SetAccessibleName(ui::Text(ui::Msg::SpeakPrint));
}

// Starts from the selection as it stands, so ＯＫ without any other click gives back the same unit
// and problem.
void FrmShiki::OnLoad() {
  CenterForm();
  PickPage = pick_.CurUnit;
  for (int page = 1; page <= kUnits; ++page)
    lstPage->AddItem(ui::Text(ui::Msg::PageItem, {std::to_string(page)}));
  // Hides the slots that have no problem. With 5 problems and 10 slots, these are slots 5 to 9
  // with surfaces 10 to 19.
  for (int k = kProblems; k < kSlots; ++k) {
    lblMark[k]->SetVisible(false);
    Kakko[k]->SetVisible(false);
    cmdShiki[k]->SetVisible(false);
    pctRei[2 * k]->SetVisible(false);
    pctRei[2 * k + 1]->SetVisible(false);
  }
  // Set before the first page is drawn: the mark shows the problem that ＯＫ will load.
  PickProblem = pick_.CurProblem;
  // The list counts from 0, pages from 1. OnLoad has no drawing call of its own: the first page
  // appears through this selection and PageChanged.
  lstPage->Select(PickPage - 1);
  cmdShiki[0]->SetFocus();
}

// Changes the page but not PickProblem: with problem 3 picked, going from page 1 to page 2 makes
// ＯＫ load problem 3 of page 2. An index outside the list changes nothing.
void FrmShiki::PageChanged() {
  const int index = lstPage->selected();
  if (index < 0 || index >= kUnits) return;
  PickPage = index + 1;
  ShowPage(PickPage);
}

void FrmShiki::ShowPage(int page) {
  if (page < 1 || page > kUnits) return;
  ui::Host& h = host();
  // Must be matched by the SetBusy(false) below, so a refused problem is skipped with continue and
  // does not leave the method.
  h.SetBusy(true);
  for (int i = 1; i <= kProblems; ++i) {
    const std::string& text = bank_.Problem[i][page];
    const ProblemReading problem = ReadProblem(text);
    if (problem.Refused()) {
      // Reported as loading would report it, and its surfaces keep what they showed; it can
      // still be picked.
      cmdShiki[i - 1]->SetAccessibleName("");
      // The button's spoken name was emptied first, so that it does not go on naming equations of
      // the page shown before.
      ui::InfoBox(h, ui::Text(ui::Msg::BadProblem, {text}));
      continue;
    }
    // Problem 3 uses surfaces 4 and 5, the pair of slot 2.
    DrawShiki(problem.first, *pctRei[2 * i - 2]);
    DrawShiki(problem.second, *pctRei[2 * i - 1]);
    // The button says which problem it picks.
    cmdShiki[i - 1]->SetAccessibleName(ui::CaptionText(cmdShiki[i - 1]->caption()) + " " +
                                       pctRei[2 * i - 2]->accessibleName() + "、" +
                                       pctRei[2 * i - 1]->accessibleName());
  }
  lblTitle->SetCaption("　" + UnitTitle(bank_, page));
  h.SetBusy(false);
  // The mark follows the pick, not the board, so that it always shows what ＯＫ loads.
  MarkProblem(PickProblem);
}

// Keeps at most one mark lit, with MarkedNo holding its number. The old mark goes off before the
// new one comes on; the other way round, marking the same problem twice would leave it dark. Only
// colours change here, not the pick.
void FrmShiki::MarkProblem(int n) {
  if (n < 1 || n > kSlots) return;
  if (MarkedNo > 0 && MarkedNo <= kSlots) {
    lblMark[MarkedNo - 1]->SetBack(ui::StandardColor(kMarkOff));
  }
  lblMark[n - 1]->SetBack(ui::StandardColor(kMarkOn));
  MarkedNo = n;
}

// Records the choice without closing the window; a later click simply replaces it.
void FrmShiki::Pick(int n) {
  // Only the five problems of a page exist, whatever slots the layout has.
  if (n < 1 || n > kProblems) return;
  MarkProblem(n);
  PickProblem = n;
}

}  // namespace mivalo
