// The study log's file: RFC 4180 both ways, what is not a log, and the append under the lock
// that never writes over rows (a full or foreign file goes to a numbered one first).
#include "records/studylog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "records/records.h"
#include "ui/headless.h"
#include "ui/memfiles.h"

namespace {

using mivalo::LogRow;
using Fields = std::vector<std::string>;

TEST(Csv, FieldsThatNeedQuotesRoundTrip) {
  // A comma, a quote or a line break makes a field need quotes. The empty field and the one with
  // outer spaces stay bare, so reading must not trim.
  const Fields fields = {"plain", "a,b", "say \"hi\"", "two\r\nlines", "", " 名前 ", "\"", "lf\n"};
  const std::string row = mivalo::CsvRow(fields);
  // A quote inside a field is doubled and the field is then wrapped, so a field that is a single
  // quote comes out as four.
  EXPECT_EQ(row, "plain,\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\",, 名前 ,\"\"\"\",\"lf\n\"\r\n");
  // With two rows back to back, the parser must tell the line breaks inside quotes from the CRLF
  // that ends the first row.
  const mivalo::CsvRead back = mivalo::ParseCsv(row + row);
  ASSERT_TRUE(back.ok) << back.reason;
  EXPECT_EQ(back.rows, (std::vector<Fields>{fields, fields}));
}

TEST(Csv, ReadsWhatSpreadsheetsWriteAndRefusesBrokenQuotes) {
  struct Row {
    const char* name;
    std::string bytes;
    std::vector<Fields> rows;  // when it reads
    std::size_t badLine;       // 0: it reads
  };
  // The byte order mark is a literal of its own because a hex escape takes in every hex digit that
  // follows, and the "a" of the first field is one.
  const std::vector<Row> rows = {
      {"a byte order mark and LF line ends",
       "\xEF\xBB\xBF"
       "a,b\nc,d\n",
       {{"a", "b"}, {"c", "d"}},
       0},
      {"no line end after the last row", "a,b", {{"a", "b"}}, 0},
      {"an empty last field", "a,\r\n", {{"a", ""}}, 0},
      {"an open quote", "a\r\n\"b,c\r\n", {}, 2},
      {"text after a closing quote", "\"a\"b\r\n", {}, 1},
      {"a quote inside an unquoted field", "a\"b\r\n", {}, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const mivalo::CsvRead read = mivalo::ParseCsv(r.bytes);
    EXPECT_EQ(read.ok, r.badLine == 0) << read.reason;
    if (r.badLine == 0) {
      EXPECT_EQ(read.rows, r.rows);
    } else {
      EXPECT_EQ(read.line, r.badLine);
    }
  }
}

LogRow Row(const std::string& start, int problem = 1) {
  LogRow r;
  r.start = start;
  r.name = "佐藤";
  r.unit = 2;
  r.problem = problem;
  r.text = "x+y=3;x-y=1";
  r.outcome = mivalo::LogOutcome::Solved;
  r.seconds = 40;
  r.made = 4;
  // The counts 2 and 1 add up to 3. The case below that puts 2 in column 10 fails because the
  // breakdown no longer matches the total.
  r.refusals = {{3, "操作が誤りです", 2}, {4, "CODE: 6　エラーが発生しました", 1}};
  r.hints = 1;
  return r;
}

TEST(LogFile, RowsReadBackAndWhatIsNoLogSaysWhy) {
  // The second row has problem 0, which stands for practice and is shown as a word instead of a
  // page and problem number.
  const std::vector<LogRow> rows = {Row("2026-05-06T10:00:00+09:00"),
                                    Row("2026-05-06T10:05:00+09:00", 0)};
  const mivalo::LogRead back = mivalo::ReadLog(mivalo::LogBytes(rows, true));
  ASSERT_TRUE(back.ok) << back.reason;
  EXPECT_EQ(back.rows, rows);
  EXPECT_EQ(mivalo::ProblemColumn(back.rows[1]), "練習");

  const std::string header = mivalo::CsvRow(mivalo::LogHeader());
  std::string row = mivalo::CsvRow(mivalo::LogFields(rows[0]));
  // Swaps one column, counted from 0, of a row that otherwise reads, so the reason reported can
  // only come from that column.
  auto with = [&](std::size_t column, const std::string& value) {
    Fields f = mivalo::LogFields(rows[0]);
    f[column] = value;
    return header + mivalo::CsvRow(f);
  };
  struct Case {
    const char* name;
    std::string bytes;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"a record file", " 3 \r\n 5 \r\n2026/05/06\r\n", "学習の記録の見出しの行がありません"},
      {"code page 932 bytes", header + "\x82\xA0\r\n", "UTF-8 の文字でないバイトがあります"},
      {"a row cut short", header + "2026-05-06,佐藤\r\n",
       "1 件目：欄が 2 あります。16 欄が必要です"},
      {"a page out of range", with(4, "7"), "1 件目：「ページ」の欄が正しくありません"},
      {"a problem of another page", with(5, "3-1"), "1 件目：「問題」の欄が正しくありません"},
      {"an unknown outcome", with(7, "済"), "1 件目：「結果」の欄が正しくありません"},
      {"negative seconds", with(8, "-1"), "1 件目：「秒」の欄が正しくありません"},
      {"refusals that do not add up", with(10, "2"),
       "1 件目：「誤りの内訳」の欄が正しくありません"},
      {"an open quote", header + row + "\"x", "3 行目：引用符が閉じていません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const mivalo::LogRead read = mivalo::ReadLog(c.bytes);
    EXPECT_FALSE(read.ok);
    // One bad row rejects the whole file: the open quote case has a good row before it, and even
    // that is not returned.
    EXPECT_TRUE(read.rows.empty());
    EXPECT_EQ(read.reason, c.reason);
  }
}

class AppendLogTest : public ::testing::Test {
 protected:
  AppendLogTest() {
    auto fs = std::make_unique<ui::MemoryFileSystem>();
    // The host takes ownership, so the plain pointer is kept before the move; it stays usable as
    // long as host_ keeps this file system.
    files_ = fs.get();
    host_.SetFiles(std::move(fs));
  }
  // Drops ok and reason, so a file that cannot be read looks like one without rows; the tests
  // therefore check counts or contents.
  std::vector<LogRow> Read(const std::string& name) const {
    return mivalo::ReadLog(files_->Bytes(kDir + name)).rows;
  }
  const std::string kDir = "/r/";
  ui::HeadlessHost host_;
  ui::MemoryFileSystem* files_ = nullptr;
};

TEST_F(AppendLogTest, RowsAreAddedUnderTheLockAndNeverWrittenOver) {
  std::vector<LogRow> pending = {Row("a")};
  ASSERT_TRUE(mivalo::AppendLog(pending, kDir, host_));
  EXPECT_TRUE(pending.empty());
  pending = {Row("b"), Row("c")};
  ASSERT_TRUE(mivalo::AppendLog(pending, kDir, host_));
  std::vector<std::string> starts;
  for (const LogRow& r : Read("log.csv"))
    starts.push_back(r.start);
  EXPECT_EQ(starts, (std::vector<std::string>{"a", "b", "c"}));
  const std::string lock = kDir + mivalo::kMapLockName;
  const std::vector<std::string>& journal = files_->Journal();
  // The journal also holds the first append, so only its last four entries are compared. Both the
  // read and the write must fall between lock and unlock, or another writer's rows could be lost
  // in between.
  EXPECT_EQ(std::vector<std::string>(journal.end() - 4, journal.end()),
            (std::vector<std::string>{"lock " + lock, "read /r/log.csv", "write /r/log.csv",
                                      "unlock " + lock}));

  // Locked or unwritable: the rows wait in memory, and the file is as it was.
  for (bool lockHeld : {true, false}) {
    SCOPED_TRACE(lockHeld ? "lock held" : "write fails");
    const std::string before = files_->Bytes(kDir + "log.csv");
    lockHeld ? files_->HoldLock(lock) : files_->FailWrite(kDir + "log.csv", 1);
    pending = {Row("d")};
    EXPECT_FALSE(mivalo::AppendLog(pending, kDir, host_));
    EXPECT_EQ(pending.size(), 1u);
    EXPECT_EQ(files_->Bytes(kDir + "log.csv"), before);
    // Without this the held lock would also stop the second pass, hiding the write failure, and
    // the append after the loop could not succeed.
    files_->ClearFaults();
  }
  // The row left pending by the last failure is simply tried again. Four rows, a to d, show that
  // neither failed attempt left a copy behind.
  ASSERT_TRUE(mivalo::AppendLog(pending, kDir, host_));
  EXPECT_EQ(Read("log.csv").size(), 4u);
}

TEST_F(AppendLogTest, AFullOrForeignLogGoesWholeToTheNextNumberedFile) {
  // Just under the cap: the next row does not fit, so the file moves to log.1.csv.
  std::vector<LogRow> many;
  std::string bytes = mivalo::LogBytes({}, true);
  const std::string one = mivalo::CsvRow(mivalo::LogFields(Row("x")));
  // Stops when the file is within the cap but one more such row would pass it. The row "new" is
  // two bytes longer than "x", so it cannot fit either.
  while (bytes.size() + one.size() <= mivalo::kLogCap) {
    bytes += one;
    many.push_back(Row("x"));
  }
  files_->SetBytes(kDir + "log.csv", bytes);
  std::vector<LogRow> pending = {Row("new")};
  ASSERT_TRUE(mivalo::AppendLog(pending, kDir, host_));
  EXPECT_EQ(files_->Bytes(kDir + "log.1.csv"), bytes);
  // An assertion that stops the test, since the next line indexes the first row.
  ASSERT_EQ(Read("log.csv").size(), 1u);
  EXPECT_EQ(Read("log.csv")[0].start, "new");

  // Not a log of ours: kept under the next free number, never written over.
  files_->SetBytes(kDir + "log.csv", "名前,点\r\n");
  pending = {Row("after")};
  ASSERT_TRUE(mivalo::AppendLog(pending, kDir, host_));
  // log.1.csv is already taken by the full log, so the foreign file gets number 2; the last check
  // shows that the first one kept its rows.
  EXPECT_EQ(files_->Bytes(kDir + "log.2.csv"), "名前,点\r\n");
  EXPECT_EQ(Read("log.csv").size(), 1u);
  EXPECT_EQ(Read("log.1.csv").size(), many.size());
}

TEST_F(AppendLogTest, TheStudentFileKeepsThreeLines) {
  const mivalo::StudentInfo student{"田中 一郎", "1組", "3"};
  ASSERT_TRUE(mivalo::WriteStudent(student, kDir, host_));
  EXPECT_EQ(files_->Bytes(kDir + "student.txt"), "田中 一郎\n1組\n3\n");
  EXPECT_EQ(mivalo::ReadStudent(kDir, host_), student);
  // CR and LF each turn into a space, hence two between a and b. A line break left in a name would
  // push the later fields onto the wrong lines.
  ASSERT_TRUE(mivalo::WriteStudent({"a\r\nb", "", ""}, kDir, host_));
  EXPECT_EQ(mivalo::ReadStudent(kDir, host_), (mivalo::StudentInfo{"a  b", "", ""}));
  files_->RemoveFile(kDir + "student.txt");
  // A missing file reads as an empty student, not as an error.
  EXPECT_EQ(mivalo::ReadStudent(kDir, host_), mivalo::StudentInfo{});
}

}  // namespace
