// Sequences of the five transformations on a problem whose solution is known: every equation
// the parser reads and every equation a step makes must hold at that solution, exactly.
//
// The input, byte by byte:
//   the solution x0 = a/b, y0 = c/d (a signed byte over 1 to 16 each);
//   each of the two equations: its number of written terms (1 to 6), and for each a byte of
//   kind (variable, side, how the number is written, an extra sign, blanks) and its number;
//   the constant that makes the equation hold at the solution is written last;
//   then steps of three bytes: which step (×÷, ＋－ a number, ＋ or － an equation, 代入, or
//   taking the newest equation back), and its operands.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "tests/fuzz/oracle.h"

namespace {

using fuzz::Big;
using fuzz::Check;
using fuzz::Q;
using mivalo::Board;

struct Solution {
  Q x, y;
};

// A number as the problem writes it: whole, a fraction (3/4 or 3/-4) or a decimal (1.25).
std::string Written(fuzz::Bytes& in, std::uint8_t kind, Q& value) {
  const int form = kind >> 3;
  // Mostly small numbers; now and then one of up to 15 digits.
  const std::int64_t n = (form & 1) ? in.Signed(6) % 1000000000000000 : in.Signed(1);
  const std::int64_t m = n < 0 ? -n : n;
  switch ((form >> 1) % 4) {
    case 0:
      value = Q::Whole(n);
      return std::to_string(n);
    case 1: {
      const std::int64_t d = in.Byte() % 12 + 1;
      value = Q::Of(Big::Of(n), Big::Of(d));
      return std::to_string(n) + "/" + std::to_string(d);
    }
    case 2: {
      // The sign below the bar: 3/-4.
      const std::int64_t d = in.Byte() % 12 + 1;
      value = Q::Of(Big::Of(n), Big::Of(d));
      return (n < 0 ? "" : "-") + std::to_string(m) + "/-" + std::to_string(d);
    }
    default: {
      const int places = in.Byte() % 4;
      std::string digits = std::to_string(m);
      while (static_cast<int>(digits.size()) <= places)
        digits.insert(digits.begin(), '0');
      std::int64_t scale = 1;
      for (int i = 0; i < places; ++i)
        scale *= 10;
      value = Q::Of(Big::Of(n), Big::Of(scale));
      return (n < 0 ? "-" : "") + digits.substr(0, digits.size() - places) + "." +
             digits.substr(digits.size() - places);
    }
  }
}

// "n/d" for a rational, empty when the text would need more than a term holds.
std::string TextOf(const Q& q) {
  if (!fuzz::Holdable(q.n) || !fuzz::Holdable(q.d)) return {};
  return q.d == Big::Of(1) ? q.n.Text() : q.n.Text() + "/" + q.d.Text();
}

// One equation that holds at the solution; empty when its constant cannot be written.
std::string Equation(fuzz::Bytes& in, const Solution& at) {
  std::array<std::string, 2> sides;
  Q balance;  // left minus right at the solution
  const int terms = in.Byte() % 6 + 1;
  for (int i = 0; i < terms; ++i) {
    const std::uint8_t kind = in.Byte();
    const int var = (kind & 3) % 3;
    const bool right = (kind >> 2) & 1;
    Q value;
    std::string text = Written(in, kind, value);
    if (var != 0) {
      if (text == "1" || text == "-1") text.pop_back();  // x, -x
      // The display's dot between a fraction and its variable means nothing to the parser.
      if ((kind & 0x80) && text.find('/') != std::string::npos) text += "･";
      text += var == 1 ? "x" : "y";
      value = value * (var == 1 ? at.x : at.y);
    }
    // A sign before the term's own ("--3x" is 3x, "-+3" is -3), and blanks, which mean nothing.
    if (kind & 0x40) {
      text = "-" + (text[0] == '-' ? text : "+" + text);
      value = Q{-value.n, value.d};
    }
    if ((kind & 0x80) && text.find("･") == std::string::npos) text += " ";
    std::string& side = sides[right];
    side += text[0] == '-' || side.empty() ? text : "+" + text;
    balance = right ? balance - value : balance + value;
  }
  // The constant goes to a side without terms, else to the right.
  const bool left = sides[0].empty();
  const std::string constant = TextOf(left ? Q{-balance.n, balance.d} : balance);
  if (constant.empty()) return {};
  std::string& side = sides[left ? 0 : 1];
  side += constant[0] == '-' || side.empty() ? constant : "+" + constant;
  return sides[0] + "=" + sides[1];
}

// The equation's value at the solution, left minus right; every term must be one the board
// can hold.
Q Residue(const Board& s, int eq, const Solution& at, const std::string& what) {
  Q sum;
  Check(s.Count(eq) >= 0 && s.Count(eq) <= mivalo::kMaxTerms, what + ": a count past the board");
  for (int i = 0; i < s.Count(eq); ++i) {
    const mivalo::Term& t = s.Terms[i][eq];
    Check(t.Tag == "x" || t.Tag == "y" || t.Tag == "$" || t.Tag == "=" || t.Tag == "/",
          what + ": a term tagged \"" + t.Tag + "\"");
    if (t.Tag == "=" || t.Den == 0) continue;
    Check(std::isfinite(t.Num) && std::isfinite(t.Den) && std::trunc(t.Num) == t.Num &&
              std::trunc(t.Den) == t.Den,
          what + ": a term that is no fraction: " + mivalo::NumberText(t.Num) + "/" +
              mivalo::NumberText(t.Den));
    const Big n = Big::OfDouble(t.Num), d = Big::OfDouble(t.Den);
    Check(fuzz::Holdable(n) && fuzz::Holdable(d),
          what + ": a term the display cannot show exactly: " + n.Text() + "/" + d.Text());
    Q v = Q::Of(n, d);
    if (t.Tag == "x") v = v * at.x;
    if (t.Tag == "y") v = v * at.y;
    sum = t.Tag == "/" ? sum - v : sum + v;
  }
  return sum;
}

std::string Text(const Board& s, int eq) {
  std::string out;
  for (int i = 0; i < s.Count(eq); ++i) {
    const mivalo::Term& t = s.Terms[i][eq];
    out += " " + t.Tag + " " + mivalo::NumberText(t.Num) + "/" + mivalo::NumberText(t.Den);
  }
  return out;
}

std::string Number(int eq) {
  return "(" + std::to_string(eq) + ")";
}

// The equations below a slot, which a step must leave as they are.
std::vector<std::vector<mivalo::Term>> Below(const Board& s, int slot) {
  std::vector<std::vector<mivalo::Term>> out;
  for (int eq = 1; eq < slot && eq <= mivalo::kMaxShiki; ++eq) {
    out.emplace_back();
    for (int i = 0; i < s.Count(eq); ++i)
      out.back().push_back(s.Terms[i][eq]);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes in(data, size);
  Solution at;
  {
    const std::int64_t a = in.Signed(1), b = in.Byte() % 16 + 1;
    const std::int64_t c = in.Signed(1), d = in.Byte() % 16 + 1;
    at = {Q::Of(Big::Of(a), Big::Of(b)), Q::Of(Big::Of(c), Big::Of(d))};
  }
  const std::string first = Equation(in, at), second = Equation(in, at);
  if (first.empty() || second.empty()) return -1;
  const std::string problem = first + ";" + second;

  Board s;
  // A problem whose sums a term cannot hold is refused as a whole; nothing to step from.
  if (mivalo::ReadProblem(problem).fault != mivalo::ProblemReading::Fault::None) return -1;
  Check(mivalo::ParseShiki(s, first, 1).done && mivalo::ParseShiki(s, second, 1).done,
        problem + " was read, yet not put on the board");
  const std::string solution = " at x = " + at.x.Text() + ", y = " + at.y.Text();
  for (int eq = 1; eq <= 2; ++eq) {
    Check(Residue(s, eq, at, problem).IsZero(),
          "the parser's reading of " + problem + " does not hold" + solution + ":" + Text(s, eq));
  }

  std::string history = problem;
  for (int step = 0; step < 64 && !in.Empty(); ++step) {
    const std::uint8_t kind = in.Byte(), a = in.Byte(), b = in.Byte();
    // Low three bits: the step (5 takes one back); bit 3: its variant; bit 7: large numbers.
    const int which = (kind & 7) % 6;
    const int count = s.ShikiCount;
    // A full board, or a step back asked for: the newest equation is taken back.
    if (count == mivalo::kMaxShiki || which == 5) {
      if (count > 2) --s.ShikiCount;
      history += " | back";
      continue;
    }
    const int one = 1 + a % count, two = 1 + b % count;
    // The number keys type at most four digits and a sign.
    const int n = static_cast<std::int8_t>(b) * (kind & 0x80 ? 77 : 1);
    const bool inverse = (kind >> 3) & 1;
    const int slot = ++s.ShikiCount;
    const auto before = Below(s, slot);
    mivalo::Outcome made{false, {}};
    std::string name;
    switch (which) {
      case 0:
        // Division by 0 never reaches the transformation: the executing step refuses it.
        if (inverse && n == 0) {
          --s.ShikiCount;
          continue;
        }
        name = (inverse ? "÷" : "×") + std::to_string(n);
        made = mivalo::MulDivShiki(s, one, inverse ? mivalo::Arith::Div : mivalo::Arith::Mul, n);
        break;
      case 1:
        name = (inverse ? "-" : "+") + std::to_string(n);
        made = mivalo::AddSubConst(s, one, inverse ? mivalo::Arith::Sub : mivalo::Arith::Add, n);
        break;
      case 2:
        name = "+" + Number(two);
        made = mivalo::AddShiki(s, slot, one, two);
        break;
      case 3:
        name = "-" + Number(two);
        made = mivalo::SubShiki(s, slot, one, two);
        break;
      default:
        name = " into " + Number(two);
        made = mivalo::SubstShiki(s, one, two);
        break;
    }
    history += " | " + Number(one) + name;
    Check(Below(s, slot) == before, history + " changed an equation it did not make");
    if (!made.done) {
      --s.ShikiCount;
      continue;
    }
    Check(Residue(s, slot, at, history).IsZero(),
          history + " made an equation that does not hold" + solution + ":" + Text(s, slot));
  }
  return 0;
}
