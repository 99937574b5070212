/*
 * Ties each operator key to the engine routines that carry it out, through one constant table of
 * function pointers and messages. A caller gets a row by operation, sees from its null or set run
 * pointers which operands it takes, then calls run or shows the row's refusal. Small adapters give
 * the shared arithmetic routines the signature the table needs.
 */
#include "engine/operation.h"

#include "engine/engine.h"

namespace mivalo {

namespace {

Outcome Times(Board& s, int eq, int n) {
  return MulDivShiki(s, eq, Arith::Mul, n);
}
Outcome Over(Board& s, int eq, int n) {
  return MulDivShiki(s, eq, Arith::Div, n);
}
Outcome Plus(Board& s, int eq, int n) {
  return AddSubConst(s, eq, Arith::Add, n);
}
Outcome Minus(Board& s, int eq, int n) {
  return AddSubConst(s, eq, Arith::Sub, n);
}
// SubstShiki writes equation ShikiCount, which is newEq.
Outcome Substitute(Board& s, int, int first, int second) {
  return SubstShiki(s, first, second);
}

using ui::Msg;
// A null run means that operand kind is not taken: Mul and Div have no equation routine and carry
// a pickRefusal instead, while the empty number step of Subst leaves TakesNumber false.
constexpr std::array<OperationRow, kOperationCount> kRows = {{
    {Operation::Add,
     Msg::KeyAdd,
     {Plus, std::nullopt, {Msg::CaptionAddNumber}},
     {AddShiki, Msg::SameFamilyAdd, {Msg::CaptionAddShiki}, std::nullopt}},
    {Operation::Mul,
     Msg::KeyMul,
     {Times, Msg::CannotMultiplyByZero, {Msg::CaptionMul}},
     {nullptr, std::nullopt, {}, Msg::CannotMultiplyShiki}},
    {Operation::Sub,
     Msg::KeySub,
     {Minus, std::nullopt, {Msg::CaptionSubNumber}},
     {SubShiki, Msg::SameFamilySub, {Msg::CaptionSubShiki}, std::nullopt}},
    {Operation::Div,
     Msg::KeyDiv,
     {Over, Msg::CannotDivideByZeroKey, {Msg::CaptionDiv}},
     {nullptr, std::nullopt, {}, Msg::CannotDivideShiki}},
    {Operation::Subst,
     Msg::KeySubst,
     {},
     {Substitute, Msg::SameFamilySubst, {Msg::CaptionSubst}, std::nullopt}},
}};

// Evaluated at compile time because RowOf indexes by key without searching: with the Mul and Sub
// rows swapped, k = 1 would find Sub, whose index is 2, and the build would stop.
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

// The pointer refers to the static table, so it stays valid and must not be freed.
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
  return row ? ui::Text(row->key) : "";
}

}  // namespace mivalo
