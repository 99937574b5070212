#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/control.h"
#include "ui/keymap.h"

namespace ui {

class Host;

// A window model: its own state and the controls it owns, each registered under its name
// and index. Forms derive from it and override the event hooks.
class Window {
 public:
  Window(Host& host, std::string name);
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  Host& host() const { return host_; }
  const std::string& name() const { return name_; }

  const std::string& caption() const { return caption_; }
  void SetCaption(const std::string& c);
  // Left and top of the window on the screen, width and height of its client area; twips.
  const Rect& geometry() const { return geometry_; }
  void SetGeometry(Rect r);
  void SetSize(int width, int height);
  void SetPosition(int left, int top);
  Color back() const { return back_; }
  void SetBack(Color c);

  // Border and title-bar buttons. A window without a control box can be left only
  // through its own buttons.
  bool controlBox() const { return controlBox_; }
  void SetControlBox(bool on) { controlBox_ = on; }
  bool fixedBorder() const { return fixedBorder_; }
  void SetFixedBorder(bool on) { fixedBorder_ = on; }
  bool minButton() const { return minButton_; }
  void SetMinButton(bool on) { minButton_ = on; }
  bool maxButton() const { return maxButton_; }
  void SetMaxButton(bool on) { maxButton_ = on; }

  template <class T>
  T& Add(std::string name, int index = -1) {
    auto c = std::make_unique<T>(*this, std::move(name), index);
    T& ref = *c;
    controls_.push_back(std::move(c));
    return ref;
  }

  // nullptr when no control has that name and index.
  Control* Find(const std::string& name, int index) const;
  // "cmdShiki(3)" or "lblMess".
  Control* Find(const std::string& fullName) const;
  // The same lookups, checked: nullptr also when the control is of another kind.
  template <class T>
  T* Find(const std::string& name, int index) const {
    return dynamic_cast<T*>(Find(name, index));
  }
  template <class T>
  T* Find(const std::string& fullName) const {
    return dynamic_cast<T*>(Find(fullName));
  }
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

  Control* focus() const { return focus_; }
  void SetFocusTo(Control* c);  // used by Control::SetFocus

  // Lifecycle: Load runs OnLoad once; Unload closes the window (a modal loop ends).
  void Load();
  void Unload();
  bool loaded() const { return loaded_; }
  bool unloaded() const { return unloaded_; }
  bool shown() const { return shown_; }
  void MarkShown() { shown_ = true; }

  // The height the window takes on the screen: its client area and, when it has menus, the
  // menu bar above it. Twips.
  int OuterHeight() const;
  // Centre on the screen (left = (screen − width) / 2, top likewise, by the outer height).
  void CenterForm();

  // Window-level keyboard: the key with its virtual-key code and shift state, then the
  // typed character. Only windows that preview keys get them from the backend.
  bool keyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool on) { keyPreview_ = on; }
  virtual void OnKeyDown(int code, int shift) {
    (void)code;
    (void)shift;
  }
  virtual void OnKeyPress(int code) { (void)code; }
  // The control Esc clicks in this window, whatever has the focus (a dialog's 中止); none
  // by default.
  Control* cancel() const { return cancel_; }
  void SetCancel(Control* c) { cancel_ = c; }
  // The keys the window's preview takes as commands, so that a host can keep the platform's
  // own use of them off them (a browser's Ctrl+D).
  virtual std::vector<CommandKey> CommandKeys() const { return {}; }

  // A control of this window changed (Control calls it before the host mirrors the change),
  // so the window can keep what depends on it in step, such as accessible names.
  void ControlChanged(Control& c) { OnControlChanged(c); }

  // The image printed by the host and shown by the backend is the client area.
 protected:
  virtual void OnLoad() {}
  virtual void OnUnload() {}
  virtual void OnControlChanged(Control& c) { (void)c; }
  void Changed();

 private:
  Host& host_;
  std::string name_;
  std::string caption_;
  Rect geometry_;
  Color back_ = Rgb(0xF0, 0xF0, 0xF0);
  bool controlBox_ = true;
  bool fixedBorder_ = true;
  bool minButton_ = false;
  bool maxButton_ = false;
  bool keyPreview_ = false;
  std::vector<std::unique_ptr<Control>> controls_;
  Control* focus_ = nullptr;
  Control* cancel_ = nullptr;
  bool loaded_ = false;
  bool unloaded_ = false;
  bool shown_ = false;
};

}  // namespace ui
