#pragma once

#include <QImage>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ui/files.h"
#include "ui/folders.h"
#include "ui/host.h"
#include "ui/hostkit.h"
#include "ui/window.h"

class QAction;
class QObject;
class QTimer;
class QWidget;

namespace ui {
class FocusRing;
}

namespace ui {

// The forms runtime on Qt Widgets: every shown window model is mirrored into a top-level
// widget with a child widget per control, at the model's pixel geometry. State flows one
// way, from the model to the widgets; the widgets hand clicks, keys and ticks back to the
// model.
class QtHost : public Host {
 public:
  // The arguments after the program's name; they make CommandLine().
  explicit QtHost(QStringList arguments = {});
  ~QtHost() override;
  QtHost(const QtHost&) = delete;
  QtHost& operator=(const QtHost&) = delete;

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
  PrintResult PrintWindow(Window& w) override;
  // Flushes the standard streams and leaves the process at once (std::_Exit): no handler
  // or destructor runs after it, and the records were written when they changed.
  [[noreturn]] void EndProgram(int code) override;
  std::string Today() override;
  std::string CommandLine() override;
  Size ScreenSize() override;
  std::string ProgramDir() override;
  std::string RecordDir() override;
  int LineHeight(const Font& f) override;
  int MenuBarHeight() override;
  FileSystem& Files() override;
  // Each job on a thread of its own; done comes back through the event loop.
  bool HasBackground() const override { return true; }
  bool BackgroundThreads() const override { return true; }
  void Background(std::function<void()> work, std::function<void()> done) override;
  // The desktop's file chooser, several files at once.
  void PickFiles(const std::string& accept, FilesPicked done) override;
  // Into the user's documents folder (beside the records when there is none), under a free
  // name: nothing there is written over.
  SaveResult SaveFile(const std::string& name, const std::string& bytes) override;
  // Through an alert on the top window's accessible object: Qt's events, not the focus.
  void Announce(const std::string& text) override;
  // Every window, its text and drawings included, is redrawn at this multiple of its size.
  double Zoom() const override { return zoom_; }
  void SetZoom(double zoom) override;

  // --- for tests and the program's set-up ---
  // Takes the size last chosen from the user's settings, and keeps each new choice there.
  void UseSavedZoom();
  // Every printed page goes to this PDF file instead of a printer (empty: the default).
  void SetPrintPdf(const QString& path) { printPdf_ = path; }
  // Ends the application's event loop when the last window is unloaded (the default).
  void SetQuitWhenLastClosed(bool on) { quitWhenLastClosed_ = on; }
  void SetFiles(std::unique_ptr<FileSystem> fs) { files_ = std::move(fs); }
  void SetProgramDir(std::string dir) { programDir_ = std::move(dir); }
  // Empty (the default): the program folder when one was set, else where the lookup puts them.
  void SetRecordDir(std::string dir) { recordDir_ = std::move(dir); }
  // Answers message boxes without showing them (tests cannot click a box's buttons).
  using BoxHook = std::function<Answer(const std::string& text, BoxKind, const std::string&)>;
  void SetBoxHook(BoxHook hook) { boxHook_ = std::move(hook); }
  // Whether an installed face writes Japanese, as the host found at its start; without one
  // the first window shown says so once.
  bool japaneseFont() const { return japaneseFont_; }
  void SetJapaneseFont(bool found) { japaneseFont_ = found; }

  // The windows shown, the one on top last.
  const WindowStack& windows() const { return windows_; }
  // The widgets mirroring a model, nullptr while the window is not shown.
  QWidget* TopWidget(const Window& w) const;
  QWidget* ClientWidget(const Window& w) const;  // the client area, below the menu bar
  QWidget* WidgetFor(const Control& c) const;
  QAction* ActionFor(const Control& c) const;  // a menu item
  QTimer* TimerFor(const Control& c) const;
  // The window's client area as it looks now.
  QImage Grab(const Window& w) const;

  struct View;
  struct Pushed;
  class KeyFilter;

 private:
  // The background's threads and whether each has ended; the ended ones are joined when the
  // next starts, the rest when the host goes.
  std::vector<std::pair<std::thread, std::shared_ptr<std::atomic<bool>>>> jobs_;
  std::shared_ptr<int> jobsAlive_ = std::make_shared<int>(0);

  class Builder;  // the visitors behind BuildControl and Sync
  class Syncer;

  void PlaceWindow(View& v);
  View& EnsureView(Window& w);
  View* ViewOf(const Window& w) const;
  void BuildControl(View& v, Control& c);
  void Sync(View& v, Control& c);
  void SyncWindow(View& v);
  void SyncMenus(View& v);
  QWidget* ParentFor(View& v, Control& c);
  QWidget* TopmostWidget() const;
  void UpdateCursor();
  void Rezoom();
  // The largest size at most zoom_ at which the window fits the screen's free area.
  double FittingZoom(const View& v) const;
  QRect Pixels(const Rect& r) const;  // model twips to widget pixels at the zoom
  QFont Zoomed(const Font& f, bool fallback = false) const;
  QFont ZoomedApplicationFont() const;  // the menu bar's
  int Unzoomed(int pixels) const;
  void ZoomBox(QMessageBox& box, QMessageBox::Icon icon) const;
  // The focus back on the control that had it before a modal window or box, where it can take it.
  static void GiveFocusBack(QWidget* opener);
  const Folders& FoundFolders();

  QStringList arguments_;
  QString printPdf_;
  std::string programDir_;  // empty: the data folder found from the binary's place
  std::string recordDir_;
  std::optional<Folders> folders_;  // looked up on first use
  BoxHook boxHook_;
  bool quitWhenLastClosed_ = true;
  bool busy_ = false;
  int boxesOpen_ = 0;
  bool waitCursorShown_ = false;
  std::unique_ptr<FileSystem> files_;
  std::unique_ptr<KeyFilter> keyFilter_;
  std::unique_ptr<FocusRing> focusRing_;
  bool japaneseFont_ = true;  // an installed face writes Japanese
  double zoom_ = 1.0;
  bool saveZoom_ = false;
  bool fontWarned_ = false;
  std::map<const Window*, std::unique_ptr<View>> views_;
  WindowStack windows_;  // those with a view, the last one on top
};

}  // namespace ui
