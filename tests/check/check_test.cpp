// mivalo-check: the shipped file gives thirty usable problems, and each fault of a broken
// file is named on the line of the problem (or the part of the file) it is in.
#include "tools/check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ui/files.h"
#include "ui/headless.h"

namespace {

namespace fs = std::filesystem;
using mivalo::check::CheckProblemFile;

std::vector<std::string> Shipped() {
  std::ifstream in(MIVALO_QUES_DAT);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);)
    lines.push_back(l);
  return lines;
}

class CheckTest : public ::testing::Test {
 protected:
  // A folder of its own for each test and run: builds on one machine run these together.
  CheckTest()
      : dir_(fs::temp_directory_path() /
             ("mivalo-check-" + std::to_string(getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~CheckTest() override { fs::remove_all(dir_); }

  // Writes the lines as the program's files are: code page 932, CR LF.
  std::string Write(const std::vector<std::string>& lines) {
    const std::string path = (dir_ / "ques.dat").string();
    EXPECT_TRUE(ui::MakeDiskFileSystem()->WriteLines(path, lines).ok);
    return path;
  }

  // Runs the check; its lines of output.
  std::vector<std::string> Run(const std::string& path,
                               std::int64_t limit = mivalo::check::kSolveLimit) {
    std::ostringstream out, err;
    ui::HeadlessHost host;
    status = CheckProblemFile(host, path, out, err, limit);
    errors = err.str();
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string l; std::getline(in, l);)
      lines.push_back(l);
    return lines;
  }

  bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  fs::path dir_;
  int status = -1;
  std::string errors;
};

TEST_F(CheckTest, TheShippedFileHasThirtyUsableProblems) {
  const auto lines = Run(Write(Shipped()));
  EXPECT_EQ(status, mivalo::check::kUsable) << errors;
  ASSERT_EQ(lines.size(), 30u);
  for (const std::string& l : lines) {
    const auto verdict =
        l.substr(l.find('\t') + 1, l.find('\t', l.find('\t') + 1) - l.find('\t') - 1);
    EXPECT_TRUE(verdict == "ok" || verdict == "none" || verdict == "infinite") << l;
  }
  EXPECT_EQ(lines.front(), "1-1\tok\t5\tx=3、y=2");
  EXPECT_TRUE(Has(lines, "4-5\tok\t5\tx=1/2、y=-2"));
  EXPECT_TRUE(Has(lines, "6-2\tnone\t3\t解なし"));
  EXPECT_TRUE(Has(lines, "6-3\tinfinite\t4\t解は無数にある"));
  EXPECT_NE(errors.find("30 問のうち 30 問が使えます"), std::string::npos);
}

TEST_F(CheckTest, EachFaultOfAProblemIsNamed) {
  struct Row {
    const char* name;
    int line;  // 0-based line of the file the problem replaces
    std::string problem;
    std::string output;
  };
  const std::vector<Row> rows = {
      {"no semicolon", 1, "x+y=5", "1-1\terror\t-\t式　x+y=5は誤りです"},
      {"not one equation", 2, "x+y=3=4;x-y=1", "1-2\terror\t-\t式　x+y=3=4;x-y=1は誤りです"},
      {"a character of no equation", 3, "x+z=5;x-y=1",
       "1-3\terror\t-\tページ 1の問題 x+z=5 の中に不正な文字　z　があります"},
      {"too wide for its box", 8, "123456789x+123456789y=123456789;x-y=0",
       "2-2\terror\t-\t式　123456789x+123456789y=123456789　が枠に入りません"},
      {"an equation 0 = k", 9, "0x+0y=3;x+y=1", "2-3\terror\t-\t問題の式がｘもｙもない式です"},
  };
  std::vector<std::string> file = Shipped();
  for (const Row& r : rows)
    file[static_cast<std::size_t>(r.line)] = r.problem;
  const auto lines = Run(Write(file));
  EXPECT_EQ(status, mivalo::check::kFaulty);
  EXPECT_EQ(lines.size(), 30u);
  for (const Row& r : rows)
    EXPECT_TRUE(Has(lines, r.output)) << r.name;
  EXPECT_TRUE(Has(lines, "1-4\tok\t6\tx=2、y=3"));
}

// What fits is what the board shows whole: the ink of the last character within the box, not
// its cell. 0.5x-0.3y=1 (eleven characters) ends inside the box; 0.25x-0.3y=1 is cut.
TEST_F(CheckTest, AnEquationFitsWhenTheBoardShowsItWhole) {
  std::vector<std::string> file = Shipped();
  file[10] = "0.5x-0.3y=1;x+y=5";
  file[11] = "0.25x-0.3y=1;x+y=5";
  const auto lines = Run(Write(file));
  ASSERT_EQ(lines.size(), 30u);
  EXPECT_EQ(lines[8].rfind("2-4\tok\t", 0), 0u) << lines[8];
  EXPECT_EQ(lines[9], "2-5\terror\t-\t式　0.25x-0.3y=1　が枠に入りません");
}

// A solver that may try only a few moves decides nothing: the problem is not usable.
TEST_F(CheckTest, AProblemThatCannotBeDecidedInTimeIsNotUsable) {
  const auto lines = Run(Write(Shipped()), 10);
  EXPECT_EQ(status, mivalo::check::kFaulty);
  EXPECT_EQ(lines.front(), "1-1\terror\t-\t⑫までで解けるかどうか、調べきれませんでした");
}

TEST_F(CheckTest, TheShapeOfTheFile) {
  std::vector<std::string> file = Shipped();
  file[0] = "";
  file[6] = "x+y=1;x-y=1";
  auto lines = Run(Write(file));
  EXPECT_EQ(status, mivalo::check::kFaulty);
  EXPECT_TRUE(Has(lines, "1-title\terror\t-\t1 行目：ページの見出しがありません"));
  EXPECT_TRUE(Has(lines, "2-title\terror\t-\t7 行目：見出しの行に「;」があります"));

  file = Shipped();
  file.pop_back();
  lines = Run(Write(file));
  EXPECT_EQ(status, mivalo::check::kFaulty);
  EXPECT_EQ(lines.front(), "file\terror\t-\tファイルは 35 行です。36 行が必要です");
  EXPECT_EQ(lines.back(), "6-5\terror\t-\t問題の行がありません");

  // Lines after the 36th are never read by the program: a note, not a fault.
  file = Shipped();
  file.push_back("x+y=1;x-y=1");
  lines = Run(Write(file));
  EXPECT_EQ(status, mivalo::check::kUsable);
  EXPECT_EQ(lines.front(), "file\tnote\t-\tファイルは 37 行です。37 行目から後は読まれません");
}

TEST_F(CheckTest, TextOutsideTheCodePageIsAFaultOfItsLine) {
  std::ostringstream bytes;
  const auto shipped = Shipped();
  for (std::size_t i = 0; i < 36; ++i) {
    // Line 9 gets a byte that code page 932 has no character for.
    bytes << (i == 8 ? std::string("x+y=5;x-y=1\x80") : std::string("x+y=5;x-y=1")) << "\r\n";
  }
  const std::string path = (dir_ / "raw.dat").string();
  std::ofstream(path, std::ios::binary) << bytes.str();
  const auto lines = Run(path);
  EXPECT_EQ(status, mivalo::check::kFaulty);
  EXPECT_EQ(lines.front(), "file\terror\t-\t9 行目：コードページ932にない文字があります");
  EXPECT_TRUE(Has(lines, "2-3\terror\t-\t問題の行がありません"));
  EXPECT_TRUE(Has(lines, "2-1\tok\t5\tx=3、y=2"));
}

TEST_F(CheckTest, AFileThatCannotBeReadAtAll) {
  Run((dir_ / "none.dat").string());
  EXPECT_EQ(status, mivalo::check::kUnreadable);
  EXPECT_NE(errors.find("ファイルが見つかりません"), std::string::npos) << errors;
  // A folder is no file either.
  Run(dir_.string());
  EXPECT_EQ(status, mivalo::check::kUnreadable);
  // Nothing was written beside what was read.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 0);
}

}  // namespace
