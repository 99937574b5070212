#include "records/mapfile.h"

#include "ui/files.h"
#include "ui/host.h"
#include "ui/messages.h"
#include "ui/textfile.h"

namespace mivalo {

ui::Converted MapFileBytes(const Records& s, const std::string& dir, ui::Host& host) {
  const std::string path = dir + "map.dat";
  if (host.Files().Find(path).status == ui::Lookup::Status::Found) {
    const ui::ReadResult r = host.Files().ReadLines(path, kMapLimits);
    if (r.ok) return ui::EncodeTextFile(r.lines);
  }
  return ui::EncodeTextFile(MapLines(s));
}

void RefuseMapFile(ui::Host& host, const std::string& name, const std::string& reason) {
  host.MsgBox(ui::Text(ui::Msg::ImportFailed, {name}) + ui::Text(ui::Msg::Because, {reason}),
              ui::BoxKind::Warning, ui::Text(ui::Msg::TitleConfirm));
}

bool TakeMapFile(Records& s, const std::string& dir, ui::Host& host, const std::string& name,
                 std::string_view bytes) {
  const std::string& title = ui::Text(ui::Msg::TitleConfirm);
  auto refuse = [&](const std::string& reason) {
    RefuseMapFile(host, name, reason);
    return false;
  };
  if (bytes.size() > kMapFileCap) return refuse(ui::Text(ui::Msg::FileTooLarge));
  const ui::ReadResult file = ui::DecodeTextFile(bytes);
  if (!file.ok) return refuse(file.reason);
  Records read;
  if (const MapCheck check = ReadMapLines(file.lines, read); !check.ok) return refuse(check.reason);

  if (host.MsgBox(ui::Text(ui::Msg::ConfirmImport, {name}), ui::BoxKind::Question, title) !=
      ui::Answer::OK) {
    return false;
  }
  // The file first: memory takes the records only once they are stored. A map.dat that
  // cannot be read whole is kept aside before it is replaced, as by every save.
  const ui::WriteResult w =
      ChangeMap(dir, host, [&file](MapState, const Records&) { return file.lines; });
  if (!w.ok) {
    host.MsgBox(MapFailureText(ui::Msg::RecordsNotWritten, w), ui::BoxKind::Warning, title);
    return false;
  }
  s.RecCount = read.RecCount;
  s.RecSec = read.RecSec;
  s.RecDate = read.RecDate;
  // Solves whose save failed are not carried over into records the student chose instead.
  s.Unsaved = {};
  return true;
}

}  // namespace mivalo
