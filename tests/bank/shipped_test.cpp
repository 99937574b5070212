// The problem file as the build puts it beside the program: converted to code page 932
// with CR LF, read through the disk layer, it loads whole.
#include <gtest/gtest.h>

#include <filesystem>

#include "bank/bank.h"
#include "ui/headless.h"

namespace {

#ifdef MIVALO_DATA_DIR
TEST(ShippedProblemFile, LoadsThroughTheDiskLayer) {
  const std::string dir = std::string(MIVALO_DATA_DIR) + "/";
  if (!std::filesystem::exists(dir + "ques.dat")) GTEST_SKIP() << "no ques.dat in " << dir;
  ui::HeadlessHost host;
  mivalo::Bank s;
  ASSERT_TRUE(mivalo::LoadQuestions(s, dir, host));
  EXPECT_TRUE(host.boxes().empty());
  for (int u = 1; u <= 6; ++u) {
    EXPECT_FALSE(s.UnitName[u].empty()) << "unit " << u;
    for (int p = 1; p <= 5; ++p) {
      EXPECT_NE(s.Problem[p][u].find(';'), std::string::npos) << p << "," << u;
    }
  }
}
#endif

}  // namespace
