/*
 * Runs the windows without a display, turning what the program asks of its host into transcript
 * lines. Log passes each line to the record, the sink or both. Tests fill the queues of answers,
 * modal actions and picked files beforehand, and MsgBox, ShowModal and PickFiles consume them from
 * the front.
 */
#include "ui/headless.h"

#include <cmath>

namespace ui {

// Escaping line breaks keeps a box with several lines of text on one transcript line.
std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (char ch : text) {
    switch (ch) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += ch;
    }
  }
  out += '"';
  return out;
}

HeadlessHost::HeadlessHost() : files_(MakeDiskFileSystem()) {}

HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::QueueAnswers(std::initializer_list<Answer> answers) {
  answers_.insert(answers_.end(), answers.begin(), answers.end());
}

void HeadlessHost::QueueModal(const std::string& form, ModalAction action) {
  modal_[form].push_back(std::move(action));
}

void HeadlessHost::ClearRecord() {
  events_.clear();
  boxes_.clear();
  beeps_ = 0;
  prints_ = 0;
}

void HeadlessHost::Log(const std::string& line) {
  if (keepRecord_) events_.push_back(line);
  if (sink_) sink_(line);
}

Answer HeadlessHost::MsgBox(const std::string& text, BoxKind kind, const std::string& title) {
  // Unqueued, as Enter answers it.
  Answer a = LookOf(kind).byDefault;
  if (!answers_.empty()) {
    a = answers_.front();
    answers_.pop_front();
  }
  if (keepRecord_) boxes_.push_back(Box{text, kind, title, a});
  Log(std::string("BOX ") + BoxKindName(kind) + " " + Quote(title) + " " + Quote(text) + " -> " +
      AnswerName(a));
  return a;
}

void HeadlessHost::Beep() {
  ++beeps_;
  Log("BEEP");
}

void HeadlessHost::Show(Window& w) {
  // On the stack before its load handler runs, so that what the handler shows is above it.
  open_.Push(w);
  w.Load();
  // The load handler may have unloaded the window or shown it already, and then no SHOW line is
  // written here.
  if (!w.unloaded() && !w.shown()) {
    w.MarkShown();
    Log("SHOW " + w.name());
  }
}

void HeadlessHost::ShowModal(Window& w) {
  Show(w);
  // The reference stays valid while actions run, even if a nested ShowModal adds another name,
  // since a std::map does not move its elements.
  auto& queue = modal_[w.name()];
  while (!w.unloaded() && !queue.empty()) {
    ModalAction action = std::move(queue.front());
    // Taken off before it runs, so a nested ShowModal of the same name starts with the next
    // action.
    queue.pop_front();
    action(w);
  }
  // No action is left to close the window, so it is unloaded here; a real modal loop would wait
  // forever.
  if (!w.unloaded()) {
    Log("STUCK " + w.name());
    w.Unload();
  }
}

void HeadlessHost::WindowUnloaded(Window& w) {
  Log("UNLOAD " + w.name());
  open_.Remove(w);
}

void HeadlessHost::FocusChanged(Control& c) {
  Log("FOCUS " + c.window().name() + "." + c.FullName());
}

void HeadlessHost::SetBusy(bool on) {
  busy_ = on;
  Log(on ? "BUSY on" : "BUSY off");
}

PrintResult HeadlessHost::PrintWindow(Window& w) {
  ++prints_;
  Log("PRINT " + w.name());
  return printResult_;
}

void HeadlessHost::EndProgram(int code) {
  Log("END");
  throw ProgramEnded{code};
}

// Points to pixels at 4/3, rounded up: size 9 gives 12, size 10 gives 13.33 and so 14.
int HeadlessHost::LineHeight(const Font& f) {
  // A fixed rule so that transcripts do not depend on installed fonts.
  return static_cast<int>(std::ceil(f.size * 4.0 / 3.0));
}

void HeadlessHost::PickFiles(const std::string&, FilesPicked done) {
  if (picked_.empty() || !done) return;
  std::vector<PickedFile> files = std::move(picked_.front());
  picked_.pop_front();
  done(std::move(files));
}

}  // namespace ui
