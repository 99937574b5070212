/*
 * Supplies what hosts share: the spellings of box kinds and answers for transcripts, a seed from
 * the clock, and helpers that send fixed kinds of message through MsgBox.
 */
#include "ui/host.h"
#include "ui/messages.h"

#include <chrono>
#include <cstdlib>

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
  // Reached only by a value outside the enumeration, since each named kind returns above.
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

// The count is in the clock's own ticks, so its scale can differ between platforms.
std::uint64_t Host::Seed() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

void FatalExit(Host& host) {
  // The box must come first, because nothing after EndProgram runs.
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
