#include "ui/accessible.h"

#include "ui/control.h"
#include "ui/messages.h"

namespace ui {

namespace {

// ① to ⑳, U+2460 to U+2473: E2 91 A0 to E2 91 B3 in UTF-8.
bool IsCircledNumber(const std::string& s) {
  return s.size() == 3 && static_cast<unsigned char>(s[0]) == 0xE2 &&
         static_cast<unsigned char>(s[1]) == 0x91 && static_cast<unsigned char>(s[2]) >= 0xA0 &&
         static_cast<unsigned char>(s[2]) <= 0xB3;
}

std::string SpokenCaption(const std::string& caption) {
  struct Sign {
    Msg shown, said;
  };
  static constexpr Sign kSigns[] = {{Msg::KeyAdd, Msg::SayAdd},
                                    {Msg::KeyMul, Msg::SayMul},
                                    {Msg::KeySub, Msg::SaySub},
                                    {Msg::KeyDiv, Msg::SayDiv}};
  for (const Sign& s : kSigns) {
    if (caption == Text(s.shown)) return Text(s.said);
  }
  if (caption == "-") return Text(Msg::SayMinus);
  if (IsCircledNumber(caption)) return Text(Msg::SayShiki, {caption});
  return CaptionText(caption);
}

}  // namespace

std::string CaptionText(const std::string& caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    out += caption[i];
  }
  return out;
}

std::string AccessibleName(const Control& c) {
  if (!c.accessibleName().empty()) return c.accessibleName();
  return VisitControl(
      c, [](const Surface&) { return std::string(); },
      [](const Button& b) { return SpokenCaption(b.caption()); },
      [](const Label& l) { return CaptionText(l.caption()); },
      [](const TextBox& t) { return CaptionText(t.caption()); },
      [](const ListBox& l) { return CaptionText(l.caption()); },
      [](const Image& i) { return CaptionText(i.caption()); },
      [](const MenuItem& m) { return CaptionText(m.caption()); },
      [](const Timer&) { return std::string(); },
      [](const Frame& f) { return CaptionText(f.caption()); });
}

}  // namespace ui
