#pragma once

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ui/types.h"

namespace ui {

class Window;
class Button;
class Label;
class Surface;
class TextBox;
class ListBox;
class Image;
class MenuItem;
class Timer;
class Frame;

// One Visit per concrete control. A backend's visitor that leaves a kind out stays abstract
// and does not compile, and neither does a new control until every visitor handles it.
class ControlVisitor {
 public:
  virtual void Visit(Button& c) = 0;
  virtual void Visit(Label& c) = 0;
  virtual void Visit(Surface& c) = 0;
  virtual void Visit(TextBox& c) = 0;
  virtual void Visit(ListBox& c) = 0;
  virtual void Visit(Image& c) = 0;
  virtual void Visit(MenuItem& c) = 0;
  virtual void Visit(Timer& c) = 0;
  virtual void Visit(Frame& c) = 0;

 protected:
  ~ControlVisitor() = default;
};

class ConstControlVisitor {
 public:
  virtual void Visit(const Button& c) = 0;
  virtual void Visit(const Label& c) = 0;
  virtual void Visit(const Surface& c) = 0;
  virtual void Visit(const TextBox& c) = 0;
  virtual void Visit(const ListBox& c) = 0;
  virtual void Visit(const Image& c) = 0;
  virtual void Visit(const MenuItem& c) = 0;
  virtual void Visit(const Timer& c) = 0;
  virtual void Visit(const Frame& c) = 0;

 protected:
  ~ConstControlVisitor() = default;
};

// A control model: the state a forms runtime keeps for one control. Setters notify the
// host so a real backend can mirror the change into its widget; state flows one way.
class Control {
 public:
  Control(Window& window, std::string name, int index);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // Calls the visitor's Visit for this control's own class.
  virtual void Accept(ControlVisitor& v) = 0;
  virtual void Accept(ConstControlVisitor& v) const = 0;

  const std::string& name() const { return name_; }
  int index() const { return index_; }  // -1 for a control that is not in an array
  std::string FullName() const;         // "cmdShiki(3)" or "lblMess"
  Window& window() const { return window_; }

  const std::string& caption() const { return caption_; }
  void SetCaption(const std::string& c);
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool visible() const { return visible_; }
  void SetVisible(bool on);
  Color back() const { return back_; }
  void SetBack(Color c);
  Color fore() const { return fore_; }
  void SetFore(Color c);
  const Rect& geometry() const { return geometry_; }
  void SetGeometry(Rect r);
  void Move(int left, int top, int width, int height) { SetGeometry({left, top, width, height}); }
  const Font& font() const { return font_; }
  void SetFont(const Font& f);
  void SetFontSize(double size);

  // The frame that contains this control; its geometry is then relative to the frame.
  Frame* container() const { return container_; }
  void SetContainer(Frame* f);

  int tabIndex() const { return tabIndex_; }
  void SetTabIndex(int i);

  // What assistive technology reads for the control when its caption does not say it (an
  // equation drawn on a surface, a key whose caption is a symbol); empty: the caption.
  const std::string& accessibleName() const { return accessibleName_; }
  void SetAccessibleName(const std::string& name);

  // True when the control and every frame around it are visible and enabled, so a mouse
  // can reach it.
  bool Reachable() const;

  // Program moves the focus here (reported to the host).
  void SetFocus();

  // The click handler; Click() runs it as a click of the real control does.
  std::function<void()> onClick;
  void Click() {
    if (onClick) onClick();
  }

 protected:
  void Changed();

 private:
  Window& window_;
  std::string name_;
  int index_;
  std::string caption_;
  bool enabled_ = true;
  bool visible_ = true;
  Color back_ = Rgb(255, 255, 255);
  Color fore_ = Rgb(0, 0, 0);
  Rect geometry_;
  Font font_;
  Frame* container_ = nullptr;
  int tabIndex_ = -1;
  std::string accessibleName_;
};

class Button final : public Control {
 public:
  Button(Window& w, std::string name, int index) : Control(w, std::move(name), index) {
    SetBack(Rgb(0xF0, 0xF0, 0xF0));
  }
  void Accept(ControlVisitor& v) override { v.Visit(*this); }
  void Accept(ConstControlVisitor& v) const override { v.Visit(*this); }
};

class Label final : public Control {
 public:
  enum class Align { Left, Center, Right };
  Label(Window& w, std::string name, int index) : Control(w, std::move(name), index) {}
  void Accept(ControlVisitor& v) override { v.Visit(*this); }
  void Accept(ConstControlVisitor& v) const override { v.Visit(*this); }
  Align align() const { return align_; }
  void SetAlign(Align a);
  bool border() const { return border_; }
  void SetBorder(bool on);

 private:
  Align align_ = Align::Left;
  bool border_ = false;
};

// A drawing surface with persistent drawing: a display list of printed texts.
class Surface final : public Control {
 public:
  struct Item {
    int x = 0, y = 0;  // pixels from the surface's top-left corner
    std::string text;
    double size = 9.0;  // font size it was printed in
    friend bool operator==(const Item&, const Item&) = default;
  };

  Surface(Window& w, std::string name, int index) : Control(w, std::move(name), index) {}
  void Accept(ControlVisitor& v) override { v.Visit(*this); }
  void Accept(ConstControlVisitor& v) const override { v.Visit(*this); }

  // Empties the drawing and its accessible name; the drawing position returns to the top-left
  // corner.
  void Clear();
  // Prints at the current position, then moves it to the start of the next line.
  void Print(const std::string& text);
  void SetCurrent(int x, int y) {
    currentX_ = x;
    currentY_ = y;
  }
  int currentX() const { return currentX_; }
  int currentY() const { return currentY_; }
  const std::vector<Item>& items() const { return items_; }
  bool border() const { return border_; }
  void SetBorder(bool on);

 private:
  std::vector<Item> items_;
  int currentX_ = 0, currentY_ = 0;
  bool border_ = true;
};

class TextBox final : public Control {
 public:
  TextBox(Window& w, std::string name, int index) : Control(w, std::move(name), index) {}
  void Accept(ControlVisitor& v) override { v.Visit(*this); }
  void Accept(ConstControlVisitor& v) const override { v.Visit(*this); }
  const std::string& text() const { return text_; }
  void SetText(const std::string& t);
  bool multiLine() const { return multiLine_; }
  void SetMultiLine(bool on);
  bool vScroll() const { return vScroll_; }
  void SetVScroll(bool on);
  bool fixedPitch() const { return fixedPitch_; }
  void SetFixedPitch(bool on);
  // A box the user types into as in any text field (an input method, deleting, pasting):
  // the host hands every change of its text back through SetText. Otherwise only the
  // characters KeyPress lets through go in, at the end.
  bool editable() const { return editable_; }
  void SetEditable(bool on);

  // A typed character; the handler may cancel it by setting the code to 0. Returns
  // whether the character goes into the text.
  std::function<void(int& code)> onKeyPress;
  bool KeyPress(int code) {
    if (onKeyPress) onKeyPress(code);
    return code != 0;
  }

 private:
  std::string text_;
  bool multiLine_ = false;
  bool vScroll_ = false;
  bool fixedPitch_ = false;
  bool editable_ = false;
};

class ListBox final : public Control {
 public:
  ListBox(Window& w, std::string name, int index) : Control(w, std::move(name), index) {}
  void Accept(ControlVisitor& v) override { v.Visit(*this); }
  void Accept(ConstControlVisitor& v) const override { v.Visit(*this); }
  void AddItem(const std::string& item);
  void ClearItems();
  const std::vector<std::string>& items() const { return items_; }
  int selected() const { return selected_; }  // -1 when none
  // Selecting from code runs the same handling as a click (onClick), as list boxes do.
  void Select(int i);

 private:
  std::vector<std::string> items_;
  int selected_ = -1;
};

class Image final : public Control {
 public:
  Image(Window& w, std::string name, int index) : Control(w, std::move(name), index) {}
  void Accept(ControlVisitor& v) override { v.Visit(*this); }
  void Accept(ConstControlVisitor& v) const override { v.Visit(*this); }
  // Which picture the backend draws ("brace", "jikkou", "teisei", ...).
  const std::string& picture() const { return picture_; }
  void SetPicture(const std::string& p);

 private:
  std::string picture_;
};

// A menu (parent empty) or an item of the menu named parent. The caption marks its
// access key with "&".
class MenuItem final : public Control {
 public:
  MenuItem(Window& w, std::string name, int index) : Control(w, std::move(name), index) {}
  void Accept(ControlVisitor& v) override { v.Visit(*this); }
  void Accept(ConstControlVisitor& v) const override { v.Visit(*this); }
  const std::string& parent() const { return parent_; }
  void SetParent(const std::string& p) { parent_ = p; }

 private:
  std::string parent_;
};

class Timer final : public Control {
 public:
  Timer(Window& w, std::string name, int index) : Control(w, std::move(name), index) {}
  void Accept(ControlVisitor& v) override { v.Visit(*this); }
  void Accept(ConstControlVisitor& v) const override { v.Visit(*this); }
  int interval() const { return interval_; }
  void SetInterval(int ms);
  std::function<void()> onTick;
  // One tick; a disabled timer does nothing.
  void Tick() {
    if (enabled() && onTick) onTick();
  }

 private:
  int interval_ = 1000;
};

class Frame final : public Control {
 public:
  Frame(Window& w, std::string name, int index) : Control(w, std::move(name), index) {}
  void Accept(ControlVisitor& v) override { v.Visit(*this); }
  void Accept(ConstControlVisitor& v) const override { v.Visit(*this); }
};

// "button", "listbox", ...: the kind of a control, for messages.
const char* KindName(const Control& c);

namespace detail {

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

template <bool Const, class T>
using Ref = std::conditional_t<Const, const T&, T&>;

// Hands each kind to the handler set H and keeps what it returns.
template <bool Const, class H>
class HandlerVisitor final : public std::conditional_t<Const, ConstControlVisitor, ControlVisitor> {
 public:
  using Result = std::invoke_result_t<H&, Ref<Const, Button>>;
  // A handler for Control itself (or a generic one) would take a new kind in silence.
  static_assert(!std::is_invocable_v<H&, Ref<Const, Control>>,
                "handle each control kind by its own class, with no catch-all");

  explicit HandlerVisitor(H& handlers) : handlers_(handlers) {}
  void Visit(Ref<Const, Button> c) override { Run(c); }
  void Visit(Ref<Const, Label> c) override { Run(c); }
  void Visit(Ref<Const, Surface> c) override { Run(c); }
  void Visit(Ref<Const, TextBox> c) override { Run(c); }
  void Visit(Ref<Const, ListBox> c) override { Run(c); }
  void Visit(Ref<Const, Image> c) override { Run(c); }
  void Visit(Ref<Const, MenuItem> c) override { Run(c); }
  void Visit(Ref<Const, Timer> c) override { Run(c); }
  void Visit(Ref<Const, Frame> c) override { Run(c); }

  Result Take() {
    if constexpr (!std::is_void_v<Result>) return std::move(*result_);
  }

 private:
  template <class T>
  void Run(T& c) {
    static_assert(std::is_invocable_v<H&, T&>, "no handler for one of the control kinds");
    static_assert(std::is_same_v<std::invoke_result_t<H&, T&>, Result>,
                  "every handler returns the same type");
    if constexpr (std::is_void_v<Result>) {
      handlers_(c);
    } else {
      result_.emplace(handlers_(c));
    }
  }

  H& handlers_;
  std::optional<std::conditional_t<std::is_void_v<Result>, char, Result>> result_;
};

}  // namespace detail

// Runs the one handler that takes the control's own class and returns what it returns:
//   VisitControl(c, [](Button& b) { ... }, [](Label& l) { ... }, ...);
// Every kind needs a handler, so a missing one fails to compile.
template <class... H>
auto VisitControl(Control& c, H&&... handlers) {
  detail::Overloaded all{std::forward<H>(handlers)...};
  detail::HandlerVisitor<false, decltype(all)> v(all);
  c.Accept(v);
  return v.Take();
}

template <class... H>
auto VisitControl(const Control& c, H&&... handlers) {
  detail::Overloaded all{std::forward<H>(handlers)...};
  detail::HandlerVisitor<true, decltype(all)> v(all);
  c.Accept(v);
  return v.Take();
}

}  // namespace ui
