// The guarded lookup every reader runs before it opens a file.
#include "ui/fileexists.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/boxes.h"
#include "ui/diskfiles.h"
#include "ui/headless.h"
#include "ui/memfiles.h"

namespace {

using ui::Answer;
using ui::BoxKind;
using ui::FileExists;

constexpr const char* kDir = "/prog/";
const std::string kQues = std::string(kDir) + "ques.dat";

using testsupport::ExpectedBox;

// Runs FileExists against a host without a screen and files held in memory. A test sets up lookup
// results and answers beforehand, then compares the message boxes the host recorded.
class FileExistsTest : public ::testing::Test {
 protected:
  FileExistsTest() {
    auto files = std::make_unique<ui::MemoryFileSystem>();
    // The plain pointer is taken before the move, because the host owns the file system
    // afterwards. It stays usable as long as the host keeps these files.
    files_ = files.get();
    host_.SetFiles(std::move(files));
  }
  void ExpectBoxes(const std::vector<ExpectedBox>& expected) {
    testsupport::ExpectBoxes(host_, expected);
  }
  ui::HeadlessHost host_;
  ui::MemoryFileSystem* files_ = nullptr;
};

const ExpectedBox kDiskPrompt{"ディスクを入れてから［ＯＫ］ボタンを押してください",
                              BoxKind::WarnOkCancel, "指示"};

TEST_F(FileExistsTest, FileExistsReportsEveryOutcomeOfTheLookup) {
  struct Row {
    const char* name;
    std::vector<int> errors;  // queued lookup errors, then the file is found
    // True in the error rows as well, so that their message can only come from the queued error
    // and not from a missing file.
    bool fileThere;
    std::vector<Answer> answers;
    bool result;
    std::vector<ExpectedBox> boxes;
  };
  const std::string p = kQues;
  // Error 71 is the one that asks and looks again. With {71, 71} and two OK answers, lookups one
  // and two each show the prompt and the third finds the file, giving true and two boxes. Cancel
  // ends the loop with false and no second message. The plain warnings need no queued answer.
  const std::vector<Row> rows = {
      {"found: no message", {}, true, {}, true, {}},
      {"not found",
       {},
       false,
       {},
       false,
       {{p + "　ファイルが見つかりません", BoxKind::Warning, "確認"}}},
      {"76 path not found",
       {76},
       true,
       {},
       false,
       {{p + "　パスが見つかりません", BoxKind::Warning, "確認"}}},
      {"64 bad file name",
       {64},
       true,
       {},
       false,
       {{p + "　パスが見つかりません", BoxKind::Warning, "確認"}}},
      {"68 device unavailable",
       {68},
       true,
       {},
       false,
       {{p + "　ドライブ名が不正です", BoxKind::Warning, "確認"}}},
      {"75 access error, without the path",
       {75},
       true,
       {},
       false,
       {{"　ディスクが読めません", BoxKind::Warning, "確認"}}},
      {"other number shown with a blank before it",
       {52},
       true,
       {},
       false,
       {{"CODE: 52　エラーが発生しました", BoxKind::Warning, "確認"}}},
      {"71 then Cancel: no further message", {71}, true, {Answer::Cancel}, false, {kDiskPrompt}},
      {"71 twice, OK twice, then the disk is ready",
       {71, 71},
       true,
       {Answer::OK, Answer::OK},
       true,
       {kDiskPrompt, kDiskPrompt}},
      {"71 then ready, but no file there",
       {71},
       false,
       {Answer::OK},
       false,
       {kDiskPrompt, {p + "　ファイルが見つかりません", BoxKind::Warning, "確認"}}},
      {"71 again after OK, then Cancel",
       {71, 71, 71},
       true,
       {Answer::OK, Answer::OK, Answer::Cancel},
       false,
       {kDiskPrompt, kDiskPrompt, kDiskPrompt}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Host and files are shared by all rows, so boxes, queued errors and the file itself are
    // cleared first. Otherwise one row's leftovers would count in the next.
    host_.ClearRecord();
    files_->ClearFaults();
    files_->RemoveFile(p);
    if (row.fileThere) files_->SetFile(p, {"x"});
    files_->QueueLookupErrors(p, row.errors);
    for (Answer a : row.answers)
      host_.QueueAnswer(a);
    EXPECT_EQ(FileExists(host_, p), row.result);
    ExpectBoxes(row.boxes);
  }
}

TEST_F(FileExistsTest, FolderOfThatNameIsNotFoundAndSaidToBeAFolder) {
  files_->AddFolder(kQues);
  EXPECT_FALSE(FileExists(host_, kQues));
  ExpectBoxes({{kQues + "　ファイルが見つかりません\r\nファイルではなくフォルダーです",
                BoxKind::Warning, "確認"}});
}

// On the disk: a folder or a named pipe where the problem file or a help page should be is
// said as what it is, under the usual line.
TEST(FileExistsOnDisk, FolderOrPipeInPlaceOfADataFileIsSaidAsWhatItIs) {
  namespace fs = std::filesystem;
  std::string dir = (fs::temp_directory_path() / "mivalo-fileexists-XXXXXX").string();
  ASSERT_NE(::mkdtemp(dir.data()), nullptr);
  dir += "/";
  fs::create_directory(dir + "ques.dat");
  ASSERT_EQ(::mkfifo((dir + "example1.txt").c_str(), 0600), 0);
  ui::HeadlessHost host;
  host.SetFiles(ui::MakeDiskFileSystem());
  EXPECT_FALSE(FileExists(host, dir + "ques.dat"));
  EXPECT_FALSE(FileExists(host, dir + "example1.txt"));
  testsupport::ExpectBoxes(
      host, {{dir + "ques.dat　ファイルが見つかりません\r\nファイルではなくフォルダーです",
              BoxKind::Warning, "確認"},
             {dir + "example1.txt　ファイルが見つかりません\r\nファイルではなく名前付きパイプです",
              BoxKind::Warning, "確認"}});
  fs::remove_all(dir);
}

}  // namespace
