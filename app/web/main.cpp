// The program in a browser page: the board window on the web host.
#include <emscripten.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "mainwin/frmmain.h"
#include "mainwin/shared.h"
#include "records/mapfile.h"
#include "ui/host.h"
#include "ui/messages.h"
#include "ui/web/webhost.h"

// clang-format off
// The languages the page should speak, most wanted first, one a line: the one chosen in the
// language menu (kept in the browser's storage), then the browser's own.
EM_JS(int, mivalo_languages, (char* to, int cap), {
  let chosen = null;
  try { chosen = window.localStorage.getItem("mivalo:language"); } catch (e) {}
  const all = (chosen ? [chosen] : []).concat(navigator.languages || [navigator.language || ""]);
  return stringToUTF8(all.join("\n"), to, cap);
});
EM_JS(void, mivalo_set_page_language, (const char* code), {
  document.documentElement.lang = UTF8ToString(code);
});
EM_JS(void, mivalo_keep_language, (const char* code), {
  try { window.localStorage.setItem("mivalo:language", UTF8ToString(code)); } catch (e) {}
});
// clang-format on

namespace {

void ChooseLanguage() {
  char list[512];
  mivalo_languages(list, sizeof list);
  std::vector<std::string> wanted;
  std::string_view rest = list;
  while (!rest.empty()) {
    const std::size_t nl = std::min(rest.find('\n'), rest.size());
    wanted.emplace_back(rest.substr(0, nl));
    rest.remove_prefix(std::min(nl + 1, rest.size()));
  }
  ui::SetLanguage(ui::ChooseLanguage(wanted));
  mivalo_set_page_language(std::string(ui::LanguageCode(ui::CurrentLanguage())).c_str());
}

// The web edition's file menu also hands the records out and takes them in, since a browser
// keeps them where no file manager reaches them.
void AddRecordFileItems(mivalo::FrmMain& frm, ui::WebHost& host, mivalo::Shared& s) {
  struct Item {
    const char* name;
    std::string caption;
  };
  const Item items[] = {{"mnuRecordLine", "-"},
                        {"mnuExport", ui::Text(ui::Msg::MenuExportRecords)},
                        {"mnuImport", ui::Text(ui::Msg::MenuImportRecords)}};
  for (const Item& i : items) {
    auto& item = frm.Add<ui::MenuItem>(i.name);
    item.SetCaption(i.caption);
    item.SetParent("mnuFile");
  }
  frm.Find("mnuExport")->onClick = [&host, &s] {
    const ui::Converted bytes = mivalo::MapFileBytes(s, s.AppDir, host);
    if (!bytes.ok) {
      host.MsgBox(ui::Text(ui::Msg::ExportFailed) + ui::Text(ui::Msg::Because, {bytes.reason}),
                  ui::BoxKind::Warning, ui::Text(ui::Msg::TitleConfirm));
      return;
    }
    host.Download("map.dat", bytes.text);
  };
  frm.Find("mnuImport")->onClick = [&host, &s] {
    host.PickFile(".dat,text/plain",
                  [&host, &s](const std::string& name, const std::string& bytes) {
                    mivalo::TakeMapFile(s, s.AppDir, host, name, bytes);
                  });
  };
}

}  // namespace

int main() {
  ChooseLanguage();
  ui::WebHost host;
  mivalo::Shared shared;
  mivalo::FrmMain frmMain(host, shared);
  frmMain.AddLearningAids();
  frmMain.AddLanguageMenu([] {
    const std::string code(ui::LanguageCode(ui::CurrentLanguage()));
    mivalo_keep_language(code.c_str());
    mivalo_set_page_language(code.c_str());
  });
  AddRecordFileItems(frmMain, host, shared);
  // The stage is the main window's size; CenterForm places every dialog on it.
  host.SetStage({frmMain.geometry().width, frmMain.OuterHeight()});
  try {
    host.Show(frmMain);
    if (!frmMain.unloaded()) {
      host.MarkReady();
      host.Run();
    }
  } catch (const ui::ProgramEnded&) {
    // EndProgram unwinds to here.
  }
  host.Ended();
  return 0;
}
