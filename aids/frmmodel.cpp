/*
 * Builds the model solution window and fills it by replaying a route on a copy of the problem's
 * board. The constructor lays out fixed slots with nothing of the route in them; Fill writes
 * everything that depends on the route, so it can run again whenever the choice or the knowledge
 * of routes changes. AskShortest polls the supplied callback from a timer until it gives a
 * solution, stores that as a second route and refills the window.
 */
#include "aids/frmmodel.h"

#include <string>
#include <utility>

#include "dialogs/dialogs.h"
#include "display/display.h"
#include "engine/step.h"
#include "ui/messages.h"
#include "ui/types.h"

namespace mivalo {

namespace {

const ui::Color kWhite = ui::Rgb(255, 255, 255);
const ui::Color kLightCyan = ui::Rgb(128, 255, 255);

// Twelve slots in three columns of four, each a caption over its equation and its number.
constexpr int kLeft = 120, kColumnStep = 3120, kTop = 720, kRowStep = 1320, kRows = 4;
// The number's width comes out of the slot: the equation gets 2895 - 360 = 2535, and the number
// ends at the slot's right edge. With a column step of 3120, 225 stays free between columns.
constexpr int kSlotW = 2895, kLabelH = 255, kShikiH = 735, kNoW = 360;

}  // namespace

// The board, both texts and the route are copied into members, so the window does not depend on
// the caller's route staying unchanged while it is open.
FrmModel::FrmModel(ui::Host& host, const Board& start, const std::string& first,
                   const std::string& second, const std::string& heading, const Route& route,
                   std::function<const Solution*()> shortest)
    : Window(host, "frmModel"),
      start_(start),
      first_(first),
      second_(second),
      route_(route),
      ask_(std::move(shortest)) {
  SetCaption(ui::Text(ui::Msg::ModelTitle));
  SetSize(9555, 6600);
  SetBack(kWhite);
  const ui::Font label{"ＭＳ ゴシック", 10.5, false};

  lblTitle = &Add<ui::Label>("lblTitle");
  lblTitle->Move(120, 120, 6000, kLabelH);
  lblTitle->SetCaption(heading);
  lblTitle->SetFont(ui::Font{"ＭＳ ゴシック", 10.5, true});
  lblTitle->SetBack(kWhite);
  lblLength = &Add<ui::Label>("lblLength");
  lblLength->Move(120, 390, 3240, kLabelH);
  lblLength->SetFont(label);
  lblLength->SetBack(kWhite);
  lblShorter = &Add<ui::Label>("lblShorter");
  lblShorter->Move(3360, 390, 4200, kLabelH);
  lblShorter->SetFont(label);
  lblShorter->SetBack(kWhite);
  cmdShorter = &Add<ui::Button>("cmdShorter");
  cmdShorter->Move(7680, 300, 1695, 375);
  cmdShorter->SetFont(label);
  // Hidden until Fill finds a shorter route; its caption is set there too, since it depends on
  // which route is showing.
  cmdShorter->SetVisible(false);
  cmdShorter->SetTabIndex(1);
  cmdShorter->onClick = [this] {
    showShortest_ = !showShortest_;
    Fill();
  };

  // Slots run down a column before moving right: k = 5 gives column 1, row 1, so left = 3240 and
  // top = 2040. Slot k holds equation k + 1.
  for (int k = 0; k < kMaxShiki; ++k) {
    const int left = kLeft + kColumnStep * (k / kRows);
    const int top = kTop + kRowStep * (k % kRows);
    lblCom[k] = &Add<ui::Label>("lblCom", k);
    lblCom[k]->Move(left, top, kSlotW, kLabelH);
    lblCom[k]->SetFont(label);
    lblCom[k]->SetBack(kWhite);
    pctShiki[k] = &Add<ui::Surface>("pctShiki", k);
    pctShiki[k]->Move(left, top + kLabelH, kSlotW - kNoW, kShikiH);
    // As on the board: the problem's first equation in Gothic, every other one in Mincho.
    pctShiki[k]->SetFont(ui::Font{k == 0 ? "ＭＳ ゴシック" : "ＭＳ 明朝", 13.5, true});
    // The first two slots are the problem's own equations, plain white; the equations made by
    // steps get a colour and a border.
    pctShiki[k]->SetBack(k < 2 ? kWhite : kLightCyan);
    pctShiki[k]->SetBorder(k >= 2);
    // Beside the equation, where the board has its button.
    lblNo[k] = &Add<ui::Label>("lblNo", k);
    lblNo[k]->Move(left + kSlotW - kNoW + 60, top + kLabelH + 180, kNoW - 60, 375);
    lblNo[k]->SetCaption(MaruNo(k + 1));
    lblNo[k]->SetFont(ui::Font{"ＭＳ 明朝", 12, false});
    lblNo[k]->SetBack(kWhite);
  }

  lblAnswer = &Add<ui::Label>("lblAnswer");
  lblAnswer->Move(120, 5880, 615, kLabelH);
  lblAnswer->SetCaption(ui::Text(ui::Msg::ModelAnswer));
  lblAnswer->SetFont(label);
  lblAnswer->SetBack(kWhite);
  for (int k = 0; k < 2; ++k) {
    pctAns[k] = &Add<ui::Surface>("pctAns", k);
    pctAns[k]->Move(840 + 1680 * k, 5760, 1575, 750);
    pctAns[k]->SetFont(ui::Font{"ＭＳ 明朝", 13.5, true});
    pctAns[k]->SetBack(kWhite);
    pctAns[k]->SetBorder(false);
  }

  cmdClose = &Add<ui::Button>("cmdClose");
  cmdClose->Move(7920, 5880, 1455, 495);
  cmdClose->SetCaption(ui::Text(ui::Msg::ModelClose));
  cmdClose->SetFont(ui::Font{"ＭＳ ゴシック", 12, false});
  cmdClose->SetTabIndex(0);
  cmdClose->onClick = [this] { Unload(); };

  // The small red square of the other windows: a click prints the window.
  lblCopy = &Add<ui::Label>("lblCopy");
  lblCopy->Move(9240, 120, 135, 135);
  lblCopy->SetBack(ui::StandardColor(12));
  // A plain host here would name the constructor's parameter, which the lambda does not capture;
  // this->host() asks the window when the click comes.
  lblCopy->onClick = [this] { ConfirmPrint(this->host(), *this); };
  lblCopy->SetAccessibleName(ui::Text(ui::Msg::SpeakPrint));

  timShortest = &Add<ui::Timer>("timShortest");
  timShortest->SetInterval(100);
  timShortest->SetEnabled(false);
  timShortest->onTick = [this] { AskShortest(); };
}

void FrmModel::OnLoad() {
  CenterForm();
  AskShortest();
  Fill();
  cmdClose->SetFocus();
}

// Runs once at load and then on each tick. The timer stays on only while there is a callback and
// it returns null, so the first solution of any outcome ends the polling.
void FrmModel::AskShortest() {
  const Solution* known = ask_ ? ask_() : nullptr;
  timShortest->SetEnabled(known == nullptr && ask_ != nullptr);
  if (known == nullptr || shortest_) return;
  // The route is built and kept by value, so the pointer from the callback is not needed after
  // this call.
  shortest_ = RouteOf(start_, *known);
  if (loaded()) Fill();
}

// Can be called repeatedly: visibility, captions and answers are set afresh from Shown(), so
// switching routes leaves nothing of the longer one behind.
void FrmModel::Fill() {
  DrawShiki(first_, *pctShiki[0]);
  DrawShiki(second_, *pctShiki[1]);
  std::string ansX, ansY, verdict;
  const SystemKind kind = ProblemKind(start_);
  // Collects what an equation settles: a value of x, a value of y, or a verdict. A later equation
  // overwrites an earlier one's value.
  auto read = [&](const Board& b, int n) {
    const ShikiAnswer a = AnswerOf(b, n);
    if (a.kind == ShikiAnswer::Kind::X) ansX = "x=" + TermText(a.right, "");
    if (a.kind == ShikiAnswer::Kind::Y) ansY = "y=" + TermText(a.right, "");
    if (IsVerdict(a, kind)) {
      // With no variable left, 0 = 0 means infinitely many solutions and, for example, 0 = 3 means
      // none.
      verdict = ui::Text(a.right.Num == 0 ? ui::Msg::Infinite : ui::Msg::NoSolution);
    }
  };
  // The problem's own equations are read first, because one given as x = 3 already supplies an
  // answer that no step will make.
  read(start_, 1);
  read(start_, 2);

  const Route& shown = Shown();
  // Both routes must be found and the other strictly shorter: 5 steps against 6 offers the button,
  // 6 against 6 does not.
  const bool shorter = shortest_ && shortest_->found && route_.found &&
                       shortest_->steps.size() < route_.steps.size();
  cmdShorter->SetVisible(shorter);
  if (!shorter) {
    lblShorter->SetCaption("");
  } else if (showShortest_) {
    lblShorter->SetCaption(ui::Text(ui::Msg::ModelTextbook, {std::to_string(route_.steps.size())}));
    cmdShorter->SetCaption(ui::Text(ui::Msg::ModelShowTextbook));
  } else {
    lblShorter->SetCaption(
        ui::Text(ui::Msg::ModelShorter, {std::to_string(shortest_->steps.size())}));
    cmdShorter->SetCaption(ui::Text(ui::Msg::ModelShowShorter));
  }

  // Only the slots of the route are shown.
  const int used = 2 + (shown.found ? static_cast<int>(shown.steps.size()) : 0);
  for (int k = 0; k < kMaxShiki; ++k) {
    const bool on = k < used;
    lblCom[k]->SetVisible(on);
    pctShiki[k]->SetVisible(on);
    lblNo[k]->SetVisible(on);
    // The problem's two equations were drawn above and stay the same for either route, so only the
    // later slots are emptied.
    if (k >= 2) {
      lblCom[k]->SetCaption("");
      pctShiki[k]->Clear();
    }
  }
  // Cleared before the early return below, so no earlier answer stays beside the message that
  // there is no way.
  pctAns[0]->Clear();
  pctAns[1]->Clear();
  if (!shown.found) {
    lblLength->SetCaption(ui::Text(ui::Msg::ModelNoWay));
    return;
  }
  lblLength->SetCaption(ui::Text(ui::Msg::ModelLength, {std::to_string(shown.steps.size())}));
  // Replayed on a local copy, so start_ remains the problem's start for the next Fill.
  Board board = start_;
  for (const RouteStep& s : shown.steps) {
    // Later steps refer to equations by number, so the replay cannot go on past a step that fails.
    if (!TryStepQuietly(board, s.step)) break;
    // The step's equation is the newest on the board: the first step makes number 3, which goes in
    // slot 2.
    const int n = board.ShikiCount;
    FitCaption(*lblCom[n - 1], StepCaption(s.step), lblCom[n - 1]->font().size);
    DrawShiki(ShikiText(board, n), *pctShiki[n - 1]);
    read(board, n);
  }
  if (!verdict.empty()) {
    // The verdict is one line in place of two answers: it takes the room of both.
    const ui::Rect& a = pctAns[0]->geometry();
    const ui::Rect& b = pctAns[1]->geometry();
    // The width runs from the first box's left to the second's right: 2520 + 1575 - 840 = 3255. A
    // repeated Fill gets the same result, since the left edge and the second box do not move.
    pctAns[0]->Move(a.left, a.top, b.left + b.width - a.left, a.height);
    pctAns[1]->SetVisible(false);
    pctAns[0]->Print(verdict);
    pctAns[0]->SetAccessibleName(ui::Text(ui::Msg::ModelAnswer) + " " + verdict);
    return;
  }
  DrawShiki(ansX, *pctAns[0]);
  DrawShiki(ansY, *pctAns[1]);
}

}  // namespace mivalo
