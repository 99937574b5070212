/*
 * Turns a path lookup into a yes or no, and explains a no to the user. FileExists drives the
 * lookup and the message boxes and takes its second line from NotAFileReason, while LanguageFile
 * does the same lookup silently and leaves the fallback to its caller. Nothing is opened here, so
 * a later open can still fail.
 */
#include "ui/fileexists.h"

#include "ui/files.h"
#include "ui/host.h"
#include "ui/messages.h"

namespace ui {

std::string NotAFileReason(Lookup::Other other) {
  switch (other) {
    case Lookup::Other::Nothing:
      return {};
    case Lookup::Other::Folder:
      return Text(Msg::IsAFolder);
    case Lookup::Other::Fifo:
      return Text(Msg::IsAFifo);
    case Lookup::Other::Special:
      return Text(Msg::IsNotAFile);
  }
  return {};
}

bool FileExists(Host& host, const std::string& path) {
  const std::string shown = host.Files().Shown(path);
  for (;;) {
    Lookup found = host.Files().Find(path);
    switch (found.status) {
      case Lookup::Status::Found:
        return true;
      case Lookup::Status::NotFound: {
        // Something else under the name is said as what it is, under the usual line.
        std::string text = Text(Msg::FileNotFound, {shown});
        if (found.other != Lookup::Other::Nothing) text += CRLF + NotAFileReason(found.other);
        host.MsgBox(text, BoxKind::Warning, Text(Msg::TitleConfirm));
        return false;
      }
      case Lookup::Status::Error:
        // Leaves only this switch, not the loop; the error number then picks the box.
        break;
    }
    switch (found.error) {
      // A missing folder arrives here as 76, while a missing file in an existing folder was
      // NotFound above.
      case 76:
      case 64:
        host.MsgBox(Text(Msg::PathNotFound, {shown}), BoxKind::Warning, Text(Msg::TitleConfirm));
        return false;
      case 71:
        // The prompt repeats for as long as the user answers OK and the disk is not ready.
        if (host.MsgBox(Text(Msg::InsertDisk), BoxKind::WarnOkCancel, Text(Msg::TitleInstruct)) ==
            Answer::OK) {
          // Goes round the for loop to a fresh Find, whose result may be any status.
          continue;
        }
        return false;
      case 68:
        host.MsgBox(Text(Msg::BadDrive, {shown}), BoxKind::Warning, Text(Msg::TitleConfirm));
        return false;
      case 75:
        host.MsgBox(Text(Msg::DiskUnreadable), BoxKind::Warning, Text(Msg::TitleConfirm));
        return false;
      default:
        host.MsgBox(Text(Msg::ErrorCode, {std::to_string(found.error)}), BoxKind::Warning,
                    Text(Msg::TitleConfirm));
        return false;
    }
  }
}

std::optional<std::string> LanguageFile(Host& host, const std::string& dir,
                                        const std::string& name) {
  const Language language = CurrentLanguage();
  if (language == kJapanese) return std::nullopt;
  // dir must end in a slash, as none is added: "data/" and "a.dat" give "data/en/a.dat" for code
  // "en".
  std::string path = dir + std::string(LanguageCode(language)) + "/" + name;
  // A lookup error counts as missing too, without a prompt.
  if (host.Files().Find(path).status != Lookup::Status::Found) return std::nullopt;
  return path;
}

}  // namespace ui
