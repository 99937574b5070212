/*
 * Builds the small dialogs and runs the print confirmation. Each constructor lays out its controls
 * and wires the buttons; OnLoad then centres the form and sets the focus, finding controls by the
 * names given at construction. Answers leave through a reference in the verdict dialog and through
 * chosen in the language dialog, and both are written before Unload.
 */
#include "dialogs/dialogs.h"
#include "ui/control.h"
#include "ui/host.h"
#include "ui/messages.h"
#include "version.h"

namespace mivalo {

void ConfirmPrint(ui::Host& host, ui::Window& window) {
  if (host.MsgBox(ui::Text(ui::Msg::ConfirmPrint), ui::BoxKind::WarnOkCancel,
                  ui::Text(ui::Msg::TitleConfirm)) != ui::Answer::OK) {
    return;
  }
  const ui::PrintResult r = host.PrintWindow(window);
  // A failure warns, adding the reason only when there is one; a success speaks up only if the
  // page went to savedTo.
  if (!r.ok) {
    std::string text = ui::Text(ui::Msg::PrintFailed);
    if (!r.error.empty()) text += ui::Text(ui::Msg::Because, {r.error});
    host.MsgBox(text, ui::BoxKind::Warning, ui::Text(ui::Msg::TitleConfirm));
  } else if (!r.savedTo.empty()) {
    // No printer on this machine: tell the student where the page went instead.
    ui::InfoBox(host, ui::Text(ui::Msg::SavedInstead, {r.savedTo}));
  }
}

// choice is kept by reference, so the caller's variable must outlive the dialog; it changes only
// when an answer is clicked.
FrmSentaku::FrmSentaku(ui::Host& host, std::int16_t& choice)
    : Window(host, "frmSentaku"), choice_(choice) {
  SetCaption(ui::Text(ui::Msg::VerdictTitle));
  // Left only through one of the two answers.
  SetControlBox(false);
  SetMinButton(false);
  SetMaxButton(false);
  SetSize(3315, 2820);

  auto& label = Add<ui::Label>("Label1");
  question_ = &label;
  label.Move(240, 120, 3015, 375);
  label.SetCaption(ui::Text(ui::Msg::VerdictQuestion));
  label.SetBack(back());

  struct Choice {
    const char* name;
    ui::Msg caption;
    int top;
    std::int16_t value;
  };
  const Choice choices[] = {{"cmdKainashi", ui::Msg::VerdictNoSolution, 720, 0},
                            {"cmdKaiMusu", ui::Msg::VerdictInfinite, 1680, 1}};
  int tab = 0;
  for (const Choice& c : choices) {
    auto& b = Add<ui::Button>(c.name);
    b.Move(240, c.top, 2775, 495);
    b.SetCaption(ui::Text(c.caption));
    b.SetTabIndex(tab++);
    // Copied because c refers into the local choices array, which is gone by the time of a click.
    const std::int16_t value = c.value;
    b.onClick = [this, value] {
      choice_ = value;
      Unload();
    };
  }
}

void FrmSentaku::NameEquation(const std::string& equation) {
  question_->SetAccessibleName(ui::Text(ui::Msg::SpeakVerdictAbout, {equation}));
}

void FrmSentaku::OnLoad() {
  CenterForm();
  Find("cmdKainashi")->SetFocus();
}

FrmLanguage::FrmLanguage(ui::Host& host) : Window(host, "frmLanguage") {
  std::string title = ui::Text(ui::Msg::MenuLanguage);
  // The menu's caption without its access key: "言語 / Language(&L)", "&Language / 言語".
  if (const auto amp = title.find('&'); amp != std::string::npos) {
    const bool bracketed = amp > 0 && title[amp - 1] == '(';
    // A bracketed key loses four characters from the bracket on, so "(&L)" goes whole; this relies
    // on a one-letter key. In "&Language" only the ampersand goes. A title without one stays as it
    // is.
    title.erase(bracketed ? amp - 1 : amp, bracketed ? 4 : 1);
  }
  SetCaption(title);
  SetControlBox(true);
  SetMinButton(false);
  SetMaxButton(false);
  SetSize(4455, 2175);

  auto& list = Add<ui::ListBox>("lstLanguage");
  list.Move(240, 240, 2415, 1695);
  list.SetTabIndex(0);
  // Rows are added in Language order from 0, so a row's index is its Language value; OnLoad's
  // selection and the OK handler both rely on that.
  for (ui::Language l = 0; l < ui::LanguageCount(); ++l)
    list.AddItem(ui::Text(ui::Msg::LanguageName, l));

  struct Choice {
    const char* name;
    ui::Msg caption;
    int top;
  };
  const Choice choices[] = {{"cmdOK", ui::Msg::Ok, 240}, {"cmdCancel", ui::Msg::Cancel, 840}};
  int tab = 1;
  for (const Choice& c : choices) {
    auto& b = Add<ui::Button>(c.name);
    b.Move(2880, c.top, 1215, 495);
    b.SetCaption(ui::Text(c.caption));
    b.SetTabIndex(tab++);
  }
  Find("cmdOK")->onClick = [this, &list] {
    // A negative index means no row is selected; chosen then stays empty, just as after Cancel.
    if (list.selected() >= 0) chosen = static_cast<ui::Language>(list.selected());
    Unload();
  };
  Find("cmdCancel")->onClick = [this] { Unload(); };
}

void FrmLanguage::OnLoad() {
  CenterForm();
  auto* list = Find<ui::ListBox>("lstLanguage");
  list->Select(static_cast<int>(ui::CurrentLanguage()));
  list->SetFocus();
}

FrmVersion::FrmVersion(ui::Host& host) : Window(host, "frmVersion") {
  SetCaption(ui::Text(ui::Msg::AboutTitle));
  SetControlBox(true);
  SetSize(4455, 3720);

  auto& product = Add<ui::Label>("lblProduct");
  product.Move(600, 360, 3375, 495);
  product.SetCaption(ui::Text(ui::Msg::ProductName));
  product.SetFont(ui::Font{"ＭＳ Ｐゴシック", 15.75, true});
  product.SetBack(back());

  auto& version = Add<ui::Label>("lblVersion");
  version.Move(600, 960, 3375, 375);
  version.SetCaption(ui::Text(ui::Msg::AboutVersion, {MIVALO_VERSION}));
  version.SetFont(ui::Font{"ＭＳ Ｐゴシック", 11.25, false});
  version.SetBack(back());

  auto& ok = Add<ui::Button>("cmdOK");
  ok.Move(1560, 2640, 1455, 615);
  ok.SetCaption(ui::Text(ui::Msg::AboutOk));
  ok.SetTabIndex(0);
  ok.onClick = [this] { Unload(); };
}

void FrmVersion::OnLoad() {
  CenterForm();
  Find("cmdOK")->SetFocus();
}

}  // namespace mivalo
