#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/types.h"

namespace ui {

class Window;
class Control;
class FileSystem;

enum class BoxKind {
  Info,          // OK, information icon
  Warning,       // OK, exclamation icon
  Fatal,         // OK, critical icon
  Question,      // OK and Cancel, question icon
  WarnOkCancel,  // OK and Cancel, exclamation icon
  YesNo,         // Yes and No, no icon
  Plain,         // OK, no icon, the application's title
};

enum class Answer { OK, Cancel, Yes, No };

const char* BoxKindName(BoxKind k);  // info, warning, fatal, question, warnokcancel, yesno, plain
const char* AnswerName(Answer a);    // OK, Cancel, Yes, No

struct PrintResult {
  bool ok = false;
  std::string savedTo;  // a file the page was saved to instead of a printer; empty otherwise
  std::string error;    // why it failed, when !ok
};

// A file the user handed in: its name as they chose it, and its bytes.
struct PickedFile {
  std::string name;
  std::string bytes;
};
using FilesPicked = std::function<void(std::vector<PickedFile> files)>;

struct SaveResult {
  bool ok = false;
  std::string where;  // where the file went (a path, or the download's name)
  std::string error;  // why not, when !ok
};

// Ending the program unwinds to the host's top level; a headless run catches it there.
struct ProgramEnded {
  int code = 0;
};

// What the program's logic may ask of the platform.
class Host {
 public:
  virtual ~Host() = default;

  virtual Answer MsgBox(const std::string& text, BoxKind kind, const std::string& title) = 0;
  virtual void Beep() = 0;

  // Loads (if needed) and shows the window without waiting.
  virtual void Show(Window& w) = 0;
  // Loads and shows the window, and returns when it has been unloaded. Nests.
  virtual void ShowModal(Window& w) = 0;

  // Notifications from the models.
  virtual void WindowUnloaded(Window& w) = 0;
  virtual void WindowChanged(Window& w) { (void)w; }
  virtual void ControlChanged(Control& c) { (void)c; }
  virtual void FocusChanged(Control& c) { (void)c; }

  virtual void SetBusy(bool on) = 0;
  virtual PrintResult PrintWindow(Window& w) = 0;
  // Does not return.
  [[noreturn]] virtual void EndProgram(int code) = 0;

  virtual std::string Today() = 0;  // the short date text, e.g. 2026/05/06
  // The time now as ISO 8601 with the offset of local time, 2026-05-06T09:30:00+09:00
  // (the study log's start times): the system clock's unless the host fixes it.
  virtual std::string Now();
  virtual std::string CommandLine() = 0;  // empty when none was given
  virtual Size ScreenSize() = 0;          // twips
  virtual std::string ProgramDir() = 0;   // the folder of the program's data
  // The folder of the records: the program's folder unless the host keeps them elsewhere
  // (an installed program, whose folder is not the user's to write).
  virtual std::string RecordDir() { return ProgramDir(); }
  // Line advance in pixels of a surface's font, for the position after a print.
  virtual int LineHeight(const Font& f) = 0;
  // Twips that a window's menu bar takes above its client area; 0 where menus take no room.
  virtual int MenuBarHeight() { return 0; }

  virtual FileSystem& Files() = 0;

  // Lets the user choose files, several at once (accept: the kinds offered, ".csv,text/csv").
  // `done` runs with them, now or later (a page reads them after the call returns), and not
  // at all when the choice was cancelled. This one offers nothing.
  virtual void PickFiles(const std::string& accept, FilesPicked done) {
    (void)accept;
    (void)done;
  }
  // While w is open, files the user drops on it go to `done`.
  virtual void AcceptDroppedFiles(Window& w, FilesPicked done) {
    (void)w;
    (void)done;
  }
  // Gives a file of the program's making to the user under this name: written into the
  // records folder under the first free name here; a desktop keeps it in the user's
  // documents, a page downloads it.
  virtual SaveResult SaveFile(const std::string& name, const std::string& bytes);
  // Tells a screen reader what happened (a new equation, the solve) without moving the
  // focus; a host without one says nothing.
  virtual void Announce(const std::string& text) { (void)text; }

  // The size every window is drawn at, as a multiple of its own: the program's layout and
  // behaviour stay those of scale 1. A host that cannot scale keeps 1.
  virtual double Zoom() const { return 1.0; }
  virtual void SetZoom(double zoom) { (void)zoom; }

  // Where what the program draws by chance (a practice problem) starts: the clock's, unless
  // the host fixes it.
  virtual std::uint64_t Seed();

  // Work the windows never wait for (a shortest solution). A host with a background runs
  // work off the window's thread (BackgroundThreads: it may take long), or while the window
  // is idle (it holds the window, so it must be short), and then done on the window's thread
  // on a later turn. Without one (the headless host) nothing runs and the caller does
  // without.
  virtual bool HasBackground() const { return false; }
  virtual bool BackgroundThreads() const { return false; }
  virtual void Background(std::function<void()> work, std::function<void()> done) {
    (void)work;
    (void)done;
  }
};

// Shows "回復不可能なエラーなので終了します" and ends the program.
[[noreturn]] void FatalExit(Host& host);

// The plain box: OK, no icon, the application's title.
void PlainBox(Host& host, const std::string& text);
// An information box titled "確認", the box of most messages.
void InfoBox(Host& host, const std::string& text);

}  // namespace ui
