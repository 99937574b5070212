#include "bank/bank.h"

#include "ui/files.h"
#include "ui/host.h"

namespace mivalo {

namespace {
constexpr const char* kTitle = "確認";
constexpr int kQuesLines = 6 * (1 + kProblems);
}  // namespace

bool FileExists(ui::Host& host, const std::string& path) {
  using ui::BoxKind;
  for (;;) {
    ui::Lookup found = host.Files().Find(path);
    switch (found.status) {
      case ui::Lookup::Status::Found:
        return true;
      case ui::Lookup::Status::NotFound:
        host.MsgBox(path + "　ファイルが見つかりません", BoxKind::Warning, kTitle);
        return false;
      case ui::Lookup::Status::Error:
        break;
    }
    switch (found.error) {
      case 76:
      case 64:
        host.MsgBox(path + "　パスが見つかりません", BoxKind::Warning, kTitle);
        return false;
      case 71:
        // The prompt repeats for as long as the user answers OK and the disk is not ready.
        if (host.MsgBox("ディスクを入れてから［ＯＫ］ボタンを押してください", BoxKind::WarnOkCancel,
                        "指示") == ui::Answer::OK) {
          continue;
        }
        return false;
      case 68:
        host.MsgBox(path + "　ドライブ名が不正です", BoxKind::Warning, kTitle);
        return false;
      case 75:
        host.MsgBox("　ディスクが読めません", BoxKind::Warning, kTitle);
        return false;
      default:
        host.MsgBox("CODE: " + std::to_string(found.error) + "　エラーが発生しました",
                    BoxKind::Warning, kTitle);
        return false;
    }
  }
}

bool LoadQuestions(Shared& s, ui::Host& host) {
  const std::string path = s.AppDir + "ques.dat";
  if (!FileExists(host, path)) return false;
  ui::ReadResult read = host.Files().ReadLines(path);
  // Lines after the 36th are never read, so a fault beyond them does not matter.
  if (read.lines.size() < static_cast<std::size_t>(kQuesLines)) {
    host.MsgBox("データファイルの読み込みエラーです。", ui::BoxKind::Warning, kTitle);
    return false;
  }
  std::size_t line = 0;
  for (int u = 1; u <= kUnits; ++u) {
    s.UnitName[u] = read.lines[line++];
    for (int p = 1; p <= kProblems; ++p)
      s.Problem[p][u] = read.lines[line++];
  }
  return true;
}

}  // namespace mivalo
