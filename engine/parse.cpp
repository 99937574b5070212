#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "ui/messages.h"
#include "ui/utf8.h"

namespace mivalo {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// One term as the text writes it: a variable's coefficient (var "x" or "y") or a constant
// (var empty), its signs already applied to the numerator.
struct Written {
  std::string var;
  bool right = false;  // stands after "="
  ExactTerm value;
};

// Reads the equation's characters (the dot and the blanks already dropped) into its terms.
// Each function returns the fault that stops the reading, ShikiFault::None when it went on.
class Reader {
 public:
  explicit Reader(std::string text) : s_(std::move(text)) {}

  ShikiFault Terms(std::vector<Written>& out) {
    bool right = false;
    for (;;) {
      int sign = 1;
      while (More() && (s_[i_] == '+' || s_[i_] == '-')) {
        if (s_[i_] == '-') sign = -sign;  // "+-x" is -x
        ++i_;
      }
      std::optional<ExactTerm> number;
      if (const ShikiFault f = Number(number); f != ShikiFault::None) return f;
      std::string var;
      if (More() && (s_[i_] == 'x' || s_[i_] == 'y')) var = s_[i_++];
      // A sign with nothing after it, an empty side, "==".
      if (!number && var.empty()) return ShikiFault::Malformed;
      ExactTerm value = number.value_or(ExactTerm{1, 1});
      if (sign < 0) value.num = -value.num;
      out.push_back({var, right, value});

      if (!More()) break;
      if (s_[i_] == '=') {
        if (right) return ShikiFault::Malformed;  // a second "="
        right = true;
        ++i_;
        if (!More()) return ShikiFault::Malformed;  // nothing right of "="
      } else if (s_[i_] != '+' && s_[i_] != '-') {
        // A digit or point after a variable, two variables in one term (not linear), a
        // second bar or point in one number.
        return ShikiFault::Malformed;
      }
    }
    return right ? ShikiFault::None : ShikiFault::Malformed;
  }

 private:
  bool More() const { return i_ < s_.size(); }

  std::string Digits() {
    const std::size_t from = i_;
    while (More() && IsDigit(s_[i_]))
      ++i_;
    return s_.substr(from, i_ - from);
  }

  // A whole number, a decimal (1.25 is 125/100, 3. is 3/1, .5 is 5/10) or a fraction of whole
  // numbers whose denominator may carry one sign (3/-4); out stays empty when no number
  // starts here.
  ShikiFault Number(std::optional<ExactTerm>& out) {
    const std::string whole = Digits();
    if (More() && s_[i_] == '.') {
      ++i_;
      const std::string decimals = Digits();
      if (whole.empty() && decimals.empty()) return ShikiFault::Malformed;
      const Integer scale = Integer::PowerOfTen(static_cast<int>(decimals.size()));
      const Integer a = whole.empty() ? Integer{} : *Integer::OfDigits(whole);
      const Integer b = decimals.empty() ? Integer{} : *Integer::OfDigits(decimals);
      out = ExactTerm{a * scale + b, scale};
    } else if (whole.empty()) {
      return ShikiFault::None;
    } else if (More() && s_[i_] == '/') {
      ++i_;
      int sign = 1;
      if (More() && (s_[i_] == '+' || s_[i_] == '-')) sign = s_[i_++] == '-' ? -1 : 1;
      const std::string below = Digits();
      if (below.empty()) return ShikiFault::Malformed;  // "3/", "2/x"
      const Integer den = *Integer::OfDigits(below) * Integer(sign);
      if (den.IsZero()) return ShikiFault::Malformed;
      out = ExactTerm{*Integer::OfDigits(whole), den};
    } else {
      out = ExactTerm{*Integer::OfDigits(whole), 1};
    }
    if (More() && (s_[i_] == '.' || s_[i_] == '/')) return ShikiFault::Malformed;  // 1..5, 1/2/3
    // A number that a term cannot hold exactly, as written: 400 digits, 0.1234567890123456.
    if (!ShownExactly(out->num) || !ShownExactly(out->den)) return ShikiFault::NotExact;
    return ShikiFault::None;
  }

  std::string s_;
  std::size_t i_ = 0;
};

// The term of one tag from the terms written for it: none leaves the default, one keeps the
// form it is written in, several are summed exactly.
bool Gather(const std::vector<ExactTerm>& values, Term& t) {
  if (values.empty()) return true;
  std::optional<Term> made;
  if (values.size() == 1) {
    made = TermOf(values[0], t.Tag);
  } else {
    Fraction sum;
    for (const ExactTerm& v : values)
      sum = sum + *Fraction::Of(v.num, v.den);
    made = TermOf(sum);
  }
  if (!made) return false;
  t.Num = made->Num;
  t.Den = made->Den;
  return true;
}

}  // namespace

ShikiReading ReadShiki(std::string_view text) {
  ShikiReading out;
  std::string kept;
  for (const std::string& c : ui::Chars(text)) {
    if (c.size() == 1 &&
        (IsDigit(c[0]) || std::string_view("+-./xy=").find(c[0]) != std::string_view::npos)) {
      kept += c;
    } else if (c != "･" && c != " ") {  // the display's dot and blanks carry no meaning
      out.fault = ShikiFault::InvalidCharacter;
      out.character = c;
      return out;
    }
  }
  std::vector<Written> written;
  out.fault = Reader(kept).Terms(written);
  if (out.fault != ShikiFault::None) return out;

  // A variable on the right moves to the left with its sign changed; constants stay on
  // their side.
  std::vector<ExactTerm> x, y, left, right;
  for (Written& w : written) {
    if (w.var.empty()) {
      (w.right ? right : left).push_back(w.value);
      continue;
    }
    if (w.right) w.value.num = -w.value.num;
    (w.var == kTagX ? x : y).push_back(w.value);
  }
  if (!Gather(x, out.x) || !Gather(y, out.y) || !Gather(left, out.left) ||
      !Gather(right, out.right)) {
    out.fault = ShikiFault::NotExact;
  }
  return out;
}

Outcome ParseShiki(Board& s, const std::string& text, int unit) {
  const ShikiReading read = ReadShiki(text);
  if (read.fault == ShikiFault::InvalidCharacter) {
    return Outcome::Refuse({ui::Msg::InvalidCharacter,
                            {std::to_string(unit), text, read.character},
                            Refusal::Kind::Fatal});
  }
  if (read.fault != ShikiFault::None) return {false, {}};

  const int slot = s.ShikiCount + 1;
  if (!Board::ValidShiki(slot)) return Outcome::Refuse({ui::Msg::BoardFull});
  s.ShikiCount = static_cast<std::int16_t>(slot);
  // A problem equation is always exactly its five terms, whatever the slot held before.
  s.TermCount[slot] = 0;
  for (const Term& t : {read.x, read.y, read.left, Term{0, kTagEquals, 0}, read.right})
    AppendTerm(s, t);
  return {};
}

ProblemReading ReadProblem(const std::string& text) {
  ProblemReading out;
  const auto semicolon = text.find(';');
  if (semicolon == std::string::npos) {
    out.fault = ProblemReading::Fault::NoSemicolon;
    return out;
  }
  out.first = text.substr(0, semicolon);
  out.second = text.substr(semicolon + 1);
  const ShikiFault one = ReadShiki(out.first).fault, two = ReadShiki(out.second).fault;
  // An invalid character ends the program wherever it stands, as it always has.
  if (one == ShikiFault::InvalidCharacter || two == ShikiFault::InvalidCharacter) {
    out.fault = ProblemReading::Fault::InvalidCharacter;
  } else if (one != ShikiFault::None || two != ShikiFault::None) {
    out.fault = ProblemReading::Fault::Unsound;
  }
  return out;
}

ProblemBoard BoardOfProblem(const std::string& text, int unit) {
  ProblemBoard out;
  out.reading = ReadProblem(text);
  if (out.reading.Refused()) {
    out.outcome = Outcome::Refuse({ui::Msg::BadProblem, {text}});
    return out;
  }
  Board& b = out.board;
  b.Family[1] = 1;
  b.Family[2] = 2;
  b.LastFamily = 2;
  auto refuse = [&](Outcome why) {
    b.ShikiCount = 0;
    b.TermCount[1] = 0;
    b.TermCount[2] = 0;
    out.outcome = std::move(why);
  };
  for (const std::string* e : {&out.reading.first, &out.reading.second}) {
    // An equation refused without a word lets the next one speak: an invalid character in
    // it still ends the program.
    Outcome read = ParseShiki(b, *e, unit);
    if (!read.refusals.empty()) {
      refuse(std::move(read));
      return out;
    }
  }
  if (b.ShikiCount != 2) refuse(Outcome::Refuse({ui::Msg::BadProblem, {text}}));
  return out;
}

}  // namespace mivalo
