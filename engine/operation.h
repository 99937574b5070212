#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/board.h"

namespace ui {
class Host;
}

namespace mivalo {

// The five operator keys of the board, in the order of the keys: cmdOPR(k) is Operation k.
enum class Operation { Add, Mul, Sub, Div, Subst };
inline constexpr int kOperationCount = 5;
inline constexpr int KeyIndex(Operation op) {
  return static_cast<int>(op);
}

// A step's caption as a textbook words it: the first equation, a joining word, the operand,
// an ending ("①" "式を" "3" "倍すると").
struct CaptionTemplate {
  const char* join = "";
  const char* end = "";
  std::string Fill(const std::string& first, const std::string& operand) const {
    return first + join + operand + end;
  }
};

// The operation with a number operand. run makes equation ShikiCount from equation eq and
// n; it is null when the operation takes no number.
struct NumberStep {
  bool (*run)(Board& s, ui::Host& host, int eq, int n) = nullptr;
  const char* zeroRefusal = nullptr;  // the operand 0 makes no equation; null when it does
  CaptionTemplate caption;
};

// The operation with a second equation. run makes equation newEq (= ShikiCount) from first
// and second; it is null when the operation takes no equation.
struct EquationStep {
  bool (*run)(Board& s, ui::Host& host, int newEq, int first, int second) = nullptr;
  const char* familyRefusal = nullptr;  // the two equations were made from one another
  CaptionTemplate caption;
  // An equation picked after the key, when the operation takes none.
  const char* pickRefusal = nullptr;
};

struct OperationRow {
  Operation op;
  const char* key;  // the key's caption, which is also what the step's text shows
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
