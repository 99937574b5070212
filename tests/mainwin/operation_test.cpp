// The table of the five operations against the operator keys of the board.
#include <vector>

#include "engine/operation.h"
#include "tests/mainwin/fixture.h"

namespace mivalo::testing {
namespace {

class OperationTableTest : public MainWindowTest {};

TEST_F(OperationTableTest, EachRowIsTheKeyOfItsIndexAndCaptionsItsSteps) {
  struct Row {
    Operation op;
    const char* key;
    const char* withNumber;    // ① with the number 3; null when it takes no number
    const char* withEquation;  // ① with ②; null when it takes no equation
  };
  const std::vector<Row> rows = {
      {Operation::Add, "＋", "①に3をたすと", "①と②をたすと"},
      {Operation::Mul, "×", "①式を3倍すると", nullptr},
      {Operation::Sub, "－", "①から3をひくと", "①から②をひくと"},
      {Operation::Div, "÷", "①式を3で割ると", nullptr},
      {Operation::Subst, "代入", nullptr, "①を②に代入すると"},
  };
  ASSERT_EQ(rows.size(), Operations().size());
  for (int k = 0; k < kOperationCount; ++k) {
    const Row& want = rows[k];
    SCOPED_TRACE(want.key);
    const OperationRow& row = Operations()[k];
    EXPECT_EQ(row.op, want.op);
    EXPECT_EQ(OperationAt(k), want.op);
    EXPECT_EQ(RowOf(want.op), &row);
    EXPECT_EQ(frm.cmdOPR[k]->caption(), want.key);
    EXPECT_EQ(KeyCaption(want.op), want.key);

    ASSERT_EQ(row.TakesNumber(), want.withNumber != nullptr);
    if (want.withNumber) {
      EXPECT_EQ(row.number.caption.Fill("①", "3"), want.withNumber);
    }
    ASSERT_EQ(row.TakesEquation(), want.withEquation != nullptr);
    if (want.withEquation) {
      EXPECT_EQ(row.equation.caption.Fill("①", "②"), want.withEquation);
    }
  }
  EXPECT_EQ(OperationAt(kOperationCount), std::nullopt);
  EXPECT_EQ(KeyCaption(std::nullopt), "");
}

}  // namespace
}  // namespace mivalo::testing
