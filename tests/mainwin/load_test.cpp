// Start-up and putting a problem on the board.
#include <algorithm>
#include <string>
#include <vector>

#include "display/display.h"
#include "tests/mainwin/fixture.h"

namespace mivalo::testing {
namespace {

// map.dat with no solves except (problem 1, unit 1).
std::vector<std::string> MapLines(int count11, int sec11, const std::string& date11) {
  std::vector<std::string> lines;
  for (int u = 1; u <= kUnits; ++u) {
    for (int p = 1; p <= kProblems; ++p) {
      const bool first = u == 1 && p == 1;
      lines.push_back(" " + std::to_string(first ? count11 : 0) + " ");
      lines.push_back(" " + std::to_string(first ? sec11 : 0) + " ");
      lines.push_back(first ? date11 : "");
    }
  }
  return lines;
}

bool Logged(const ui::HeadlessHost& host, const std::string& line) {
  const auto& e = host.events();
  return std::find(e.begin(), e.end(), line) != e.end();
}

class LoadTest : public MainWindowTest {};

TEST_F(LoadTest, StartUpShowsProblemOneOfUnitOneReadyForTheFirstPick) {
  SetBank({{"2x+3y=12;x-3y=3"}});
  files->SetFile("/app/map.dat", MapLines(0, 0, ""));
  Start();

  EXPECT_TRUE(Logged(host, "SHOW frmMain"));
  EXPECT_TRUE(host.boxes().empty());
  EXPECT_EQ(s.AppDir, "/app/");
  EXPECT_EQ(s.UnitName[1], "単元1");
  EXPECT_EQ(s.CurUnit, 1);
  EXPECT_EQ(s.CurProblem, 1);
  EXPECT_EQ(s.ShikiCount, 2);
  EXPECT_EQ(s.Family[1], 1);
  EXPECT_EQ(s.Family[2], 2);
  EXPECT_EQ(s.LastFamily, 2);
  EXPECT_FALSE(s.Solved);
  EXPECT_EQ(s.InputStage, InputStage::None);
  EXPECT_EQ(s.ButtonStage, ButtonStage::Idle);
  EXPECT_EQ(s.OpToggle, OpToggle::Off);
  EXPECT_EQ(s.ElapsedSec, 0);
  EXPECT_FALSE(frm.timClock->enabled());
  EXPECT_FALSE(frm.pctShiki[0]->items().empty());
  EXPECT_FALSE(frm.pctShiki[1]->items().empty());
  EXPECT_EQ(frm.lblMess->caption(), "");
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(frm.cmdShiki[k]->visible(), k < 2) << k;
    EXPECT_TRUE(frm.cmdShiki[k]->enabled()) << k;
  }
  EXPECT_FALSE(frm.cmdJikkou->enabled());
  for (ui::Button* b : frm.cmdOPR)
    EXPECT_FALSE(b->enabled());
  for (ui::Button* b : frm.cmdNumber)
    EXPECT_FALSE(b->enabled());
  EXPECT_TRUE(frm.cmdTeisei->enabled());
  // Centred on the headless screen of 1280 × 1024 pixels.
  EXPECT_EQ(frm.geometry().left, (1280 * 15 - 9555) / 2);
  EXPECT_EQ(frm.geometry().top, (1024 * 15 - 6330) / 2);
}

TEST_F(LoadTest, ProgramFolderAlwaysEndsInTheSeparator) {
  struct Row {
    const char* name;
    std::string dir, appDir;
  };
  const std::vector<Row> rows = {
      {"separator appended", "/opt/mivalo", "/opt/mivalo/"},
      {"separator kept", "/opt/mivalo/", "/opt/mivalo/"},
      {"root stays root", "/", "/"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ui::HeadlessHost h;
    auto fs = std::make_unique<ui::MemoryFileSystem>();
    fs->SetFile(r.appDir + "ques.dat", QuesLines({}));
    fs->SetFile(r.appDir + "map.dat", MapLines(0, 0, ""));
    h.SetFiles(std::move(fs));
    h.SetProgramDir(r.dir);
    Shared sh;
    FrmMain f(h, sh);
    f.Load();
    EXPECT_EQ(sh.AppDir, r.appDir);
    EXPECT_TRUE(h.boxes().empty());
  }
}

// An installed program: the data in the program folder, the records in the user's own.
class RecordFolderTest : public MainWindowTest {
 protected:
  RecordFolderTest() { host.SetRecordDir("/home/u/.local/share/mivalo"); }
  const std::string home = "/home/u/.local/share/mivalo/";
};

TEST_F(RecordFolderTest, RecordsAreReadWrittenShownAndErasedThere) {
  SetBank({{"x=2;y=3"}});  // solved while it loads, so the solve is written at start-up
  files->SetFile(home + "map.dat", MapLines(4, 37, "2025/12/24"));
  Start();
  EXPECT_TRUE(host.boxes().empty());
  EXPECT_EQ(s.AppDir, "/app/");
  EXPECT_EQ(s.RecordDir, home) << "the separator appended";
  EXPECT_EQ(s.RecCount[1][1], 5) << "the stored 4 and this solve";
  EXPECT_EQ(files->Lines(home + "map.dat").at(0), " 5 ");
  EXPECT_FALSE(files->Exists("/app/map.dat"));

  std::string shown;
  host.QueueModal("frmPage", [&](ui::Window& w) {
    shown = w.Find("lblMapFile")->caption();
    host.QueueAnswers({ui::Answer::OK});
    w.Find("cmdMapInit")->Click();
    w.Find("cmdOK")->Click();
  });
  frm.ShowRecordWindow();
  EXPECT_EQ(shown, "記録の保存先：" + home + "map.dat");
  EXPECT_EQ(files->Lines(home + "map.dat").at(2), "_") << "erased where it was read";
  EXPECT_FALSE(files->Exists("/app/map.dat"));
}

TEST_F(RecordFolderTest, FirstStartNamesTheRecordFileInTheUsersFolder) {
  SetBank({{"2x+3y=12;x-3y=3"}});
  Start();
  ASSERT_EQ(host.boxes().size(), 1u);
  EXPECT_EQ(host.boxes()[0].text, home + "map.dat　ファイルが見つかりません");
}

TEST_F(LoadTest, StoredRecordsSurviveAProblemSolvedWhileItLoads) {
  // Both equations are answers: the solve is counted while problem 1 loads.
  SetBank({{"x=2;y=3"}});
  files->SetFile("/app/map.dat", MapLines(4, 37, "2025/12/24"));
  host.SetToday("2026/05/06");
  Start();

  EXPECT_EQ(s.AnsX, "x=2");
  EXPECT_EQ(s.AnsY, "y=3");
  EXPECT_EQ(frm.lblMess->caption(), "解が出ました");
  EXPECT_FALSE(s.Solved);
  EXPECT_EQ(s.RecCount[1][1], 5);
  EXPECT_EQ(s.RecDate[1][1], "2026/05/06");
  const auto lines = files->Lines("/app/map.dat");
  ASSERT_EQ(lines.size(), 90u);
  EXPECT_EQ(lines[0], " 5 ");
  EXPECT_EQ(lines[2], "2026/05/06");
}

TEST_F(LoadTest, SpecialVerdictWhileLoadingIsCountedOnTopOfStoredRecords) {
  SetBank({{"0x+0y=0;x+y=2"}});
  files->SetFile("/app/map.dat", MapLines(2, 10, "2025/01/01"));
  host.QueueModal("frmSentaku", [this](ui::Window& w) {
    s.SpecialChoice = 1;  // 解は無数にある, the right verdict for 0 = 0
    w.Unload();
  });
  Start();
  EXPECT_EQ(s.AnsX, "解は無数にある");
  EXPECT_EQ(s.RecCount[1][1], 3);
  EXPECT_EQ(files->Lines("/app/map.dat")[0], " 3 ");
}

TEST_F(LoadTest, MissingRecordFileIsReportedAndStartUpGoesOn) {
  SetBank({});
  Start();
  ASSERT_EQ(host.boxes().size(), 1u);
  EXPECT_EQ(host.boxes()[0].text.rfind("/app/map.dat　", 0), 0u) << host.boxes()[0].text;
  EXPECT_EQ(s.ShikiCount, 2);
  EXPECT_FALSE(frm.cmdJikkou->enabled());
}

TEST_F(LoadTest, UnreadableProblemFileEndsTheProgramBeforeTheWindowShows) {
  // No ques.dat at all.
  EXPECT_THROW(Start(), ui::ProgramEnded);
  ASSERT_GE(host.boxes().size(), 2u);
  EXPECT_EQ(host.boxes().back().text, "回復不可能なエラーなので終了します");
  EXPECT_EQ(host.boxes().back().kind, ui::BoxKind::Fatal);
  EXPECT_FALSE(Logged(host, "SHOW frmMain"));
  EXPECT_EQ(host.events().back(), "END");
}

TEST_F(LoadTest, HeadingNamesTheUnitAndProblem) {
  struct Row {
    int unit, problem;
    const char* first;
  };
  const std::vector<Row> rows = {
      {1, 1, " Ｐ1［問1］次の連立方程式"},
      {3, 4, " Ｐ3［問4］次の連立方程式"},
      {6, 5, " Ｐ6［問5］次の連立方程式"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.first);
    PutProblem("x+y=3;x-y=1", r.unit, r.problem);
    EXPECT_EQ(frm.lblCom[0]->caption(), r.first);
    EXPECT_EQ(frm.lblCom[1]->caption(), "　　　　 　を解きなさい。");
  }
}

// The heading was written before the equations were read, so the program ended under the
// heading of a problem that never reached the board.
TEST_F(LoadTest, RejectedCharacterEndsTheProgramUnderTheHeadingOfTheBoardAsItWas) {
  struct Row {
    const char* name;
    const char* text;
    const char* equation;  // the one named in the report
  };
  const std::vector<Row> rows = {
      {"in equation ①", "x+y=#;x-y=1", "x+y=#"},
      {"in equation ②", "x+y=3;x-y=#", "x-y=#"},
      // An unsound ① is no reason to keep quiet about ②.
      {"in equation ② after an unsound ①", "x+y=3/;x-y=#", "x-y=#"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    PutProblem("x+y=3;x-y=1", 2, 3);
    s.Problem[4][2] = r.text;
    EXPECT_THROW(frm.NextProblem(), ui::ProgramEnded);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{std::string("ページ 2の問題 ") + r.equation +
                                                        " の中に不正な文字　#　があります",
                                                    "回復不可能なエラーなので終了します"}));
    EXPECT_EQ(host.events().back(), "END");
    EXPECT_EQ(frm.lblCom[0]->caption(), " Ｐ2［問3］次の連立方程式");
  }
}

TEST_F(LoadTest, ProblemEquationsAreDrawnAsTheFileWritesThem) {
  PutProblem("2x+3y=12;x-3y=3");
  EXPECT_EQ(s.ShikiCount, 2);
  EXPECT_EQ(s.TermCount[1], 5);
  EXPECT_EQ(s.TermCount[2], 5);
  // The drawing is the text itself, not the stored equation's display text.
  Shared other;
  ui::HeadlessHost h;
  FrmMain f(h, other);
  DrawShiki("2x+3y=12", *f.pctShiki[0]);
  EXPECT_EQ(frm.pctShiki[0]->items(), f.pctShiki[0]->items());
  EXPECT_TRUE(host.boxes().empty());
  EXPECT_TRUE(s.AnsX.empty());
  EXPECT_TRUE(s.AnsY.empty());
}

TEST_F(LoadTest, AnAnswerAmongTheProblemEquationsShowsAtOnce) {
  PutProblem("x=4;x+y=5");
  EXPECT_EQ(s.AnsX, "x=4");
  EXPECT_FALSE(frm.pctShiki[12]->items().empty());
  EXPECT_TRUE(frm.pctShiki[13]->items().empty());
  EXPECT_FALSE(frm.lblStar[0]->visible());
}

TEST_F(LoadTest, AnswerEquationNumbersStartAfreshForEachProblem) {
  s.AnsXShiki = 7;
  s.AnsYShiki = 9;
  PutProblem("x+y=3;x-y=1");
  EXPECT_EQ(s.AnsXShiki, 0);
  EXPECT_EQ(s.AnsYShiki, 0);
  // A problem that answers y itself names an equation on its board.
  s.AnsYShiki = 9;
  PutProblem("x+y=3;y=1");
  EXPECT_GE(s.AnsYShiki, 1);
  EXPECT_LE(s.AnsYShiki, s.ShikiCount);
}

TEST_F(LoadTest, ProblemWithoutSemicolonLeavesAnEmptyBoardAndTheProgramGoesOn) {
  PutProblem("x+y=3;x-y=1");  // an earlier problem's drawings are on the board
  s.Problem[2][1] = "x+y=3";
  s.Problem[3][1] = "x+y=5;x-y=1";
  frm.NextProblem();

  ASSERT_FALSE(host.boxes().empty());
  EXPECT_EQ(host.boxes()[0].text, "式　x+y=3は誤りです");
  EXPECT_EQ(host.boxes()[0].kind, ui::BoxKind::Info);
  EXPECT_EQ(host.boxes()[0].title, "確認");
  EXPECT_EQ(s.ShikiCount, 0);
  EXPECT_EQ(s.TermCount[1], 0);
  EXPECT_EQ(s.TermCount[2], 0);
  EXPECT_TRUE(frm.pctShiki[0]->items().empty());
  EXPECT_TRUE(frm.pctShiki[1]->items().empty());
  EXPECT_EQ(frm.lblCom[0]->caption(), " Ｐ1［問2］次の連立方程式");

  // Every move on the empty board is refused or does nothing harmful.
  host.ClearRecord();
  frm.cmdShiki[0]->Click();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"式がありません"});
  for (int code : std::vector<int>{'+', '3', 13, 8})
    frm.KeyCharCommand(code);
  frm.cmdJikkou->Click();
  frm.cmdTeisei->Click();
  frm.mnuTeisei->Click();
  EXPECT_EQ(s.ShikiCount, 0);

  // The student moves on to the next problem.
  frm.NextProblem();
  EXPECT_EQ(s.CurProblem, 3);
  EXPECT_EQ(s.ShikiCount, 2);
  EXPECT_FALSE(frm.pctShiki[0]->items().empty());
}

// Such problems once reached the board as other equations than the ones shown: a number of
// 400 digits read as the largest double, and x 1/1 after an overflow gave x = 10 and a solve.
TEST_F(LoadTest, ProblemThatIsNoSoundEquationIsRefusedLikeOneWithoutSemicolon) {
  const std::vector<std::string> rows = {
      std::string(400, '9') + "x=5;y=1",  // no term holds it exactly
      "0.1234567890123456x+y=1;x-y=0",    // more digits than a double
      "x+y=3/;x-y=1",                     // nothing below the bar
      "x+y=3;x-y=1/2/3",                  // two bars, in equation ②
      "2x+3y;x-y=1",                      // no equals sign
      "xy=1;x-y=1",                       // not linear
  };
  for (const std::string& text : rows) {
    SCOPED_TRACE(text);
    PutProblem("x+y=3;x-y=1");  // an earlier problem's drawings are on the board
    s.Problem[2][1] = text;
    s.Problem[3][1] = "x+y=5;x-y=1";
    frm.NextProblem();

    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"式　" + text + "は誤りです"});
    EXPECT_EQ(host.boxes()[0].kind, ui::BoxKind::Info);
    EXPECT_EQ(host.boxes()[0].title, "確認");
    EXPECT_EQ(s.ShikiCount, 0);
    EXPECT_EQ(s.TermCount[1], 0);
    EXPECT_EQ(s.TermCount[2], 0);
    EXPECT_TRUE(frm.pctShiki[0]->items().empty());
    EXPECT_TRUE(frm.pctShiki[1]->items().empty());
    EXPECT_EQ(frm.lblCom[0]->caption(), " Ｐ1［問2］次の連立方程式");
    EXPECT_EQ(s.AnsX, "");
    EXPECT_EQ(s.RecCount[2][1], 0);

    frm.NextProblem();  // the program goes on
    EXPECT_EQ(s.CurProblem, 3);
    EXPECT_EQ(s.ShikiCount, 2);
  }
}

// The board holds what the problem means, the drawings show it as the teacher wrote it.
TEST_F(LoadTest, TextbookFormsAreDrawnAsWrittenAndHeldAsMeant) {
  PutProblem("y=2x-1;3x+y=9");
  EXPECT_TRUE(host.boxes().empty());
  EXPECT_EQ(s.Terms[0][1], (Term{-2, "x", 1}));
  EXPECT_EQ(s.Terms[1][1], (Term{1, "y", 1}));
  EXPECT_EQ(s.Terms[4][1], (Term{-1, "/", 1}));
  Shared other;
  ui::HeadlessHost h;
  FrmMain f(h, other);
  DrawShiki("y=2x-1", *f.pctShiki[0]);
  EXPECT_EQ(frm.pctShiki[0]->items(), f.pctShiki[0]->items());
}

TEST_F(LoadTest, BrokenFirstProblemAtStartUpDoesNotStopTheProgram) {
  SetBank({{"", "x+y=3;x-y=1"}});
  files->SetFile("/app/map.dat", MapLines(0, 0, ""));
  Start();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"式　は誤りです"});
  EXPECT_TRUE(Logged(host, "SHOW frmMain"));
  EXPECT_EQ(s.ShikiCount, 0);
  frm.cmdNext->Click();
  EXPECT_EQ(s.ShikiCount, 2);
}

}  // namespace
}  // namespace mivalo::testing
