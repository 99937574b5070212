/*
 * Holds the state changes of the control models. A setter stores the new value first and then
 * calls Changed, which tells the window and after it the host, so both can already read the new
 * state. The setters that compare first stay silent when nothing changes; the others report at
 * each call. SetTabIndex stores its value without a report.
 */
#include "ui/control.h"

#include "ui/host.h"
#include "ui/window.h"

namespace ui {

Control::Control(Window& window, std::string name, int index)
    : window_(window), name_(std::move(name)), index_(index) {}

std::string Control::FullName() const {
  if (index_ < 0) return name_;
  return name_ + "(" + std::to_string(index_) + ")";
}

void Control::Changed() {
  window_.ControlChanged(*this);
  window_.host().ControlChanged(*this);
}

void Control::SetCaption(const std::string& c) {
  if (caption_ == c) return;
  caption_ = c;
  Changed();
}

void Control::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  Changed();
}

void Control::SetVisible(bool on) {
  if (visible_ == on) return;
  visible_ = on;
  Changed();
}

void Control::SetBack(Color c) {
  if (back_ == c) return;
  back_ = c;
  Changed();
}

void Control::SetFore(Color c) {
  if (fore_ == c) return;
  fore_ = c;
  Changed();
}

void Control::SetGeometry(Rect r) {
  if (geometry_ == r) return;
  geometry_ = r;
  Changed();
}

void Control::SetFont(const Font& f) {
  if (font_ == f) return;
  font_ = f;
  Changed();
}

// Going through SetFont keeps its comparison, so setting the same size again reports nothing.
void Control::SetFontSize(double size) {
  Font f = font_;
  f.size = size;
  SetFont(f);
}

void Control::SetContainer(Frame* f) {
  container_ = f;
  Changed();
}

void Control::SetTabIndex(int i) {
  tabIndex_ = i;
}

// Starts at the control itself and walks outward; hiding or disabling a frame makes its contents
// unreachable without touching their own flags.
bool Control::Reachable() const {
  for (const Control* c = this; c != nullptr; c = c->container_) {
    if (!c->visible_ || !c->enabled_) return false;
  }
  return true;
}

void Control::SetFocus() {
  window_.SetFocusTo(this);
}

void Label::SetAlign(Align a) {
  align_ = a;
  Changed();
}

void Label::SetBorder(bool on) {
  border_ = on;
  Changed();
}

void Control::SetAccessibleName(const std::string& name) {
  if (accessibleName_ == name) return;
  accessibleName_ = name;
  Changed();
}

void Surface::Clear() {
  items_.clear();
  // This sends its own report when a name was set, at a moment when the items are gone but the
  // drawing position is still the old one.
  SetAccessibleName("");
  currentX_ = 0;
  currentY_ = 0;
  Changed();
}

void Surface::Print(const std::string& text) {
  // The item keeps the font size of this moment, so a later font change does not alter its stored
  // size. Printing at (40, 10) with a line height of 12 leaves the position at (0, 22).
  items_.push_back(Item{currentX_, currentY_, text, font().size});
  currentX_ = 0;
  currentY_ += window().host().LineHeight(font());
  Changed();
}

void Surface::SetBorder(bool on) {
  border_ = on;
  Changed();
}

void TextBox::SetText(const std::string& t) {
  if (text_ == t) return;
  text_ = t;
  Changed();
}

void TextBox::SetMultiLine(bool on) {
  multiLine_ = on;
  Changed();
}

void TextBox::SetVScroll(bool on) {
  vScroll_ = on;
  Changed();
}

void TextBox::SetEditable(bool on) {
  editable_ = on;
  Changed();
}

void TextBox::SetFixedPitch(bool on) {
  fixedPitch_ = on;
  Changed();
}

void ListBox::AddItem(const std::string& item) {
  items_.push_back(item);
  Changed();
}

void ListBox::ClearItems() {
  items_.clear();
  // The old index would point at a removed item. Unlike Select, this does not run the click
  // handler.
  selected_ = -1;
  Changed();
}

void ListBox::Select(int i) {
  // -1 is allowed and clears the selection; with three items the range is -1 to 2. The cast
  // matters: compared with an unsigned size, -1 would become huge and be refused.
  if (i < -1 || i >= static_cast<int>(items_.size())) return;
  selected_ = i;
  Changed();
  // Runs even when the same item is selected again.
  Click();
}

void Image::SetPicture(const std::string& p) {
  picture_ = p;
  Changed();
}

void Timer::SetInterval(int ms) {
  interval_ = ms;
  Changed();
}

// The handlers return string literals, so the pointer stays valid after the control is gone.
const char* KindName(const Control& c) {
  return VisitControl(
      c, [](const Button&) { return "button"; }, [](const Label&) { return "label"; },
      [](const Surface&) { return "surface"; }, [](const TextBox&) { return "textbox"; },
      [](const ListBox&) { return "listbox"; }, [](const Image&) { return "image"; },
      [](const MenuItem&) { return "menu"; }, [](const Timer&) { return "timer"; },
      [](const Frame&) { return "frame"; });
}

}  // namespace ui
