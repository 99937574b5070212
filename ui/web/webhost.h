#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/files.h"
#include "ui/host.h"
#include "ui/hostkit.h"
#include "ui/storefiles.h"
#include "ui/window.h"

namespace ui {

// The forms runtime in a browser page. Every shown window model is mirrored into an element
// of the page with an element per control, at the model's pixel geometry. State flows one
// way: a change marks its control or window, and before the program waits for the next event
// the host hands every change in one batch to the page (page.js), which only draws. The page
// queues what the user does (clicks, keys, timer ticks, box answers, list selections); the
// program's own loop takes them one by one, and ShowModal and MsgBox run that loop nested,
// yielding to the browser while they wait (Asyncify).
class WebHost : public Host {
 public:
  WebHost();
  ~WebHost() override;
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  // --- Host ---
  Answer MsgBox(const std::string& text, BoxKind kind, const std::string& title) override;
  void Beep() override;
  void Show(Window& w) override;
  void ShowModal(Window& w) override;
  void WindowUnloaded(Window& w) override;
  void WindowChanged(Window& w) override;
  void ControlChanged(Control& c) override;
  void FocusChanged(Control& c) override;
  void SetBusy(bool on) override;
  // Prints the window alone: the page's print style shows nothing else.
  PrintResult PrintWindow(Window& w) override;
  // Unwinds to the program's top level (ProgramEnded), which then calls Ended().
  [[noreturn]] void EndProgram(int code) override;
  std::string Today() override;
  // A page has no command line: always empty.
  std::string CommandLine() override { return ""; }
  // The stage the page scales to fit the browser's window: the size set with SetStage.
  Size ScreenSize() override { return stage_; }
  // The site's folder: the files that come with the page, and map.dat in the browser's
  // storage.
  std::string ProgramDir() override { return "/"; }
  // Measured in the page for the font's face and size, once per font.
  int LineHeight(const Font& f) override;
  int MenuBarHeight() override;
  FileSystem& Files() override { return *files_; }
  // No threads here: a job runs while the program would wait, once the page has had a turn
  // to draw and no event is queued, so it holds the page for as long as it runs.
  bool HasBackground() const override { return true; }
  void Background(std::function<void()> work, std::function<void()> done) override {
    jobs_.push_back({std::move(work), std::move(done)});
  }
  // Said through the page's live region, which a screen reader reads without the focus.
  void Announce(const std::string& text) override;
  // A multiple of the size that fits the browser's window (1: as large as fits).
  double Zoom() const override { return zoom_; }
  void SetZoom(double zoom) override;

  // Another way to lay out a window's client area, for a browser window of another shape:
  // each part (a rectangle of the client, twips) moves by (dx, dy); a control goes with the
  // part its top-left corner lies in, and the client area takes the new size. The page uses
  // the arrangement, the window's own one included, that shows the window largest.
  // A part may also be drawn larger (scale, from its top-left corner); an arrangement for touch
  // is taken only on a touch screen, where it shows the keys larger and the board hardly smaller.
  struct Arrangement {
    struct Part {
      Rect from;
      int dx = 0, dy = 0;
      double scale = 1.0;
    };
    Size size;
    std::vector<Part> parts;
    bool touch = false;
  };
  void SetArrangements(const Window& w, std::vector<Arrangement> arrangements) {
    arrangements_[&w] = std::move(arrangements);
  }

  // --- for the program ---
  // The stage's size in twips: the main window's width and outer height.
  void SetStage(Size twips) { stage_ = twips; }
  // Runs the program's loop until every window is unloaded.
  void Run();
  // Problem 1 is on the board: hands the page what changed, then marks the moment
  // (performance.mark("mivalo-ready")).
  void MarkReady();
  // The program has ended: the page shows that it has, with a button that starts it again.
  void Ended();
  // Hands the bytes to the browser as a download of that name.
  void Download(const std::string& name, const std::string& bytes);
  // Lets the student pick a file; `picked` runs with its name and bytes when one was picked,
  // as an event of the window on top when it was asked for. A file over cap bytes is not
  // read: `tooLarge` runs with its name instead.
  void PickFile(const std::string& accept, std::size_t cap,
                std::function<void(const std::string& name, const std::string& bytes)> picked,
                std::function<void(const std::string& name)> tooLarge);
  // The site's file `name` when `readable` takes it, and it becomes the last good copy;
  // else the last good copy the page kept, when there is one and it is readable. True when
  // the good copy stands in for the site's file.
  bool TakeGoodCopy(const std::string& name,
                    const std::function<bool(const std::string& bytes)>& readable);

  // Several files at once; those dropped on the page while the window that asked is on top
  // come the same way. A batch arrives whole, in the order chosen.
  void PickFiles(const std::string& accept, FilesPicked done) override;
  void AcceptDroppedFiles(Window& w, FilesPicked done) override;
  // A download of that name.
  SaveResult SaveFile(const std::string& name, const std::string& bytes) override;

  struct Event;

 private:
  struct Job {
    std::function<void()> work, done;
  };
  std::vector<Job> jobs_;
  // The jobs, one by one while the page has no event for the program.
  void RunJobs();

  struct View;
  struct Node;
  struct Box;
  class Encoder;

  View* ViewOf(const Window& w) const;
  Window* Top() const;
  Node* NodeOf(int handle);
  int HandleOf(const Control& c) const;  // 0 for a control the page does not have
  void AddNode(View& v, Control& c);
  void Register(Window& w, bool modal);
  void MarkDirty(Control& c);

  // Waits for the next event; before it waits, the page gets every change.
  Event Next();
  void Flush();
  void Dispatch(const Event& e);
  void RunUntil(const std::function<bool()>& done);
  void OnKey(const Event& e);
  bool Accepts(const Window& w) const;  // user input for w may be handled now

  std::string EncodeWindow(const View& v) const;
  void AddControl(std::vector<std::string>& ops, const Control& c);
  std::string ArrangementsOf(const Window& w) const;

  Size stage_{9555, 6330};
  std::unique_ptr<TextStore> store_;
  std::map<std::string, std::optional<std::string>> shipped_;  // fetched by the page
  std::unique_ptr<FileSystem> files_;
  std::map<const Window*, std::unique_ptr<View>> views_;
  WindowStack windows_;  // those the page has, the last one on top
  bool stageSent_ = false;
  std::map<int, std::unique_ptr<Node>> nodes_;
  std::map<const Control*, int> handles_;
  int nextHandle_ = 1;
  std::vector<int> dirty_;           // controls to hand to the page, in the order changed
  std::vector<int> closed_;          // windows to take off the page
  std::vector<std::string> boxOps_;  // boxes to open
  std::vector<Box*> boxes_;          // open boxes, the innermost last
  int nextBox_ = 1;
  int focus_ = 0;  // a control the program gave the focus, not yet handed to the page
  bool busy_ = false, busySent_ = false;
  double zoom_ = 1.0;
  bool zoomSent_ = true;
  std::map<const Window*, std::vector<Arrangement>> arrangements_;
  std::map<std::string, int> lineHeights_;
  std::set<std::string> picturesSent_;
  std::function<void(const std::string&, const std::string&)> picked_;
  std::function<void(const std::string&)> tooLarge_;
  const Window* pickedFor_ = nullptr;
  FilesPicked pickedMany_;
  const Window* pickedManyFor_ = nullptr;
  std::map<const Window*, FilesPicked> dropTargets_;
  std::vector<PickedFile> batch_;  // the files of a batch that came so far
};

}  // namespace ui
