#include "ui/fileexists.h"

#include "ui/files.h"
#include "ui/host.h"

namespace ui {

namespace {
constexpr const char* kTitle = "確認";
}  // namespace

bool FileExists(Host& host, const std::string& path) {
  for (;;) {
    Lookup found = host.Files().Find(path);
    switch (found.status) {
      case Lookup::Status::Found:
        return true;
      case Lookup::Status::NotFound:
        host.MsgBox(path + "　ファイルが見つかりません", BoxKind::Warning, kTitle);
        return false;
      case Lookup::Status::Error:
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
                        "指示") == Answer::OK) {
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

}  // namespace ui
