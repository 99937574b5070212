// The driver's seed command: the seed the host hands out, and the learning aids it gives the
// program's main window once, whether it comes before start or after.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tools/driver.h"
#include "ui/host.h"

namespace {

using mivalo::driver::RunScript;

// A window that shows the seed its host hands out.
class SeedMain : public ui::Window {
 public:
  SeedMain(ui::Host& h, mivalo::Shared&) : Window(h, "frmSeed") {
    auto& out = Add<ui::Label>("lblSeed");
    Add<ui::Button>("cmdSeed").onClick = [this, &out] {
      out.SetCaption(std::to_string(host().Seed()));
    };
  }

 protected:
  void OnLoad() override { host().Show(*this); }
};

struct Outcome {
  int status;
  std::string out;
  int aids = 0;  // times the aids were given
};

Outcome Drive(const std::string& script) {
  std::ostringstream out;
  Outcome run{0, "", 0};
  run.status = RunScript(
      script, ::testing::TempDir(), out,
      [](ui::Host& h, mivalo::Shared& s) { return std::make_unique<SeedMain>(h, s); }, {},
      [&run](ui::Window& w) {
        ++run.aids;
        w.Add<ui::MenuItem>("mnuHint");
      });
  run.out = out.str();
  return run;
}

TEST(DriverSeed, ABadSeedLineIsAScriptError) {
  struct Row {
    const char* script;
    const char* error;
  };
  const std::vector<Row> rows = {
      {"seed", "SCRIPT ERROR line 1: usage: seed N\n"},
      {"seed 1 2", "SCRIPT ERROR line 1: usage: seed N\n"},
      {"seed -1", "SCRIPT ERROR line 1: bad number \"-1\"\n"},
      {"seed 3x", "SCRIPT ERROR line 1: bad number \"3x\"\n"},
      {"in frmSeed seed 1", "SCRIPT ERROR line 1: \"seed\" cannot run inside a window\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.script);
    const Outcome run = Drive(r.script);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, r.error);
  }
}

TEST(DriverSeed, TheSeedIsTheHostsAndTheAidsComeOnce) {
  const Outcome before =
      Drive("seed 18446744073709551615\nstart\nclick cmdSeed\nshow lblSeed\nseed 2\n");
  EXPECT_EQ(before.status, 0);
  EXPECT_NE(before.out.find("caption=\"18446744073709551615\""), std::string::npos) << before.out;
  EXPECT_EQ(before.aids, 1);

  const Outcome after = Drive(
      "start\nclick cmdSeed\nshow lblSeed\nseed 5\nclick cmdSeed\nshow lblSeed\nshow mnuHint\n");
  EXPECT_EQ(after.status, 0);
  // Without seed the host hands out 1.
  EXPECT_NE(after.out.find("caption=\"1\""), std::string::npos) << after.out;
  EXPECT_NE(after.out.find("caption=\"5\""), std::string::npos) << after.out;
  EXPECT_NE(after.out.find("frmSeed.mnuHint"), std::string::npos) << after.out;
  EXPECT_EQ(after.aids, 1);

  EXPECT_EQ(Drive("start\n").aids, 0);
}

}  // namespace
