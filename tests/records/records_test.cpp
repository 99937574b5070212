// The record file: its exact form, reading it back, counting a solve, and every fault.
#include "records/records.h"

#include <cstdlib>
#include <filesystem>

#include "records/frmpage.h"
#include "records_fixture.h"

namespace {

using namespace records_test;
using mivalo::LoadRecords;
using mivalo::SaveRecord;
using ui::BoxKind;

// The read failure names where the file will be kept before it is written over.
const std::string kReadFailed =
    "マップの読み込みに失敗しました\r\n/prog/map.bak　に元のファイルを残します";
// Here the box holds this text alone. When the disk file system names a cause, the same text is
// followed by "\r\n" and that cause, so an exact match also asserts that no cause was given.
const std::string kWriteFailed = "マップの書き込みに失敗しました";

// With no map.dat the load tells of the missing file and the records stay at zero. The save then
// has nothing to read back and writes all 30 records from memory, three lines each, not just the
// one solved.
TEST_F(RecordsTest, FirstSolveWithoutAFileCreatesNinetyLines) {
  LoadRecords(s_, s_.AppDir, host_);
  EXPECT_EQ(BoxTexts(), Lines{kMap + "　ファイルが見つかりません"});
  s_.CurUnit = 2;
  s_.CurProblem = 3;
  s_.ElapsedSec = 42;
  // The solve lists problem first, then unit, then seconds. All three are integers, so swapping
  // the first two would still compile and count the wrong problem.
  SaveRecord(s_, s_.AppDir, {s_.CurProblem, s_.CurUnit, s_.ElapsedSec}, host_);
  Lines expected = MapOf(" 0 ", " 0 ", "");
  expected[15 + 6] = " 1 ";
  expected[15 + 7] = " 42 ";
  expected[15 + 8] = "2026/05/06";
  EXPECT_EQ(files_->Lines(kMap), expected);
  EXPECT_EQ(s_.RecCount[3][2], 1);
  EXPECT_EQ(s_.RecSec[3][2], 42);
  EXPECT_EQ(s_.RecDate[3][2], "2026/05/06");
}

// Round trip through the file: odd values are put in memory, one save writes them all, and a
// second program state must load exactly the same.
TEST_F(RecordsTest, FileWrittenByTheProgramReadsBackUnchanged) {
  SetRecord(1, 1, 3, 42, "2026/05/06");
  SetRecord(2, 1, -3, -7, "hand-edited");
  // The limits of the 16-bit range must survive the trip, and so must the dates "_" and "", which
  // are distinct texts and may not be merged into one.
  SetRecord(5, 6, 32767, 32767, "_");
  SetRecord(4, 3, -32768, -32768, "");
  // The date line is free text. Its leading wide blank, comma and quotes must come back as they
  // are, so the reader may neither trim it nor split or unquote it like a CSV field.
  SetRecord(3, 4, 0, 12, "　ideographic blank, comma, \"quote\"");
  s_.CurUnit = 6;
  s_.CurProblem = 1;
  s_.ElapsedSec = 9;
  SaveRecord(s_, s_.AppDir, {s_.CurProblem, s_.CurUnit, s_.ElapsedSec}, host_);
  ASSERT_TRUE(host_.boxes().empty());
  const Lines written = files_->Lines(kMap);
  ASSERT_EQ(written.size(), 90u);
  // A number is written with a trailing blank and, where a minus would stand, a leading one: 3
  // becomes " 3 " and -3 becomes "-3 ". The second record is problem 2 of unit 1, because the
  // problem number runs fastest.
  EXPECT_EQ(Lines(written.begin(), written.begin() + 6),
            (Lines{" 3 ", " 42 ", "2026/05/06", "-3 ", "-7 ", "hand-edited"}));

  // Loading into a new object makes sure the compared values come from the file and not from what
  // the save left in memory.
  mivalo::Shared fresh;
  fresh.AppDir = kDir;
  LoadRecords(fresh, fresh.AppDir, host_);
  EXPECT_TRUE(host_.boxes().empty());
  EXPECT_EQ(fresh.RecCount, s_.RecCount);
  EXPECT_EQ(fresh.RecSec, s_.RecSec);
  EXPECT_EQ(fresh.RecDate, s_.RecDate);
  EXPECT_EQ(mivalo::MapLines(fresh), written);
}

// ParseMapNumber takes optional blanks or tabs, at most one sign, plain ASCII digits and blanks
// again. The rest yields nullopt rather than a rounded, clipped or partly read number.
TEST_F(RecordsTest, NumberLinesReadWithBlanksIgnoredAndAnythingElseRefused) {
  struct Row {
    const char* line;
    std::optional<std::int16_t> value;
  };
  // The pairs 32767 / 32768 and -32768 / -32769 pin both ends of the range. "- 3" is refused
  // because blanks are ignored only around the number, not between sign and digits, and the
  // full-width digit is refused although it looks like a 3.
  const std::vector<Row> rows = {
      {" 3 ", 3},
      {"-3 ", -3},
      {"3", 3},
      {"\t 12\t", 12},
      {"+5", 5},
      {" 32767 ", 32767},
      {"-32768", -32768},
      {"007", 7},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"abc", std::nullopt},
      {"3.5", std::nullopt},
      {"1e3", std::nullopt},
      {"3x", std::nullopt},
      {"- 3", std::nullopt},
      {"++3", std::nullopt},
      {"+-3", std::nullopt},
      {"32768", std::nullopt},
      {"-32769", std::nullopt},
      {"99999999999", std::nullopt},
      {"３", std::nullopt},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(mivalo::ParseMapNumber(row.line), row.value) << '"' << row.line << '"';
  }
}

// The load stores values as it goes and stops at the first bad line. What came before stays
// loaded, and what comes after keeps its former value in memory.
TEST_F(RecordsTest, MalformedNumberLineIsAReadFailureKeepingTheValuesBefore) {
  struct Row {
    const char* name;
    std::size_t badLine;  // 0-based
    std::string text;
  };
  const std::vector<Row> rows = {
      {"count that is no number", 3, "abc"},
      {"seconds out of the 16-bit range", 4, "40000"},
      {"empty count line", 3, ""},
      {"count with a fraction", 3, "2.5"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    host_.ClearRecord();
    s_ = mivalo::Shared{};
    s_.AppDir = kDir;
    SetRecord(2, 1, 99, 99, "former");
    Lines lines = MapOf(" 4 ", " 5 ", "2026/01/02");
    lines[row.badLine] = row.text;
    files_->SetFile(kMap, lines);
    LoadRecords(s_, s_.AppDir, host_);
    EXPECT_EQ(BoxTexts(), Lines{kReadFailed});
    EXPECT_EQ(host_.boxes()[0].kind, BoxKind::Warning);
    EXPECT_EQ(host_.boxes()[0].title, "確認");
    EXPECT_EQ(s_.RecCount[1][1], 4);
    EXPECT_EQ(s_.RecDate[1][1], "2026/01/02");
    EXPECT_EQ(s_.RecCount[2][1], row.badLine == 4 ? 4 : 99);
    EXPECT_EQ(s_.RecSec[2][1], 99);
    EXPECT_EQ(s_.RecDate[2][1], "former");
  }
}

TEST_F(RecordsTest, ShortOrFaultyFileLoadsWhatComesBeforeTheFault) {
  struct Row {
    const char* name;
    std::size_t lines;
    int readFailsAfter;  // -1 none
    int invalidAt;       // -1 none
    bool fails;
    int fullRecords;  // records loaded whole, in file order
    int partial;      // values of the next record loaded (count, seconds)
  };
  const std::vector<Row> rows = {
      {"90 lines load", 90, -1, -1, false, 30, 0},
      {"91 lines: the extra one is ignored", 91, -1, -1, false, 30, 0},
      {"89 lines: 29 records and the 30th count and seconds", 89, -1, -1, true, 29, 2},
      {"read fails after 10 lines", 90, 10, -1, true, 3, 1},
      {"open fails", 90, 0, -1, true, 0, 0},
      {"invalid code page bytes on line 41", 90, -1, 40, true, 13, 1},
      {"invalid code page bytes after line 90 are never read", 91, -1, 90, false, 30, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    host_.ClearRecord();
    files_->ClearFaults();
    s_ = mivalo::Shared{};
    s_.AppDir = kDir;
    // Every record gets values the file does not contain, so that the check below can tell for
    // each of the 30 whether it was loaded, partly loaded or untouched.
    for (int u = 1; u <= 6; ++u) {
      for (int p = 1; p <= 5; ++p)
        SetRecord(p, u, -1, -1, "old");
    }
    Lines lines = MapOf(" 2 ", " 8 ", "2026/03/04");
    lines.resize(row.lines, " 2 ");
    files_->SetFile(kMap, lines);
    if (row.readFailsAfter >= 0) files_->FailReadAfter(kMap, row.readFailsAfter);
    if (row.invalidAt >= 0) files_->MarkInvalidCp932(kMap, row.invalidAt);
    LoadRecords(s_, s_.AppDir, host_);
    EXPECT_EQ(BoxTexts(), row.fails ? Lines{kReadFailed} : Lines{});
    for (int i = 0; i < 30; ++i) {
      // This inverts the file order: i = 13 gives unit 13 / 5 + 1 = 3 and problem 13 % 5 + 1 = 4.
      const int u = i / 5 + 1, p = i % 5 + 1;
      SCOPED_TRACE(i);
      // How many of the record's three values were reached, in the order count, seconds, date.
      // With 3 full records and 1 partial value, i = 3 has a new count but old seconds and date,
      // and i = 4 has nothing new.
      const int values = i < row.fullRecords ? 3 : i == row.fullRecords ? row.partial : 0;
      EXPECT_EQ(s_.RecCount[p][u], values >= 1 ? 2 : -1);
      EXPECT_EQ(s_.RecSec[p][u], values >= 2 ? 8 : -1);
      EXPECT_EQ(s_.RecDate[p][u], values >= 3 ? "2026/03/04" : "old");
    }
  }
}

// A failure while looking the file up is neither "not found" nor a read failure. It gets a message
// of its own, and the load ends before opening the file, which the read count of 0 confirms.
TEST_F(RecordsTest, LookupFailureLeavesTheRecordsAsTheyWere) {
  SetRecord(1, 1, 5, 6, "kept");
  files_->SetFile(kMap, MapOf(" 1 ", " 1 ", "x"));
  files_->FailLookup(kMap, 75);
  LoadRecords(s_, s_.AppDir, host_);
  EXPECT_EQ(BoxTexts(), Lines{"　ディスクが読めません"});
  EXPECT_EQ(s_.RecCount[1][1], 5);
  EXPECT_EQ(s_.RecDate[1][1], "kept");
  EXPECT_EQ(files_->ReadCount(kMap), 0);
}

// One more solve on a count of 32767 would overflow the 16-bit field. The count stays put while
// the seconds and date still take the new solve.
TEST_F(RecordsTest, CountAtTheLargestValueStaysThereAndTheFileIsKept) {
  SetRecord(2, 5, 32767, 10, "2026/01/01");
  s_.CurUnit = 5;
  s_.CurProblem = 2;
  s_.ElapsedSec = 77;
  SaveRecord(s_, s_.AppDir, {s_.CurProblem, s_.CurUnit, s_.ElapsedSec}, host_);
  EXPECT_TRUE(host_.boxes().empty());
  EXPECT_EQ(s_.RecCount[2][5], 32767);
  EXPECT_EQ(s_.RecSec[2][5], 77);
  EXPECT_EQ(s_.RecDate[2][5], "2026/05/06");
  const Lines lines = files_->Lines(kMap);
  ASSERT_EQ(lines.size(), 90u);
  EXPECT_EQ(lines[60 + 3], " 32767 ");
  mivalo::Shared back;
  back.AppDir = kDir;
  LoadRecords(back, back.AppDir, host_);
  EXPECT_TRUE(host_.boxes().empty());
  EXPECT_EQ(back.RecCount[2][5], 32767);
}

// Memory follows how far the save got. If the file cannot be opened the solve is not counted, and
// if writing breaks off later it is already in memory. The former file stays whole either way.
TEST_F(RecordsTest, FailedWriteLeavesTheFormerMapWholeAndMemoryAsTheTableSays) {
  struct Row {
    const char* name;
    std::size_t failAfter;  // 0: the file cannot be opened (read-only map.dat)
    bool counted;
  };
  const std::vector<Row> rows = {
      {"read-only map.dat: solve not counted", 0, false},
      {"write fails part way: memory holds the new record", 40, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    host_.ClearRecord();
    files_->ClearFaults();
    s_ = mivalo::Shared{};
    s_.AppDir = kDir;
    const Lines former = MapOf(" 2 ", " 30 ", "2026/04/01");
    files_->SetFile(kMap, former);
    LoadRecords(s_, s_.AppDir, host_);
    // The fault is set after the load, so memory first holds the file's 2 and 30, and a change in
    // it can come only from the save.
    files_->FailWrite(kMap, row.failAfter);
    s_.CurUnit = 1;
    s_.CurProblem = 1;
    s_.ElapsedSec = 5;
    SaveRecord(s_, s_.AppDir, {s_.CurProblem, s_.CurUnit, s_.ElapsedSec}, host_);
    EXPECT_EQ(BoxTexts(), Lines{kWriteFailed});
    EXPECT_EQ(host_.boxes()[0].kind, BoxKind::Warning);
    EXPECT_EQ(host_.boxes()[0].title, "確認");
    EXPECT_EQ(files_->Lines(kMap), former);
    EXPECT_EQ(s_.RecCount[1][1], row.counted ? 3 : 2);
    EXPECT_EQ(s_.RecSec[1][1], row.counted ? 5 : 30);
    EXPECT_EQ(s_.RecDate[1][1], row.counted ? "2026/05/06" : "2026/04/01");
    EXPECT_EQ(s_.RecCount[2][1], 2);
  }
}

}  // namespace

namespace {

// The same with the real disk: a read-only map.dat is not replaced, and the solve is not
// counted, so the record window still shows the previous count.
TEST(RecordsOnDisk, ReadOnlyMapKeepsFileAndMemory) {
  namespace fs = std::filesystem;
  // mkdtemp replaces the X's inside the string itself, so afterwards tmpl is the path of the
  // folder it made.
  std::string tmpl = (fs::temp_directory_path() / "mivalo-records-XXXXXX").string();
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  const std::string dir = tmpl + "/";
  ui::HeadlessHost host;
  host.SetToday("2026/05/06");
  mivalo::Shared s;
  s.AppDir = dir;
  s.RecCount[1][1] = 2;
  s.CurUnit = 1;
  s.CurProblem = 1;
  // This save creates map.dat and raises the count from 2 to 3. It is the state the second save
  // must leave alone.
  mivalo::SaveRecord(s, s.AppDir, {s.CurProblem, s.CurUnit, s.ElapsedSec}, host);
  ASSERT_TRUE(host.boxes().empty());
  const std::string map = dir + "map.dat";
  const auto former = host.Files().ReadLines(map).lines;
  // Only the file loses its write permission. The folder stays writable, so the refusal has to
  // come from the file.
  fs::permissions(map, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  mivalo::SaveRecord(s, s.AppDir, {s.CurProblem, s.CurUnit, s.ElapsedSec}, host);
  ASSERT_EQ(host.boxes().size(), 1u);
  EXPECT_EQ(host.boxes()[0].text, "マップの書き込みに失敗しました");
  EXPECT_EQ(host.Files().ReadLines(map).lines, former);
  EXPECT_EQ(s.RecCount[1][1], 3);
  // Shared is passed twice because it serves as both the records and the bank, which the disk
  // tests pass as separate objects.
  mivalo::FrmPage page(host, s, s, s.AppDir, s.CurUnit);
  page.Load();
  EXPECT_EQ(static_cast<ui::TextBox*>(page.Find("txtMap", 0))->text(),
            "　ページ 1\r\n　月/日 回 秒\r\n1)05/06  3 0 \r\n2)\r\n3)\r\n4)\r\n5)");
  fs::remove_all(tmpl);
}

}  // namespace

namespace {

// Records after a read failure are only on disk; a solve must not wipe them.
TEST_F(RecordsTest, UnreadableMapIsKeptAsideBeforeTheFirstSolveWritesOverIt) {
  const std::string kept = kDir + mivalo::kMapKeptName;
  struct Row {
    const char* name;
    Lines lines;     // the file at start-up
    bool invalidCp;  // its bytes are not valid code page 932 from line 10
  };
  // Without its last line the file lacks only the date of record 30, which is already enough to
  // make it unreadable.
  Lines shortFile = MapOf(" 4 ", " 5 ", "2026/01/02");
  shortFile.pop_back();
  Lines badCount = MapOf(" 4 ", " 5 ", "2026/01/02");
  badCount[30] = "many";
  const std::vector<Row> rows = {
      {"89 lines", shortFile, false},
      {"a count that is no number", badCount, false},
      {"bytes not in the code page", MapOf(" 4 ", " 5 ", "2026/01/02"), true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row needs an empty disk, or the map.bak kept by the row before would change the name
    // used here. The raw pointer is taken before ownership goes to the host, and the old one must
    // not be used after SetFiles.
    auto files = std::make_unique<ui::MemoryFileSystem>();
    files_ = files.get();
    host_.SetFiles(std::move(files));
    host_.ClearRecord();
    s_ = mivalo::Shared{};
    s_.AppDir = kDir;
    files_->SetFile(kMap, row.lines);
    if (row.invalidCp) files_->MarkInvalidCp932(kMap, 10);
    LoadRecords(s_, s_.AppDir, host_);
    ASSERT_EQ(BoxTexts(), Lines{kReadFailed});

    s_.CurUnit = 1;
    s_.CurProblem = 1;
    SaveRecord(s_, s_.AppDir, {s_.CurProblem, s_.CurUnit, s_.ElapsedSec}, host_);
    EXPECT_EQ(files_->Lines(kept), row.lines);
    EXPECT_EQ(files_->Lines(kMap).size(), 90u);
    // Keeping the file aside succeeded as announced at the start, so the save adds no box of its
    // own.
    EXPECT_EQ(BoxTexts(), Lines{kReadFailed});

    // Once the file is whole again it is not copied a second time.
    files_->SetFile(kept, {"older copy"});
    // The first save left a readable map.dat, so this one has nothing to keep. It must neither
    // overwrite map.bak nor go on to the next numbered name.
    SaveRecord(s_, s_.AppDir, {s_.CurProblem, s_.CurUnit, s_.ElapsedSec}, host_);
    EXPECT_EQ(files_->Lines(kept), Lines{"older copy"});
    EXPECT_FALSE(files_->Exists(kDir + "map.1.bak"));
  }
}

// Keeping the unreadable file aside comes before counting and writing. If that step fails the save
// stops there, since going on would destroy the only copy.
TEST_F(RecordsTest, UnreadableMapThatCannotBeKeptAsideIsNotWrittenOver) {
  Lines shortFile = MapOf(" 4 ", " 5 ", "2026/01/02");
  shortFile.resize(40);
  files_->SetFile(kMap, shortFile);
  files_->FailWrite(kDir + mivalo::kMapKeptName);
  LoadRecords(s_, s_.AppDir, host_);
  s_.CurUnit = 1;
  s_.CurProblem = 1;
  SaveRecord(s_, s_.AppDir, {s_.CurProblem, s_.CurUnit, s_.ElapsedSec}, host_);
  EXPECT_EQ(BoxTexts(), (Lines{kReadFailed, kWriteFailed}));
  EXPECT_EQ(files_->Lines(kMap), shortFile);
  EXPECT_EQ(s_.RecCount[1][1], 4) << "the solve is not counted when nothing could be written";
}

// ReadMapLines is stricter than LoadRecords: it fills the output only when exactly 90 lines are
// good, and otherwise gives a reason and leaves the output alone.
TEST_F(RecordsTest, AHandedInFileIsTakenWholeOrNotAtAll) {
  Lines good = MapOf(" 0 ", " 0 ", "");
  good[0] = " 3 ";
  good[1] = " 42 ";
  good[2] = "2026/05/06";
  mivalo::Records out;
  // The file has 0 for this record, so the 9 must vanish: success replaces the whole output rather
  // than adding to it.
  out.RecCount[2][1] = 9;
  const mivalo::MapCheck ok = mivalo::ReadMapLines(good, out);
  EXPECT_TRUE(ok.ok);
  EXPECT_EQ(out.RecCount[1][1], 3);
  EXPECT_EQ(out.RecSec[1][1], 42);
  EXPECT_EQ(out.RecDate[1][1], "2026/05/06");
  EXPECT_EQ(out.RecCount[2][1], 0);
  EXPECT_EQ(mivalo::MapLines(out), good);

  struct Row {
    const char* name;
    Lines lines;
    std::string reason;
  };
  Lines badCount = good;
  badCount[45] = "x";
  Lines badSeconds = good;
  badSeconds[88] = "3.5";
  // One line too many is an error here, whereas LoadRecords ignores it.
  Lines longer = good;
  longer.push_back("");
  const Row rows[] = {
      {"a count that is no whole number", badCount, "46 行目が整数ではありません"},
      {"seconds that are no whole number", badSeconds, "89 行目が整数ではありません"},
      {"one line short", Lines(good.begin(), good.end() - 1),
       "89 行あります。記録ファイルは 90 行です"},
      {"one line more", longer, "91 行あります。記録ファイルは 90 行です"},
      {"empty", {}, "0 行あります。記録ファイルは 90 行です"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    mivalo::Records untouched;
    untouched.RecCount[1][1] = 7;
    const mivalo::MapCheck check = mivalo::ReadMapLines(r.lines, untouched);
    EXPECT_FALSE(check.ok);
    EXPECT_EQ(check.reason, r.reason);
    // The first record of the bad-number rows is valid, with 3 and 42. Finding 7 and 0 shows that
    // not even the good lines before the fault were handed over.
    EXPECT_EQ(untouched.RecCount[1][1], 7);
    EXPECT_EQ(untouched.RecSec[1][1], 0);
  }
}

}  // namespace

namespace {

// Two programs on one folder: each has its own records, both reach the same files.
class TwoPrograms : public RecordsTest {
 protected:
  TwoPrograms() { other_.AppDir = kDir; }
  // Both programs save through the one host_, so they share its disk, its date and its list of
  // boxes, while the records passed in are their own.
  void Solve(mivalo::Shared& s, int p, int u, std::int16_t sec) {
    SaveRecord(s, s.AppDir, {p, u, sec}, host_);
  }
  mivalo::Shared other_;
};

TEST_F(TwoPrograms, SaveOfOneDoesNotUndoTheOthersSolve) {
  files_->SetFile(kMap, MapOf(" 0 ", " 0 ", ""));
  LoadRecords(s_, s_.AppDir, host_);
  LoadRecords(other_, other_.AppDir, host_);
  Solve(other_, 2, 1, 20);  // B solves 1-2
  // s_ was loaded before the other solve and still has 0 for problem 2. The save therefore has to
  // read the file again and add its solve to that, as writing its own memory would wipe the 20
  // seconds.
  Solve(s_, 1, 1, 10);      // then A solves 1-1
  const Lines file = files_->Lines(kMap);
  EXPECT_EQ(Lines(file.begin(), file.begin() + 6),
            (Lines{" 1 ", " 10 ", "2026/05/06", " 1 ", " 20 ", "2026/05/06"}));
  EXPECT_EQ(s_.RecCount[2][1], 1) << "A's record window shows B's solve";
  EXPECT_EQ(s_.RecSec[2][1], 20);
  EXPECT_TRUE(host_.boxes().empty());

  // Both solving the same problem count twice.
  Solve(other_, 1, 1, 30);
  // other_ had 0 for problem 1. It takes the 1 now in the file and adds its own solve, giving 2.
  EXPECT_EQ(files_->Lines(kMap)[0], " 2 ");
  EXPECT_EQ(other_.RecCount[1][1], 2);
}

TEST_F(TwoPrograms, EraseOfOneIsNotUndoneByTheOthersSave) {
  files_->SetFile(kMap, MapOf(" 3 ", " 9 ", "2026/01/01"));
  LoadRecords(s_, s_.AppDir, host_);
  LoadRecords(other_, other_.AppDir, host_);
  for (int u = 1; u <= 6; ++u)
    s_.UnitName[u] = "page";
  mivalo::FrmPage page(host_, s_, s_, s_.AppDir, s_.CurUnit);
  page.Load();
  // The click asks for confirmation before it erases, so the answer must be queued first.
  host_.QueueAnswers({ui::Answer::OK});
  page.Find("cmdMapInit")->Click();
  Solve(other_, 1, 1, 5);
  // An erased record has "_" as its date, unlike the empty date of one never solved. The later
  // save counts from the erased 0 to 1, not from the 3 that other_ still had in memory.
  Lines expected = MapOf(" 0 ", " 0 ", "_");
  expected[0] = " 1 ";
  expected[1] = " 5 ";
  expected[2] = "2026/05/06";
  EXPECT_EQ(files_->Lines(kMap), expected);
  EXPECT_EQ(other_.RecCount[2][1], 0);
}

TEST_F(RecordsTest, SaveAndEraseHoldTheLockForTheReadModifyWriteOnly) {
  files_->SetFile(kMap, MapOf(" 0 ", " 0 ", ""));
  LoadRecords(s_, s_.AppDir, host_);
  EXPECT_EQ(files_->Journal(), Lines{"read " + kMap}) << "loading takes no lock";
  const std::string lock = kDir + mivalo::kMapLockName;
  // The read must fall inside the lock. If it came before, another program could save between the
  // read and the write, and its solve would be lost.
  const Lines underLock = {"lock " + lock, "read " + kMap, "write " + kMap, "unlock " + lock};

  SaveRecord(s_, s_.AppDir, {1, 1, 5}, host_);
  EXPECT_EQ(Lines(files_->Journal().begin() + 1, files_->Journal().end()), underLock);

  for (int u = 1; u <= 6; ++u)
    s_.UnitName[u] = "page";
  mivalo::FrmPage page(host_, s_, s_, s_.AppDir, s_.CurUnit);
  page.Load();
  host_.QueueAnswers({ui::Answer::OK});
  page.Find("cmdMapInit")->Click();
  // Skips five entries, the read of the load and the four of the save, so the erase must show the
  // same four steps and opening the page must touch no file.
  EXPECT_EQ(Lines(files_->Journal().begin() + 5, files_->Journal().end()), underLock);
}

// A lock held past the wait (a slow share, many programs saving at once) must not drop the
// solve: it is counted in memory, written by the next save, and the erase still refuses.
TEST_F(RecordsTest, LockHeldByAnotherProgramKeepsTheSolveForTheNextSave) {
  const Lines former = MapOf(" 2 ", " 30 ", "2026/04/01");
  files_->SetFile(kMap, former);
  LoadRecords(s_, s_.AppDir, host_);
  files_->HoldLock(kDir + mivalo::kMapLockName);
  SaveRecord(s_, s_.AppDir, {1, 1, 5}, host_);
  EXPECT_EQ(BoxTexts(), Lines{}) << "nothing is lost, so nothing to report";
  EXPECT_EQ(s_.RecCount[1][1], 3);
  EXPECT_EQ(files_->Lines(kMap), former);
  EXPECT_FALSE(mivalo::FlushRecords(s_, s_.AppDir, host_).ok) << "still locked";

  for (int u = 1; u <= 6; ++u)
    s_.UnitName[u] = "page";
  mivalo::FrmPage page(host_, s_, s_, s_.AppDir, s_.CurUnit);
  page.Load();
  host_.QueueAnswers({ui::Answer::OK});
  page.Find("cmdMapInit")->Click();
  // Only the last box is compared, because the erase question is in the list too. The second line
  // gives the held lock as the cause.
  EXPECT_EQ(BoxTexts().back(), "マップの初期化に失敗しました\r\nほかのプログラムが書き込み中です");
  EXPECT_EQ(s_.RecCount[1][1], 3) << "the erase took nothing away";
  EXPECT_EQ(files_->Lines(kMap), former);
  EXPECT_EQ(files_->WriteCount(kMap), 0);

  // Another program saved meanwhile; the lock is free again. The kept solve goes on top.
  files_->ClearFaults();
  Lines other = former;
  // The file now says 1 for problem 2 while memory says 2, so the result shows which of them the
  // flush started from.
  other[3] = " 1 ";  // problem 2 solved elsewhere
  files_->SetFile(kMap, other);
  // The flush takes the file's records and adds the kept solve to them: 2 + 1 = 3 for problem 1,
  // and the other program's 1 for problem 2.
  ASSERT_TRUE(mivalo::FlushRecords(s_, s_.AppDir, host_).ok);
  const Lines file = files_->Lines(kMap);
  EXPECT_EQ(Lines(file.begin(), file.begin() + 4), (Lines{" 3 ", " 5 ", "2026/05/06", " 1 "}));
  // With nothing left to add, a flush still succeeds. A solve not forgotten after its write would
  // make this 4.
  EXPECT_TRUE(mivalo::FlushRecords(s_, s_.AppDir, host_).ok);
  EXPECT_EQ(files_->Lines(kMap)[0], " 3 ") << "and only once";
}

// Memory holds a solve whose write failed part way; taking the file's records must not
// drop it.
TEST_F(RecordsTest, SolveWhoseWriteFailedIsWrittenByTheNextSave) {
  files_->SetFile(kMap, MapOf(" 2 ", " 30 ", "2026/04/01"));
  LoadRecords(s_, s_.AppDir, host_);
  files_->FailWrite(kMap, 40);
  SaveRecord(s_, s_.AppDir, {1, 1, 5}, host_);
  ASSERT_EQ(s_.RecCount[1][1], 3);
  files_->ClearFaults();
  // The new date tells the two solves apart: the one kept from the failed write must be written
  // with the day it was made, not the day of the save that brings it in.
  host_.SetToday("2026/05/07");
  // The file still has 2 for problem 1, since the failed write did not change it. This save reads
  // that, puts the kept solve back on top to make 3, and then counts its own.
  SaveRecord(s_, s_.AppDir, {2, 1, 6}, host_);
  const Lines file = files_->Lines(kMap);
  EXPECT_EQ(Lines(file.begin(), file.begin() + 6),
            (Lines{" 3 ", " 5 ", "2026/05/06", " 3 ", " 6 ", "2026/05/07"}));
  SaveRecord(s_, s_.AppDir, {3, 1, 7}, host_);
  EXPECT_EQ(files_->Lines(kMap)[0], " 3 ") << "and only once";
}

// Here the load went well, so memory is complete. A save that finds the file broken keeps it aside
// and writes from memory without a box.
TEST_F(RecordsTest, FileThatTurnedUnreadableSinceLoadingIsKeptAsideBeforeTheSave) {
  files_->SetFile(kMap, MapOf(" 2 ", " 30 ", "2026/04/01"));
  LoadRecords(s_, s_.AppDir, host_);
  Lines broken = MapOf(" 7 ", " 7 ", "x");
  broken.resize(50);
  files_->SetFile(kMap, broken);
  SaveRecord(s_, s_.AppDir, {1, 1, 5}, host_);
  EXPECT_TRUE(host_.boxes().empty());
  EXPECT_EQ(files_->Lines(kDir + "map.bak"), broken);
  // The 50 broken lines begin with whole records of 7, yet none may appear: a file that fails to
  // read contributes nothing, and the solve counts from the 2 in memory.
  Lines expected = MapOf(" 2 ", " 30 ", "2026/04/01");
  expected[0] = " 3 ";
  expected[1] = " 5 ";
  expected[2] = "2026/05/06";
  EXPECT_EQ(files_->Lines(kMap), expected) << "written from memory, as it stood";
}

TEST_F(RecordsTest, KeptCopiesAreNumberedAndNeverOverwritten) {
  Lines shortFile = MapOf(" 4 ", " 5 ", "2026/01/02");
  shortFile.resize(40);
  struct Row {
    const char* name;
    int taken;  // map.bak, map.1.bak, ... already there
    const char* keptAs;
  };
  // The names run from map.bak through map.1.bak to map.9.bak, ten in all, and the first free one
  // is used. When none is free the save must fail, because writing would lose the unreadable file.
  const std::vector<Row> rows = {
      {"none kept yet", 0, "map.bak"},
      {"map.bak there", 1, "map.1.bak"},
      {"all but the last there", 9, "map.9.bak"},
      {"all ten there: nothing more is kept, nor written", 10, nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto files = std::make_unique<ui::MemoryFileSystem>();
    files_ = files.get();
    host_.SetFiles(std::move(files));
    host_.ClearRecord();
    s_ = mivalo::Shared{};
    s_.AppDir = kDir;
    for (int i = 0; i < row.taken; ++i)
      files_->SetFile(kDir + mivalo::MapKeptName(i), {"kept " + std::to_string(i)});
    files_->SetFile(kMap, shortFile);
    LoadRecords(s_, s_.AppDir, host_);
    SaveRecord(s_, s_.AppDir, {1, 1, 5}, host_);
    for (int i = 0; i < row.taken; ++i)
      EXPECT_EQ(files_->Lines(kDir + mivalo::MapKeptName(i)), Lines{"kept " + std::to_string(i)});
    const std::string first = "マップの読み込みに失敗しました\r\n";
    if (row.keptAs) {
      // The load already names the copy, and the save must then use that very name, so both have
      // to pick the first free one in the same way.
      EXPECT_EQ(BoxTexts(), Lines{first + kDir + row.keptAs + "　に元のファイルを残します"});
      EXPECT_EQ(files_->Lines(kDir + row.keptAs), shortFile);
      EXPECT_EQ(files_->Lines(kMap).size(), 90u);
    } else {
      EXPECT_EQ(BoxTexts(),
                (Lines{first + kDir + "map.9.bak　まで控えがあるので、マップに書き込みません",
                       kWriteFailed}));
      EXPECT_EQ(files_->Lines(kMap), shortFile);
      EXPECT_EQ(s_.RecCount[1][1], 4) << "not counted";
    }
  }
}

// Unlike a bad line, a file over the size cap is refused as a whole. Its first count and seconds
// are valid and stand before the oversized date, but they must not be loaded.
TEST_F(RecordsTest, RecordFileOverTheCapIsAReadFailure) {
  SetRecord(1, 1, 9, 9, "before");
  Lines big = MapOf(" 4 ", " 5 ", "2026/01/02");
  big[2] = std::string(64 * 1024, '/');
  files_->SetFile(kMap, big);
  LoadRecords(s_, s_.AppDir, host_);
  EXPECT_EQ(BoxTexts(), Lines{kReadFailed});
  EXPECT_EQ(s_.RecCount[1][1], 9) << "nothing of it is read";
  EXPECT_EQ(s_.RecDate[1][1], "before");
}

}  // namespace
