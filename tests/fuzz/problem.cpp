// Any bytes as a problem line: read as the loader reads it, put on the board, its display
// text made and typeset, as the board and the selection dialog show a problem. Nothing may
// crash; a problem that loads gives exact terms, and its display text reads back as the
// very equation on the board.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "display/display.h"
#include "engine/engine.h"
#include "tests/fuzz/oracle.h"
#include "ui/headless.h"

namespace {

using fuzz::Big;
using fuzz::Check;
using fuzz::Q;
using mivalo::Term;

bool Exact(const Term& t) {
  return t.Den != 0 && std::isfinite(t.Num) && std::trunc(t.Num) == t.Num &&
         std::trunc(t.Den) == t.Den && fuzz::Holdable(Big::OfDouble(t.Num)) &&
         fuzz::Holdable(Big::OfDouble(t.Den));
}

Q Value(const Term& t) {
  if (t.Den == 0) return {};  // no value: counts as nothing
  return Q::Of(Big::OfDouble(t.Num), Big::OfDouble(t.Den));
}

// a·x + b·y = c, what an equation means whatever its form.
struct Meaning {
  Q a, b, c;
  std::string Text() const { return a.Text() + "x + " + b.Text() + "y = " + c.Text(); }
  friend bool operator==(const Meaning&, const Meaning&) = default;
};

Meaning Of(const Term& x, const Term& y, const Term& left, const Term& right) {
  return {Value(x), Value(y), Value(right) - Value(left)};
}

ui::Surface& Surface() {
  static ui::HeadlessHost host;
  static ui::Window window(host, "frmFuzz");
  static ui::Surface& surface = window.Add<ui::Surface>("pctShiki", 0);
  return surface;
}

// Well-formed UTF-8, as every text is that the file layer hands in.
bool IsUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80                ? 1
                          : c >= 0xC2 && c < 0xE0 ? 2
                          : c >= 0xE0 && c < 0xF0 ? 3
                          : c >= 0xF0 && c < 0xF5 ? 4
                                                  : 0;
    if (n == 0 || i + n > s.size()) return false;
    char32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      cp = cp << 6 | (b & 0x3F);
    }
    const char32_t least = n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
    if ((n > 1 && cp < least) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

void Draw(const std::string& text) {
  mivalo::DrawShiki(text, Surface());
  // Bytes that are no UTF-8 never reach the board from a file; there a dropped dot or blank
  // may join the bytes around it into a character, so reading again can differ.
  if (!IsUtf8(text)) return;
  const std::string spoken = mivalo::SpokenShiki(text);
  Check(mivalo::SpokenShiki(spoken) == spoken,
        "the spoken form of \"" + text + "\" changes when read again");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const mivalo::ProblemReading problem = mivalo::ReadProblem(text);
  Draw(text);
  Draw(problem.first);
  Draw(problem.second);

  mivalo::Board s;
  if (problem.fault == mivalo::ProblemReading::Fault::InvalidCharacter) {
    // Refused as fatal: the program ends.
    const mivalo::Outcome read = mivalo::BoardOfProblem(text, 1).outcome;
    const bool ended = !read.done && read.refusals.size() == 1 &&
                       read.refusals[0].kind == mivalo::Refusal::Kind::Fatal;
    Check(ended, "an invalid character in \"" + text + "\" did not end the program");
    return 0;
  }
  if (problem.Refused()) return 0;

  for (const std::string* side : {&problem.first, &problem.second}) {
    const int eq = s.ShikiCount + 1;
    Check(mivalo::ParseShiki(s, *side, 1).done && s.ShikiCount == eq && s.Count(eq) == 5,
          "\"" + *side + "\" was read, yet not put on the board as five terms");
    const Term &x = s.Terms[0][eq], &y = s.Terms[1][eq], &left = s.Terms[2][eq],
               &equals = s.Terms[3][eq], &right = s.Terms[4][eq];
    Check(x.Tag == "x" && y.Tag == "y" && left.Tag == "$" && equals.Tag == "=" &&
              right.Tag == "/" && equals.Den == 0,
          "\"" + *side + "\" is not laid out as x, y, $, =, /");
    // A variable the text lacks has no value; every other term is exact.
    for (const Term* v : {&x, &y}) {
      const bool written = side->find(v->Tag) != std::string::npos;
      Check(written ? Exact(*v) : v->Den == 0, "\"" + *side + "\": the term of " + v->Tag + " is " +
                                                   mivalo::NumberText(v->Num) + "/" +
                                                   mivalo::NumberText(v->Den));
    }
    Check(Exact(left) && Exact(right), "\"" + *side + "\" has a constant that is not exact");

    const std::string shown = mivalo::ShikiText(s, eq);
    Draw(shown);
    // The exponent form (1E+17) is for the eye only: the parser takes no "E".
    if (shown.find('E') != std::string::npos) continue;
    const mivalo::ShikiReading again = mivalo::ReadShiki(shown);
    Check(again.fault == mivalo::ShikiFault::None,
          "the display text \"" + shown + "\" of \"" + *side + "\" does not read back");
    const Meaning board = Of(x, y, left, right);
    const Meaning read = Of(again.x, again.y, again.left, again.right);
    Check(board == read, "\"" + *side + "\" is shown as \"" + shown + "\", which means " +
                             read.Text() + ", not " + board.Text());
  }
  return 0;
}
