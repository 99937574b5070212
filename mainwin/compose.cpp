// Composing an operation: the equation, operator and number keys. Keyboard commands call
// these handlers whatever the keys' enabled state, so each one tests the board itself.

#include <cstdlib>
#include <optional>
#include <string>

#include "display/display.h"
#include "engine/board.h"
#include "engine/step.h"
#include "mainwin/frmmain.h"
#include "ui/host.h"
#include "ui/messages.h"

namespace mivalo {

namespace {}  // namespace

void FrmMain::ShikiKey(int index) {
  if (s_.Solved) {
    OpError(ui::Text(ui::Msg::ChangeProblem));
    return;
  }
  // Before any test: the first pick of a problem starts the clock even when refused.
  if (!timClock->enabled()) timClock->SetEnabled(true);

  const int n = index + 1;
  if (n < 1 || n > s_.ShikiCount || index >= static_cast<int>(cmdShiki.size())) {
    Refuse(ui::Msg::NoSuchShiki);
    return;
  }
  if (s_.InputStage == InputStage::First || s_.InputStage == InputStage::Complete) {
    OpError("");
    return;
  }
  const OperationRow* row = RowOf(s_.OpName);
  if (s_.InputStage == InputStage::Operator && row && !row->TakesEquation()) {
    OpError(ui::Text(row->equation.pickRefusal.value_or(ui::Msg::Count)));
    return;
  }

  if (s_.InputStage == InputStage::None) {
    s_.FirstShiki = static_cast<std::int16_t>(n);
    lblMess->SetCaption(MaruNo(n));
    s_.InputStage = InputStage::First;
  } else if (s_.InputStage == InputStage::Operator) {
    s_.SecondShiki = static_cast<std::int16_t>(n);
    lblMess->SetCaption(lblMess->caption() + MaruNo(n));
    s_.InputStage = InputStage::Complete;
  }
  s_.OperandKind = OperandKind::Equation;

  if (s_.OpToggle == OpToggle::On) {
    s_.OpToggle = OpToggle::Off;
  } else {
    EnableOps(true);
    s_.OpToggle = OpToggle::On;
  }

  if (s_.ButtonStage == ButtonStage::Idle) {
    s_.ButtonStage = ButtonStage::WantOperator;
    SetButtonStage(s_.ButtonStage);
  } else if (s_.ButtonStage == ButtonStage::WantOperand) {
    s_.ButtonStage = ButtonStage::Ready;
    SetButtonStage(s_.ButtonStage);
    cmdJikkou->SetFocus();
  }
}

void FrmMain::OpKey(int index) {
  if (s_.Solved) {
    OpError(ui::Text(ui::Msg::ChangeProblem));
    return;
  }
  if (s_.InputStage != InputStage::First) {
    OpError("");
    return;
  }
  const std::optional<Operation> op = OperationAt(index);
  const OperationRow* row = RowOf(op);
  if (!row) return;

  if (op == Operation::Subst) {
    // Only x = c or y = c can be substituted.
    s_.SubstVar = SubstSource(s_, s_.FirstShiki);
    if (s_.SubstVar.empty()) {
      Refuse(ui::Msg::OnlyConstantsSubstitute);
      return;
    }
  }

  s_.OpName = op;
  lblMess->SetCaption(lblMess->caption() + ui::Text(row->key));
  s_.OperandKind = OperandKind::Operator;
  s_.InputStage = InputStage::Operator;
  s_.ButtonStage = ButtonStage::WantOperand;
  SetButtonStage(s_.ButtonStage);
  if (!row->TakesNumber()) {
    EnableNumbers(false);  // only an equation can follow
  } else if (!row->TakesEquation()) {
    EnableShikiButtons(false);  // only a number can follow
  }
}

void FrmMain::NumberKey(int index) {
  if (s_.Solved) {
    OpError(ui::Text(ui::Msg::ChangeProblem));
    return;
  }
  const OperationRow* row = RowOf(s_.OpName);
  if ((row && !row->TakesNumber()) || s_.InputStage == InputStage::None ||
      s_.InputStage == InputStage::First) {
    OpError("");
    return;
  }
  if (index < 0 || index >= static_cast<int>(cmdNumber.size())) return;

  if (s_.OperandKind != OperandKind::Number) {  // this key begins the number
    s_.Operand = 0;
    s_.OperandSign = 1;
  }

  std::string text = lblMess->caption();
  if (index <= 9) {
    const int v = std::abs(static_cast<int>(s_.Operand)) * 10 + index;
    if (v > 1000) {
      Refuse(ui::Msg::AbsoluteOver1000);
      return;
    }
    s_.Operand = static_cast<std::int16_t>(v);
    // Digits typed after the minus key go inside its parentheses, which end the text.
    const std::string digit = std::to_string(index);
    const std::string& close = ui::Text(ui::Msg::CloseOperand);
    if (s_.OperandSign < 0 && text.ends_with(close)) {
      text.insert(text.size() - close.size(), digit);
    } else {
      text += digit;
    }
  } else {
    s_.OperandSign = -1;
    text += ui::Text(ui::Msg::MinusOperand);
  }
  lblMess->SetCaption(text);

  s_.Operand = static_cast<std::int16_t>(s_.OperandSign * std::abs(static_cast<int>(s_.Operand)));
  s_.OperandKind = OperandKind::Number;
  s_.InputStage = InputStage::Complete;
  cmdJikkou->SetEnabled(true);
  cmdJikkou->SetFocus();
}

}  // namespace mivalo
