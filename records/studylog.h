#pragma once

// The study log: one row per problem attempt, in dir + "log.csv" beside map.dat, for the
// teacher. UTF-8, RFC 4180 (fields quoted when they hold a comma, a quote or a line break;
// rows ended by CR LF), a header row first. Rows are only ever added; past kLogCap bytes the
// file goes whole to the first free log.N.csv and a new one starts.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {
class Host;
}

namespace mivalo {

enum class LogOutcome { Solved, Verdict, Unsolved };

// Moves refused at one step (the equation the move would have made) for one reason.
struct RefusedMove {
  int step = 0;
  std::string kind;  // the refusal's text, its first line: 操作が誤りです, ...
  int count = 0;
  bool operator==(const RefusedMove&) const = default;
};

struct LogRow {
  std::string start;  // ISO 8601 with offset
  std::string name;   // kNoName when the student gave none
  std::string group, number;
  int unit = 0;
  int problem = 0;  // 0: a practice problem
  std::string text;
  LogOutcome outcome = LogOutcome::Unsolved;
  int seconds = 0;
  int made = 0;  // equations made by executed steps, those taken back included
  std::vector<RefusedMove> refusals;
  int corrections = 0;
  int hints = 0;
  int model = 0;  // times the model solution was opened
  int wrongVerdicts = 0;
  int Refused() const;
  bool operator==(const LogRow&) const = default;
};

// The student as the log names them; all three may be empty.
struct StudentInfo {
  std::string name, group, number;
  bool operator==(const StudentInfo&) const = default;
};

inline constexpr const char* kLogName = "log.csv";
inline constexpr const char* kStudentFileName = "student.txt";
inline constexpr const char* kNoName = "名前なし";
inline constexpr const char* kPracticeColumn = "練習";
inline constexpr std::size_t kLogCap = 512 * 1024;
// A file read as a log is refused past this: ours stay under kLogCap and a row.
inline constexpr std::size_t kLogReadCap = 8 * 1024 * 1024;
inline constexpr int kLogNumbered = 999;  // log.1.csv ... log.999.csv
std::string LogNumberedName(int i);       // log.<i>.csv

// --- RFC 4180 ---
std::string CsvField(std::string_view field);
// The fields as one row, ended by CR LF.
std::string CsvRow(const std::vector<std::string>& fields);
struct CsvRead {
  std::vector<std::vector<std::string>> rows;
  bool ok = true;
  std::string reason;
  std::size_t line = 0;  // where the fault is, from 1
};
// A byte order mark at the start is skipped; CR LF, LF and CR end a row outside quotes.
CsvRead ParseCsv(std::string_view bytes);

// --- the rows ---
const std::vector<std::string>& LogHeader();
std::vector<std::string> LogFields(const LogRow& row);
// A row read back; nothing, with why, when a field is not what the log writes.
std::optional<LogRow> ReadLogFields(const std::vector<std::string>& fields, std::string& why);
std::string OutcomeText(LogOutcome o);
// "1-3", or 練習 for a practice problem.
std::string ProblemColumn(const LogRow& row);

struct LogRead {
  std::vector<LogRow> rows;
  bool ok = true;
  std::string reason;
};
// A whole log file: UTF-8, the header row, then rows. Anything else is not a log.
LogRead ReadLog(std::string_view bytes);
std::string LogBytes(const std::vector<LogRow>& rows, bool header);

// --- in memory and on the disk ---
// What the program keeps for the log between problems: the attempt on the board and the
// rows not yet written (a save that could not be had its lock, or failed).
struct StudyLog {
  StudentInfo Student;
  std::optional<LogRow> Attempt;
  std::vector<LogRow> LogPending;
};

// Adds `pending` to dir + log.csv under the lock of map.dat, and empties it when they are
// written. A file there that is no log of ours, or one past kLogCap, goes whole to the next
// numbered file first. True when nothing is left to write.
bool AppendLog(std::vector<LogRow>& pending, const std::string& dir, ui::Host& host);

// dir + student.txt: the name, the class and the number, a line each (UTF-8).
StudentInfo ReadStudent(const std::string& dir, ui::Host& host);
bool WriteStudent(const StudentInfo& student, const std::string& dir, ui::Host& host);

}  // namespace mivalo
