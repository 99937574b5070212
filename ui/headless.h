#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/files.h"
#include "ui/host.h"
#include "ui/hostkit.h"
#include "ui/window.h"

namespace ui {

// Text in double quotes as transcripts write it: \" \\ \r \n escaped.
std::string Quote(std::string_view text);

// A host without a display, for tests and the script driver. It records every message box,
// beep and window event as a transcript line, answers boxes from a queue, and runs a queue
// of actions inside each modal window.
class HeadlessHost : public Host {
 public:
  struct Box {
    std::string text;
    BoxKind kind;
    std::string title;
    Answer answer;
  };
  using ModalAction = std::function<void(Window&)>;

  HeadlessHost();
  ~HeadlessHost() override;

  // --- set-up ---
  void QueueAnswers(std::initializer_list<Answer> answers);
  void QueueAnswer(Answer a) { answers_.push_back(a); }
  // Runs when the window of that name is next shown modally, in order.
  void QueueModal(const std::string& form, ModalAction action);
  void SetToday(std::string t) { today_ = std::move(t); }
  void SetNow(std::string t) { now_ = std::move(t); }
  // The files the next PickFiles hands over, as if the user chose them; without, nothing.
  void QueuePickedFiles(std::vector<PickedFile> files) { picked_.push_back(std::move(files)); }
  void SetCommandLine(std::string c) { commandLine_ = std::move(c); }
  void SetProgramDir(std::string d) { programDir_ = std::move(d); }
  // Empty (the default): the records are in the program folder.
  void SetRecordDir(std::string d) { recordDir_ = std::move(d); }
  void SetFiles(std::unique_ptr<FileSystem> fs) { files_ = std::move(fs); }
  void SetPrintResult(PrintResult r) { printResult_ = std::move(r); }
  // The seed it hands out, so that what is drawn by chance is the same on every run.
  void SetSeed(std::uint64_t seed) { seed_ = seed; }
  // Each transcript line is passed here as well as recorded (the driver prints them).
  void SetSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }
  // Off: lines and boxes go only to the sink, and events() and boxes() stay empty (a long
  // run then holds no growing record).
  void SetKeepRecord(bool on) { keepRecord_ = on; }

  // --- what happened ---
  const std::vector<std::string>& events() const { return events_; }
  const std::vector<Box>& boxes() const { return boxes_; }
  int beeps() const { return beeps_; }
  // What was announced to a screen reader, in order.
  const std::vector<std::string>& announced() const { return announced_; }
  int prints() const { return prints_; }
  bool busy() const { return busy_; }
  void ClearRecord();
  // Open windows, the one shown first at the front; the last one is on top.
  const std::vector<Window*>& openWindows() const { return open_.windows(); }
  Window* Top() const { return open_.Top(); }

  // --- Host ---
  Answer MsgBox(const std::string& text, BoxKind kind, const std::string& title) override;
  void Beep() override;
  void Show(Window& w) override;
  void ShowModal(Window& w) override;
  void WindowUnloaded(Window& w) override;
  void FocusChanged(Control& c) override;
  void SetBusy(bool on) override;
  PrintResult PrintWindow(Window& w) override;
  [[noreturn]] void EndProgram(int code) override;
  std::string Today() override { return today_; }
  std::string Now() override { return now_; }
  std::string CommandLine() override { return commandLine_; }
  Size ScreenSize() override { return {1280 * kTwipsPerPixel, 1024 * kTwipsPerPixel}; }
  std::string ProgramDir() override { return programDir_; }
  std::string RecordDir() override { return recordDir_.empty() ? programDir_ : recordDir_; }
  int LineHeight(const Font& f) override;
  FileSystem& Files() override { return *files_; }
  std::uint64_t Seed() override { return seed_; }
  void PickFiles(const std::string& accept, FilesPicked done) override;
  void Announce(const std::string& text) override {
    if (keepRecord_) announced_.push_back(text);
  }

  void Log(const std::string& line);

 private:
  std::deque<Answer> answers_;
  std::deque<std::vector<PickedFile>> picked_;
  std::map<std::string, std::deque<ModalAction>> modal_;
  std::string today_ = "2026/01/01";
  std::string now_ = "2026-01-01T09:00:00+09:00";
  std::string commandLine_;
  std::string programDir_ = "./";
  std::string recordDir_;
  std::unique_ptr<FileSystem> files_;
  PrintResult printResult_{true, "", ""};
  std::function<void(const std::string&)> sink_;
  std::vector<std::string> events_;
  std::vector<Box> boxes_;
  std::vector<std::string> announced_;
  WindowStack open_;
  int beeps_ = 0;
  int prints_ = 0;
  bool busy_ = false;
  bool keepRecord_ = true;
  std::uint64_t seed_ = 1;
};

}  // namespace ui
