// The engine's refusals as the windows show them: each kind in its own box, in the order
// met, and nothing after one that ends the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/refusals.h"
#include "ui/headless.h"

namespace {

using mivalo::Refusal;
using ui::Msg;
using Events = std::vector<std::string>;

TEST(ShowRefusals, EachKindHasItsBoxInTheOrderMet) {
  ui::HeadlessHost host;
  mivalo::ShowRefusals(host, {{Msg::TooLarge},
                              {Msg::CannotDivideByZero, {}, Refusal::Kind::Caution},
                              {Msg::ErrorCode, {"5"}}});
  EXPECT_EQ(host.events(),
            (Events{R"(BOX info "確認" "数が大きくなりすぎるため、この操作はできません" -> OK)",
                    "BEEP", R"(BOX info "注意" "0 で割ることはできません" -> OK)",
                    R"(BOX info "確認" "CODE: 5　エラーが発生しました" -> OK)"}));
}

TEST(ShowRefusals, AFatalOneEndsTheProgramAfterItsWarning) {
  ui::HeadlessHost host;
  const mivalo::Refusals said = {
      {Msg::InvalidCharacter, {"4", "2X=1", "X"}, Refusal::Kind::Fatal},
      {Msg::TooLarge},
  };
  EXPECT_THROW(mivalo::ShowRefusals(host, said), ui::ProgramEnded);
  EXPECT_EQ(
      host.events(),
      (Events{R"(BOX warning "確認" "ページ 4の問題 2X=1 の中に不正な文字　X　があります" -> OK)",
              R"(BOX fatal "確認" "回復不可能なエラーなので終了します" -> OK)", "END"}));
}

TEST(ShowRefusals, NoneShowsNothing) {
  ui::HeadlessHost host;
  mivalo::ShowRefusals(host, {});
  EXPECT_TRUE(host.events().empty());
}

}  // namespace
