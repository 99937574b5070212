// The message table: every name has its text, and arguments land where the text says.
#include "ui/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using ui::Msg;
using ui::Text;

// Checks the message table and the choice of language around it: looking up and filling texts,
// counting their numbered places, reading the locale from the environment, and translating a text
// already shown. Calls to Text without a language use the current one, which is shared by the
// whole process. The tests with Japanese texts rely on it being Japanese, and the one test that
// changes it sets it back before it ends.
TEST(Messages, EveryNameHasAText) {
  for (int i = 0; i < static_cast<int>(Msg::Count); ++i)
    EXPECT_FALSE(Text(static_cast<Msg>(i)).empty()) << "message " << i;
  // Count is one past the last message and gives an empty text instead of reading beyond the
  // table.
  EXPECT_EQ(Text(Msg::Count), "");
}

TEST(Messages, ArgumentsFillTheirPlaces) {
  struct Row {
    const char* name;
    Msg id;
    std::initializer_list<std::string_view> args;
    std::string text;
  };
  // Places count from 1, so the first argument fills {1}. A place without an argument becomes
  // empty, as between 問 and the bracket in the heading, and an argument without a place is
  // dropped.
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
      // Places gives the numbers sorted, so a translation may change their order but not drop, add
      // or repeat one.
      EXPECT_EQ(ui::Places(Text(id, l)), ui::Places(Text(id, ui::kJapanese)))
          << ui::LanguageCode(l) << " message " << i << ": " << Text(id, l);
    }
  }
}

TEST(Messages, PlacesAreCountedWhereverTheyStand) {
  EXPECT_EQ(ui::Places("{2} from {1}"), (std::vector<int>{1, 2}));
  EXPECT_EQ(ui::Places("{1}{1}"), (std::vector<int>{1, 1}));
  // Only a single digit from 1 to 9 between braces is a place. The rest, an unclosed brace
  // included, is plain text.
  EXPECT_EQ(ui::Places("{0} {x} {12} {"), std::vector<int>{});
}

TEST(Messages, LocaleNamesFindTheirLanguage) {
  const auto en = ui::LanguageOfTag("en");
  ASSERT_TRUE(en.has_value()) << "po/en.po is compiled in";
  struct Row {
    const char* tag;
    std::optional<ui::Language> language;
  };
  // The language part must end at a separator or at the end of the tag, so "eng" does not match
  // en. The C and POSIX locales name no language and give no value.
  const Row rows[] = {{"en_GB.UTF-8", en},       {"en-US", en},
                      {"en_US@euro", en},        {"ja_JP.UTF-8", ui::kJapanese},
                      {"ja", ui::kJapanese},     {"C", std::nullopt},
                      {"C.UTF-8", std::nullopt}, {"POSIX", std::nullopt},
                      {"", std::nullopt},        {"eng", std::nullopt}};
  for (const Row& r : rows)
    EXPECT_EQ(ui::LanguageOfTag(r.tag), r.language) << r.tag;
}

TEST(Messages, TheLocaleIsReadAsGettextReadsIt) {
  struct Row {
    const char* name;
    std::vector<std::pair<const char*, const char*>> env;
    std::vector<std::string> wanted;
    const char* chosen;
  };
  // LANGUAGE is split at colons, its empty entries are dropped and the locale itself comes last.
  // The first language the set has is chosen, so "fr:en::de" ends at en; when none fits, Japanese
  // is used.
  const Row rows[] = {
      {"nothing set", {}, {}, "ja"},
      {"LANG alone", {{"LANG", "en_GB.UTF-8"}}, {"en_GB.UTF-8"}, "en"},
      {"LC_ALL before LANG", {{"LC_ALL", "ja_JP.UTF-8"}, {"LANG", "en_US"}}, {"ja_JP.UTF-8"}, "ja"},
      {"LC_MESSAGES before LANG", {{"LC_MESSAGES", "en_US"}, {"LANG", "ja_JP"}}, {"en_US"}, "en"},
      {"LANGUAGE first, in order",
       {{"LANGUAGE", "fr:en::de"}, {"LANG", "ja_JP"}},
       {"fr", "en", "de", "ja_JP"},
       "en"},
      {"LANGUAGE is not read in the C locale",
       {{"LANGUAGE", "en"}, {"LANG", "C.UTF-8"}},
       {"C.UTF-8"},
       "ja"},
      {"a language the set lacks", {{"LANG", "de_DE.UTF-8"}}, {"de_DE.UTF-8"}, "ja"},
  };
  for (const Row& r : rows) {
    // Being static, the pointer can be used in the lambda without a capture, which keeps the
    // lambda convertible to a plain function pointer. The initializer runs only once, so each row
    // has to assign it anew.
    static const std::vector<std::pair<const char*, const char*>>* env = nullptr;
    env = &r.env;
    const auto wanted = ui::LocaleLanguages([](const char* name) -> const char* {
      for (const auto& [k, v] : *env) {
        if (std::string_view(k) == name) return v;
      }
      // An unset variable reads as null, as with getenv.
      return nullptr;
    });
    EXPECT_EQ(wanted, r.wanted) << r.name;
    EXPECT_EQ(ui::LanguageCode(ui::ChooseLanguage(wanted)), r.chosen) << r.name;
  }
}

// What a window showed, said again in another language, its arguments carried over.
TEST(Messages, ATextShownIsTranslatedWithItsArguments) {
  const ui::Language en = *ui::LanguageOfTag("en");
  struct Row {
    const char* name;
    const char* text;
    ui::Language from, to;
    std::optional<std::string> said;
  };
  // The shown text is matched against the source language's texts, and what stood in the places is
  // put into the other language's text by number. That is how ③ and ② change sides in "Subtract ②
  // from ③". No value means the text is not a message, which keeps equations and lone circled
  // numbers from being altered.
  const Row rows[] = {
      {"a caption", "①式を3倍すると", ui::kJapanese, en, "Multiply ① by 3"},
      {"arguments change places", "③から②をひくと", ui::kJapanese, en, "Subtract ② from ③"},
      {"and back", "Subtract ② from ③", en, ui::kJapanese, "③から②をひくと"},
      {"a heading", " Ｐ2［問3］次の連立方程式", ui::kJapanese, en, " P2 [No. 3] Solve the system"},
      {"a text without places", "実行", ui::kJapanese, en, "Do"},
      {"the longer text wins over a short one", "②式", ui::kJapanese, en, "Eq. ②"},
      {"an equation is no message", "2x+3y=12", ui::kJapanese, en, std::nullopt},
      {"nor a circled number", "①", ui::kJapanese, en, std::nullopt},
      {"nor nothing", "", ui::kJapanese, en, std::nullopt},
  };
  for (const Row& r : rows)
    EXPECT_EQ(ui::Translate(r.text, r.from, r.to), r.said) << r.name;
}

TEST(Messages, TheLanguageChosenIsTheOneRead) {
  ui::SetLanguage(*ui::LanguageOfTag("en"));
  EXPECT_EQ(Text(Msg::CaptionMul, {"①", "2"}), "Multiply ① by 2");
  EXPECT_EQ(Text(Msg::CaptionSubShiki, {"③", "②"}), "Subtract ② from ③");
  // The count is one past the last valid index. It must select Japanese and not leave English in
  // force, which also restores the language for tests that run later.
  ui::SetLanguage(ui::LanguageCount());  // out of range: Japanese
  EXPECT_EQ(ui::CurrentLanguage(), ui::kJapanese);
  EXPECT_EQ(Text(Msg::TitleConfirm), "確認");
}

}  // namespace
