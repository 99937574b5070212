// The check of an equation for an answer: x = c and y = c give the answers, 0 = k asks the
// student what kind of solution the system has.

#include <cstdint>
#include <string>

#include "dialogs/dialogs.h"
#include "display/display.h"
#include "engine/board.h"
#include "mainwin/frmmain.h"
#include "records/records.h"
#include "ui/host.h"
#include "ui/messages.h"

namespace mivalo {

namespace {

constexpr int kNoChoice = -1;

// What the problem's own two equations allow. Unknown only when a term is not a fraction of
// whole numbers, which nothing on the board is.
enum class SystemKind { Single, Infinite, None, Unknown };

// Whether p·s − q·r is 0, decided without rounding at any size.
bool MinorIsZero(const Fraction& p, const Fraction& q, const Fraction& r, const Fraction& s) {
  return Product(p, s) == Product(q, r);
}

SystemKind ProblemKind(const Shared& s) {
  Fraction a[2], b[2], c[2];
  for (int e = 0; e < 2; ++e) {
    auto value = [&](const char* tag) { return SumOfTag(s, e + 1, tag).value; };
    const auto x = value(kTagX), y = value(kTagY), left = value(kTagLeft), right = value(kTagRight);
    if (!x || !y || !left || !right) return SystemKind::Unknown;
    a[e] = *x;
    b[e] = *y;
    c[e] = Difference(*right, *left);
  }
  const bool det = MinorIsZero(a[0], b[0], a[1], b[1]);
  const bool ac = MinorIsZero(a[0], c[0], a[1], c[1]);
  const bool bc = MinorIsZero(b[0], c[0], b[1], c[1]);
  if (!det) return SystemKind::Single;

  auto nonzero = [](const Fraction& v) { return !v.n.IsZero(); };
  const bool anyCoefficient = nonzero(a[0]) || nonzero(b[0]) || nonzero(a[1]) || nonzero(b[1]);
  const int rankA = anyCoefficient ? 1 : 0;
  int rankAug = (!ac || !bc) ? 2 : 0;
  if (rankAug == 0) rankAug = (anyCoefficient || nonzero(c[0]) || nonzero(c[1])) ? 1 : 0;
  return rankA == rankAug ? SystemKind::Infinite : SystemKind::None;
}

}  // namespace

void FrmMain::CheckShiki(int n) {
  if (n < 1 || n > s_.ShikiCount) return;
  auto showFinished = [this] {
    timClock->SetEnabled(false);
    lblMess->SetCaption(ui::Text(ui::Msg::Solved));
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

  const Coefficient x = SumOfTag(s_, n, kTagX);
  const Coefficient y = SumOfTag(s_, n, kTagY);
  const Coefficient left = SumOfTag(s_, n, kTagLeft);
  const Coefficient right = SumOfTag(s_, n, kTagRight);
  if (!left.IsZero()) return;  // a constant still on the left: neither answer nor 0 = k
  // A sum too large to hold exactly cannot be read as an answer or a verdict.
  if (x.den == 0 || y.den == 0 || right.den == 0) return;

  const Term rightTerm{right.num, kTagRight, right.den};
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
      ui::InfoBox(host(), ui::Text(ui::Msg::AnyXY));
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
      ui::PlainBox(host(), ui::Text(s_.SpecialChoice == 0 ? ui::Msg::NoSolutionRetry
                                                          : ui::Msg::InfiniteRetry));
    }

    s_.AnsX = ui::Text(zeroEqualsZero ? ui::Msg::Infinite : ui::Msg::NoSolution);
    s_.AnsY = " ";
    const std::string line = ui::Text(zeroEqualsZero ? ui::Msg::Infinite : ui::Msg::NoSolutionLine);
    const int slot = s_.ShikiCount;  // the slot after the newest equation
    if (slot < static_cast<int>(lblCom.size())) {
      lblCom[slot]->SetCaption(ui::Text(ui::Msg::Stars9));
      pctShiki[slot]->Print(line);
    } else {
      // A full board has no slot left: the verdict takes the message line and the x box.
      lblMess->SetCaption(ui::Text(ui::Msg::Stars9));
      pctShiki[12]->Clear();
      pctShiki[12]->Print(line);
    }
    SaveRecord(s_, s_.RecordDir, {s_.CurProblem, s_.CurUnit, s_.ElapsedSec}, host());
    return;
  }

  if (foundX && s_.AnsXShiki == 0) s_.AnsXShiki = static_cast<std::int16_t>(n);
  if (foundY && s_.AnsYShiki == 0) s_.AnsYShiki = static_cast<std::int16_t>(n);

  if (!s_.AnsX.empty() && !s_.AnsY.empty()) {
    showFinished();
    SaveRecord(s_, s_.RecordDir, {s_.CurProblem, s_.CurUnit, s_.ElapsedSec}, host());
  }
}

}  // namespace mivalo
