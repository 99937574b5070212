// map.dat handed out and in as one file: the bytes the disk holds, and an upload checked whole.
#include "records/mapfile.h"

#include "records_fixture.h"

namespace {

using namespace records_test;

// A record file as the disk holds it: the lines in code page 932, each ended by CR LF.
std::string Bytes(const Lines& lines) {
  std::string out;
  for (const std::string& l : lines)
    out += l + "\r\n";
  return out;
}

// Adds to the shared records fixture one good record file that differs from an empty one in a
// single problem.
class MapFileTest : public RecordsTest {
 protected:
  Lines Solved() const {
    Lines lines = MapOf(" 0 ", " 0 ", "");
    lines[15] = " 2 ";
    lines[16] = " 75 ";
    lines[17] = "2026/04/01";
    return lines;
  }
};

TEST_F(MapFileTest, TheDownloadIsTheStoredFileElseTheRecordsInMemory) {
  SetRecord(1, 1, 3, 42, "2026/05/06");
  // No map.dat is stored yet, so the bytes have to come from the records in memory.
  const ui::Converted fromMemory = mivalo::MapFileBytes(s_, kDir, host_);
  ASSERT_TRUE(fromMemory.ok);
  EXPECT_EQ(fromMemory.text, Bytes(mivalo::MapLines(s_)));
  // 5 bytes for the count line, 6 for the seconds and 10 for the date make 21.
  EXPECT_EQ(fromMemory.text.substr(0, 21), " 3 \r\n 42 \r\n2026/05/06");

  // The file now disagrees with memory, which shows which of the two is handed out.
  files_->SetFile(kMap, Solved());
  EXPECT_EQ(mivalo::MapFileBytes(s_, kDir, host_).text, Bytes(Solved()));
  EXPECT_TRUE(host_.boxes().empty());
}

TEST_F(MapFileTest, AGoodFileReplacesMapAndMemoryOnceTheStudentAgrees) {
  files_->SetFile(kMap, MapOf(" 1 ", " 9 ", "old"));
  SetRecord(1, 1, 1, 9, "old");

  host_.QueueAnswers({ui::Answer::Cancel});
  EXPECT_FALSE(mivalo::TakeMapFile(s_, kDir, host_, "map.dat", Bytes(Solved())));
  EXPECT_EQ(files_->Lines(kMap), MapOf(" 1 ", " 9 ", "old"));
  EXPECT_EQ(s_.RecCount[1][2], 0);

  // Drops the first question's box, so the count below covers the second call alone. No answer is
  // queued for that call, and the host's default counts as agreement.
  host_.ClearRecord();
  EXPECT_TRUE(mivalo::TakeMapFile(s_, kDir, host_, "map.dat", Bytes(Solved())));
  ASSERT_EQ(host_.boxes().size(), 1u);
  EXPECT_EQ(host_.boxes()[0].kind, ui::BoxKind::Question);
  EXPECT_EQ(host_.boxes()[0].text, "map.dat　今の記録をこのファイルの記録で置き換えます");
  EXPECT_EQ(files_->Lines(kMap), Solved());
  EXPECT_EQ(s_.RecCount[1][2], 2);
  EXPECT_EQ(s_.RecSec[1][2], 75);
  EXPECT_EQ(s_.RecDate[1][2], "2026/04/01");
  // The old solve of 1-1 is gone: the upload replaces the records and is not merged with them.
  EXPECT_EQ(s_.RecCount[1][1], 0);
}

TEST_F(MapFileTest, AnUnreadableMapIsKeptAsideBeforeTheUploadReplacesIt) {
  Lines unreadable = MapOf(" 4 ", " 5 ", "2026/01/02");
  // Forty lines in place of 90 make the stored file unreadable.
  unreadable.resize(40);
  files_->SetFile(kMap, unreadable);
  EXPECT_TRUE(mivalo::TakeMapFile(s_, kDir, host_, "map.dat", Bytes(Solved())));
  EXPECT_EQ(files_->Lines(kDir + mivalo::kMapKeptName), unreadable);
  EXPECT_EQ(files_->Lines(kMap), Solved());
}

TEST_F(MapFileTest, ABadFileChangesNothingAndSaysWhy) {
  Lines noNumber = Solved();
  noNumber[16] = "75s";
  Lines shorter = Solved();
  shorter.pop_back();
  struct Row {
    const char* name;
    std::string bytes;
    std::string why;
  };
  const Row rows[] = {
      {"bytes not in code page 932", Bytes(Solved()).replace(0, 1, "\x85\x40"),
       "（コードページ932にない文字があります）"},
      {"89 lines", Bytes(shorter), "（89 行あります。記録ファイルは 90 行です）"},
      {"seconds that are no number", Bytes(noNumber), "（17 行目が整数ではありません）"},
      {"not a record file at all", "<html></html>", "（1 行あります。記録ファイルは 90 行です）"},
      // A record file with a long tail after its 90 lines is still refused by its size.
      {"over the reader's cap", Bytes(Solved()) + std::string(64 * 1024, ' '),
       "（ファイルが大きすぎます）"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    host_.ClearRecord();
    // File and memory are set anew for each row, so a change let through by one row cannot hide in
    // the next.
    files_->SetFile(kMap, MapOf(" 1 ", " 9 ", "old"));
    SetRecord(1, 1, 1, 9, "old");
    EXPECT_FALSE(mivalo::TakeMapFile(s_, kDir, host_, "upload.dat", r.bytes));
    ASSERT_EQ(host_.boxes().size(), 1u);
    // The only box is the warning: a bad file is refused before the student is asked anything.
    EXPECT_EQ(host_.boxes()[0].kind, ui::BoxKind::Warning);
    EXPECT_EQ(host_.boxes()[0].text, "upload.dat　この記録ファイルは読み込めません" + r.why);
    EXPECT_EQ(files_->Lines(kMap), MapOf(" 1 ", " 9 ", "old"));
    EXPECT_EQ(s_.RecCount[1][1], 1);
    EXPECT_EQ(s_.RecDate[1][1], "old");
  }
}

TEST_F(MapFileTest, AFileThatCannotBeStoredLeavesTheRecordsInMemory) {
  SetRecord(1, 1, 1, 9, "old");
  files_->FailWrite(kMap);
  EXPECT_FALSE(mivalo::TakeMapFile(s_, kDir, host_, "map.dat", Bytes(Solved())));
  // The question comes first, so the failure is the last box.
  EXPECT_EQ(BoxTexts().back(), "マップの書き込みに失敗しました");
  // Memory may change only once the file is stored; otherwise the two would disagree after a
  // failed write.
  EXPECT_EQ(s_.RecCount[1][1], 1);
  EXPECT_EQ(s_.RecCount[1][2], 0);
}

}  // namespace
