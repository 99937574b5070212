// The language item of the 表示 menu: the dialog, and the window's texts switched at once.

#include <string>
#include <utility>
#include <vector>

#include "dialogs/dialogs.h"
#include "display/display.h"
#include "mainwin/frmmain.h"
#include "ui/host.h"
#include "ui/messages.h"

namespace mivalo {

void FrmMain::AddLanguageMenu(std::function<void()> chosen) {
  languageChosen_ = std::move(chosen);
  if (mnuLanguage != nullptr) return;
  auto& line = Add<ui::MenuItem>("mnuLanguageLine");
  line.SetCaption("-");
  line.SetParent("mnuDisplay");
  mnuLanguage = &Add<ui::MenuItem>("mnuLanguage");
  mnuLanguage->SetCaption(ui::Text(ui::Msg::MenuLanguage));
  mnuLanguage->SetParent("mnuDisplay");
  mnuLanguage->onClick = [this] { ChooseLanguage(); };
}

void FrmMain::ChooseLanguage() {
  FrmLanguage dialog(host());
  host().ShowModal(dialog);
  const ui::Language from = ui::CurrentLanguage();
  if (!dialog.chosen || *dialog.chosen == from) return;
  ui::SetLanguage(*dialog.chosen);
  Retranslate(from);
  if (languageChosen_) languageChosen_();
}

void FrmMain::Retranslate(ui::Language from) {
  const ui::Language to = ui::CurrentLanguage();
  const auto again = [&](const std::string& text) { return ui::Translate(text, from, to); };
  if (const auto t = again(caption())) SetCaption(*t);
  for (const auto& c : controls()) {
    if (c.get() == lblMess) continue;
    // 実行(&R) is both the menu and its first item; another language may tell them apart.
    if (c.get() == mnuRun || c.get() == mnuExe) {
      c->SetCaption(ui::Text(c.get() == mnuRun ? ui::Msg::MenuRun : ui::Msg::MenuExe));
      continue;
    }
    if (const auto t = again(c->caption())) c->SetCaption(*t);
    if (auto* label = dynamic_cast<ui::Label*>(c.get());
        label != nullptr && label->name() == "lblCom")
      FitCaption(*label, label->caption(), kCaptionSize);
    if (const auto t = again(c->accessibleName())) c->SetAccessibleName(*t);
    // A verdict line is the one text a slot's drawing holds; an equation is no message.
    if (auto* surface = dynamic_cast<ui::Surface*>(c.get());
        surface != nullptr && surface->items().size() == 1) {
      if (const auto t = again(surface->items().front().text)) {
        surface->Clear();
        surface->Print(*t);
      }
    }
  }
  // The answers read as "答え x = 3": a word of the message table before the equation.
  const std::string said = ui::Text(ui::Msg::ModelAnswer, from) + " ";
  for (std::size_t k = kMaxShiki; k < pctShiki.size(); ++k) {
    const std::string& name = pctShiki[k]->accessibleName();
    if (!name.starts_with(said)) continue;
    spoken_[k] = ui::Text(ui::Msg::ModelAnswer) + " " + name.substr(said.size());
    pctShiki[k]->SetAccessibleName(spoken_[k]);
  }
  for (std::string* answer : {&s_.AnsX, &s_.AnsY}) {
    if (const auto t = again(*answer)) *answer = *t;
  }
  if (const auto t = again(lblMess->caption())) {
    lblMess->SetCaption(*t);
    return;
  }
  // Else it is a composition, pieced together: the minus's parentheses (digits go between
  // them, so its opening and its close are replaced apart), then the keys.
  const auto opening = [](ui::Language l) {
    const std::string& minus = ui::Text(ui::Msg::MinusOperand, l);
    const std::string& close = ui::Text(ui::Msg::CloseOperand, l);
    return minus.ends_with(close) ? minus.substr(0, minus.size() - close.size()) : minus;
  };
  const std::pair<std::string, std::string> pieces[] = {
      {opening(from), opening(to)},
      {ui::Text(ui::Msg::CloseOperand, from), ui::Text(ui::Msg::CloseOperand, to)},
      {ui::Text(ui::Msg::KeyAdd, from), ui::Text(ui::Msg::KeyAdd, to)},
      {ui::Text(ui::Msg::KeyMul, from), ui::Text(ui::Msg::KeyMul, to)},
      {ui::Text(ui::Msg::KeySub, from), ui::Text(ui::Msg::KeySub, to)},
      {ui::Text(ui::Msg::KeyDiv, from), ui::Text(ui::Msg::KeyDiv, to)},
      {ui::Text(ui::Msg::KeySubst, from), ui::Text(ui::Msg::KeySubst, to)}};
  std::string mess = lblMess->caption();
  for (const auto& [old, now] : pieces) {
    for (std::size_t at = mess.find(old); !old.empty() && at != std::string::npos;
         at = mess.find(old, at + now.size()))
      mess.replace(at, old.size(), now);
  }
  lblMess->SetCaption(mess);
}

}  // namespace mivalo
