#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/board.h"
#include "engine/outcome.h"
#include "ui/messages.h"

namespace mivalo {

// The five operator keys of the board, in the order of the keys: cmdOPR(k) is Operation k.
enum class Operation { Add, Mul, Sub, Div, Subst };
inline constexpr int kOperationCount = 5;
inline constexpr int KeyIndex(Operation op) {
  return static_cast<int>(op);
}

// A step's caption as a textbook words it, from the message table: {1} the first equation,
// {2} the operand ("①式を3倍すると").
struct CaptionTemplate {
  ui::Msg text = ui::Msg::Count;
  std::string Fill(const std::string& first, const std::string& operand) const {
    return ui::Text(text, {first, operand});
  }
};

// The operation with a number operand. run makes equation ShikiCount from equation eq and
// n, and says how it went; it is null when the operation takes no number.
struct NumberStep {
  Outcome (*run)(Board& s, int eq, int n) = nullptr;
  std::optional<ui::Msg> zeroRefusal;  // the operand 0 makes no equation; none when it does
  CaptionTemplate caption;
};

// The operation with a second equation. run makes equation newEq (= ShikiCount) from first
// and second; it is null when the operation takes no equation.
struct EquationStep {
  Outcome (*run)(Board& s, int newEq, int first, int second) = nullptr;
  std::optional<ui::Msg> familyRefusal;  // the two equations were made from one another
  CaptionTemplate caption;
  // An equation picked after the key, when the operation takes none.
  std::optional<ui::Msg> pickRefusal;
};

struct OperationRow {
  Operation op;
  ui::Msg key;  // the key's caption, which is also what the step's text shows
  NumberStep number;
  EquationStep equation;

  bool TakesNumber() const { return number.run != nullptr; }
  bool TakesEquation() const { return equation.run != nullptr; }
};

// The table, one row per operation in the order of Operation.
const std::array<OperationRow, kOperationCount>& Operations();
// The row of op; null for none (or a value cast from outside the five).
const OperationRow* RowOf(std::optional<Operation> op);
// The operation of key index, none outside 0 to 4.
std::optional<Operation> OperationAt(int index);
// The caption of op's key, "" for none.
std::string KeyCaption(std::optional<Operation> op);

}  // namespace mivalo
