// The message table: every name has its text, and arguments land where the text says.
#include "ui/messages.h"

#include <gtest/gtest.h>

namespace {

using ui::Msg;
using ui::Text;

TEST(Messages, EveryNameHasAText) {
  for (int i = 0; i < static_cast<int>(Msg::Count); ++i)
    EXPECT_FALSE(Text(static_cast<Msg>(i)).empty()) << "message " << i;
  EXPECT_EQ(Text(Msg::Count), "");
}

TEST(Messages, ArgumentsFillTheirPlaces) {
  struct Row {
    const char* name;
    Msg id;
    std::initializer_list<std::string_view> args;
    std::string text;
  };
  const Row rows[] = {
      {"one argument before the text",
       Msg::FileNotFound,
       {"/a/ques.dat"},
       "/a/ques.dat　ファイルが見つかりません"},
      {"three arguments in order",
       Msg::InvalidCharacter,
       {"4", "2X=1", "X"},
       "ページ 4の問題 2X=1 の中に不正な文字　X　があります"},
      {"a caption with two", Msg::CaptionMul, {"①", "3"}, "①式を3倍すると"},
      {"a missing argument leaves nothing", Msg::Heading1, {"2"}, " Ｐ2［問］次の連立方程式"},
      {"a text without places", Msg::TitleConfirm, {"x"}, "確認"},
  };
  for (const Row& r : rows)
    EXPECT_EQ(Text(r.id, r.args), r.text) << r.name;
}

// A translation that dropped or added a {n} would show a wrong or missing number.
TEST(Messages, EveryLanguageKeepsTheJapanesePlaces) {
  ASSERT_GE(ui::LanguageCount(), 1u);
  EXPECT_EQ(ui::LanguageCode(ui::kJapanese), "ja");
  for (ui::Language l = 0; l < ui::LanguageCount(); ++l) {
    for (int i = 0; i < static_cast<int>(Msg::Count); ++i) {
      const auto id = static_cast<Msg>(i);
      EXPECT_EQ(ui::Places(Text(id, l)), ui::Places(Text(id, ui::kJapanese)))
          << ui::LanguageCode(l) << " message " << i << ": " << Text(id, l);
    }
  }
}

TEST(Messages, PlacesAreCountedWhereverTheyStand) {
  EXPECT_EQ(ui::Places("{2} from {1}"), (std::vector<int>{1, 2}));
  EXPECT_EQ(ui::Places("{1}{1}"), (std::vector<int>{1, 1}));
  EXPECT_EQ(ui::Places("{0} {x} {12} {"), std::vector<int>{});
}

TEST(Messages, TheLanguageChosenIsTheOneRead) {
  ui::SetLanguage(ui::LanguageCount());  // out of range: Japanese
  EXPECT_EQ(ui::CurrentLanguage(), ui::kJapanese);
  EXPECT_EQ(Text(Msg::TitleConfirm), "確認");
}

}  // namespace
