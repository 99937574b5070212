#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/types.h"

namespace ui {

class Window;
class Frame;

// A control model: the state a forms runtime keeps for one control. Setters notify the
// host so a real backend can mirror the change into its widget; state flows one way.
class Control {
 public:
  enum class Kind { Button, Label, Surface, TextBox, ListBox, Image, MenuItem, Timer, Frame };

  Control(Window& window, Kind kind, std::string name, int index);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Kind kind() const { return kind_; }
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
  Kind kind_;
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
};

class Button : public Control {
 public:
  Button(Window& w, std::string name, int index)
      : Control(w, Kind::Button, std::move(name), index) {
    SetBack(Rgb(0xF0, 0xF0, 0xF0));
  }
};

class Label : public Control {
 public:
  enum class Align { Left, Center, Right };
  Label(Window& w, std::string name, int index) : Control(w, Kind::Label, std::move(name), index) {}
  Align align() const { return align_; }
  void SetAlign(Align a);
  bool border() const { return border_; }
  void SetBorder(bool on);

 private:
  Align align_ = Align::Left;
  bool border_ = false;
};

// A drawing surface with persistent drawing: a display list of printed texts.
class Surface : public Control {
 public:
  struct Item {
    int x = 0, y = 0;  // pixels from the surface's top-left corner
    std::string text;
    double size = 9.0;  // font size it was printed in
    friend bool operator==(const Item&, const Item&) = default;
  };

  Surface(Window& w, std::string name, int index)
      : Control(w, Kind::Surface, std::move(name), index) {}

  // Empties the drawing; the drawing position returns to the top-left corner.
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

class TextBox : public Control {
 public:
  TextBox(Window& w, std::string name, int index)
      : Control(w, Kind::TextBox, std::move(name), index) {}
  const std::string& text() const { return text_; }
  void SetText(const std::string& t);
  bool multiLine() const { return multiLine_; }
  void SetMultiLine(bool on);
  bool vScroll() const { return vScroll_; }
  void SetVScroll(bool on);
  bool fixedPitch() const { return fixedPitch_; }
  void SetFixedPitch(bool on);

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
};

class ListBox : public Control {
 public:
  ListBox(Window& w, std::string name, int index)
      : Control(w, Kind::ListBox, std::move(name), index) {}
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

class Image : public Control {
 public:
  Image(Window& w, std::string name, int index) : Control(w, Kind::Image, std::move(name), index) {}
  // Which picture the backend draws ("brace", "jikkou", "teisei", ...).
  const std::string& picture() const { return picture_; }
  void SetPicture(const std::string& p);

 private:
  std::string picture_;
};

// A menu (parent empty) or an item of the menu named parent. The caption marks its
// access key with "&".
class MenuItem : public Control {
 public:
  MenuItem(Window& w, std::string name, int index)
      : Control(w, Kind::MenuItem, std::move(name), index) {}
  const std::string& parent() const { return parent_; }
  void SetParent(const std::string& p) { parent_ = p; }

 private:
  std::string parent_;
};

class Timer : public Control {
 public:
  Timer(Window& w, std::string name, int index) : Control(w, Kind::Timer, std::move(name), index) {}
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

class Frame : public Control {
 public:
  Frame(Window& w, std::string name, int index) : Control(w, Kind::Frame, std::move(name), index) {}
};

const char* KindName(Control::Kind k);

}  // namespace ui
