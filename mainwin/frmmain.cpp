/*
 * Builds the board window and keeps its controls in step with the state in Shared. The constructor
 * has BuildLayout create every control it lays out, place it and bind its clicks and ticks to
 * handlers, so the handlers can rely on those pointers once construction is over. While an
 * operation is composed, the handlers switch whole key groups on and off through SetButtonStage
 * and the Enable methods. Changes to the controls come back through OnControlChanged, which turns
 * them into speech and accessible names. ClearBoard takes the board back to an empty state before
 * another problem is set.
 */
#include "mainwin/frmmain.h"

#include <string>

#include "display/display.h"
#include "engine/operation.h"
#include "ui/host.h"
#include "ui/messages.h"
#include "ui/types.h"

namespace mivalo {

namespace {

const ui::Color kLightCyan = ui::Rgb(128, 255, 255);
const ui::Color kDarkBlue = ui::Rgb(0, 0, 192);
const ui::Color kRed = ui::Rgb(255, 0, 0);
const ui::Color kBlack = ui::Rgb(0, 0, 0);
const ui::Color kWhite = ui::Rgb(255, 255, 255);

const char* const kGothic = "ＭＳ ゴシック";
const char* const kMincho = "ＭＳ 明朝";

// Equation buttons sit in the narrow gap right of each drawing; ⑪ and ⑫ must stay clear of
// the command buttons at 8400.
constexpr int kShikiButtonW = 345;
constexpr int kShikiButtonH = 375;
constexpr int kLabelH = 255;

// The drawing and its caption share left and width; the equation button beside them has its own
// corner.
struct SlotPlace {
  int left, top, width, labelTop, buttonLeft, buttonTop;
};

// Slots 2 to 11, in three columns.
constexpr SlotPlace kSlots[10] = {
    {240, 3000, 2535, 2640, 2760, 3120},  {240, 4200, 2535, 3840, 2760, 4320},
    {240, 5400, 2535, 5040, 2760, 5520},  {3360, 480, 2055, 120, 5400, 600},
    {3360, 1800, 2055, 1440, 5400, 1920}, {3360, 3000, 2055, 2640, 5400, 3120},
    {3360, 4200, 2055, 3840, 5400, 4320}, {3360, 5400, 2055, 5040, 5400, 5520},
    {6000, 360, 2055, 120, 8040, 480},    {6000, 1560, 2055, 1200, 8040, 1680},
};

}  // namespace

// The window keeps a reference to s, not a copy, so the Shared object must outlive it.
FrmMain::FrmMain(ui::Host& host, Shared& s) : ui::Window(host, "frmMain"), s_(s) {
  BuildLayout();
}

// Runs once, from the constructor. Groups are created in the order Tab should visit them, because
// one counter hands out the tab indexes; moving a block moves its keys in the Tab order too.
void FrmMain::BuildLayout() {
  SetCaption(ui::Text(ui::Msg::AppTitle));
  SetSize(9555, 6330);
  SetBack(kWhite);
  SetKeyPreview(true);

  const ui::Font buttonFont{kGothic, 10.5, false};
  const ui::Font labelFont{kGothic, kCaptionSize, false};
  const ui::Font equationFont{kMincho, 13.5, true};
  // Equation keys take 0 to 11; operators, number keys, execute, correct and the right-hand
  // commands follow in that order.
  int tab = 0;

  // --- equation slots ---
  for (int k = 0; k < 12; ++k) {
    // Control indexes start at 0 and equation numbers at 1: index k is equation k + 1, as the
    // caption from MaruNo shows.
    lblCom[k] = &Add<ui::Label>("lblCom", k);
    pctShiki[k] = &Add<ui::Surface>("pctShiki", k);
    cmdShiki[k] = &Add<ui::Button>("cmdShiki", k);
    lblCom[k]->SetFont(labelFont);
    lblCom[k]->SetBack(kWhite);
    pctShiki[k]->SetFont(equationFont);
    cmdShiki[k]->SetCaption(MaruNo(k + 1));
    cmdShiki[k]->SetFont(ui::Font{kGothic, 10.5, false});
    cmdShiki[k]->SetTabIndex(tab++);
    if (k >= 2) {
      // The table starts at index 2, so k = 11, the button of equation 12, reads kSlots[9].
      const SlotPlace& p = kSlots[k - 2];
      lblCom[k]->Move(p.left, p.labelTop, p.width, kLabelH);
      pctShiki[k]->Move(p.left, p.top, p.width, 735);
      pctShiki[k]->SetBack(kLightCyan);
      // In the last column the button ends at 8040 + 345 = 8385, just 15 short of the command
      // buttons.
      cmdShiki[k]->Move(p.buttonLeft, p.buttonTop, kShikiButtonW, kShikiButtonH);
      // Hidden until Execute has made the equation of this slot; the corrections and ClearBoard
      // hide it again.
      cmdShiki[k]->SetVisible(false);
    }
  }
  lblCom[0]->Move(0, 120, 3255, kLabelH);
  lblCom[0]->SetCaption(ui::Text(ui::Msg::SolveTheSystem1));
  lblCom[1]->Move(0, 360, 3255, kLabelH);
  lblCom[1]->SetCaption(ui::Text(ui::Msg::SolveTheSystem2));
  pctShiki[0]->Move(360, 600, 2415, 750);
  pctShiki[0]->SetFont(ui::Font{kGothic, 13.5, true});
  pctShiki[1]->Move(360, 1350, 2415, 750);
  cmdShiki[0]->Move(2760, 720, kShikiButtonW, kShikiButtonH);
  cmdShiki[1]->Move(2760, 1440, kShikiButtonW, kShikiButtonH);

  // --- answer boxes ---
  pctShiki[12] = &Add<ui::Surface>("pctShiki", 12);
  pctShiki[13] = &Add<ui::Surface>("pctShiki", 13);
  pctShiki[12]->Move(6360, 4440, 1215, 750);
  pctShiki[13]->Move(6360, 5190, 1215, 750);
  for (int k : {0, 1, 12, 13}) {
    pctShiki[k]->SetBorder(false);
    pctShiki[k]->SetBack(kWhite);
  }
  pctShiki[12]->SetFont(equationFont);
  pctShiki[13]->SetFont(equationFont);

  // Element 1 stays null, so a loop over the whole array would have to skip it; the one below
  // names its indexes.
  imgKakko[0] = &Add<ui::Image>("imgKakko", 0);
  imgKakko[0]->Move(0, 600, 375, 1500);
  imgKakko[2] = &Add<ui::Image>("imgKakko", 2);
  imgKakko[2]->Move(6000, 4440, 375, 1500);
  for (int k : {0, 2})
    imgKakko[k]->SetPicture("brace");

  for (int k = 0; k < 2; ++k) {
    lblStar[k] = &Add<ui::Label>("lblStar", k);
    // The two bars frame the answer boxes, which reach from 4440 to 5190 + 750 = 5940: the upper
    // ends at 4425, the lower begins at 5940.
    lblStar[k]->Move(6000, k == 0 ? 4170 : 5940, 1695, 255);
    lblStar[k]->SetCaption(ui::Text(ui::Msg::Stars7));
    lblStar[k]->SetBack(kBlack);
    lblStar[k]->SetFore(ui::StandardColor(14));
    lblStar[k]->SetFont(ui::Font{kGothic, 10.5, false});
    lblStar[k]->SetAlign(ui::Label::Align::Center);
    lblStar[k]->SetVisible(false);
  }

  lblMess = &Add<ui::Label>("lblMess");
  lblMess->Move(240, 2160, 2535, 375);
  lblMess->SetBack(kDarkBlue);
  lblMess->SetFore(kWhite);
  lblMess->SetFont(ui::Font{kGothic, 12, true});

  // --- operator keys: two rows of two, a wide 代入 below ---
  fraSousa = &Add<ui::Frame>("fraSousa");
  fraSousa->Move(6120, 2400, 1335, 1695);
  fraSousa->SetCaption(ui::Text(ui::Msg::FrameOperation));
  fraSousa->SetFont(labelFont);
  for (int k = 0; k < kOperationCount; ++k) {
    cmdOPR[k] = &Add<ui::Button>("cmdOPR", k);
    cmdOPR[k]->SetContainer(fraSousa);
    // The index is also the position in Operations(), which OpKey relies on when it turns the key
    // back into an operation.
    cmdOPR[k]->SetCaption(ui::Text(Operations()[k].key));
    cmdOPR[k]->SetFont(ui::Font{kGothic, 12, false});
    cmdOPR[k]->SetTabIndex(tab++);
    if (k < 4) {
      // Even k goes left and odd k right, with 0 and 1 in the upper row: k = 3 lands at 720, 780.
      cmdOPR[k]->Move(k % 2 == 0 ? 120 : 720, k < 2 ? 300 : 780, 495, 375);
    } else {
      cmdOPR[k]->Move(120, 1260, 1095, 375);
    }
  }

  // --- number keys: 7 8 9 / 4 5 6 / 1 2 3 / a double-width 0 beside "-" ---
  fraNumber = &Add<ui::Frame>("fraNumber");
  fraNumber->Move(7800, 2400, 1695, 2055);
  fraNumber->SetCaption(ui::Text(ui::Msg::FrameNumber));
  fraNumber->SetFont(labelFont);
  constexpr int kCol[3] = {120, 615, 1110};
  constexpr int kRow[4] = {300, 735, 1170, 1605};
  constexpr int kKeyW = 465, kKeyH = 375;
  for (int k = 0; k < 11; ++k) {
    // Indexes 0 to 9 are the digits themselves and 10 is the minus key; NumberKey uses the index
    // as the digit's value.
    cmdNumber[k] = &Add<ui::Button>("cmdNumber", k);
    cmdNumber[k]->SetContainer(fraNumber);
    cmdNumber[k]->SetCaption(k < 10 ? std::to_string(k) : "-");
    cmdNumber[k]->SetFont(ui::Font{kGothic, 12, false});
  }
  for (int d = 1; d <= 9; ++d) {
    // Rows count from the top while digits grow from the bottom: 7 gives column 0, row 2 - 2 = 0,
    // and 1 gives column 0, row 2.
    cmdNumber[d]->Move(kCol[(d - 1) % 3], kRow[2 - (d - 1) / 3], kKeyW, kKeyH);
  }
  // The width is 615 - 120 + 465 = 960, so the key ends at 1080, flush with the second column.
  cmdNumber[0]->Move(kCol[0], kRow[3], kCol[1] - kCol[0] + kKeyW, kKeyH);
  cmdNumber[10]->Move(kCol[2], kRow[3], kKeyW, kKeyH);
  // Tab through the keys as they are laid out, top row first.
  for (int k : {7, 8, 9, 4, 5, 6, 1, 2, 3, 0, 10})
    cmdNumber[k]->SetTabIndex(tab++);

  // --- execute and correct, each with its picture ---
  cmdJikkou = &Add<ui::Button>("cmdJikkou");
  cmdJikkou->Move(8040, 4680, 1455, 495);
  cmdJikkou->SetCaption(ui::Text(ui::Msg::Execute));
  cmdJikkou->SetTabIndex(tab++);
  imgJikkou = &Add<ui::Image>("imgJikkou");
  imgJikkou->Move(7560, 4680, 450, 495);
  imgJikkou->SetPicture("jikkou");
  cmdTeisei = &Add<ui::Button>("cmdTeisei");
  cmdTeisei->Move(8040, 5400, 1455, 495);
  cmdTeisei->SetCaption(ui::Text(ui::Msg::Correct));
  cmdTeisei->SetTabIndex(tab++);
  imgTeisei = &Add<ui::Image>("imgTeisei");
  imgTeisei->Move(7560, 5400, 450, 495);
  imgTeisei->SetPicture("teisei");

  // --- commands down the right edge ---
  cmdHelp = &Add<ui::Button>("cmdHelp");
  cmdHelp->Move(8400, 360, 1095, 495);
  cmdHelp->SetCaption(ui::Text(ui::Msg::Usage));
  cmdNext = &Add<ui::Button>("cmdNext");
  cmdNext->Move(8400, 1080, 1095, 495);
  cmdNext->SetCaption(ui::Text(ui::Msg::NextProblem));
  cmdSelect = &Add<ui::Button>("cmdSelect");
  cmdSelect->Move(8400, 1800, 1095, 495);
  cmdSelect->SetCaption(ui::Text(ui::Msg::ChangeUnit));
  for (ui::Button* b : {cmdJikkou, cmdTeisei, cmdHelp, cmdNext, cmdSelect}) {
    b->SetFont(ui::Font{kGothic, 12, false});
  }
  for (ui::Button* b : {cmdHelp, cmdNext, cmdSelect})
    b->SetTabIndex(tab++);
  lblNext = &Add<ui::Label>("lblNext");
  // The mark stands beside cmdNext and is shown by Execute once both answers are found.
  lblNext->Move(8160, 1200, 255, 255);
  lblNext->SetBack(kRed);
  lblNext->SetVisible(false);

  // --- timers ---
  timClock = &Add<ui::Timer>("timClock");
  timClock->SetInterval(1000);
  timClock->SetEnabled(true);
  timPrompt = &Add<ui::Timer>("timPrompt");
  timPrompt->SetInterval(1000);
  // Stays off until Execute finds the problem solved.
  timPrompt->SetEnabled(false);

  // --- menus ---
  struct MenuRow {
    // Points at the window's own member, so one row both creates the item and fills the pointer
    // the handlers and routes use. An empty parent marks a top-level menu.
    ui::MenuItem** item;
    const char* name;
    ui::Msg caption;
    const char* parent;
  };
  const MenuRow menus[] = {
      {&mnuFile, "mnuFile", ui::Msg::MenuFile, ""},
      {&mnuOpen, "mnuOpen", ui::Msg::MenuOpen, "mnuFile"},
      {&mnuPrint, "mnuPrint", ui::Msg::MenuPrint, "mnuFile"},
      {&mnuEnd, "mnuEnd", ui::Msg::MenuEnd, "mnuFile"},
      {&mnuEdit, "mnuEdit", ui::Msg::MenuEdit, ""},
      {&mnuTeisei, "mnuTeisei", ui::Msg::MenuTeisei, "mnuEdit"},
      {&mnuReset, "mnuReset", ui::Msg::MenuReset, "mnuEdit"},
      {&mnuDisplay, "mnuDisplay", ui::Msg::MenuDisplay, ""},
      {&mnuKiroku, "mnuKiroku", ui::Msg::MenuKiroku, "mnuDisplay"},
      {&mnuRun, "mnuRun", ui::Msg::MenuRun, ""},
      {&mnuExe, "mnuExe", ui::Msg::MenuExe, "mnuRun"},
      {&mnuHelp, "mnuHelp", ui::Msg::MenuHelp, ""},
      {&mnuDispHelp, "mnuDispHelp", ui::Msg::MenuDispHelp, "mnuHelp"},
      {&mnuVersion, "mnuVersion", ui::Msg::MenuVersion, "mnuHelp"},
  };
  for (const MenuRow& m : menus) {
    *m.item = &Add<ui::MenuItem>(m.name);
    (*m.item)->SetCaption(ui::Text(m.caption));
    (*m.item)->SetParent(m.parent);
  }

  // --- click routing: one loop or table per group ---
  // The answer boxes 12 and 13 act as equations 13 and 14, so they go to the equation key too.
  for (int k = 0; k < 14; ++k) {
    // k is captured by value because the lambda outlives the loop. For 12 and 13 ShikiKey gets
    // past neither its count test nor its key-array test, so a click there never becomes an
    // operand.
    pctShiki[k]->onClick = [this, k] { ShikiKey(k); };
    if (k < 12) cmdShiki[k]->onClick = [this, k] { ShikiKey(k); };
  }
  for (int k = 0; k < kOperationCount; ++k)
    cmdOPR[k]->onClick = [this, k] { OpKey(k); };
  for (int k = 0; k < 11; ++k)
    cmdNumber[k]->onClick = [this, k] { NumberKey(k); };
  // Inside this function the name hides the Route that HintRoute and ModelRoute use. The base
  // pointer lets buttons, images and menu items share one table.
  struct Route {
    ui::Control* control;
    void (FrmMain::*handler)();
  };
  const Route routes[] = {
      {cmdJikkou, &FrmMain::Execute},
      {imgJikkou, &FrmMain::Execute},
      {mnuExe, &FrmMain::Execute},
      {cmdTeisei, &FrmMain::CorrectionButton},
      {imgTeisei, &FrmMain::CorrectionButton},
      {mnuTeisei, &FrmMain::CorrectionMenu},
      {cmdNext, &FrmMain::NextProblem},
      {cmdSelect, &FrmMain::UnitChangeButton},
      {mnuOpen, &FrmMain::UnitChangeMenu},
      {mnuReset, &FrmMain::ClearCommand},
      {mnuEnd, &FrmMain::EndAtOnce},
      {mnuPrint, &FrmMain::PrintCommand},
      {mnuKiroku, &FrmMain::ShowRecordWindow},
      {mnuVersion, &FrmMain::ShowAbout},
      {mnuDispHelp, &FrmMain::ShowHelp},
      {cmdHelp, &FrmMain::ShowHelp},
  };
  for (const Route& r : routes) {
    // The handler is copied into the lambda, since the table is gone when BuildLayout returns.
    r.control->onClick = [this, h = r.handler] { (this->*h)(); };
  }
  timClock->onTick = [this] { ClockTick(); };
  timPrompt->onTick = [this] { PromptTick(); };

  // --- what a screen reader says for controls whose caption is a symbol or a picture ---
  // In the order of Operation, as the keys are.
  static constexpr ui::Msg kOperatorNames[kOperationCount] = {ui::Msg::SpeakAdd, ui::Msg::SpeakMul,
                                                              ui::Msg::SpeakSub, ui::Msg::SpeakDiv,
                                                              ui::Msg::SpeakSubst};
  for (int k = 0; k < kOperationCount; ++k)
    cmdOPR[k]->SetAccessibleName(ui::Text(kOperatorNames[k]));
  cmdNumber[10]->SetAccessibleName(ui::Text(ui::Msg::SpeakMinus));
  // The arrows beside 実行 and 訂正 and the braces are pictures only: left unnamed, a reader
  // passes over them (the buttons say the same).
  lblNext->SetAccessibleName(ui::Text(ui::Msg::SpeakNextMark));
  // A name by number only, for an empty slot; OnControlChanged adds the equation once one is
  // drawn.
  for (int k = 0; k < 12; ++k)
    cmdShiki[k]->SetAccessibleName(ui::Text(ui::Msg::SpeakShiki, {MaruNo(k + 1)}));
}

// Handles two kinds of control, the composing line and the drawing surfaces, and ignores the rest.
void FrmMain::OnControlChanged(ui::Control& c) {
  // The composing line and the verdict are read out as they change, wherever the focus is.
  if (&c == lblMess) {
    if (!lblMess->caption().empty() && lblMess->caption() != announced_)
      host().Announce(lblMess->caption());
    // An emptied line is remembered as well, so composing ① again after a correction is read out
    // again.
    announced_ = lblMess->caption();
    return;
  }
  const int k = c.index();
  // The index alone does not identify a surface, because cmdShiki[3] and cmdNumber[3] carry index
  // 3 too; the address settles it.
  if (k < 0 || k >= static_cast<int>(pctShiki.size()) || pctShiki[k] != &c) return;
  auto& surface = *pctShiki[k];
  const std::string& current = surface.accessibleName();
  // Each printed piece of an equation comes here: only a new name needs work.
  if (!current.empty() && current == spoken_[k]) return;
  // DrawShiki names the surface with the text it draws; a line printed alone (the verdict)
  // names it with that line.
  std::string name = current;
  if (name.empty()) {
    for (const auto& item : surface.items())
      name += item.text;
  }
  // Stored before the surface is renamed: if the renaming reports a change in turn, that call
  // finds the name already spoken and returns. The same test keeps the answer prefix below from
  // being added twice.
  spoken_[k] = SpokenShiki(name);
  // The answers read as answers ("答え x = 3"), not as one more equation.
  if (k >= kMaxShiki && !spoken_[k].empty() && spoken_[k] != " ")
    spoken_[k] = ui::Text(ui::Msg::ModelAnswer) + " " + spoken_[k];
  if (spoken_[k] != current) surface.SetAccessibleName(spoken_[k]);
  // The answer boxes have no button, and during BuildLayout a surface exists before its button
  // does.
  if (k < static_cast<int>(cmdShiki.size()) && cmdShiki[k] != nullptr) {
    const std::string number = MaruNo(k + 1);
    cmdShiki[k]->SetAccessibleName(spoken_[k].empty()
                                       ? ui::Text(ui::Msg::SpeakShiki, {number})
                                       : ui::Text(ui::Msg::SpeakShikiWith, {number, spoken_[k]}));
  }
}

// Each such refusal is counted under the general message, whatever the detail; the detail only
// appears on the second line of the box.
void FrmMain::OpError(const std::string& detail) {
  CountRefusal(ui::Text(ui::Msg::OpError));
  host().Beep();
  ui::InfoBox(host(), ui::Text(ui::Msg::OpError) + ui::CRLF + detail);
}

// Sets the keys only; callers store the stage in s_ themselves. OpKey narrows the number keys
// after this call, and the reverse order would undo that.
void FrmMain::SetButtonStage(ButtonStage stage) {
  // {execute, numbers, operators} per stage; the equation buttons are left alone.
  static constexpr bool kStages[4][3] = {
      {false, false, false}, {false, false, true}, {false, true, false}, {true, false, false}};
  // The enum value picks the row, so the rows must follow the order of ButtonStage.
  const int k = static_cast<int>(stage);
  if (k < 0 || k > 3) return;
  cmdJikkou->SetEnabled(kStages[k][0]);
  EnableNumbers(kStages[k][1]);
  EnableOps(kStages[k][2]);
}

void FrmMain::EnableOps(bool on) {
  for (ui::Button* b : cmdOPR)
    b->SetEnabled(on);
}

void FrmMain::EnableNumbers(bool on) {
  for (ui::Button* b : cmdNumber)
    b->SetEnabled(on);
}

// Covers the buttons but not the drawings, whose clicks also reach ShikiKey.
void FrmMain::EnableShikiButtons(bool on) {
  for (ui::Button* b : cmdShiki)
    b->SetEnabled(on);
}

void FrmMain::ClockTick() {
  // A 16-bit count: a problem left open for nine hours stays at the largest value rather
  // than wrapping to a negative time.
  if (s_.ElapsedSec < kInt16Max) ++s_.ElapsedSec;
}

// The first two slots keep their drawings and term counts here; LoadProblem resets those counts
// and sets the new problem.
void FrmMain::ClearBoard() {
  EndAttempt();  // before the clock is reset: the row takes its seconds
  for (int k = 2; k < 12; ++k) {
    pctShiki[k]->Clear();
    cmdShiki[k]->SetVisible(false);
    lblCom[k]->SetCaption("");
  }
  pctShiki[12]->Clear();
  pctShiki[13]->Clear();
  // The clock stays stopped at zero until ShikiKey starts it at the first pick.
  timClock->SetEnabled(false);
  s_.Solved = false;
  // The corrections take an empty line to mean that nothing is being composed, so the text must go
  // together with the stage and operands.
  lblMess->SetCaption("");
  s_.ShikiCount = 0;
  s_.ElapsedSec = 0;
  s_.FirstShiki = 0;
  s_.SecondShiki = 0;
  s_.AnsX.clear();
  s_.AnsY.clear();
  s_.OpName.reset();
  s_.Operand = 0;
  s_.InputStage = InputStage::None;
  // TermCount goes by equation number, so 3 here matches control index 2 in the loop above.
  for (int n = 3; n <= kMaxShiki; ++n)
    s_.TermCount[n] = 0;
  lblStar[0]->SetVisible(false);
  lblStar[1]->SetVisible(false);
}

}  // namespace mivalo
