#pragma once

// What every host decides the same way, written once: the look of each kind of message box,
// the units, the roles of the faces the program names, and the stack of shown windows. A host
// only maps these onto its own widgets.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/host.h"
#include "ui/types.h"

namespace ui {

class Window;

// --- message boxes ---

enum class BoxIcon { None, Information, Warning, Critical, Question };

// The buttons of a box in the order they stand, the answer of Enter (and of a headless host
// with none queued), the answer of a box closed without a button (Esc, the close button),
// its icon, and whether it carries the program's name as its title whatever it is given.
struct BoxLook {
  std::array<Answer, 2> buttonSlots;
  std::size_t buttonCount;
  Answer byDefault;
  Answer byEscape;
  BoxIcon icon;
  bool programTitle;

  std::span<const Answer> buttons() const { return {buttonSlots.data(), buttonCount}; }
};

const BoxLook& LookOf(BoxKind kind);
// The title a box of that kind shows.
std::string BoxTitle(BoxKind kind, const std::string& title);
// The caption of a box's button as a Japanese system writes it ("はい(&Y)"); the program's
// texts are Japanese, so its buttons are too.
std::string ButtonCaption(Answer a);

// --- units and text ---

inline int TwipsToPixels(int twips) {
  return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}
// At 96 dpi, as the twips geometry is, so text fits its controls whatever the screen reports.
int PointsToPixels(double points);
// The program's texts end lines with CR LF (or a lone CR); widgets and pages want LF alone.
std::string DisplayText(std::string_view text);

// --- faces ---

// What a face the program names stands for; a host maps each role onto faces it has.
enum class FaceRole { Mincho, PMincho, Gothic, PGothic };

struct FaceName {
  std::string_view name;
  FaceRole role;
};
// The Windows faces the program may name, in Japanese and in English, and "System".
std::span<const FaceName> FaceNames();
// The role of a face by its name; a face not among them is the proportional gothic, the
// faces' default.
FaceRole RoleOfFace(std::string_view name);

// --- the windows on the screen ---

// The windows a host has shown, the last one on top, and the order of a show that every host
// keeps: a window's load handler runs first, and may unload it; for a modal show the window
// is noted before its handler runs, since the handler may show the window itself, and it must
// come up modal then too.
class WindowStack {
 public:
  // Runs the window's load handler (once in its life); false when the window is unloaded.
  bool Load(Window& w);
  // The same for a modal show: while the handler runs, ModalPending(w) is true.
  bool LoadModal(Window& w);
  bool ModalPending(const Window& w) const;
  // The window whose load handler is running, the innermost; nullptr when none is.
  Window* Loading() const { return loading_; }

  // The window is on the screen now, above the others; nothing when it is there already.
  void Push(Window& w);
  void Remove(const Window& w);
  bool Contains(const Window& w) const;
  Window* Top() const { return shown_.empty() ? nullptr : shown_.back(); }
  // The window shown before w that is still there, nullptr when there is none.
  Window* Below(const Window& w) const;
  // The first one shown first.
  const std::vector<Window*>& windows() const { return shown_; }

 private:
  std::vector<Window*> shown_;
  std::vector<const Window*> modalPending_;
  Window* loading_ = nullptr;
};

}  // namespace ui
