/*
 * Drives the help viewer on a headless host with files held in memory, and checks the page text,
 * the focus, the warnings and the ways to close it. The fixture supplies a usage page and six
 * example pages. Tests either run the whole modal showing with a queued action, or call Open and
 * click the buttons directly. Several tests start from a page already shown, so that a failed load
 * can be seen to leave it alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dialogs/dialogs.h"
#include "ui/headless.h"
#include "ui/memfiles.h"

namespace {

using Events = std::vector<std::string>;

class Help : public ::testing::Test {
 protected:
  // The host takes ownership of the file system, so the raw pointer is taken before the move;
  // tests use it later to change or break files. This body runs after help has been constructed,
  // so the viewer has to see the values given to s here, not the empty strings present at its
  // construction.
  Help() {
    auto files = std::make_unique<ui::MemoryFileSystem>();
    fs = files.get();
    host.SetFiles(std::move(files));
    s.AppDir = "/app/";
    s.HelpFile = "usage.txt";
    fs->SetFile("/app/usage.txt", {"使い方", "  k で戻る"});
    for (int n = 1; n <= 6; ++n) {
      fs->SetFile("/app/example" + std::to_string(n) + ".txt", {"例" + std::to_string(n)});
    }
  }

  std::string Text() const { return static_cast<ui::TextBox*>(help.Find("txtHelp"))->text(); }
  ui::TextBox& Box() { return *static_cast<ui::TextBox*>(help.Find("txtHelp")); }

  // Opens the viewer and leaves it open (as inside its modal loop).
  void Open() {
    // Loading runs without ShowModal, so no queued action is needed. The record is cleared so that
    // later checks see just what the test itself causes, not the events or boxes of the load.
    help.Load();
    host.ClearRecord();
  }

  ui::HeadlessHost host;
  ui::MemoryFileSystem* fs = nullptr;
  struct {
    std::string AppDir, HelpFile;
  } s;
  // Declared after host and s, because its initializer uses both and members are constructed in
  // declaration order.
  mivalo::FrmHelp help{host, s.AppDir, s.HelpFile, ui::Size{9600, 7000}};
};

const std::string kUsage = "使い方\r\n  k で戻る\r\n";

TEST_F(Help, OpensWithHelpFileAtTheMainWindowsSizeLessFiftyTwips) {
  // The action is queued before ShowModal, which does not return until the window has closed.
  host.QueueModal("frmHelp", [](ui::Window& w) { w.Find("cmdHelpExit")->Click(); });
  host.ShowModal(help);
  // The usage page is read between the two BUSY events, before the window is shown.
  EXPECT_EQ(host.events(), (Events{"FOCUS frmHelp.txtHelp", "BUSY on", "BUSY off", "SHOW frmHelp",
                                   "UNLOAD frmHelp"}));
  EXPECT_EQ(Text(), kUsage);
  const ui::Size screen = host.ScreenSize();
  // The height is 7000 - 50 = 6950 while the width stays 9600, and the window is centred on the
  // screen.
  EXPECT_EQ(help.geometry(),
            (ui::Rect{(screen.width - 9600) / 2, (screen.height - 6950) / 2, 9600, 6950}));
  EXPECT_EQ(help.caption(), "説明");
  EXPECT_FALSE(help.controlBox());
  EXPECT_FALSE(help.minButton());
  EXPECT_EQ(help.back(), ui::Rgb(0xC0, 0xFF, 0xFF));

  const ui::TextBox& box = Box();
  EXPECT_TRUE(box.multiLine());
  EXPECT_TRUE(box.vScroll());
  EXPECT_EQ(box.font().name, "System");
  EXPECT_EQ(box.font().size, 13.5);
  EXPECT_EQ(box.geometry(), (ui::Rect{120, 600, 9375, 5415}));
  // The text box needs the lowest tab index of the window to get the focus first; it is skipped
  // because it cannot be greater than itself.
  for (const auto& c : help.controls()) {
    if (c.get() == help.Find("txtHelp")) continue;
    EXPECT_GT(c->tabIndex(), box.tabIndex()) << c->FullName();
  }
  EXPECT_EQ(help.Find("cmdHelpExit")->caption(), "戻る");
  EXPECT_NE(help.Find("cmdHelpExit")->back(), help.Find("cmdKeyAssign")->back());
}

TEST_F(Help, ButtonsLoadTheirPagesAndGiveTheTextTheFocus) {
  struct Case {
    std::string button, caption, text;
  };
  // Button indexes start at 0 and page files at 1, so cmdRei(2) loads example3.txt. Each expected
  // text differs from the one before it, and the first from the usage page, so a button that did
  // nothing would fail.
  const std::vector<Case> cases = {
      {"cmdRei(2)", "例３", "例3\r\n"}, {"cmdRei(0)", "例１", "例1\r\n"},
      {"cmdRei(5)", "例６", "例6\r\n"}, {"cmdKeyAssign", "基本操作", kUsage},
      {"cmdRei(1)", "例２", "例2\r\n"}, {"cmdRei(3)", "例４", "例4\r\n"},
      {"cmdRei(4)", "例５", "例5\r\n"},
  };
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    host.ClearRecord();
    ui::Control* b = help.Find(c.button);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->caption(), c.caption);
    b->Click();
    EXPECT_EQ(Text(), c.text);
    EXPECT_EQ(host.events(), (Events{"BUSY on", "BUSY off", "FOCUS frmHelp.txtHelp"}));
  }
}

TEST_F(Help, EveryTypedCharacterIsDiscardedAndOnlyKAndEscAct) {
  struct Case {
    const char* name;
    int code;
    std::string text;  // after example 3 was shown
    bool closed;
  };
  const std::vector<Case> cases = {
      {"k shows the usage page", 'k', kUsage, false},
      {"K shows the usage page", 'K', kUsage, false},
      {"another letter changes nothing", 'a', "例3\r\n", false},
      {"a digit changes nothing", '3', "例3\r\n", false},
      {"Enter changes nothing", 13, "例3\r\n", false},
      {"a full-width k is not k", 0xFF4B, "例3\r\n", false},
      {"Esc closes the viewer", 27, "例3\r\n", true},
  };
  // Each key gets its own host and viewer, because Esc unloads the window and the next key needs
  // an open one showing example 3.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui::HeadlessHost h;
    auto files = std::make_unique<ui::MemoryFileSystem>();
    files->SetFile("/app/usage.txt", {"使い方", "  k で戻る"});
    files->SetFile("/app/example3.txt", {"例3"});
    h.SetFiles(std::move(files));
    mivalo::FrmHelp viewer(h, s.AppDir, s.HelpFile, {9600, 7000});
    viewer.Load();
    viewer.Find("cmdRei", 2)->Click();
    auto& box = *static_cast<ui::TextBox*>(viewer.Find("txtHelp"));
    // KeyPress returns false even for the keys that act: the viewer handles them, but no character
    // reaches the box.
    EXPECT_FALSE(box.KeyPress(c.code));
    EXPECT_EQ(box.text(), c.text);
    EXPECT_EQ(viewer.unloaded(), c.closed);
    // For a key that does nothing, the last event is still the focus change left by the click on
    // the example; k loads a page and ends with the same event.
    EXPECT_EQ(h.events().back(), c.closed ? "UNLOAD frmHelp" : "FOCUS frmHelp.txtHelp");
  }
}

TEST_F(Help, LinesAreJoinedEachWithCRLF) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::string text;
  };
  // The last line gets its CR LF too, so one empty line gives "\r\n", while a file with no lines
  // gives "".
  const std::vector<Case> cases = {
      {"three lines give three CR LF", {"a", "b", "c"}, "a\r\nb\r\nc\r\n"},
      {"empty lines and blanks are kept", {"", " x ", ""}, "\r\n x \r\n\r\n"},
      {"an empty file gives an empty text", {}, ""},
  };
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs->SetFile("/app/page.txt", c.lines);
    EXPECT_TRUE(help.LoadHelpText("page.txt"));
    EXPECT_EQ(Text(), c.text);
  }
}

TEST_F(Help, MissingPageWarnsAndTheViewerStaysUsable) {
  fs->RemoveFile("/app/usage.txt");
  Open();  // the not-found box came at load
  EXPECT_EQ(Text(), "");
  host.ClearRecord();
  fs->RemoveFile("/app/example4.txt");
  help.Find("cmdRei", 2)->Click();
  EXPECT_EQ(Text(), "例3\r\n");
  help.Find("cmdRei", 3)->Click();
  EXPECT_EQ(Text(), "例3\r\n");  // keeps the page shown before
  ASSERT_EQ(host.boxes().size(), 1u);
  EXPECT_EQ(host.boxes()[0].text, "/app/example4.txt　ファイルが見つかりません");
  // Called after the box count, so that this second failure cannot disturb it.
  EXPECT_FALSE(help.LoadHelpText("example4.txt"));
  EXPECT_FALSE(help.unloaded());
  EXPECT_FALSE(host.busy());
}

TEST_F(Help, ReadFailureAfterTheLookupWarnsAndKeepsThePageShown) {
  // Both files exist, so the lookup succeeds and it is the read that fails: at once for example 2,
  // and after two of three lines for example 5.
  fs->FailReadAfter("/app/example2.txt", 0);
  fs->SetFile("/app/example5.txt", {"one", "two", "three"});
  fs->FailReadAfter("/app/example5.txt", 2);  // half a page must not be shown
  Open();
  for (int k : {1, 4}) {
    SCOPED_TRACE(k);
    host.ClearRecord();
    help.Find("cmdRei", k)->Click();
    EXPECT_EQ(Text(), kUsage);
    ASSERT_EQ(host.boxes().size(), 1u);
    const auto& box = host.boxes()[0];
    const std::string path = "/app/example" + std::to_string(k + 1) + ".txt";
    // rfind with position 0 tests for a prefix, which leaves the reason at the end of the message
    // open.
    EXPECT_EQ(box.text.rfind(path + "　ファイルが読めません", 0), 0u) << box.text;
    EXPECT_EQ(box.kind, ui::BoxKind::Warning);
    EXPECT_EQ(box.title, "確認");
    // The busy state has to end on the failure path as well.
    EXPECT_FALSE(host.busy());
    EXPECT_FALSE(help.LoadHelpText("example" + std::to_string(k + 1) + ".txt"));
  }
  help.Find("cmdRei", 0)->Click();
  EXPECT_EQ(Text(), "例1\r\n");
  EXPECT_FALSE(help.unloaded());
}

TEST_F(Help, PageOverTheCapWarnsWithTheReasonAndKeepsThePageShown) {
  // One line of 1,048,576 characters is enough to be refused, and the reason follows the message
  // in full-width parentheses.
  fs->SetFile("/app/example6.txt", {std::string(1024 * 1024, 'x')});
  Open();
  help.Find("cmdRei", 5)->Click();
  EXPECT_EQ(Text(), kUsage);
  ASSERT_EQ(host.boxes().size(), 1u);
  EXPECT_EQ(host.boxes()[0].text,
            "/app/example6.txt　ファイルが読めません（ファイルが大きすぎます）");
  EXPECT_FALSE(host.busy());
  help.Find("cmdKeyAssign")->Click();
  EXPECT_EQ(Text(), kUsage);
  EXPECT_FALSE(help.unloaded());
}

}  // namespace
