// Executing the composed operation, and the two ways of taking a step back.

#include <map>
#include <string>

#include "display/display.h"
#include "engine/engine.h"
#include "engine/operation.h"
#include "mainwin/frmmain.h"
#include "ui/host.h"
#include "ui/messages.h"

namespace mivalo {

namespace {

bool OnBoard(const Shared& s, int eq) {
  return eq >= 1 && eq <= s.ShikiCount;
}

// A fresh family id. Ids are only compared between equations on the board, so when the
// 16-bit counter runs out the ids in use are renumbered from 3, keeping which are equal.
std::int16_t NewFamily(Shared& s, int newEq) {
  if (s.LastFamily >= kInt16Max) {
    std::map<std::int16_t, std::int16_t> renumbered;
    std::int16_t next = 2;
    for (int eq = 3; eq < newEq && eq <= kMaxShiki; ++eq) {
      std::int16_t& f = s.Family[eq];
      if (f == 1 || f == 2) continue;
      auto [it, added] = renumbered.try_emplace(f, static_cast<std::int16_t>(next + 1));
      if (added) ++next;
      f = it->second;
    }
    s.LastFamily = next;
  }
  return ++s.LastFamily;
}

}  // namespace

void FrmMain::Execute() {
  if (s_.Solved) {
    OpError(ui::Text(ui::Msg::ChangeProblem));
    return;
  }
  if (s_.InputStage != InputStage::Complete || s_.FirstShiki == 0) {
    OpError("");
    return;
  }
  if (s_.ShikiCount >= kMaxShiki) {
    ui::InfoBox(host(), ui::Text(ui::Msg::BoardFull));
    return;
  }

  const OperationRow* row = RowOf(s_.OpName);
  const bool withShiki = s_.OperandKind == OperandKind::Equation;
  const int first = s_.FirstShiki;
  const int second = s_.SecondShiki;
  const bool known = row && (withShiki ? row->TakesEquation() : row->TakesNumber());
  // Every key tests its own state, so this only guards against a composition left behind
  // by something that changed the board under it.
  if (!known || !OnBoard(s_, first) || (withShiki && !OnBoard(s_, second))) {
    OpError("");
    return;
  }

  const int n = ++s_.ShikiCount;
  auto refuse = [&](const std::string& message) {
    ui::InfoBox(host(), message);
    --s_.ShikiCount;
  };
  if (withShiki) {
    if (s_.Family[first] == s_.Family[second])
      return refuse(ui::Text(row->equation.familyRefusal.value_or(ui::Msg::Count)));
    if (row->op == Operation::Subst) {
      // The target's variable is found by its tag: after a substitution or a dropped term
      // the positions no longer say which term is which.
      if (!s_.SubstVar.empty() && SumOfTag(s_, second, s_.SubstVar).IsZero()) s_.SubstVar = "";
      if (s_.SubstVar.empty()) return refuse(ui::Text(ui::Msg::NoVariableToSubstitute));
    }
  } else if (row->number.zeroRefusal && s_.Operand == 0) {
    return refuse(ui::Text(*row->number.zeroRefusal));
  }

  const std::string a = MaruNo(first);
  std::string caption;
  bool made = false;
  if (withShiki) {
    made = row->equation.run(s_, host(), n, first, second);
    caption = row->equation.caption.Fill(a, MaruNo(second));
  } else {
    made = row->number.run(s_, host(), first, s_.Operand);
    caption = row->number.caption.Fill(a, std::to_string(s_.Operand));
  }
  if (!made) {
    // The engine has reported why; the composition stays for the student to correct.
    s_.TermCount[n] = 0;
    --s_.ShikiCount;
    return;
  }

  ShowNewShiki(caption, n);
  s_.Family[n] = withShiki ? NewFamily(s_, n) : s_.Family[first];
  CheckShiki(n);

  if (!s_.AnsX.empty() && !s_.AnsY.empty()) {
    EnableNumbers(true);
    EnableOps(true);
    s_.Solved = true;
    lblNext->SetVisible(true);
    timPrompt->SetEnabled(true);
  } else if (n < kMaxShiki) {
    lblMess->SetCaption("");
    s_.FirstShiki = 0;
    cmdShiki[n - 1]->SetVisible(true);
    s_.InputStage = InputStage::None;
    s_.ButtonStage = ButtonStage::Idle;
    SetButtonStage(s_.ButtonStage);
    EnableShikiButtons(true);
  } else {
    ui::PlainBox(host(), ui::Text(ui::Msg::NoAnswer));
  }
}

void FrmMain::ShowNewShiki(const std::string& caption, int n) {
  if (n < 1 || n > kMaxShiki) {
    ui::InfoBox(host(), ui::Text(ui::Msg::BoardFull));
    return;
  }
  lblCom[n - 1]->SetCaption(caption);
  DrawShiki(ShikiText(s_, n), *pctShiki[n - 1]);
}

void FrmMain::ButtonCorrection() {
  if (s_.Solved) {
    OpError(ui::Text(ui::Msg::ChangeProblem));
    return;
  }
  if (s_.ShikiCount < 3 || !lblMess->caption().empty()) {
    lblMess->SetCaption("");  // takes back the composed operation; the equations stay
  } else {
    const int m = s_.ShikiCount;
    cmdShiki[m - 1]->SetVisible(false);
    pctShiki[m - 1]->Clear();
    lblCom[m - 1]->SetCaption("");
    s_.TermCount[m] = 0;
    // The answer goes with the equation that gave it; the number goes too, so that a
    // later equation in this slot is not taken for the one that gave the answer.
    if (s_.AnsXShiki == m) {
      pctShiki[12]->Clear();
      s_.AnsX = "";
      s_.AnsXShiki = 0;
    }
    if (s_.AnsYShiki == m) {
      ui::PlainBox(host(), " " + std::to_string(m));
      pctShiki[13]->Clear();
      s_.AnsY = "";
      s_.AnsYShiki = 0;
    }
    s_.ShikiCount = static_cast<std::int16_t>(m - 1);
  }
  s_.ButtonStage = ButtonStage::Idle;
  s_.OpToggle = OpToggle::Off;
  s_.FirstShiki = 0;
  s_.SecondShiki = 0;
  s_.InputStage = InputStage::None;
  EnableNumbers(false);
  EnableOps(false);
  EnableShikiButtons(true);
}

void FrmMain::MenuCorrection() {
  if (s_.ShikiCount < 3 || !lblMess->caption().empty()) {
    lblMess->SetCaption("");
  } else {
    const int m = s_.ShikiCount;
    cmdShiki[m - 1]->SetVisible(false);
    pctShiki[m - 1]->Clear();
    lblCom[m - 1]->SetCaption("");
    s_.TermCount[m] = 0;
    // The answers stay on the board, but no longer belong to an equation on it.
    if (s_.AnsXShiki == m) s_.AnsXShiki = 0;
    if (s_.AnsYShiki == m) s_.AnsYShiki = 0;
    s_.ShikiCount = static_cast<std::int16_t>(m - 1);
  }
  s_.FirstShiki = 0;
  s_.SecondShiki = 0;
  s_.InputStage = InputStage::None;
}

}  // namespace mivalo
