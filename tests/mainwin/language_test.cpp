// Switching the language from the menu: the window then shows what a window built in that
// language shows after the same steps, whatever is on the board, and the program is told.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/mainwin/fixture.h"
#include "tests/mainwin/steps.h"
#include "ui/messages.h"

namespace mivalo::testing {
namespace {

// Every text a window shows: captions, accessible names, what its surfaces hold.
std::vector<std::string> Texts(FrmMain& frm) {
  std::vector<std::string> out{frm.caption()};
  for (const auto& c : frm.controls()) {
    std::string line = c->FullName() + " [" + c->caption() + "] [" + c->accessibleName() + "]";
    if (const auto* surface = dynamic_cast<const ui::Surface*>(c.get())) {
      for (const auto& item : surface->items())
        line += " " + item.text;
    }
    out.push_back(line);
  }
  out.push_back("AnsX " + frm.shared().AnsX + " AnsY " + frm.shared().AnsY);
  return out;
}

struct LanguageFirst {
  explicit LanguageFirst(ui::Language language) { ui::SetLanguage(language); }
};

// A window of its own, built in one language (set before the window is made), with the
// program's menus; a verdict dialog is answered 解なし.
struct Board : LanguageFirst, MainWindowTest {
  void TestBody() override {}
  explicit Board(ui::Language language) : LanguageFirst(language) {
    frm.AddLearningAids();
    frm.AddTeacherItems();
    frm.AddZoomItems();
    frm.AddLanguageMenu([this] { ++told; });
    host.QueueModal("frmSentaku", [](ui::Window& w) { w.Find("cmdKainashi")->Click(); });
  }
  int told = 0;
};

struct Case {
  const char* name;
  const char* problem;
  const char* keys;
};

ui::Language English() {
  return ui::LanguageOfTag("en").value();
}

class LanguageSwitch : public ::testing::TestWithParam<Case> {
 protected:
  void TearDown() override { ui::SetLanguage(ui::kJapanese); }
};

// From each language to the other, on boards with every kind of caption, a composition with
// a negative number in progress, and a verdict.
TEST_P(LanguageSwitch, ShowsWhatAWindowBuiltInTheNewLanguageShows) {
  const Case& c = GetParam();
  for (const bool toEnglish : {true, false}) {
    const ui::Language from = toEnglish ? ui::kJapanese : English();
    const ui::Language to = toEnglish ? English() : ui::kJapanese;
    Board built(to);
    built.PutProblem(c.problem);
    Press(built.frm, c.keys);
    Board switched(from);
    switched.PutProblem(c.problem);
    Press(switched.frm, c.keys);
    switched.host.QueueModal("frmLanguage", [to](ui::Window& w) {
      w.Find<ui::ListBox>("lstLanguage")->Select(static_cast<int>(to));
      w.Find("cmdOK")->Click();
    });
    switched.frm.mnuLanguage->Click();
    EXPECT_EQ(ui::CurrentLanguage(), to);
    EXPECT_EQ(switched.told, 1);
    const auto got = Texts(switched.frm), want = Texts(built.frm);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_EQ(got[i], want[i]) << c.name << (toEnglish ? " to English" : " to Japanese");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, LanguageSwitch,
    ::testing::Values(
        Case{"the problem alone", "x+y=5;x-y=1", ""},
        Case{"added, divided, subtracted, multiplied", "x+y=5;x-y=1",
             "S0 O0 S1 E S2 O3 N2 E S0 O2 S1 E S4 O1 N3 E"},
        Case{"substituted, solved", "x+y=5;x-y=1", "S0 O0 S1 E S2 O3 N2 E S3 O4 S0 E S4 O2 N3 E"},
        Case{"a negative number being composed", "x+y=5;x-y=1", "S0 O1 N10 N3"},
        Case{"a number added, one taken away", "x+y=5;x-y=1", "S0 O0 N2 E S2 O2 N1 E"},
        Case{"the verdict no solution", "x+y=3;x+y=5", "S0 O2 S1 E"}),
    [](const ::testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

TEST(LanguageMenu, CancelChangesNothing) {
  Board board(ui::kJapanese);
  board.PutProblem("x+y=5;x-y=1");
  const auto before = Texts(board.frm);
  board.host.QueueModal("frmLanguage", [](ui::Window& w) {
    w.Find<ui::ListBox>("lstLanguage")->Select(static_cast<int>(English()));
    w.Find("cmdCancel")->Click();
  });
  board.frm.mnuLanguage->Click();
  EXPECT_EQ(ui::CurrentLanguage(), ui::kJapanese);
  EXPECT_EQ(board.told, 0);
  EXPECT_EQ(Texts(board.frm), before);
}

}  // namespace
}  // namespace mivalo::testing
