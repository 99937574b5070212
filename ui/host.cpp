/*
 * Holds the default behaviour a host inherits unless it overrides it, the transcript names of
 * boxes and answers, and short helpers for common messages. SaveFile works through the host's own
 * RecordDir and Files, so a host changes where files go by overriding those.
 */
#include "ui/host.h"

#include "ui/files.h"
#include "ui/messages.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

namespace ui {

const char* BoxKindName(BoxKind k) {
  switch (k) {
    case BoxKind::Info:
      return "info";
    case BoxKind::Warning:
      return "warning";
    case BoxKind::Fatal:
      return "fatal";
    case BoxKind::Question:
      return "question";
    case BoxKind::WarnOkCancel:
      return "warnokcancel";
    case BoxKind::YesNo:
      return "yesno";
    case BoxKind::Plain:
      return "plain";
  }
  return "info";
}

const char* AnswerName(Answer a) {
  switch (a) {
    case Answer::OK:
      return "OK";
    case Answer::Cancel:
      return "Cancel";
    case Answer::Yes:
      return "Yes";
    case Answer::No:
      return "No";
  }
  return "OK";
}

std::uint64_t Host::Seed() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Tries the name itself, then numbered ones: "log.csv", "log-2.csv", up to "log-99.csv". Only the
// last dot starts the extension, so "a.b.csv" becomes "a.b-2.csv". The folder is joined as plain
// text and must end in '/'.
SaveResult Host::SaveFile(const std::string& name, const std::string& bytes) {
  const std::string dir = RecordDir();
  const auto dot = name.rfind('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string ext = dot == std::string::npos ? "" : name.substr(dot);
  for (int n = 1; n < 100; ++n) {
    const std::string path = dir + (n == 1 ? name : stem + "-" + std::to_string(n) + ext);
    // Any status but NotFound counts as taken, so a file that could not be looked up is not
    // overwritten.
    if (Files().Find(path).status != Lookup::Status::NotFound) continue;
    // A failed write is returned at once, without trying the next name.
    const WriteResult w = Files().WriteBytes(path, bytes);
    return {w.ok, path, w.reason};
  }
  return {false, "", Text(Msg::AlreadyThere)};
}

std::string Host::Now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return {};
  char text[40];
  // %z gives +0900; ISO 8601's extended form, which the rest of the line uses, wants +09:00.
  char zone[8];
  const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  const std::size_t z = std::strftime(zone, sizeof zone, "%z", &local);
  std::string s(text, n);
  // "+0900" is split into "+09" and "00" around the colon. With an offset of any other length the
  // time is returned without one.
  if (z == 5) {
    s.append(zone, 3);
    s += ':';
    s.append(zone + 3, 2);
  }
  return s;
}

void FatalExit(Host& host) {
  host.MsgBox(Text(Msg::Fatal), BoxKind::Fatal, Text(Msg::TitleConfirm));
  host.EndProgram(1);
  std::abort();  // EndProgram does not return
}

void PlainBox(Host& host, const std::string& text) {
  host.MsgBox(text, BoxKind::Plain, Text(Msg::AppTitle));
}

void InfoBox(Host& host, const std::string& text) {
  host.MsgBox(text, BoxKind::Info, Text(Msg::TitleConfirm));
}

}  // namespace ui
