#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ui/control.h"
#include "ui/messages.h"
#include "ui/window.h"

namespace mivalo {

// Asks "画面を印刷します" and prints the window's image on OK.
void ConfirmPrint(ui::Host& host, ui::Window& window);

// The verdict dialog for an equation 0 = k: sets choice (SpecialChoice: 0 解なし, 1 解は無数に
// ある).
class FrmSentaku : public ui::Window {
 public:
  FrmSentaku(ui::Host& host, std::int16_t& choice);
  // A screen reader hears which equation asks (its number and equation, as read aloud).
  void NameEquation(const std::string& equation);

 protected:
  void OnLoad() override;

 private:
  std::int16_t& choice_;
  ui::Label* question_ = nullptr;
};

// The language dialog: every language of the set by its own name, the current one
// selected. chosen is the one taken with OK; none when the dialog was cancelled.
class FrmLanguage : public ui::Window {
 public:
  explicit FrmLanguage(ui::Host& host);
  std::optional<ui::Language> chosen;

 protected:
  void OnLoad() override;
};

// The about box.
class FrmVersion : public ui::Window {
 public:
  explicit FrmVersion(ui::Host& host);

 protected:
  void OnLoad() override;
};

// The help viewer; loads helpFile (HelpFile) from appDir when it opens. Both are read then,
// not when it is made.
class FrmHelp : public ui::Window {
 public:
  // mainSize: the main window's width and height (twips), which the viewer takes.
  FrmHelp(ui::Host& host, const std::string& appDir, const std::string& helpFile,
          ui::Size mainSize);
  // Loads appDir + name into txtHelp; false (after a message) when it could not, and the
  // text box keeps what it showed.
  bool LoadHelpText(const std::string& name);

 protected:
  void OnLoad() override;

 private:
  // A page button or key: load the page and hand the focus back to the text.
  void OpenPage(const std::string& name);

  const std::string& appDir_;
  const std::string& helpFile_;
  ui::Size mainSize_;
  ui::TextBox& txtHelp_;
};

}  // namespace mivalo
