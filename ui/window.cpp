/*
 * Keeps a window's state and reports it to the host. The setters here store the new value before
 * notifying, so the host finds the model already updated. Load and Unload each take effect once,
 * and lookups walk the owned controls in the order they were added.
 */
#include "ui/window.h"

#include "ui/host.h"

namespace ui {

Window::Window(Host& host, std::string name) : host_(host), name_(std::move(name)) {}

Window::~Window() = default;

void Window::Changed() {
  host_.WindowChanged(*this);
}

void Window::SetCaption(const std::string& c) {
  caption_ = c;
  Changed();
}

void Window::SetGeometry(Rect r) {
  geometry_ = r;
  Changed();
}

void Window::SetSize(int width, int height) {
  geometry_.width = width;
  geometry_.height = height;
  Changed();
}

void Window::SetPosition(int left, int top) {
  geometry_.left = left;
  geometry_.top = top;
  Changed();
}

void Window::SetBack(Color c) {
  back_ = c;
  Changed();
}

Control* Window::Find(const std::string& name, int index) const {
  for (const auto& c : controls_) {
    if (c->name() == name && c->index() == index) return c.get();
  }
  return nullptr;
}

Control* Window::Find(const std::string& fullName) const {
  const auto open = fullName.find('(');
  // The npos test comes first, so back() is never called on an empty string.
  if (open == std::string::npos || fullName.back() != ')') return Find(fullName, -1);
  const std::string digits = fullName.substr(open + 1, fullName.size() - open - 2);
  // At most four digits, so the index stays within 9999 and cannot overflow. "cmdShiki(3)" gives
  // "3", then index 3.
  if (digits.empty() || digits.size() > 4) return nullptr;
  int index = 0;
  for (char ch : digits) {
    if (ch < '0' || ch > '9') return nullptr;
    index = index * 10 + (ch - '0');
  }
  return Find(fullName.substr(0, open), index);
}

void Window::SetFocusTo(Control* c) {
  focus_ = c;
  // Null clears the focus without telling the host.
  if (c != nullptr) host_.FocusChanged(*c);
}

void Window::Load() {
  if (loaded_) return;
  loaded_ = true;
  OnLoad();
}

void Window::Unload() {
  if (unloaded_) return;
  // Set before the hook, so an Unload called from within OnUnload returns at once.
  unloaded_ = true;
  OnUnload();
  host_.WindowUnloaded(*this);
}

int Window::OuterHeight() const {
  for (const auto& c : controls_) {
    const auto* menu = dynamic_cast<const MenuItem*>(c.get());
    // One top-level menu is enough; the bar's height is added once.
    if (menu != nullptr && menu->parent().empty()) return geometry_.height + host_.MenuBarHeight();
  }
  return geometry_.height;
}

void Window::CenterForm() {
  const Size screen = host_.ScreenSize();
  SetPosition((screen.width - geometry_.width) / 2, (screen.height - OuterHeight()) / 2);
}

}  // namespace ui
