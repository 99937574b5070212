#include <cstdint>
#include <string>

#include "dialogs/dialogs.h"
#include "ui/fileexists.h"
#include "ui/files.h"
#include "ui/host.h"
#include "ui/keys.h"
#include "ui/messages.h"

namespace mivalo {

namespace {

constexpr const char* kUsage = "usage.txt";
// A help page is a few KB; the cap keeps a huge file from freezing the viewer.
constexpr ui::ReadLimits kHelpLimits{SIZE_MAX, 1024 * 1024};

}  // namespace

FrmHelp::FrmHelp(ui::Host& host, const std::string& appDir, const std::string& helpFile,
                 ui::Size mainSize)
    : Window(host, "frmHelp"),
      appDir_(appDir),
      helpFile_(helpFile),
      mainSize_(mainSize),
      txtHelp_(Add<ui::TextBox>("txtHelp")) {
  SetCaption(ui::Text(ui::Msg::HelpTitle));
  // Left only through 戻る or Esc.
  SetControlBox(false);
  SetMinButton(false);
  SetMaxButton(false);
  SetBack(ui::Rgb(0xC0, 0xFF, 0xFF));

  txtHelp_.Move(120, 600, 9375, 5415);
  txtHelp_.SetMultiLine(true);
  txtHelp_.SetVScroll(true);
  txtHelp_.SetFont(ui::Font{"System", 13.5, false});
  txtHelp_.SetTabIndex(0);
  txtHelp_.SetAccessibleName(ui::Text(ui::Msg::HelpTitle));
  // Nothing can be typed into the page; k, K and Esc are commands.
  txtHelp_.onKeyPress = [this](int& code) {
    if (code == 'k' || code == 'K') {
      OpenPage(kUsage);
    } else if (code == ui::chr::Escape) {
      Unload();
    }
    code = 0;
  };

  int tab = 1;
  auto& usage = Add<ui::Button>("cmdKeyAssign");
  usage.Move(120, 0, 1095, 495);
  usage.SetCaption(ui::Text(ui::Msg::HelpBasics));
  usage.SetTabIndex(tab++);
  usage.onClick = [this] { OpenPage(kUsage); };

  const int lefts[] = {1800, 3000, 4320, 5520, 6720, 7920};
  const ui::Msg captions[] = {ui::Msg::HelpExample1, ui::Msg::HelpExample2, ui::Msg::HelpExample3,
                              ui::Msg::HelpExample4, ui::Msg::HelpExample5, ui::Msg::HelpExample6};
  for (int k = 0; k < 6; ++k) {
    auto& b = Add<ui::Button>("cmdRei", k);
    b.Move(lefts[k], 0, 615, 495);
    b.SetCaption(ui::Text(captions[k]));
    b.SetTabIndex(tab++);
    const std::string page = "example" + std::to_string(k + 1) + ".txt";
    b.onClick = [this, page] { OpenPage(page); };
  }

  auto& exit = Add<ui::Button>("cmdHelpExit");
  exit.Move(8640, 0, 735, 495);
  exit.SetCaption(ui::Text(ui::Msg::HelpBack));
  exit.SetBack(ui::Rgb(0xC0, 0xC0, 0xC0));
  exit.SetTabIndex(tab++);
  exit.onClick = [this] { Unload(); };

  // Ornaments in the wider gaps of the button row; they do nothing and take no focus, so
  // they come last in the tab order.
  const int iconLefts[] = {1320, 3720, 7440};
  for (int k = 0; k < 3; ++k) {
    auto& icon = Add<ui::Image>("imgIcon", k);
    icon.Move(iconLefts[k], 60, 375, 375);
    icon.SetPicture("pencil");
    icon.SetTabIndex(tab++);
  }
}

void FrmHelp::OnLoad() {
  SetSize(mainSize_.width, mainSize_.height - 50);
  CenterForm();
  txtHelp_.SetFocus();
  LoadHelpText(helpFile_);
}

void FrmHelp::OpenPage(const std::string& name) {
  LoadHelpText(name);
  txtHelp_.SetFocus();
}

bool FrmHelp::LoadHelpText(const std::string& name) {
  ui::Host& h = host();
  h.SetBusy(true);
  // The page in the current language where its folder has it (UTF-8), else the Japanese.
  const std::optional<std::string> translated = ui::LanguageFile(h, appDir_, name);
  const std::string path = translated.value_or(appDir_ + name);
  ui::ReadLimits limits = kHelpLimits;
  limits.utf8 = translated.has_value();
  bool loaded = false;
  if (ui::FileExists(h, path)) {
    const ui::ReadResult r = h.Files().ReadLines(path, limits);
    if (r.ok) {
      std::string text;
      for (const std::string& line : r.lines)
        text += line + ui::CRLF;
      txtHelp_.SetText(text);
      loaded = true;
    } else {
      // Found but unreadable: keep the page shown before, half a page would mislead.
      std::string message = ui::Text(ui::Msg::FileUnreadable, {path});
      if (!r.reason.empty()) message += ui::Text(ui::Msg::Because, {r.reason});
      h.MsgBox(message, ui::BoxKind::Warning, ui::Text(ui::Msg::TitleConfirm));
    }
  }
  h.SetBusy(false);
  return loaded;
}

}  // namespace mivalo
