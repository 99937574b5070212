#include "engine/operation.h"

#include "engine/engine.h"

namespace mivalo {

namespace {

bool Times(Board& s, ui::Host& host, int eq, int n) {
  return MulDivShiki(s, host, eq, Arith::Mul, n);
}
bool Over(Board& s, ui::Host& host, int eq, int n) {
  return MulDivShiki(s, host, eq, Arith::Div, n);
}
bool Plus(Board& s, ui::Host& host, int eq, int n) {
  return AddSubConst(s, host, eq, Arith::Add, n);
}
bool Minus(Board& s, ui::Host& host, int eq, int n) {
  return AddSubConst(s, host, eq, Arith::Sub, n);
}
// SubstShiki writes equation ShikiCount, which is newEq.
bool Substitute(Board& s, ui::Host& host, int, int first, int second) {
  return SubstShiki(s, host, first, second);
}

constexpr std::array<OperationRow, kOperationCount> kRows = {{
    {Operation::Add,
     "＋",
     {Plus, nullptr, {"に", "をたすと"}},
     {AddShiki, "同じ式を変形した式はたせません", {"と", "をたすと"}, nullptr}},
    {Operation::Mul,
     "×",
     {Times, "０をかけることはできません", {"式を", "倍すると"}},
     {nullptr, nullptr, {}, "式と式をかけることはできません"}},
    {Operation::Sub,
     "－",
     {Minus, nullptr, {"から", "をひくと"}},
     {SubShiki, "同じ式を変形したしきはひけません", {"から", "をひくと"}, nullptr}},
    {Operation::Div,
     "÷",
     {Over, "０では割れません", {"式を", "で割ると"}},
     {nullptr, nullptr, {}, "式と式をわることはできません"}},
    {Operation::Subst,
     "代入",
     {},
     {Substitute, "同じ式を変形したしきは代入できません", {"を", "に代入すると"}, nullptr}},
}};

constexpr bool InOrder() {
  for (int k = 0; k < kOperationCount; ++k) {
    if (KeyIndex(kRows[k].op) != k) return false;
  }
  return true;
}
static_assert(InOrder(), "a row's place is its operation's key index");

}  // namespace

const std::array<OperationRow, kOperationCount>& Operations() {
  return kRows;
}

const OperationRow* RowOf(std::optional<Operation> op) {
  if (!op) return nullptr;
  const int k = KeyIndex(*op);
  return k >= 0 && k < kOperationCount ? &kRows[k] : nullptr;
}

std::optional<Operation> OperationAt(int index) {
  if (index < 0 || index >= kOperationCount) return std::nullopt;
  return static_cast<Operation>(index);
}

std::string KeyCaption(std::optional<Operation> op) {
  const OperationRow* row = RowOf(op);
  return row ? row->key : "";
}

}  // namespace mivalo
