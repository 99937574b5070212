// The program in a browser page: the board window on the web host.
#include <string>

#include "mainwin/frmmain.h"
#include "mainwin/shared.h"
#include "records/mapfile.h"
#include "ui/host.h"
#include "ui/messages.h"
#include "ui/web/webhost.h"

namespace {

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
  ui::SetLanguage(ui::kJapanese);
  ui::WebHost host;
  mivalo::Shared shared;
  mivalo::FrmMain frmMain(host, shared);
  frmMain.AddLearningAids();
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
