// Executing the composed operation, and the two ways of taking a step back.

#include <map>
#include <string>

#include "display/display.h"
#include "engine/engine.h"
#include "mainwin/frmmain.h"
#include "ui/host.h"

namespace mivalo {

namespace {

constexpr const char* kBoardFull = "いっぱいです。式を［訂正］または［クリア］してください";

void InfoBox(ui::Host& host, const std::string& text) {
  host.MsgBox(text, ui::BoxKind::Info, "確認");
}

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
    OpError("問題を変更してください");
    return;
  }
  if (s_.InputStage != 3 || s_.FirstShiki == 0) {
    OpError("");
    return;
  }
  if (s_.ShikiCount >= kMaxShiki) {
    InfoBox(host(), kBoardFull);
    return;
  }

  const std::string& op = s_.OpName;
  const bool withShiki = s_.OperandKind == 0;
  const int first = s_.FirstShiki;
  const int second = s_.SecondShiki;
  const bool known = withShiki ? (op == "＋" || op == "－" || op == "代入")
                               : (op == "×" || op == "÷" || op == "＋" || op == "－");
  // Every key tests its own state, so this only guards against a composition left behind
  // by something that changed the board under it.
  if (!known || !OnBoard(s_, first) || (withShiki && !OnBoard(s_, second))) {
    OpError("");
    return;
  }

  const int n = ++s_.ShikiCount;
  auto refuse = [&](const std::string& message) {
    InfoBox(host(), message);
    --s_.ShikiCount;
  };
  const bool sameFamily = withShiki && s_.Family[first] == s_.Family[second];
  if (op == "×" && s_.Operand == 0) return refuse("０をかけることはできません");
  if (op == "÷" && s_.Operand == 0) return refuse("０では割れません");
  if (op == "＋" && sameFamily) return refuse("同じ式を変形した式はたせません");
  if (op == "－" && sameFamily) return refuse("同じ式を変形したしきはひけません");
  if (op == "代入") {
    if (sameFamily) return refuse("同じ式を変形したしきは代入できません");
    // The target's variable is found by its tag: after a substitution or a dropped term
    // the positions no longer say which term is which.
    if (!s_.SubstVar.empty() && SumOfTag(s_, second, s_.SubstVar).IsZero()) s_.SubstVar = "";
    if (s_.SubstVar.empty()) return refuse("代入する変数がありません");
  }

  const std::string a = MaruNo(first);
  const std::string number = std::to_string(s_.Operand);
  std::string caption;
  bool made = false;
  if (!withShiki && op == "×") {
    made = MulDivShiki(s_, host(), first, "*", s_.Operand);
    caption = a + "式を" + number + "倍すると";
  } else if (!withShiki && op == "÷") {
    made = MulDivShiki(s_, host(), first, "/", s_.Operand);
    caption = a + "式を" + number + "で割ると";
  } else if (!withShiki && op == "＋") {
    made = AddSubConst(s_, host(), first, "+", s_.Operand);
    caption = a + "に" + number + "をたすと";
  } else if (!withShiki && op == "－") {
    made = AddSubConst(s_, host(), first, "-", s_.Operand);
    caption = a + "から" + number + "をひくと";
  } else if (op == "＋") {
    made = AddShiki(s_, host(), n, first, second);
    caption = a + "と" + MaruNo(second) + "をたすと";
  } else if (op == "－") {
    made = SubShiki(s_, host(), n, first, second);
    caption = a + "から" + MaruNo(second) + "をひくと";
  } else {
    made = SubstShiki(s_, host(), first, second);
    caption = a + "を" + MaruNo(second) + "に代入すると";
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
    s_.InputStage = 0;
    s_.ButtonStage = 0;
    SetButtonStage(0);
    EnableShikiButtons(true);
  } else {
    ui::PlainBox(host(), "解は出ませんでした。");
  }
}

void FrmMain::ShowNewShiki(const std::string& caption, int n) {
  if (n < 1 || n > kMaxShiki) {
    InfoBox(host(), kBoardFull);
    return;
  }
  lblCom[n - 1]->SetCaption(caption);
  DrawShiki(ShikiText(s_, n), *pctShiki[n - 1]);
}

void FrmMain::ButtonCorrection() {
  if (s_.Solved) {
    OpError("問題を変更してください");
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
  s_.ButtonStage = 0;
  s_.OpToggle = 0;
  s_.FirstShiki = 0;
  s_.SecondShiki = 0;
  s_.InputStage = 0;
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
  s_.InputStage = 0;
}

}  // namespace mivalo
