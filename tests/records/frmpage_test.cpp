// The record window: its controls, the record texts, printing and the erase command.
#include "records/frmpage.h"

#include "records/records.h"
#include "records_fixture.h"

namespace {

using namespace records_test;
using mivalo::FrmPage;
using ui::Answer;
using ui::BoxKind;
using ui::Rect;

// Drives the record window against an in-memory host and file store, and checks what it shows,
// prints, writes and leaves alone. The page is bound to the same shared state that SetRecord and
// the assertions use, so a test first puts its records in, then calls Load, then clicks controls
// found by name. Answers to message boxes have to be queued before the click that raises them. The
// erase tests follow both copies of the records, the ninety-line file and the arrays in memory,
// because a successful erase changes them differently and a failed one must change neither.
class FrmPageTest : public RecordsTest {
 protected:
  // The body runs after page_ has been built, so the page must pick up the titles and the current
  // unit in Load, not in its constructor.
  FrmPageTest() {
    for (int u = 1; u <= 6; ++u)
      s_.UnitName[u] = "ページ" + std::to_string(u) + "の題";
    s_.CurUnit = 3;
  }
  // The index starts at 0, so the text of unit u is in txtMap(u - 1). The cast is unchecked and
  // relies on every txtMap control being a text box.
  std::string MapText(int i) const {
    return static_cast<ui::TextBox*>(page_.Find("txtMap", i))->text();
  }
  // The exact text of a unit without a solved problem: two heading lines, then five bare problem
  // numbers with no line break after the last. The spaces in the headings are a mix of full and
  // half width, and the comparison tells them apart.
  static std::string Unsolved(int u) {
    return "　ページ " + std::to_string(u) + "\r\n　月/日 回 秒\r\n1)\r\n2)\r\n3)\r\n4)\r\n5)";
  }

  FrmPage page_{host_, s_, s_, s_.AppDir, s_.CurUnit};
};

TEST_F(FrmPageTest, WindowAndEveryControlAsLaidOut) {
  page_.Load();
  EXPECT_EQ(page_.caption(), "記録表示");
  EXPECT_FALSE(page_.controlBox());
  EXPECT_FALSE(page_.minButton());
  EXPECT_FALSE(page_.maxButton());
  EXPECT_EQ(page_.back(), ui::Rgb(0xC0, 0xC0, 0xFF));
  const Rect g = page_.geometry();
  EXPECT_EQ(g.width, 9555);
  EXPECT_EQ(g.height, 6570);
  // Centring is checked with integer division, so an odd difference between screen and window size
  // is rounded towards zero.
  EXPECT_EQ(g.left, (host_.ScreenSize().width - 9555) / 2);
  EXPECT_EQ(g.top, (host_.ScreenSize().height - 6570) / 2);

  struct Row {
    const char* name;
    Rect geometry;
    std::string caption;
  };
  // The indexed boxes are looked up here by full name, such as txtMap(0), whereas other tests pass
  // the index as a separate argument.
  const std::vector<Row> rows = {
      {"Label1", {1800, 120, 6135, 255}, "現在までの実行記録"},
      {"lstShurui", {1800, 480, 6135, 1920}, ""},
      {"Label2", {120, 600, 1575, 735}, ""},
      {"cmdMapInit", {240, 720, 1335, 495}, "記録消去"},
      {"cmdOK", {8040, 840, 975, 615}, "ＯＫ"},
      {"lblCopy", {8400, 360, 135, 135}, ""},
      {"txtMap(0)", {240, 2640, 1455, 3375}, ""},
      {"txtMap(1)", {1680, 2640, 1455, 3375}, ""},
      {"txtMap(2)", {3120, 2640, 1695, 3375}, ""},
      {"txtMap(3)", {4800, 2640, 1575, 3375}, ""},
      {"txtMap(4)", {6360, 2640, 1455, 3375}, ""},
      {"txtMap(5)", {7800, 2640, 1455, 3375}, ""},
      {"lblMapFile", {240, 6135, 9015, 255}, "記録の保存先：" + std::string(kDir) + "map.dat"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ui::Control* c = page_.Find(row.name);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->geometry(), row.geometry);
    EXPECT_EQ(c->caption(), row.caption);
  }
  auto* label = static_cast<ui::Label*>(page_.Find("Label1"));
  EXPECT_EQ(label->align(), ui::Label::Align::Center);
  auto* units = static_cast<ui::ListBox*>(page_.Find("lstShurui"));
  EXPECT_EQ(units->back(), ui::Rgb(0x00, 0x80, 0x80));
  EXPECT_EQ(units->fore(), ui::Rgb(0xFF, 0xFF, 0xFF));
  EXPECT_EQ(units->items(), (Lines{"ページ1の題", "ページ2の題", "ページ3の題", "ページ4の題",
                                   "ページ5の題", "ページ6の題"}));
  // List rows start at 0, so CurUnit 3 must select row 2.
  EXPECT_EQ(units->selected(), 2) << "the unit on the board";
  EXPECT_EQ(page_.Find("Label2")->back(), ui::Rgb(0x80, 0, 0));
  EXPECT_EQ(page_.Find("lblCopy")->back(), ui::Rgb(0xFF, 0, 0));
  for (int i = 0; i < 6; ++i) {
    auto* map = static_cast<ui::TextBox*>(page_.Find("txtMap", i));
    EXPECT_EQ(map->font().name, "ＭＳ ゴシック");
    EXPECT_EQ(map->font().size, 9.0);
    EXPECT_TRUE(map->fixedPitch());
    EXPECT_TRUE(map->multiLine());
  }
  ui::Control* ok = page_.Find("cmdOK");
  EXPECT_EQ(page_.focus(), ok);
  // The OK button has to be the first tab stop. Controls with a negative tab index are left out of
  // the comparison.
  for (const auto& c : page_.controls()) {
    if (c.get() != ok && c->tabIndex() >= 0) {
      EXPECT_GT(c->tabIndex(), ok->tabIndex()) << c->FullName();
    }
  }
  ok->Click();
  EXPECT_TRUE(page_.unloaded());
}

// SetRecord takes problem, unit, count, seconds and date. All five records belong to unit 1, so
// only the first box may differ from the unsolved text. Each number begins with a sign position:
// count 3 and 42 seconds become " 3" and " 42", while -5 puts its minus there, which is why count
// 1 and -5 run together as " 1-5".
TEST_F(FrmPageTest, RecordTextsLineForLine) {
  SetRecord(1, 1, 3, 42, "2026/05/06");
  SetRecord(2, 1, -2, 50, "2026/05/07");          // a hand-edited negative count: unsolved
  SetRecord(3, 1, 1, -5, "5/6");                  // shorter than five characters: all of it
  SetRecord(4, 1, 0, 9, "2026/01/01");            // count 0: nothing shown
  SetRecord(5, 1, 32767, 32767, "2026年5月6日");  // last five characters, not bytes
  page_.Load();
  EXPECT_EQ(MapText(0),
            "　ページ 1\r\n"
            "　月/日 回 秒\r\n"
            "1)05/06  3 42 \r\n"
            "2)\r\n"
            "3)5/6  1-5 \r\n"
            "4)\r\n"
            "5)年5月6日  32767 32767 ");
  for (int u = 2; u <= 6; ++u)
    EXPECT_EQ(MapText(u - 1), Unsolved(u)) << u;
}

TEST_F(FrmPageTest, PrintSquareAsksAndPrintsOnOk) {
  page_.Load();
  // The answers are used up in this order, so the first click is refused and must print nothing,
  // and the second one prints.
  host_.QueueAnswers({Answer::Cancel, Answer::OK});
  page_.Find("lblCopy")->Click();
  EXPECT_EQ(host_.prints(), 0);
  page_.Find("lblCopy")->Click();
  EXPECT_EQ(host_.prints(), 1);
  ASSERT_EQ(host_.boxes().size(), 2u);
  EXPECT_EQ(host_.boxes()[0].text, "画面を印刷します");
  EXPECT_EQ(host_.boxes()[0].kind, BoxKind::WarnOkCancel);
}

TEST_F(FrmPageTest, EraseWritesZerosAndUnderscoresAndClearsOnlyTheCounts) {
  SetRecord(1, 1, 3, 42, "2026/05/06");
  SetRecord(4, 6, 7, 11, "2026/02/03");
  page_.Load();
  host_.QueueAnswers({Answer::OK});
  page_.Find("cmdMapInit")->Click();
  ASSERT_EQ(host_.boxes().size(), 1u);
  EXPECT_EQ(host_.boxes()[0].text, "マップを消去してもいいですか。");
  EXPECT_EQ(host_.boxes()[0].kind, BoxKind::Question);
  EXPECT_EQ(host_.boxes()[0].title, "確認");
  // In the file every record is reset, dates included, while the checks on s_ below expect memory
  // to lose its counts only. The boxes still show every unit as unsolved, because a count of 0
  // hides the seconds and date.
  EXPECT_EQ(files_->Lines(kMap), MapOf(" 0 ", " 0 ", "_"));
  EXPECT_EQ(s_.RecCount[1][1], 0);
  EXPECT_EQ(s_.RecCount[4][6], 0);
  EXPECT_EQ(s_.RecSec[1][1], 42) << "seconds and dates in memory are kept";
  EXPECT_EQ(s_.RecDate[4][6], "2026/02/03");
  for (int u = 1; u <= 6; ++u)
    EXPECT_EQ(MapText(u - 1), Unsolved(u)) << u;

  // The erased file reads back as erased records with "_" dates.
  mivalo::Shared back;
  back.AppDir = kDir;
  mivalo::LoadRecords(back, back.AppDir, host_);
  EXPECT_EQ(back.RecCount[1][1], 0);
  EXPECT_EQ(back.RecDate[1][1], "_");
  // Writing the reloaded records out again must give the same lines, so the "_" date survives a
  // full round trip.
  EXPECT_EQ(mivalo::MapLines(back), files_->Lines(kMap));

  // The next solve counts on top of the erased file: it takes the erased records, rather
  // than writing back the seconds and dates that memory still holds.
  s_.CurUnit = 2;
  s_.CurProblem = 2;
  s_.ElapsedSec = 3;
  // Memory still holds 42 seconds for problem 1 of unit 1 at this point, which makes it visible
  // whether the save starts from the file or from memory.
  mivalo::SaveRecord(s_, s_.AppDir, {s_.CurProblem, s_.CurUnit, s_.ElapsedSec}, host_);
  const Lines after = files_->Lines(kMap);
  EXPECT_EQ(Lines(after.begin(), after.begin() + 3), (Lines{" 0 ", " 0 ", "_"}));
  // A record takes three lines and a unit has five problems, so problem 2 of unit 2 starts at ((2
  // - 1) * 5 + (2 - 1)) * 3 = 18.
  EXPECT_EQ(Lines(after.begin() + 18, after.begin() + 21), (Lines{" 1 ", " 3 ", "2026/05/06"}));
  // The save also brings memory into line with the file, so the leftover seconds and date are gone
  // after it.
  EXPECT_EQ(s_.RecSec[1][1], 0);
  EXPECT_EQ(s_.RecDate[1][1], "_");
}

TEST_F(FrmPageTest, EraseAnsweredCancelChangesNothing) {
  SetRecord(1, 1, 3, 42, "2026/05/06");
  page_.Load();
  const std::string shown = MapText(0);
  host_.QueueAnswers({Answer::Cancel});
  page_.Find("cmdMapInit")->Click();
  // Counting writes proves more than comparing contents would: rewriting the same lines would also
  // fail here.
  EXPECT_EQ(files_->WriteCount(kMap), 0);
  EXPECT_EQ(s_.RecCount[1][1], 3);
  EXPECT_EQ(MapText(0), shown);
}

TEST_F(FrmPageTest, FailedEraseKeepsTheFormerMapWholeAndTheCounts) {
  // The write is made to fail at two different points, and the outcome must be the same for both.
  for (std::size_t failAfter : {std::size_t{0}, std::size_t{45}}) {
    SCOPED_TRACE(failAfter);
    // Boxes left from the previous pass would upset the count of two below.
    host_.ClearRecord();
    const Lines former = MapOf(" 2 ", " 30 ", "2026/04/01");
    files_->SetFile(kMap, former);
    // Lifts the write failure set by the previous pass.
    files_->ClearFaults();
    s_.AppDir = kDir;
    mivalo::LoadRecords(s_, s_.AppDir, host_);
    // Each pass needs a window of its own, loaded from the records just read, since page_ is never
    // loaded in this test.
    FrmPage page(host_, s_, s_, s_.AppDir, s_.CurUnit);
    page.Load();
    const std::string shown = static_cast<ui::TextBox*>(page.Find("txtMap", 0))->text();
    files_->FailWrite(kMap, failAfter);
    host_.QueueAnswers({Answer::OK});
    page.Find("cmdMapInit")->Click();
    // The first box is the question and the second reports the failure.
    ASSERT_EQ(host_.boxes().size(), 2u);
    EXPECT_EQ(host_.boxes()[1].text, "マップの初期化に失敗しました");
    EXPECT_EQ(host_.boxes()[1].kind, BoxKind::Info);
    EXPECT_EQ(host_.boxes()[1].title, "確認");
    EXPECT_EQ(files_->Lines(kMap), former);
    // The counts may be cleared only once the file has been written. Problem 1 of unit 1 and
    // problem 5 of unit 6 are checked, the first and last records.
    EXPECT_EQ(s_.RecCount[1][1], 2);
    EXPECT_EQ(s_.RecCount[5][6], 2);
    EXPECT_EQ(static_cast<ui::TextBox*>(page.Find("txtMap", 0))->text(), shown);
  }
}

TEST_F(FrmPageTest, RecordBoxesTakeNoTyping) {
  page_.Load();
  auto* map = static_cast<ui::TextBox*>(page_.Find("txtMap", 0));
  const std::string shown = map->text();
  // A refused key is reported as false and must also leave the text as it was.
  EXPECT_FALSE(map->KeyPress('9'));
  EXPECT_EQ(map->text(), shown);
}

}  // namespace

namespace {

TEST_F(FrmPageTest, EraseOverAnUnreadableMapKeepsItAsideFirst) {
  Lines shortFile = MapOf(" 2 ", " 30 ", "2026/04/01");
  // Fifty lines instead of ninety make the file unreadable as a record file.
  shortFile.resize(50);
  files_->SetFile(kMap, shortFile);
  mivalo::LoadRecords(s_, s_.AppDir, host_);
  FrmPage page(host_, s_, s_, s_.AppDir, s_.CurUnit);
  page.Load();
  host_.QueueAnswers({Answer::OK});
  page.Find("cmdMapInit")->Click();
  // The kept file must hold the fifty lines exactly, so nothing the student had is lost when the
  // zeros are written.
  EXPECT_EQ(files_->Lines(kDir + mivalo::kMapKeptName), shortFile);
  EXPECT_EQ(files_->Lines(kMap), MapOf(" 0 ", " 0 ", "_"));
}

}  // namespace
