// The program in a browser page: the board window on the web host.
#include <emscripten.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "bank/bank.h"
#include "engine/engine.h"
#include "mainwin/frmmain.h"
#include "mainwin/shared.h"
#include "records/mapfile.h"
#include "records/studylog.h"
#include "ui/classfolder.h"
#include "ui/control.h"
#include "ui/files.h"
#include "ui/host.h"
#include "ui/messages.h"
#include "ui/textfile.h"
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
// The page's student= parameter, for a lab machine's link; -1 when there is none.
EM_JS(int, mivalo_student, (char* to, int cap), {
  const name = new URLSearchParams(location.search).get("student");
  if (name === null) return -1;
  return stringToUTF8(name, to, cap);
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
    // The study log too, named after the student and the day: a teacher gathers many.
    mivalo::AppendLog(s.LogPending, s.RecordDir, host);
    const ui::BytesResult log =
        host.Files().ReadBytes(s.RecordDir + mivalo::kLogName, mivalo::kLogReadCap);
    std::string day = host.Today();
    std::replace(day.begin(), day.end(), '/', '-');
    std::string who = ui::SafeFolderName(s.Student.name);
    if (who.empty()) who = mivalo::kNoName;
    host.Download(who + "-" + day + ".csv", log.ok ? log.bytes : mivalo::LogBytes({}, true));
  };
  frm.Find("mnuImport")->onClick = [&host, &s] {
    host.PickFile(
        ".dat,text/plain", mivalo::kMapFileCap,
        [&host, &s](const std::string& name, const std::string& bytes) {
          mivalo::TakeMapFile(s, s.AppDir, host, name, bytes);
        },
        [&host](const std::string& name) {
          mivalo::RefuseMapFile(host, name, ui::Text(ui::Msg::FileTooLarge));
        });
  };
}

// The board is wide; a phone held upright or a tablet in portrait shows it larger with its
// right-hand column (the answers, keys, 実行 and 訂正) under the equations: as one column, or
// its upper and lower halves side by side. Sideways, the keys take the room beside it.
std::vector<ui::WebHost::Arrangement> BoardArrangements(const mivalo::FrmMain& frm) {
  constexpr int kGap = 8 * ui::kTwipsPerPixel;
  const ui::Control* firstRight = frm.Find("pctShiki", 10);
  const ui::Control* lowerRight = frm.Find("fraSousa");
  if (firstRight == nullptr || lowerRight == nullptr) return {};
  const int split = firstRight->geometry().left - kGap;
  const int splitY = lowerRight->geometry().top - kGap;
  const int width = frm.geometry().width, height = frm.geometry().height;
  int leftBottom = 0, upperTop = height, upperBottom = 0, lowerTop = height, lowerBottom = 0;
  int lowerLeft = width, lowerEnd = 0;
  for (const auto& c : frm.controls()) {
    const ui::Rect& r = c->geometry();
    if (c->container() != nullptr || r.width <= 0 || r.height <= 0) continue;
    if (r.left < split) {
      leftBottom = std::max(leftBottom, r.top + r.height);
    } else if (r.top < splitY) {
      upperTop = std::min(upperTop, r.top);
      upperBottom = std::max(upperBottom, r.top + r.height);
    } else {
      lowerTop = std::min(lowerTop, r.top);
      lowerBottom = std::max(lowerBottom, r.top + r.height);
      lowerLeft = std::min(lowerLeft, r.left);
      lowerEnd = std::max(lowerEnd, r.left + r.width);
    }
  }
  const ui::Rect upper{split, 0, width - split, splitY};
  const ui::Rect lower{split, splitY, width - split, height - splitY};
  const int right = width - split;  // the column's width
  const int below = leftBottom + kGap;
  using A = ui::WebHost::Arrangement;
  A column{{std::max(split, right + kGap),
            below + (upperBottom - upperTop) + kGap + (lowerBottom - lowerTop) + kGap},
           {{upper, kGap - split, below - upperTop},
            {lower, kGap - split, below + (upperBottom - upperTop) + kGap - lowerTop}}};
  A halves{
      {std::max(split, 2 * right + kGap),
       below + std::max(upperBottom - upperTop, lowerBottom - lowerTop) + kGap},
      {{upper, kGap - split, below - upperTop}, {lower, kGap - split + right, below - lowerTop}}};
  // A phone held sideways leaves room beside the board, whose height sets its size: the keys,
  // the answers, 実行 and 訂正 move out there, drawn larger, centred down the board's right.
  constexpr double kKeys = 1.6;
  const int keysWidth = static_cast<int>((lowerEnd - lowerLeft) * kKeys);
  const int keysHeight = static_cast<int>((lowerBottom - lowerTop) * kKeys);
  A keys{
      {width + kGap + keysWidth + kGap, height},
      {{lower, width + kGap - static_cast<int>((lowerLeft - split) * kKeys) - split,
        (height - keysHeight) / 2 - static_cast<int>((lowerTop - splitY) * kKeys) - splitY, kKeys}},
      true};
  return {column, halves, keys};
}

// A ques.dat the board can start from: its problem lines all there, none that would end the
// program, and at least one problem (a server's error page has none).
bool QuestionsReadable(const std::string& bytes) {
  constexpr std::size_t kLines = 6 * (1 + mivalo::kProblems);
  if (bytes.size() > 64 * 1024) return false;
  const ui::ReadResult read = ui::DecodeTextFile(bytes);
  if (read.lines.size() < kLines) return false;
  bool any = false;
  for (std::size_t i = 0; i < kLines; ++i) {
    if (i % (1 + mivalo::kProblems) == 0) continue;  // a page's title
    const mivalo::ProblemReading p = mivalo::ReadProblem(read.lines[i]);
    if (p.fault == mivalo::ProblemReading::Fault::InvalidCharacter) return false;
    any = any || !p.Refused();
  }
  return any;
}

}  // namespace

int main() {
  ChooseLanguage();
  ui::WebHost host;
  mivalo::Shared shared;
  char student[256];
  if (const int n = mivalo_student(student, sizeof student); n > 0)
    shared.StudentGiven = std::string(student, static_cast<std::size_t>(n));
  mivalo::FrmMain frmMain(host, shared);
  frmMain.AddLearningAids();
  frmMain.AddZoomItems();
  frmMain.AddLanguageMenu([] {
    const std::string code(ui::LanguageCode(ui::CurrentLanguage()));
    mivalo_keep_language(code.c_str());
    mivalo_set_page_language(code.c_str());
  });
  AddRecordFileItems(frmMain, host, shared);
  frmMain.AddTeacherItems();
  // The stage is the main window's size; CenterForm places every dialog on it.
  host.SetStage({frmMain.geometry().width, frmMain.OuterHeight()});
  // A teacher's new ques.dat that cannot be read leaves the class with the problems it had.
  const bool oldProblems = host.TakeGoodCopy("ques.dat", QuestionsReadable);
  host.SetArrangements(frmMain, BoardArrangements(frmMain));
  try {
    host.Show(frmMain);
    if (!frmMain.unloaded()) {
      if (oldProblems) ui::InfoBox(host, ui::Text(ui::Msg::OldProblemsUsed));
      host.MarkReady();
      host.Run();
    }
  } catch (const ui::ProgramEnded&) {
    // EndProgram unwinds to here.
  }
  host.Ended();
  return 0;
}
