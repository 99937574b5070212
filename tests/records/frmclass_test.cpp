// The class report window and the student's name window on the headless host: what the
// controls show, sorting, scrolling, export, files chosen in place of the first ones.
#include "records/frmclass.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "records/frmstudent.h"
#include "tests/records/class_fixture.h"
#include "ui/headless.h"
#include "ui/memfiles.h"
#include "ui/messages.h"

namespace {

// Drives the two windows by control name, as a user would by hand: Load fills the controls, then
// Click, Select and SetText act on them and the captions are read back. The fixture supplies a
// headless host with an in-memory file system at /r/ and a bank with plain page titles, and the
// students come from the generated class, so expected values can be worked out from its rule. The
// interface language is shared state: a test that changes it sets Japanese again after Load.
class FrmClassTest : public ::testing::Test {
 protected:
  FrmClassTest() {
    auto fs = std::make_unique<ui::MemoryFileSystem>();
    // The host takes ownership of the file system, so the plain pointer is taken before the move
    // and is good as long as host_ keeps it.
    files_ = fs.get();
    host_.SetFiles(std::move(fs));
    host_.SetProgramDir("/r/");
    for (int u = 1; u <= mivalo::kUnits; ++u)
      bank_.UnitName[static_cast<std::size_t>(u)] = "ページ" + std::to_string(u);
  }
  std::string Caption(ui::Window& w, const std::string& name) { return w.Find(name)->caption(); }
  ui::HeadlessHost host_;
  ui::MemoryFileSystem* files_ = nullptr;
  mivalo::Bank bank_;
};

// The page list names the pages as the board's page list does, in the chosen language.
TEST_F(FrmClassTest, NamesThePagesInTheChosenLanguage) {
  const ui::Language english = *ui::LanguageOfTag("en");
  // TitleIn is indexed by language, so it must reach english itself, hence the + 1.
  bank_.TitleIn.resize(english + 1);
  bank_.TitleIn[english]["ページ2"] = "Page two";
  ui::SetLanguage(english);
  mivalo::FrmClass w(host_, bank_, class_fixture::ClassFiles(1, 0), 1);
  w.Load();
  // Set back before the checks, because an ASSERT that fails leaves the test at once and later
  // tests would run in English.
  ui::SetLanguage(ui::kJapanese);
  const auto& items = w.Find<ui::ListBox>("lstPage")->items();
  ASSERT_EQ(items.size(), static_cast<std::size_t>(mivalo::kUnits));
  EXPECT_EQ(items[0], "ページ1") << "a page without a translation keeps its own title";
  EXPECT_EQ(items[1], "Page two");
}

// Every control lies inside the window, and the window no taller than the records window,
// which fits where the board fits (a 1280×960 page among them).
TEST_F(FrmClassTest, EveryControlLiesInsideAWindowOfTheBoardsSize) {
  for (const char* tag : {"ja", "en"}) {
    ui::SetLanguage(*ui::LanguageOfTag(tag));
    mivalo::FrmClass w(host_, bank_, class_fixture::ClassFiles(15, 0), 1);
    w.Load();
    ui::SetLanguage(ui::kJapanese);
    const ui::Rect frame = w.geometry();
    EXPECT_LE(frame.height, 6600) << tag;
    for (const auto& c : w.controls()) {
      const ui::Rect g = c->geometry();
      if (g.width == 0 && g.height == 0) continue;  // menus and the like
      EXPECT_GE(g.left, 0) << tag << " " << c->FullName();
      EXPECT_GE(g.top, 0) << tag << " " << c->FullName();
      EXPECT_LE(g.left + g.width, frame.width) << tag << " " << c->FullName();
      EXPECT_LE(g.top + g.height, frame.height) << tag << " " << c->FullName();
    }
  }
}

// A student without a name shows the window's word for it; the log's token stays as it is.
TEST_F(FrmClassTest, AStudentWithoutANameShowsTheWordOfTheLanguage) {
  std::vector<mivalo::ReportFile> files = class_fixture::ClassFiles(1, 0);
  ASSERT_NE(files[0].bytes.find("生徒0"), std::string::npos);
  // The length is counted in bytes, 7 for 生徒0 in UTF-8, and only the first match is replaced.
  files[0].bytes.replace(files[0].bytes.find("生徒0"), std::string("生徒0").size(),
                         mivalo::kNoName);
  for (const auto& [tag, shown] : {std::pair{"ja", "名前なし"}, std::pair{"en", "No name"}}) {
    ui::SetLanguage(*ui::LanguageOfTag(tag));
    mivalo::FrmClass w(host_, bank_, files, 1);
    w.Load();
    ui::SetLanguage(ui::kJapanese);
    const std::string cell = Caption(w, "lblCell(0)");
    EXPECT_EQ(cell.find(shown) != std::string::npos, true) << tag << ": " << cell;
    // rfind from position 0 tests for a prefix: the report may add the folder after the token, as
    // in 名前なし（a）.
    EXPECT_EQ(w.report().students[0].name.rfind(mivalo::kNoName, 0), 0u) << tag;
    if (std::string(tag) == "en") {
      EXPECT_EQ(cell.find(mivalo::kNoName), std::string::npos) << cell;
    }
  }
}

TEST_F(FrmClassTest, ShowsTheStudentsTotalsChartAndNotes) {
  std::vector<mivalo::ReportFile> files = class_fixture::ClassFiles(15, 0);
  files.push_back({"extra/notes.csv", "a,b\r\n"});
  mivalo::FrmClass w(host_, bank_, files, 1);
  w.Load();
  EXPECT_EQ(Caption(w, "lblTitle"), "クラスの記録　15 人");
  EXPECT_EQ(Caption(w, "lblHead(1)"), "1-1");
  EXPECT_EQ(Caption(w, "lblCell(0)"), "2組1 生徒0");
  // 生徒0, 1-1: solved twice (i % 5 == 0), best 21 s, no hint, one wrong move.
  auto* cell = w.Find<ui::Label>("lblCell(1)");
  // The second solve took 30 + 0 + 1 = 31 seconds, so the first one's 21 stays the best.
  EXPECT_EQ(cell->caption(), "2回 21秒 H0 誤1");
  EXPECT_EQ(ui::ColorText(cell->back()), "#FFF0A0") << "solved with wrong moves";
  EXPECT_EQ(ui::ColorText(w.Find<ui::Label>("lblCell(2)")->back()), "#FFF0A0");
  // Student 0 solves problem p unless p % 3 == 0, so 1-3 is the first one left open.
  EXPECT_EQ(ui::ColorText(w.Find<ui::Label>("lblCell(3)")->back()), "#F8C0C0")
      << "1-3 not solved by 生徒0";
  // Ten rows shown; ▼ shows the last five, ▲ goes back.
  EXPECT_FALSE(w.Find("cmdUp")->enabled());
  w.Find("cmdDown")->Click();
  EXPECT_EQ(Caption(w, "lblCell(0)"), "2組11 生徒10");
  // A row has six cells, the name and five problems. The last five students fill cells 0 to 29: 24
  // begins the fifth row and 30 would begin a sixth.
  EXPECT_TRUE(w.Find("lblCell(24)")->visible());
  EXPECT_FALSE(w.Find("lblCell(30)")->visible());
  w.Find("cmdUp")->Click();
  EXPECT_EQ(Caption(w, "lblCell(0)"), "2組1 生徒0");

  const mivalo::ReportTotal& t = w.report().totals[1][1];
  EXPECT_EQ(Caption(w, "lblSolvedBy(1)"), std::to_string(t.solvedBy) + " 人");
  EXPECT_EQ(Caption(w, "lblMedian(1)"), std::to_string(t.median) + "秒");
  const ui::Rect bar = w.Find("lblBar(0)")->geometry();
  // Students 2, 5, 8, 11 and 14 miss 1-1, which leaves 10 of 15 and a bar of 1140 * 10 / 15 = 760.
  // Its top is then at 860, since the height grows upwards from 1620.
  EXPECT_EQ(bar.height, 1140 * t.solvedBy / 15);
  EXPECT_EQ(bar.top + bar.height, 1620) << "the bars stand on one line";

  const std::string notes = w.Find<ui::TextBox>("txtNotes")->text();
  // Students 0, 4, 8 and 12 make the wrong move, hence four times.
  EXPECT_NE(notes.find("よく誤った操作\r\n1-1 ③　操作が誤りです（4 回）"), std::string::npos)
      << notes;
  EXPECT_NE(notes.find("記録でないファイル\r\nextra/notes.csv　学習の記録の見出しの行がありません"),
            std::string::npos)
      << notes;
}

TEST_F(FrmClassTest, SortsByAnyColumnExportsAndTakesChosenFiles) {
  mivalo::FrmClass w(host_, bank_, class_fixture::ClassFiles(15, 0), 1);
  w.Load();
  auto* sort = w.Find<ui::ListBox>("lstSort");
  ASSERT_EQ(sort->items().size(), static_cast<std::size_t>(mivalo::ReportColumns(1)));
  EXPECT_EQ(sort->items()[4], "1-1 最短秒");
  // The best time for 1-1 is 21 + i. Student 14 has not solved it, so student 13 leads with 34
  // seconds.
  sort->Select(4);  // best time of 1-1: a number column sorts from the largest first
  EXPECT_EQ(Caption(w, "lblCell(0)"), "2組14 生徒13");
  sort->Select(4);  // again: the other way round
  EXPECT_EQ(Caption(w, "lblCell(0)"), "2組1 生徒0");
  w.Find("lblHead(0)")->Click();  // the name's head sorts by name
  // Column 2 is the name, after class and number; a click on a head has to move the list's
  // selection along.
  EXPECT_EQ(sort->selected(), 2);

  w.Find("cmdExport")->Click();
  const std::string path = "/r/クラスの記録-1.csv";
  EXPECT_EQ(files_->Bytes(path), mivalo::ReportCsv(w.report(), 1));
  ASSERT_EQ(host_.boxes().size(), 1u);
  EXPECT_EQ(host_.boxes()[0].text, path + "　に書き出しました");

  std::vector<ui::PickedFile> chosen;
  // Three rows are fewer than the problems already give, so no practice rows are added.
  for (const mivalo::ReportFile& f : class_fixture::ClassFiles(40, 3))
    chosen.push_back({f.name, f.bytes});
  // The files must be queued before the click, which takes them as the user's choice.
  host_.QueuePickedFiles(chosen);
  w.Find("cmdOpen")->Click();
  // The chosen files replace the first fifteen logs; they are not added to them.
  EXPECT_EQ(w.report().students.size(), 40u);
  EXPECT_EQ(Caption(w, "lblTitle"), "クラスの記録　40 人");
  // List items count from 0, so this is page 2, and the generated logs hold work on page 1 only.
  w.Find<ui::ListBox>("lstPage")->Select(1);
  EXPECT_EQ(Caption(w, "lblHead(1)"), "2-1");
  EXPECT_EQ(Caption(w, "lblCell(1)"), "") << "nothing tried on page 2";
}

TEST_F(FrmClassTest, TheNameWindowKeepsWhatIsTypedOrNothing) {
  mivalo::StudyLog log;
  log.Student = {"前の名前", "", ""};
  // An attempt has to be under way for the later check that OK renames it too.
  log.Attempt = mivalo::LogRow{};
  {
    mivalo::FrmStudent w(host_, log, "/r/");
    w.Load();
    EXPECT_EQ(w.Find<ui::TextBox>("txtName")->text(), "前の名前");
    EXPECT_TRUE(w.Find<ui::TextBox>("txtName")->editable());
    w.Find<ui::TextBox>("txtName")->SetText("  鈴木 次郎 ");
    // Cancel must leave both the log in memory and the disk untouched.
    w.Find("cmdCancel")->Click();
  }
  EXPECT_EQ(log.Student.name, "前の名前");
  EXPECT_FALSE(files_->Exists("/r/student.txt"));
  mivalo::FrmStudent w(host_, log, "/r/");
  w.Load();
  w.Find<ui::TextBox>("txtName")->SetText("  鈴木 次郎 ");
  w.Find<ui::TextBox>("txtClass")->SetText("3組");
  w.Find<ui::TextBox>("txtNumber")->SetText("21");
  w.Find("cmdOK")->Click();
  EXPECT_TRUE(w.unloaded());
  // Blanks around the name are cut off, the one inside it stays.
  EXPECT_EQ(log.Student, (mivalo::StudentInfo{"鈴木 次郎", "3組", "21"}));
  EXPECT_EQ(log.Attempt->name, "鈴木 次郎") << "the attempt on the board too";
  EXPECT_EQ(files_->Bytes("/r/student.txt"), "鈴木 次郎\n3組\n21\n");
}

}  // namespace
