#pragma once

#include <optional>
#include <string>

#include "engine/board.h"
#include "engine/operation.h"
#include "engine/outcome.h"
#include "ui/messages.h"

namespace mivalo {

// One step as the student composes it: an equation, an operation and its operand. The board
// executes it, and the solver proposes it, through the same decision below.
struct Step {
  std::optional<Operation> op;
  bool withShiki = false;  // the operand is a second equation; otherwise a number
  int first = 0;
  int second = 0;  // the second equation, withShiki
  int number = 0;  // the number, otherwise
  // 代入: the variable the source gave when its key was pressed ("x", "y"), "" for none.
  std::string substVar;
  friend bool operator==(const Step&, const Step&) = default;
};

// "x" when equation eq reads x = c, "y" when it reads y = c, "" otherwise: what the 代入 key
// accepts. The terms are found by tag, so an equation whose terms moved reads the same.
std::string SubstSource(const Board& s, int eq);

// Whether a step makes an equation, decided before an engine routine runs, in the order the
// board tests it: the full board, a step that names no equation on the board or an operand
// its operation does not take (a move at the wrong time), then the refusals that the student
// is told about: the family rule, 代入's target without the variable, the operand 0.
struct StepVerdict {
  enum class Kind { Accepted, BoardFull, Misplaced, Refused };
  Kind kind = Kind::Accepted;
  ui::Msg text = ui::Msg::Count;  // Refused: the message
};
StepVerdict JudgeStep(const Board& s, const Step& step);

// Makes the step's equation as number ShikiCount + 1 and gives it its family: a step with a
// second equation starts a new one, a step with a number keeps its equation's. Not done when
// the step is not accepted (no refusal: JudgeStep tells why) or its engine routine refused
// it (too long, too large: the refusals say so, in order), and the board is then as it was.
Outcome MakeStep(Board& s, const Step& step);

// JudgeStep and MakeStep: done when the equation was made. A step JudgeStep does not accept
// is not done and has no refusal.
Outcome TryStep(Board& s, const Step& step);

// What an equation says about the answer, as the solution check reads it: x = c, y = c, or
// 0 = k (the variables gone, nothing left of "="). The terms are found by tag; a sum that a
// term cannot hold exactly says nothing.
struct ShikiAnswer {
  enum class Kind { Nothing, X, Y, Zero };
  Kind kind = Kind::Nothing;
  Term right;  // the right side: c or k, tagged "/"
};
ShikiAnswer AnswerOf(const Board& s, int eq);

// What the problem's own two equations allow. Unknown only when a term is not a fraction of
// whole numbers, which nothing on the board is.
enum class SystemKind { Single, Infinite, None, Unknown };
SystemKind ProblemKind(const Board& s);

// True when the answer ends the problem alone: 0 = k with k not 0, or 0 = 0 for a system
// with infinitely many solutions. (0 = 0 also comes from combining equations that depend on
// each other; it tells nothing about a system with one solution or none.)
bool IsVerdict(const ShikiAnswer& a, SystemKind kind);

}  // namespace mivalo
