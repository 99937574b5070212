/*
 * Turns a control into the words spoken for it, preferring a name the program set over the
 * caption.
 */
#include "ui/accessible.h"

#include "ui/control.h"

namespace ui {

std::string CaptionText(const std::string& caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // Skipping the mark copies the next character unexamined, so "A&&&B" gives "A&B"; a lone "&"
    // at the end is kept.
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    out += caption[i];
  }
  return out;
}

std::string AccessibleName(const Control& c) {
  if (!c.accessibleName().empty()) return c.accessibleName();
  // Surfaces and timers give an empty string even if they have a caption.
  return VisitControl(
      c, [](const Surface&) { return std::string(); },
      [](const Button& b) { return CaptionText(b.caption()); },
      [](const Label& l) { return CaptionText(l.caption()); },
      [](const TextBox& t) { return CaptionText(t.caption()); },
      [](const ListBox& l) { return CaptionText(l.caption()); },
      [](const Image& i) { return CaptionText(i.caption()); },
      [](const MenuItem& m) { return CaptionText(m.caption()); },
      [](const Timer&) { return std::string(); },
      [](const Frame& f) { return CaptionText(f.caption()); });
}

}  // namespace ui
