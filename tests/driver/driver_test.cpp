/*
 * Runs small scripts through mivalo::driver::RunScript against a set of test windows and compares
 * the transcript and exit status with literal text. Drive supplies a factory that builds TestMain,
 * whose handlers write into lblOut, so a later "show lblOut" line makes an effect visible in the
 * transcript. Clicking cmdGo opens Ask modally and Ask can open Nest, which gives the "in FORM
 * COMMAND" queues something to act on. The printer tests skip the script and call StateLine,
 * WindowLines, SharedLines and BoardLines directly on a window or on Shared. Captions, positions
 * and colours set up in TestMain recur in the expected strings, so a change there must be carried
 * into those strings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "tools/driver.h"
#include "ui/headless.h"
#include "ui/host.h"

namespace {

using mivalo::driver::RunScript;

// A nested dialog: its only way out is its button.
class Nest : public ui::Window {
 public:
  // The driver never clicks this button by itself: a script has to queue "in frmNest click cmdOK",
  // or the modal loop ends as STUCK.
  explicit Nest(ui::Host& h) : Window(h, "frmNest") {
    Add<ui::Button>("cmdOK").onClick = [this] { Unload(); };
  }
};

// A modal dialog that can open the nested one and asks a question.
class Ask : public ui::Window {
 public:
  // The cmdQuestion handler keeps a reference to the label passed in as out, so that label must
  // outlive this window. TestMain passes its own lblOut, which does.
  Ask(ui::Host& h, ui::Label& out) : Window(h, "frmAsk") {
    Add<ui::Button>("cmdOK").onClick = [this] { Unload(); };
    Add<ui::Button>("cmdMore").onClick = [this] {
      // The nested window lives on the handler's stack, so ShowModal must not return before it is
      // closed. The transcripts bear this out: UNLOAD frmNest comes ahead of UNLOAD frmAsk.
      Nest n(host());
      host().ShowModal(n);
    };
    Add<ui::Button>("cmdQuestion").onClick = [this, &out] {
      // The answer comes from the queue filled by "answer" lines. With the queue empty the
      // headless host takes the first button, which is Yes for this box.
      const auto a = host().MsgBox("続けますか", ui::BoxKind::YesNo, "確認");
      out.SetCaption(ui::AnswerName(a));
    };
  }
};

// One control of every kind, with handlers that leave a trace in lblOut.
class TestMain : public ui::Window {
 public:
  // lblOut is created first because the handlers below write through out. The controls get
  // distinct positions and captions so that a state line can be told apart from its neighbours.
  TestMain(ui::Host& h, mivalo::Shared& s) : Window(h, "frmTest"), s_(s) {
    out = &Add<ui::Label>("lblOut");
    out->Move(10, 20, 300, 40);
    // Printed as back=#0000C0: the components come out in red, green, blue order as two hex
    // digits, and 192 is C0.
    out->SetBack(ui::Rgb(0, 0, 192));
    out->SetFore(ui::Rgb(255, 255, 255));
    auto& go = Add<ui::Button>("cmdGo");
    go.SetCaption("実行");
    go.Move(0, 0, 100, 50);
    go.onClick = [this] {
      // Built anew on each click and destroyed when ShowModal returns, so a second click would
      // start with a fresh window.
      Ask a(host(), *out);
      host().ShowModal(a);
    };
    auto& frame = Add<ui::Frame>("fraKeys");
    frame.SetCaption("数値");
    frame.Move(1000, 1000, 500, 500);
    for (int i : {10, 2, 1, 0}) {  // added out of order: printing sorts them by number
      auto& key = Add<ui::Button>("cmdKey", i);
      key.SetCaption(std::to_string(i));
      key.SetContainer(&frame);
      key.Move(15 * i, 15, 300, 300);
      // i is captured by value, since the loop variable is gone by the time a key is clicked.
      key.onClick = [this, i] { out->SetCaption("key " + std::to_string(i)); };
    }
    auto& draw = Add<ui::Surface>("pctDraw", 3);
    draw.Move(240, 3000, 2535, 735);
    draw.SetFontSize(13.5);
    draw.onClick = [this] { out->SetCaption("draw"); };
    Add<ui::Surface>("pctEmpty");
    auto& text = Add<ui::TextBox>("txtIn");
    // The quote and the CR LF are there to exercise escaping: the state line must show them as \"
    // and \r\n and stay on one line.
    text.SetText("a\"b\r\n");
    text.Move(120, 600, 9375, 5415);
    // Setting code to 0 cancels the key. 'k' is 107, so "keypress txtIn 107" types nothing while
    // 65 appends "A".
    text.onKeyPress = [](int& code) {
      if (code == 'k') code = 0;
    };
    auto& list = Add<ui::ListBox>("lstPick");
    list.AddItem("１ページ");
    list.AddItem("２ページ");
    list.Move(0, 0, 1000, 2000);
    // The captured reference is to the control itself, which the window holds, so it stays valid
    // after the constructor ends.
    list.onClick = [this, &list] { out->SetCaption("picked " + std::to_string(list.selected())); };
    auto& image = Add<ui::Image>("imgKakko", 0);
    image.Move(0, 600, 375, 1500);
    image.onClick = [this] { out->SetCaption("image"); };
    auto& menu = Add<ui::MenuItem>("mnuFile");
    menu.SetCaption("ﾌｧｲﾙ(&F)");
    auto& end = Add<ui::MenuItem>("mnuEnd");
    end.SetCaption("終了(&X)");
    // The parent is given by name. This link is what makes mnuEnd unreachable when mnuFile is
    // disabled or hidden.
    end.SetParent("mnuFile");
    end.onClick = [this] { host().EndProgram(0); };
    auto& timer = Add<ui::Timer>("timClock");
    // Counts ticks in the shared state rather than in a label, so the test reads the result from
    // the "state" output.
    timer.onTick = [this] { ++s_.ElapsedSec; };
  }

  // "char" and "key" lines arrive here and in OnKeyDown. The differing caption formats show which
  // of the two ran: "char 42" against "key 81 2".
  void OnKeyPress(int code) override { out->SetCaption("char " + std::to_string(code)); }
  void OnKeyDown(int code, int shift) override {
    out->SetCaption("key " + std::to_string(code) + " " + std::to_string(shift));
  }

  // Points at the label created by Add and does not own it. It is public, but the tests read the
  // label through the transcript.
  ui::Label* out = nullptr;

 protected:
  // Showing the window here is what puts SHOW frmTest at the head of the transcript after "start".
  void OnLoad() override { host().Show(*this); }

 private:
  // Refers to the Shared handed to the constructor, which must outlive the window. Timer ticks
  // therefore reach the same object that "state" prints.
  mivalo::Shared& s_;
};

// Status is what RunScript returned: 0 for a run to the end, 2 for a script error. Out holds the
// whole transcript.
struct Outcome {
  int status;
  std::string out;
};

// The optional setup runs on the finished window before the driver receives it, so a control can
// be disabled or hidden ahead of the first script line. Capturing setup by reference is enough
// because it is used only while RunScript is running.
Outcome Drive(const std::string& script, std::function<void(TestMain&)> setup = nullptr) {
  std::ostringstream out;
  const int status =
      RunScript(script, ::testing::TempDir(), out, [&](ui::Host& h, mivalo::Shared& s) {
        auto w = std::make_unique<TestMain>(h, s);
        if (setup) setup(*w);
        return w;
      });
  return {status, out.str()};
}

// Skips trailing newlines, then cuts back to the newline before the last text. For "a\nb\n" end is
// 2 and start is 1, so the result is the one character at index 2, "b". Text that is empty or all
// newlines gives "".
std::string LastLine(const std::string& text) {
  const auto end = text.find_last_not_of('\n');
  if (end == std::string::npos) return "";
  const auto start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1,
                     end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// Only the last line is compared, because a script that got past "start" has already printed SHOW
// frmTest. An error must be the final thing in the transcript.
TEST(DriverScript, UnreadableLinesStopTheRunWithTheirLineNumber) {
  struct Row {
    const char* name;
    const char* script;
    const char* error;
  };
  const std::vector<Row> rows = {
      {"unknown command", "start\nfrobnicate 3", "line 2: unknown command \"frobnicate\""},
      {"comments and blanks still count as lines", "# intro\n\nstart\n  \nchar x",
       "line 5: bad number \"x\""},
      {"a number with trailing letters", "start\nchar 13a", "line 2: bad number \"13a\""},
      {"key needs a shift state", "start\nkey 81", "line 2: usage: key CODE SHIFT"},
      {"extra argument", "start\nclick cmdGo cmdGo", "line 2: usage: click CONTROL"},
      {"unknown answer word", "answer OK Maybe", "line 1: unknown answer \"Maybe\""},
      {"answer needs a word", "answer", "line 1: usage: answer OK|Cancel|Yes|No ..."},
      {"in takes only the window commands", "in frmAsk char 13",
       "line 1: \"char\" cannot run inside a window"},
      {"in without a command", "in frmAsk", "line 1: usage: in FORM COMMAND"},
      {"malformed control index", "start\nclick cmdKey(x)",
       "line 2: bad control name \"cmdKey(x)\""},
      {"unknown control", "start\nclick cmdNope", "line 2: frmTest has no control cmdNope"},
      {"unknown index of an array", "start\nclick cmdKey(7)",
       "line 2: frmTest has no control cmdKey(7)"},
      {"a window that is not open", "start\nclick frmAsk.cmdOK",
       "line 2: window frmAsk is not open"},
      {"show of a window that is not open", "start\nshow frmAsk",
       "line 2: window frmAsk is not open"},
      {"click before start", "click cmdGo", "line 1: no window is open"},
      {"a key before start", "char 13", "line 1: the program has not started"},
      {"start twice", "start\nstart", "line 2: the program has already started"},
      {"args after start", "start\nargs x", "line 2: args must come before start"},
      {"select beyond the items", "start\nselect lstPick 2", "line 2: lstPick has no item 2"},
      {"select of a button", "start\nselect cmdGo 0", "line 2: cmdGo is not a list box"},
      {"click of a list box", "start\nclick lstPick",
       "line 2: lstPick is a list box: select an item"},
      {"tick of a label", "start\ntick lblOut", "line 2: lblOut is not a timer"},
      {"negative tick count", "start\ntick timClock -1", "line 2: a negative number of ticks"},
      {"keypress of a label", "start\nkeypress lblOut 65", "line 2: lblOut is not a text box"},
      {"file outside the program folder", "file ../map.dat",
       "line 1: not a file of the program folder: ../map.dat"},
      {"queued command fails with the line of its in",
       "start\nin frmAsk click cmdNope\nclick cmdGo", "line 2: frmAsk has no control cmdNope"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const Outcome run = Drive(row.script);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(LastLine(run.out), std::string("SCRIPT ERROR ") + row.error);
  }
}

// A line past the cap, as from a file that is no script (/dev/zero), is refused with its
// number, from a text and from a stream alike, and the stream is read no further than the
// cap; a line at the cap is still read.
TEST(DriverScript, OverlongLineIsRefusedWithItsNumber) {
  // Taken from the driver's own constant, so the test follows a change of the limit.
  const std::size_t cap = mivalo::driver::kMaxScriptLine;
  const std::string error =
      "SCRIPT ERROR line 2: line longer than " + std::to_string(cap) + " bytes";
  // The second line is one byte over the cap. The string is built from a count because a literal
  // would end at the first zero byte.
  const std::string overlong = "start\n" + std::string(cap + 1, '\0') + "\nshow lblOut\n";
  EXPECT_EQ(LastLine(Drive(overlong).out), error);
  // No newline follows the four caps' worth of zero bytes, so a reader that waits for the end of
  // the line would run through all of them.
  std::istringstream endless("start\n" + std::string(4 * cap, '\0'));
  std::ostringstream out;
  EXPECT_EQ(
      RunScript(endless, ::testing::TempDir(), out,
                [](ui::Host& h, mivalo::Shared& s) { return std::make_unique<TestMain>(h, s); }),
      2);
  EXPECT_EQ(LastLine(out.str()), error);
  // The 6 is the length of "start\n", and the 2 leaves room for the bytes needed to notice the
  // overrun. If the stream had failed, tellg would give -1, which the cast turns into a huge
  // number, so that case fails the check too.
  EXPECT_LE(static_cast<std::size_t>(endless.tellg()), 6 + cap + 2) << "read past the cap";
  // The "#" and cap - 1 letters make exactly cap bytes. As a comment the line does nothing, and
  // the "show" after it proves that the run went on.
  const Outcome atCap = Drive("start\n#" + std::string(cap - 1, 'x') + "\nshow lblOut");
  EXPECT_EQ(atCap.status, 0);
  EXPECT_EQ(
      LastLine(atCap.out),
      R"(frmTest.lblOut caption="" visible=1 enabled=1 back=#0000C0 fore=#FFFFFF at=10,20,300,40)");
}

TEST(DriverScript, AnErrorInsideAModalWindowSilencesTheRestOfTheRun) {
  const Outcome run = Drive("start\nin frmAsk click cmdNope\nclick cmdGo\nshow lblOut");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out,
            "SHOW frmTest\nSHOW frmAsk\nSCRIPT ERROR line 2: frmAsk has no control cmdNope\n");
}

// The window is built on a bare HeadlessHost and never loaded, so the lines show the values set in
// the constructor. What is printed depends on the kind: a label has colours, a surface its font
// and item count, a menu item no position, a timer only its enabled flag.
TEST(DriverPrinters, StateLinesOfEveryControlKind) {
  struct Row {
    const char* control;
    const char* line;
  };
  // The menu row needs the R"x( delimiter because its caption holds )" and a plain raw string
  // would end there.
  const std::vector<Row> rows = {
      {"cmdGo", R"(frmTest.cmdGo caption="実行" visible=1 enabled=1 at=0,0,100,50)"},
      {"lblOut",
       R"(frmTest.lblOut caption="" visible=1 enabled=1 back=#0000C0 fore=#FFFFFF at=10,20,300,40)"},
      {"fraKeys", R"(frmTest.fraKeys caption="数値" visible=1 enabled=1 at=1000,1000,500,500)"},
      {"pctDraw(3)", R"(frmTest.pctDraw(3) font=13.5 at=240,3000,2535,735 items=0)"},
      {"txtIn", R"(frmTest.txtIn text="a\"b\r\n" font=9 at=120,600,9375,5415)"},
      {"lstPick", R"(frmTest.lstPick selected=-1 items=["１ページ","２ページ"] at=0,0,1000,2000)"},
      {"imgKakko(0)", R"(frmTest.imgKakko(0) caption="" visible=1 enabled=1 at=0,600,375,1500)"},
      {"mnuEnd", R"x(frmTest.mnuEnd caption="終了(&X)" visible=1 enabled=1)x"},
      {"timClock", R"(frmTest.timClock enabled=1)"},
  };
  ui::HeadlessHost host;
  mivalo::Shared s;
  TestMain w(host, s);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.control);
    // Find takes the name as a script writes it, with the index in brackets for a member of a
    // control array.
    const ui::Control* c = w.Find(row.control);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(mivalo::driver::StateLine(*c), row.line);
  }
}

// Items keep the order of the Print calls, not of their positions: (5,7) is printed before (20,0)
// because it was drawn first.
TEST(DriverPrinters, SurfaceItemsInTheOrderPrinted) {
  ui::HeadlessHost host;
  mivalo::Shared s;
  TestMain w(host, s);
  // The cast is unchecked and relies on TestMain adding pctDraw as a ui::Surface.
  auto& draw = static_cast<ui::Surface&>(*w.Find("pctDraw(3)"));
  draw.SetCurrent(5, 7);
  draw.Print("2x");
  draw.SetCurrent(20, 0);
  draw.Print("\"1\"");
  EXPECT_EQ(
      mivalo::driver::StateLine(draw),
      R"x(frmTest.pctDraw(3) font=13.5 at=240,3000,2535,735 items=2: (5,7)"2x" (20,0)"\"1\"")x");
}

// The index is compared as a number, so cmdKey(2) precedes cmdKey(10), which a plain text sort
// would reverse. TestMain adds the keys as 10, 2, 1, 0, so insertion order cannot pass by chance.
TEST(DriverPrinters, WindowLinesSortByNameThenIndex) {
  ui::HeadlessHost host;
  mivalo::Shared s;
  TestMain w(host, s);
  std::vector<std::string> names;
  for (const auto& line : mivalo::driver::WindowLines(w)) {
    // Keeps the text before the first space, which is the qualified name, so this test does not
    // depend on the rest of the state line.
    names.push_back(line.substr(0, line.find(' ')));
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{"frmTest.cmdGo", "frmTest.cmdKey(0)", "frmTest.cmdKey(1)",
                                      "frmTest.cmdKey(2)", "frmTest.cmdKey(10)", "frmTest.fraKeys",
                                      "frmTest.imgKakko(0)", "frmTest.lblOut", "frmTest.lstPick",
                                      "frmTest.mnuEnd", "frmTest.mnuFile", "frmTest.pctDraw(3)",
                                      "frmTest.pctEmpty", "frmTest.timClock", "frmTest.txtIn"}));
}

// The fields left unset check that a new Shared starts at zero, false or empty text.
TEST(DriverPrinters, SharedVariablesInTheirFixedOrder) {
  mivalo::Shared s;
  s.ShikiCount = 3;
  // Equations are numbered from 1. Setting entries 1, 3 and 12 shows that printing starts at 1 and
  // includes 12: "5,0,4,0,0,0,0,0,0,0,0,2".
  s.TermCount[1] = 5;
  s.TermCount[3] = 4;
  s.TermCount[12] = 2;
  s.OpName = mivalo::Operation::Mul;
  s.Solved = true;
  s.AnsX = "x=1/2";
  s.CurUnit = 1;
  s.CurProblem = 5;
  s.PickResult = "OK";
  s.HelpFile = "usage.txt";
  EXPECT_EQ(mivalo::driver::SharedLines(s),
            (std::vector<std::string>{"ShikiCount=3",       "TermCount=5,0,4,0,0,0,0,0,0,0,0,2",
                                      "LastFamily=0",       "InputStage=0",
                                      "OperandKind=0",      "ButtonStage=0",
                                      "OpToggle=0",         "FirstShiki=0",
                                      "SecondShiki=0",      R"(OpName="×")",
                                      "Operand=0",          "OperandSign=0",
                                      R"(SubstVar="")",     "Solved=1",
                                      "ElapsedSec=0",       R"(AnsX="x=1/2")",
                                      R"(AnsY="")",         "AnsXShiki=0",
                                      "AnsYShiki=0",        "CurUnit=1",
                                      "CurProblem=5",       "SpecialChoice=0",
                                      R"(PickResult="OK")", R"(HelpFile="usage.txt")"}));
}

// ShikiCount decides how many lines appear, so the second equation is printed even though it has
// no terms and its line ends at the colon.
TEST(DriverPrinters, BoardLinesWithNumberText) {
  mivalo::Shared s;
  s.ShikiCount = 2;
  s.Family[1] = 1;
  s.Family[2] = 2;
  // The values cover a negative number, the zeros of "=" and a fraction below one, which prints
  // without its leading zero: 0.5 becomes ".5".
  const std::vector<mivalo::Term> first = {{2, "x", 1}, {-3, "y", 2}, {0, "=", 0}, {0.5, "/", 1}};
  for (std::size_t i = 0; i < first.size(); ++i)
    s.Terms[i][1] = first[i];
  // Filling Terms does not update the count, so it is set by hand. Terms is indexed by term from 0
  // and then by equation from 1, unlike TermCount.
  s.TermCount[1] = static_cast<std::int16_t>(first.size());
  EXPECT_EQ(mivalo::driver::BoardLines(s),
            (std::vector<std::string>{"eq 1 family=1 terms=4: x 2/1 | y -3/2 | = 0/0 | / .5/1",
                                      "eq 2 family=2 terms=0:"}));
}

// A click on an unreachable control is not a script error: the status stays 0, an IGNORED line is
// written and the handler does not run. Being disabled or hidden passes down from a frame to its
// buttons and from a menu to its items.
TEST(DriverRun, ClicksAMouseCannotMakeAreIgnored) {
  struct Row {
    const char* name;
    std::function<void(TestMain&)> setup;
    const char* click;
  };
  // The returned function keeps only the pointer c, which is enough because the names passed in
  // are string literals.
  auto disable = [](const char* c) { return [c](TestMain& w) { w.Find(c)->SetEnabled(false); }; };
  auto hide = [](const char* c) { return [c](TestMain& w) { w.Find(c)->SetVisible(false); }; };
  const std::vector<Row> rows = {
      {"disabled button", disable("cmdKey(0)"), "cmdKey(0)"},
      {"hidden surface", hide("pctDraw(3)"), "pctDraw(3)"},
      {"button in a disabled frame", disable("fraKeys"), "cmdKey(1)"},
      {"button in a hidden frame", hide("fraKeys"), "cmdKey(0)"},
      {"item of a disabled menu", disable("mnuFile"), "mnuEnd"},
      {"item of a hidden menu", hide("mnuFile"), "mnuEnd"},
      {"disabled image", disable("imgKakko(0)"), "imgKakko(0)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const Outcome run =
        Drive(std::string("start\nclick ") + row.click + "\nshow lblOut", row.setup);
    EXPECT_EQ(run.status, 0);
    // The empty caption shows that no handler ran, since a click that got through would have left
    // its trace in lblOut.
    EXPECT_EQ(run.out, std::string("SHOW frmTest\nIGNORED frmTest.") + row.click +
                           "\nfrmTest.lblOut caption=\"\" visible=1 enabled=1 back=#0000C0 "
                           "fore=#FFFFFF at=10,20,300,40\n");
  }
  // A disabled list box cannot be picked from either.
  const Outcome list = Drive("start\nselect lstPick 0\nshow lstPick", disable("lstPick"));
  // The selection must still be -1: the pick is dropped as a whole, not just its onClick.
  EXPECT_EQ(list.out,
            "SHOW frmTest\nIGNORED frmTest.lstPick\nfrmTest.lstPick selected=-1 "
            "items=[\"１ページ\",\"２ページ\"] at=0,0,1000,2000\n");
  // Reachable ones run their handler.
  const Outcome run = Drive("start\nclick fraKeys\nclick cmdKey(1)\nshow lblOut");
  // The frame has no handler, yet clicking it is allowed and prints nothing, not even IGNORED.
  EXPECT_EQ(run.out,
            "SHOW frmTest\n"
            "frmTest.lblOut caption=\"key 1\" visible=1 enabled=1 back=#0000C0 "
            "fore=#FFFFFF at=10,20,300,40\n");
}

// These scripts all end with status 0, including the one that gets stuck and the one that ends the
// program early.
TEST(DriverRun, EventsOfTheScript) {
  struct Row {
    const char* name;
    const char* script;
    const char* transcript;
  };
  // The "in" lines come before the click that opens the window, because that click does not return
  // until the window closes. Queues belong to a window name, so the frmNest lines may precede the
  // frmAsk lines. With two questions and one queued "No", the second gets Yes. After END even the
  // unknown command "frobnicate" is not reported.
  const std::vector<Row> rows = {
      {"queued commands run inside the modal window, nested first",
       "start\nin frmNest show cmdOK\nin frmNest click cmdOK\nin frmAsk click cmdMore\n"
       "in frmAsk click cmdOK\nclick cmdGo",
       "SHOW frmTest\nSHOW frmAsk\nSHOW frmNest\n"
       "frmNest.cmdOK caption=\"\" visible=1 enabled=1 at=0,0,0,0\n"
       "UNLOAD frmNest\nUNLOAD frmAsk\n"},
      {"a window whose queue runs out is stuck", "start\nclick cmdGo\nclick cmdKey(0)",
       "SHOW frmTest\nSHOW frmAsk\nSTUCK frmAsk\nUNLOAD frmAsk\n"},
      {"a window's control reached by its name while another is on top",
       "start\nin frmAsk click frmTest.cmdKey(0)\nin frmAsk click cmdOK\nclick cmdGo\nshow lblOut",
       "SHOW frmTest\nSHOW frmAsk\nUNLOAD frmAsk\nfrmTest.lblOut caption=\"key 0\" visible=1 "
       "enabled=1 back=#0000C0 fore=#FFFFFF at=10,20,300,40\n"},
      {"answers queued in order, then the first button",
       "start\nin frmAsk answer No\nin frmAsk click cmdQuestion\nin frmAsk click cmdQuestion\n"
       "in frmAsk click cmdOK\nclick cmdGo",
       "SHOW frmTest\nSHOW frmAsk\nBOX yesno \"確認\" \"続けますか\" -> No\n"
       "BOX yesno \"確認\" \"続けますか\" -> Yes\nUNLOAD frmAsk\n"},
      {"nothing runs after the end", "start\nclick mnuEnd\nfrobnicate", "SHOW frmTest\nEND\n"},
      {"keys go to the main window", "start\nchar 42\nshow lblOut\nkey 81 2\nshow lblOut",
       "SHOW frmTest\n"
       "frmTest.lblOut caption=\"char 42\" visible=1 enabled=1 back=#0000C0 fore=#FFFFFF "
       "at=10,20,300,40\n"
       "frmTest.lblOut caption=\"key 81 2\" visible=1 enabled=1 back=#0000C0 fore=#FFFFFF "
       "at=10,20,300,40\n"},
      {"a tick count runs the timer that many times",
       "start\ntick timClock 3\ntick timClock\nstate", nullptr},
      {"select runs the list's handling", "start\nselect lstPick 1\nshow lstPick\nshow lblOut",
       "SHOW frmTest\n"
       "frmTest.lstPick selected=1 items=[\"１ページ\",\"２ページ\"] at=0,0,1000,2000\n"
       "frmTest.lblOut caption=\"picked 1\" visible=1 enabled=1 back=#0000C0 fore=#FFFFFF "
       "at=10,20,300,40\n"},
      {"a key press the handler cancels is not typed",
       "start\nkeypress txtIn 107\n"
       "keypress txtIn 65\nshow txtIn",
       "SHOW frmTest\nfrmTest.txtIn text=\"a\\\"b\\r\\nA\" font=9 at=120,600,9375,5415\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const Outcome run = Drive(row.script);
    EXPECT_EQ(run.status, 0);
    // A row without a transcript is the timer one. Its "state" output is long, so only the line of
    // interest is looked for.
    if (row.transcript != nullptr) {
      EXPECT_EQ(run.out, row.transcript);
    } else {
      // Three ticks plus one for the line without a count make 4. The newlines on both sides pin
      // the match to a whole line, so 40 or 14 would not pass.
      EXPECT_NE(run.out.find("\nElapsedSec=4\n"), std::string::npos) << run.out;
    }
  }
}

// "file" works before "start", so no window is needed and the factory can be nullptr.
TEST(DriverRun, FilesOfTheProgramFolderLineByLine) {
  const std::string dir = ::testing::TempDir() + "driver_files";
  std::filesystem::create_directories(dir);
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // RunScript reads it. Binary mode keeps the CR LF pairs as written on any platform.
  std::ofstream(dir + "/map.dat", std::ios::binary) << "3\r\n75\r\n2026/05/06\r\n";
  const std::string script = "file map.dat\nfile none.dat";
  struct Row {
    const char* name;
    std::string dir;
    const char* transcript;
  };
  // A missing file in an existing folder is reported as missing, while a missing folder gives
  // error 76. Neither is a script error, so both runs return 0.
  const std::vector<Row> rows = {
      {"a file, then one that is missing", dir,
       "FILE map.dat\n| 3\n| 75\n| 2026/05/06\nFILE none.dat missing\n"},
      {"a folder that is not there", dir + "/none",
       "FILE map.dat error 76\nFILE none.dat error 76\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::ostringstream out;
    EXPECT_EQ(RunScript(script, row.dir, out, nullptr), 0);
    EXPECT_EQ(out.str(), row.transcript);
  }
}

#ifdef MIVALO_DATA_DIR
// An installed program's folders: the data in one, the records in the user's own. The
// program reads and writes the records there, and `file` finds each name where it lies.
TEST(DriverRun, RecordsInAFolderOfTheirOwn) {
  // The trailing slash matters: the test appends "map.dat" directly, both to create the file and
  // to form the path expected on screen.
  const std::string records = ::testing::TempDir() + "driver_records/";
  // Clears what an earlier run left behind, so the records read are the ones written below.
  std::filesystem::remove_all(records);
  std::filesystem::create_directories(records);
  {
    std::ofstream map(records + "map.dat", std::ios::binary);
    // Writes 30 records of three lines: count, seconds and date. Only the first is filled, with 3,
    // 42 and a date; the others have zeros and an empty date line.
    for (int i = 0; i < 30; ++i)
      map << (i == 0 ? " 3 \r\n 42 \r\n2026/05/06\r\n" : " 0 \r\n 0 \r\n\r\n");
  }
  // The frmPage commands are queued ahead of the key line, since a modal window takes its commands
  // from its queue. The "file" lines come last and see the folders after the window has closed.
  const std::string script =
      "start\n"
      "in frmPage show txtMap(0)\n"
      "in frmPage show lblMapFile\n"
      "in frmPage click cmdOK\n"
      "key 68 2\n"
      "file map.dat\n"
      "file ques.dat\n";
  std::ostringstream out;
  // This call passes a records folder and no factory, so the program's own main window runs
  // instead of TestMain.
  EXPECT_EQ(RunScript(script, MIVALO_DATA_DIR, records, out), 0);
  const std::string t = out.str();
  EXPECT_EQ(t.find("BOX"), std::string::npos) << "the stored records were found:\n" << t;
  // The first record as the window shows it: the date 2026/05/06 shortened to 05/06, then the
  // count 3 and the 42 seconds.
  EXPECT_NE(t.find("1)05/06  3 42 "), std::string::npos) << t;
  EXPECT_NE(t.find("記録の保存先：" + records + "map.dat"), std::string::npos) << t;
  // The doubled space is deliberate: one belongs to the "| " prefix and one to the stored text " 3
  // ".
  EXPECT_NE(t.find("FILE map.dat\n|  3 \n|  42 \n"), std::string::npos) << t;
  // The test puts only map.dat in the records folder, so ques.dat has to be found in the data
  // folder.
  EXPECT_NE(t.find("FILE ques.dat\n| "), std::string::npos) << t;
}
#endif

// The good line is printed first and the fault reported after it, so lines are converted as they
// are read. The status stays 0.
TEST(DriverRun, AFileThatIsNotCodePage932ShowsTheLinesBeforeTheFault) {
  const std::string dir = ::testing::TempDir() + "driver_badfile";
  std::filesystem::create_directories(dir);
  // The byte FF does not start a character in code page 932, so the second line cannot be
  // converted.
  std::ofstream(dir + "/bad.dat", std::ios::binary) << "ok\r\n\xFF\xFF\r\n";
  std::ostringstream out;
  EXPECT_EQ(RunScript("file bad.dat", dir, out, nullptr), 0);
  // Only the beginning is compared, which leaves the wording of the reason after "unreadable: "
  // free to change.
  EXPECT_TRUE(out.str().starts_with("FILE bad.dat\n| ok\nFILE bad.dat unreadable: ")) << out.str();
}

}  // namespace
