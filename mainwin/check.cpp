// The check of an equation for an answer: x = c and y = c give the answers, 0 = k asks the
// student what kind of solution the system has.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "dialogs/dialogs.h"
#include "display/display.h"
#include "engine/board.h"
#include "mainwin/frmmain.h"
#include "records/records.h"
#include "ui/host.h"

namespace mivalo {

namespace {

constexpr const char* kNineStars = "★★★★★★★★★";
constexpr int kNoChoice = -1;

// What the problem's own two equations allow. Unknown when their numbers are not whole
// values that exact integer arithmetic can take.
enum class SystemKind { Single, Infinite, None, Unknown };

struct Rational {
  std::int64_t n = 0, d = 1;
};

std::optional<Rational> ToRational(const Coefficient& c) {
  constexpr double kLimit = 2147483648.0;  // keeps the sums below inside 64 bits
  auto whole = [&](double v) { return std::trunc(v) == v && std::fabs(v) < kLimit; };
  if (!whole(c.num) || !whole(c.den) || c.den == 0) return std::nullopt;
  return Rational{static_cast<std::int64_t>(c.num), static_cast<std::int64_t>(c.den)};
}

Rational Minus(Rational a, Rational b) {
  // Both operands are below 2^31, so these products and their difference fit.
  return Rational{a.n * b.d - b.n * a.d, a.d * b.d};
}

// Whether p·s − q·r is 0, decided without rounding.
std::optional<bool> MinorIsZero(Rational p, Rational q, Rational r, Rational s) {
  // p·s = q·r  ⇔  pn·sn·qd·rd = qn·rn·pd·sd; each side is split to stay inside 64 bits.
  auto mul = [](std::int64_t a, std::int64_t b, std::int64_t& out) {
    if (a == 0 || b == 0) {
      out = 0;
      return true;
    }
    if (std::llabs(a) > std::numeric_limits<std::int64_t>::max() / std::llabs(b)) return false;
    out = a * b;
    return true;
  };
  std::int64_t l1, l2, left, r1, r2, right;
  if (!mul(p.n, s.n, l1) || !mul(q.d, r.d, l2) || !mul(l1, l2, left)) return std::nullopt;
  if (!mul(q.n, r.n, r1) || !mul(p.d, s.d, r2) || !mul(r1, r2, right)) return std::nullopt;
  return left == right;
}

SystemKind ProblemKind(const Shared& s) {
  Rational a[2], b[2], c[2];
  for (int e = 0; e < 2; ++e) {
    auto x = ToRational(SumOfTag(s, e + 1, "x"));
    auto y = ToRational(SumOfTag(s, e + 1, "y"));
    auto left = ToRational(SumOfTag(s, e + 1, "$"));
    auto right = ToRational(SumOfTag(s, e + 1, "/"));
    if (!x || !y || !left || !right) return SystemKind::Unknown;
    a[e] = *x;
    b[e] = *y;
    c[e] = Minus(*right, *left);
  }
  auto det = MinorIsZero(a[0], b[0], a[1], b[1]);
  auto ac = MinorIsZero(a[0], c[0], a[1], c[1]);
  auto bc = MinorIsZero(b[0], c[0], b[1], c[1]);
  if (!det || !ac || !bc) return SystemKind::Unknown;
  if (!*det) return SystemKind::Single;

  auto nonzero = [](Rational v) { return v.n != 0; };
  const bool anyCoefficient = nonzero(a[0]) || nonzero(b[0]) || nonzero(a[1]) || nonzero(b[1]);
  const int rankA = anyCoefficient ? 1 : 0;
  int rankAug = (!*ac || !*bc) ? 2 : 0;
  if (rankAug == 0) rankAug = (anyCoefficient || nonzero(c[0]) || nonzero(c[1])) ? 1 : 0;
  return rankA == rankAug ? SystemKind::Infinite : SystemKind::None;
}

}  // namespace

void FrmMain::CheckShiki(int n) {
  if (n < 1 || n > s_.ShikiCount) return;
  auto showFinished = [this] {
    timClock->SetEnabled(false);
    lblMess->SetCaption("解が出ました");
    lblStar[0]->SetVisible(true);
    lblStar[1]->SetVisible(true);
    DrawShiki(s_.AnsX, *pctShiki[12]);
    DrawShiki(s_.AnsY, *pctShiki[13]);
  };
  if (!s_.AnsX.empty() && !s_.AnsY.empty()) {
    // A finished problem has nothing more to find; checking on would record it twice. A
    // step on a problem that was finished while it loaded still leaves the board showing
    // the solve, with the clock that the step started stopped again.
    if (s_.AnsY != " ") showFinished();
    return;
  }

  const Coefficient x = SumOfTag(s_, n, "x");
  const Coefficient y = SumOfTag(s_, n, "y");
  const Coefficient left = SumOfTag(s_, n, "$");
  const Coefficient right = SumOfTag(s_, n, "/");
  if (!left.IsZero()) return;  // a constant still on the left: neither answer nor 0 = k
  // A sum too large to hold exactly cannot be read as an answer or a verdict.
  if (x.den == 0 || y.den == 0 || right.den == 0) return;

  const Term rightTerm{right.num, "/", right.den};
  bool foundX = false, foundY = false;
  if (x.IsOne() && y.IsZero()) {
    s_.AnsX = "x=" + TermText(rightTerm, "");
    DrawShiki(s_.AnsX, *pctShiki[12]);
    foundX = true;
  } else if (x.IsZero() && y.IsOne()) {
    s_.AnsY = "y=" + TermText(rightTerm, "");
    DrawShiki(s_.AnsY, *pctShiki[13]);
    foundY = true;
  }

  if (x.IsZero() && y.IsZero()) {
    const bool zeroEqualsZero = right.IsZero();
    const SystemKind kind = ProblemKind(s_);
    // 0 = 0 also comes from combining equations that already depend on each other; the
    // dialog is asked only when the problem really has infinitely many solutions.
    if (zeroEqualsZero && (kind == SystemKind::Single || kind == SystemKind::None)) {
      host().MsgBox("この式はどんなｘ、ｙでも成り立つので、解は求められません。", ui::BoxKind::Info,
                    "確認");
      return;
    }

    const int rightChoice = zeroEqualsZero ? 1 : 0;
    const std::int16_t before = s_.SpecialChoice;
    for (;;) {
      FrmSentaku dialog(host(), s_.SpecialChoice);
      s_.SpecialChoice = kNoChoice;
      host().ShowModal(dialog);
      if (s_.SpecialChoice == kNoChoice) {
        // Closed without an answer (the dialog offers no way to, but a host may): no verdict.
        s_.SpecialChoice = before;
        return;
      }
      if (s_.SpecialChoice == rightChoice) break;
      ui::PlainBox(host(), s_.SpecialChoice == 0 ? "解なし？もう一度考えてみましょう"
                                                 : "解が無数にある？もう一度考えてみましょう");
    }

    s_.AnsX = zeroEqualsZero ? "解は無数にある" : "解なし";
    s_.AnsY = " ";
    const std::string line = zeroEqualsZero ? "解は無数にある" : "　　　解なし";
    const int slot = s_.ShikiCount;  // the slot after the newest equation
    if (slot < static_cast<int>(lblCom.size())) {
      lblCom[slot]->SetCaption(kNineStars);
      pctShiki[slot]->Print(line);
    } else {
      // A full board has no slot left: the verdict takes the message line and the x box.
      lblMess->SetCaption(kNineStars);
      pctShiki[12]->Clear();
      pctShiki[12]->Print(line);
    }
    SaveRecord(s_, s_.AppDir, {s_.CurProblem, s_.CurUnit, s_.ElapsedSec}, host());
    return;
  }

  if (foundX && s_.AnsXShiki == 0) s_.AnsXShiki = static_cast<std::int16_t>(n);
  if (foundY && s_.AnsYShiki == 0) s_.AnsYShiki = static_cast<std::int16_t>(n);

  if (!s_.AnsX.empty() && !s_.AnsY.empty()) {
    showFinished();
    SaveRecord(s_, s_.AppDir, {s_.CurProblem, s_.CurUnit, s_.ElapsedSec}, host());
  }
}

}  // namespace mivalo
