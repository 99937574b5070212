// Composing an operation: the equation, operator and number keys. Keyboard commands call
// these handlers whatever the keys' enabled state, so each one tests the board itself.

#include <cstdlib>
#include <string>

#include "engine/board.h"
#include "mainwin/frmmain.h"
#include "ui/host.h"

namespace mivalo {

namespace {

constexpr const char* kClosingParen = "）";
constexpr const char* kMinusText = "（－）";

void InfoBox(ui::Host& host, const std::string& text) {
  host.MsgBox(text, ui::BoxKind::Info, "確認");
}

}  // namespace

void FrmMain::ShikiKey(int index) {
  if (s_.Solved) {
    OpError("問題を変更してください");
    return;
  }
  // Before any test: the first pick of a problem starts the clock even when refused.
  if (!timClock->enabled()) timClock->SetEnabled(true);

  const int n = index + 1;
  if (n < 1 || n > s_.ShikiCount || index >= static_cast<int>(cmdShiki.size())) {
    InfoBox(host(), "式がありません");
    return;
  }
  if (s_.InputStage == 1 || s_.InputStage == 3) {
    OpError("");
    return;
  }
  if (s_.InputStage == 2 && s_.OpName == "×") {
    OpError("式と式をかけることはできません");
    return;
  }
  if (s_.InputStage == 2 && s_.OpName == "÷") {
    OpError("式と式をわることはできません");
    return;
  }

  if (s_.InputStage == 0) {
    s_.FirstShiki = static_cast<std::int16_t>(n);
    lblMess->SetCaption(cmdShiki[index]->caption());
    s_.InputStage = 1;
  } else if (s_.InputStage == 2) {
    s_.SecondShiki = static_cast<std::int16_t>(n);
    lblMess->SetCaption(lblMess->caption() + cmdShiki[index]->caption());
    s_.InputStage = 3;
  }
  s_.OperandKind = 0;

  if (s_.OpToggle == 1) {
    s_.OpToggle = 0;
  } else {
    EnableOps(true);
    s_.OpToggle = 1;
  }

  if (s_.ButtonStage == 0) {
    s_.ButtonStage = 1;
    SetButtonStage(1);
  } else if (s_.ButtonStage == 2) {
    s_.ButtonStage = 3;
    SetButtonStage(3);
    cmdJikkou->SetFocus();
  }
}

void FrmMain::OpKey(int index) {
  if (s_.Solved) {
    OpError("問題を変更してください");
    return;
  }
  if (s_.InputStage != 1) {
    OpError("");
    return;
  }
  if (index < 0 || index >= static_cast<int>(cmdOPR.size())) return;
  const std::string op = cmdOPR[index]->caption();

  if (op == "代入") {
    // Only x = c or y = c can be substituted; the terms are found by their tags, so an
    // equation whose terms moved is read the same way.
    const Coefficient x = SumOfTag(s_, s_.FirstShiki, "x");
    const Coefficient y = SumOfTag(s_, s_.FirstShiki, "y");
    const Coefficient c = SumOfTag(s_, s_.FirstShiki, "$");
    if (x.IsZero() && y.IsOne() && c.IsZero()) {
      s_.SubstVar = "y";
    } else if (c.IsZero() && y.IsZero() && x.IsOne()) {
      s_.SubstVar = "x";
    } else {
      s_.SubstVar = "";
      InfoBox(host(), "ｘ＝定数、ｙ＝定数　の形の式しか、代入できません");
      return;
    }
  }

  s_.OpName = op;
  lblMess->SetCaption(lblMess->caption() + op);
  s_.OperandKind = 2;
  s_.InputStage = 2;
  s_.ButtonStage = 2;
  SetButtonStage(2);
  if (op == "代入") {
    EnableNumbers(false);  // only an equation can follow
  } else if (op == "×" || op == "÷") {
    EnableShikiButtons(false);  // only a number can follow
  }
}

void FrmMain::NumberKey(int index) {
  if (s_.Solved) {
    OpError("問題を変更してください");
    return;
  }
  if (s_.OpName == "代入" || s_.InputStage == 0 || s_.InputStage == 1) {
    OpError("");
    return;
  }
  if (index < 0 || index >= static_cast<int>(cmdNumber.size())) return;

  if (s_.OperandKind != 1) {  // this key begins the number
    s_.Operand = 0;
    s_.OperandSign = 1;
  }

  std::string text = lblMess->caption();
  if (index <= 9) {
    const int v = std::abs(static_cast<int>(s_.Operand)) * 10 + index;
    if (v > 1000) {
      InfoBox(host(), "絶対値が１０００を越える数は、入力できません。");
      return;
    }
    s_.Operand = static_cast<std::int16_t>(v);
    // Digits typed after the minus key go inside its parentheses.
    const std::string& digit = cmdNumber[index]->caption();
    const std::string close = kClosingParen;
    if (text.size() >= close.size() && text.ends_with(close)) {
      text.insert(text.size() - close.size(), digit);
    } else {
      text += digit;
    }
  } else {
    s_.OperandSign = -1;
    text += kMinusText;
  }
  lblMess->SetCaption(text);

  s_.Operand = static_cast<std::int16_t>(s_.OperandSign * std::abs(static_cast<int>(s_.Operand)));
  s_.OperandKind = 1;
  s_.InputStage = 3;
  cmdJikkou->SetEnabled(true);
  cmdJikkou->SetFocus();
}

}  // namespace mivalo
