#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "ui/messages.h"

namespace mivalo {

// Why the engine made nothing, or what went wrong on the way: a message of the table and its
// arguments. The engine shows nothing itself; the window that asked shows it.
struct Refusal {
  enum class Kind {
    Refused,  // told in an information box
    Caution,  // a beep and a caution box: a division by 0
    Fatal,    // told in a warning box, after which the program ends
  };
  ui::Msg text = ui::Msg::Count;
  std::array<std::string, 3> args{};  // {1} to {3}: the most an engine message takes
  Kind kind = Kind::Refused;

  std::string Text() const { return ui::Text(text, {args[0], args[1], args[2]}); }
  friend bool operator==(const Refusal&, const Refusal&) = default;
};
using Refusals = std::vector<Refusal>;

// What an engine routine did: whether it did what was asked, and every refusal it met on the
// way, in the order met. Both can hold at once: a division by 0 inside a step is refused and
// leaves 0/1, and the step goes on with it.
struct Outcome {
  bool done = true;
  Refusals refusals;

  // Done without a word: what a caller that only tries steps counts as made.
  bool Clean() const { return done && refusals.empty(); }
  static Outcome Refuse(Refusal r) { return {false, {std::move(r)}}; }
};

}  // namespace mivalo
