/*
 * Turns study log rows into CSV text and back, and keeps that text in log.csv, with the student's
 * three lines in student.txt. Writing runs from LogFields through CsvRow and LogBytes to
 * AppendLog; reading runs from ReadLog through the UTF-8 and header checks and ParseCsv to
 * ReadLogFields. Both directions address columns by their position in LogHeader, so the three must
 * change together. AppendLog works under the lock that also guards map.dat and empties the pending
 * rows only once they are written.
 */
#include "records/studylog.h"

#include <charconv>
#include <memory>

#include "records/records.h"
#include "ui/files.h"
#include "ui/host.h"
#include "ui/messages.h"

namespace mivalo {

namespace {

// The UTF-8 byte order mark. Reading skips it when it is there; CsvRow and LogBytes never write
// one.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The outcomes as the file writes them, in the order of LogOutcome.
constexpr const char* kOutcomes[] = {"解けた", "判定で解けた", "途中"};

// Decodes each sequence by hand: n is the number of bytes that follow the lead byte, and cp
// gathers their bits. For E3 81 82, n is 2 and cp goes 0x3, 0xC1, 0x3042.
bool ValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      n = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      n = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      n = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // The last byte of the sequence is at i + n, so that index must lie inside the text before the
    // loop below reads it.
    if (i + n >= s.size()) return false;  // cut short
    for (std::size_t k = 1; k <= n; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are no UTF-8.
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    // kLeast is indexed by n, the smallest value that needs that many following bytes. C0 AF
    // decodes to 0x2F, below kLeast[1], and is refused.
    if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}

// Reads a whole number from 0 to 999999999; the limit of nine characters keeps it inside a 32-bit
// int. Blanks, a plus sign and trailing text are refused. On false v may already have been changed
// ("12x" leaves 12), so callers must drop it.
bool Number(const std::string& field, int& v) {
  if (field.empty() || field.size() > 9) return false;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
  return ec == std::errc{} && end == field.data() + field.size() && v >= 0;
}

// "3:操作が誤りです:2;4:…:1": the step, the kind, the count; a kind never holds ';'.
std::string RefusalsText(const std::vector<RefusedMove>& refusals) {
  std::string s;
  for (const RefusedMove& r : refusals) {
    if (!s.empty()) s += ';';
    std::string kind = r.kind;
    // The full-width sign holds no ';' byte, so the loop ends. Colons may stay, since ReadRefusals
    // looks only at the first and the last one of an entry.
    for (std::size_t at; (at = kind.find(';')) != std::string::npos;)
      kind.replace(at, 1, "；");
    s += std::to_string(r.step) + ":" + kind + ":" + std::to_string(r.count);
  }
  return s;
}

// Takes the step before the first colon and the count after the last, so "3:a:b:2" gives step 3,
// kind "a:b", count 2. Empty text means no refusals and succeeds. Entries read before a bad one
// stay in out.
bool ReadRefusals(const std::string& text, std::vector<RefusedMove>& out) {
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find(';', from);
    if (end == std::string::npos) end = text.size();
    const std::string entry = text.substr(from, end - from);
    const std::size_t first = entry.find(':'), last = entry.rfind(':');
    if (first == std::string::npos || first == last) return false;
    RefusedMove r;
    r.kind = entry.substr(first + 1, last - first - 1);
    if (!Number(entry.substr(0, first), r.step) || !Number(entry.substr(last + 1), r.count) ||
        r.kind.empty()) {
      return false;
    }
    out.push_back(std::move(r));
    from = end + 1;
  }
  return true;
}

// The lowest numbered name that Find reports as NotFound. A lookup that ends in an error does not
// count as free, and the result is empty when no number is left.
std::string FreeNumberedPath(const std::string& dir, ui::FileSystem& files) {
  for (int i = 1; i <= kLogNumbered; ++i) {
    std::string path = dir + LogNumberedName(i);
    if (files.Find(path).status == ui::Lookup::Status::NotFound) return path;
  }
  return {};
}

// Compares bytes, with the closing CR LF included: a header whose cells are quoted or whose line
// ends in a bare LF does not match.
bool StartsWithHeader(std::string_view bytes) {
  if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
  const std::string header = CsvRow(LogHeader());
  return bytes.substr(0, header.size()) == header;
}

}  // namespace

int LogRow::Refused() const {
  int n = 0;
  for (const RefusedMove& r : refusals)
    n += r.count;
  return n;
}

std::string LogNumberedName(int i) {
  return "log." + std::to_string(i) + ".csv";
}

// Doubles each quote inside a quoted field, so a"b becomes "a""b". Fields without a comma, quote
// or line break go out unchanged.
std::string CsvField(std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(field);
  std::string s = "\"";
  for (char c : field) {
    if (c == '"') s += '"';
    s += c;
  }
  return s + "\"";
}

std::string CsvRow(const std::vector<std::string>& fields) {
  std::string s;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) s += ',';
    s += CsvField(fields[i]);
  }
  return s + "\r\n";
}

// One pass over the bytes. Bytes of multi-byte UTF-8 characters are all 0x80 or above, so they
// can't be taken for a comma, a quote or a line break. On a fault the rows finished before it stay
// in the result, with ok false.
CsvRead ParseCsv(std::string_view bytes) {
  CsvRead r;
  if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
  std::vector<std::string> row;
  std::string field;
  std::size_t line = 1;
  std::size_t i = 0;
  const std::size_t n = bytes.size();
  bool any = false;  // the row has begun
  auto endRow = [&] {
    row.push_back(std::move(field));
    field.clear();
    r.rows.push_back(std::move(row));
    row.clear();
    any = false;
  };
  while (i < n) {
    const char c = bytes[i];
    // A quote opens a quoted field only at the field's start; later in an unquoted field it is an
    // error, handled further down.
    if (c == '"' && field.empty()) {
      // A quoted field runs to the quote that is not doubled.
      const std::size_t startLine = line;
      ++i;
      bool closed = false;
      while (i < n) {
        const char d = bytes[i];
        if (d == '"') {
          if (i + 1 < n && bytes[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          closed = true;
          break;
        }
        // CR LF counts as one line, at its LF; a lone CR counts by itself. The break stays in the
        // field as it was.
        if (d == '\n' || (d == '\r' && (i + 1 >= n || bytes[i + 1] != '\n'))) ++line;
        field += d;
        ++i;
      }
      if (!closed) {
        r.ok = false;
        r.reason = ui::Text(ui::Msg::CsvOpenQuote);
        // The line where the quote was opened is reported, because line has by now run on to the
        // end of the text.
        r.line = startLine;
        return r;
      }
      // Without this, a text that ends in an empty quoted field would lose its last row: field and
      // row are both empty then.
      any = true;
      if (i < n && bytes[i] != ',' && bytes[i] != '\r' && bytes[i] != '\n') {
        r.ok = false;
        r.reason = ui::Text(ui::Msg::CsvAfterQuote);
        r.line = line;
        return r;
      }
      continue;
    }
    if (c == ',') {
      row.push_back(std::move(field));
      field.clear();
      any = true;
      ++i;
    } else if (c == '\r' || c == '\n') {
      // A blank line becomes a row with one empty field, which ReadLogFields later refuses by its
      // field count.
      endRow();
      i += (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ? 2 : 1;
      ++line;
    } else if (c == '"') {
      r.ok = false;
      r.reason = ui::Text(ui::Msg::CsvStrayQuote);
      r.line = line;
      return r;
    } else {
      field += c;
      any = true;
      ++i;
    }
  }
  // Takes in a last row that has no line break. After a closing line break nothing is pending, so
  // no empty row is added.
  if (any || !field.empty() || !row.empty()) endRow();
  return r;
}

// The texts and their order are the file format. After a change here, StartsWithHeader no longer
// matches logs already on disk: AppendLog would move them aside and ReadLog would refuse them.
const std::vector<std::string>& LogHeader() {
  static const std::vector<std::string> header = {
      "開始", "名前",     "組",         "番号",       "ページ", "問題",   "問題の式", "結果",
      "秒",   "作った式", "誤った操作", "誤りの内訳", "訂正",   "ヒント", "模範解答", "判定の誤り"};
  return header;
}

// The enum value is the index, so LogOutcome and kOutcomes must keep the same order.
std::string OutcomeText(LogOutcome o) {
  return kOutcomes[static_cast<int>(o)];
}

std::string ProblemColumn(const LogRow& row) {
  if (row.problem == 0) return kPracticeColumn;
  return std::to_string(row.unit) + "-" + std::to_string(row.problem);
}

// The total of refused moves goes in beside its breakdown, which lets ReadLogFields check one
// against the other. An empty name is written as kNoName and comes back as that text, not as
// empty.
std::vector<std::string> LogFields(const LogRow& row) {
  return {row.start,
          row.name.empty() ? std::string(kNoName) : row.name,
          row.group,
          row.number,
          std::to_string(row.unit),
          ProblemColumn(row),
          row.text,
          OutcomeText(row.outcome),
          std::to_string(row.seconds),
          std::to_string(row.made),
          std::to_string(row.Refused()),
          RefusalsText(row.refusals),
          std::to_string(row.corrections),
          std::to_string(row.hints),
          std::to_string(row.model),
          std::to_string(row.wrongVerdicts)};
}

std::optional<LogRow> ReadLogFields(const std::vector<std::string>& f, std::string& why) {
  if (f.size() != LogHeader().size()) {
    why = ui::Text(ui::Msg::LogFieldCount,
                   {std::to_string(f.size()), std::to_string(LogHeader().size())});
    return std::nullopt;
  }
  LogRow row;
  row.start = f[0];
  row.name = f[1];
  row.group = f[2];
  row.number = f[3];
  row.text = f[6];
  // Names the faulty column by its header text; the index is the same one used for f.
  auto bad = [&](std::size_t column) {
    why = ui::Text(ui::Msg::LogBadField, {LogHeader()[column]});
    return std::nullopt;
  };
  // The unit is settled first because the problem column is checked against it.
  if (!Number(f[4], row.unit) || row.unit < 1 || row.unit > kUnits) return bad(4);
  if (f[5] == kPracticeColumn) {
    row.problem = 0;
  } else {
    // For unit 2 the prefix is "2-", so "2-3" gives problem 3 and "1-3" is refused. The prefix
    // test also ensures that substr starts inside the string.
    const std::string unitPart = std::to_string(row.unit) + "-";
    if (f[5].compare(0, unitPart.size(), unitPart) != 0 ||
        !Number(f[5].substr(unitPart.size()), row.problem) || row.problem < 1 ||
        row.problem > kProblems) {
      return bad(5);
    }
  }
  bool known = false;
  for (int k = 0; k < 3; ++k) {
    if (f[7] == kOutcomes[k]) {
      row.outcome = static_cast<LogOutcome>(k);
      known = true;
    }
  }
  if (!known) return bad(7);
  int refused = 0;
  // Columns 8, 9 and 10 in file order.
  int* const numbers[] = {&row.seconds, &row.made, &refused};
  for (std::size_t k = 0; k < 3; ++k) {
    if (!Number(f[8 + k], *numbers[k])) return bad(8 + k);
  }
  // The breakdown must add up to the total in column 10: "3:x:2;4:y:1" goes only with 3.
  if (!ReadRefusals(f[11], row.refusals) || row.Refused() != refused) return bad(11);
  int* const counts[] = {&row.corrections, &row.hints, &row.model, &row.wrongVerdicts};
  for (std::size_t k = 0; k < 4; ++k) {
    if (!Number(f[12 + k], *counts[k])) return bad(12 + k);
  }
  return row;
}

// All or nothing: one bad row empties the result, so a caller never gets part of a log.
LogRead ReadLog(std::string_view bytes) {
  LogRead r;
  auto fail = [&](std::string why) {
    r.rows.clear();
    r.ok = false;
    r.reason = std::move(why);
    return r;
  };
  if (!ValidUtf8(bytes)) return fail(ui::Text(ui::Msg::LogNotUtf8));
  if (!StartsWithHeader(bytes)) return fail(ui::Text(ui::Msg::LogNoHeader));
  CsvRead csv = ParseCsv(bytes);
  if (!csv.ok) return fail(ui::Text(ui::Msg::CheckAtLine, {std::to_string(csv.line), csv.reason}));
  r.rows.reserve(csv.rows.size());
  // A row's line in the file, for the message: rows may hold line breaks inside quotes.
  for (std::size_t k = 1; k < csv.rows.size(); ++k) {
    std::string why;
    std::optional<LogRow> row = ReadLogFields(csv.rows[k], why);
    // Here k counts rows after the header, so the first data row is 1. The CSV fault above gives a
    // line number instead.
    if (!row) return fail(ui::Text(ui::Msg::LogAtRow, {std::to_string(k), why}));
    r.rows.push_back(std::move(*row));
  }
  return r;
}

std::string LogBytes(const std::vector<LogRow>& rows, bool header) {
  std::string s = header ? CsvRow(LogHeader()) : std::string();
  for (const LogRow& row : rows)
    s += CsvRow(LogFields(row));
  return s;
}

// Builds the whole new content in memory and writes it in one call. Each return of false leaves
// pending untouched, so a later call can try the same rows again.
bool AppendLog(std::vector<LogRow>& pending, const std::string& dir, ui::Host& host) {
  if (pending.empty()) return true;
  ui::FileSystem& files = host.Files();
  // Held until the function returns. Rows that another program added between the read and the
  // write would otherwise be lost.
  const std::unique_ptr<ui::FileLock> lock = files.Lock(dir + kMapLockName);
  if (!lock) return false;
  const std::string path = dir + kLogName;
  const std::string rows = LogBytes(pending, false);
  std::string content;
  const ui::Lookup found = files.Find(path);
  // It is unknown here whether a log exists, so starting a new one could replace it.
  if (found.status == ui::Lookup::Status::Error) return false;
  if (found.status == ui::Lookup::Status::Found) {
    const ui::BytesResult old = files.ReadBytes(path, kLogCap);
    const bool ours = old.ok && StartsWithHeader(old.bytes);
    // The new rows count too: 524000 bytes with 300 more pass the cap of 524288, and the old file
    // goes aside.
    if (ours && old.bytes.size() + rows.size() <= kLogCap) {
      content = old.bytes;
    } else {
      // Full, or not a log of ours: it goes whole to a numbered file, never written over.
      const std::string aside = FreeNumberedPath(dir, files);
      // The copy must succeed before the write below replaces the original. content stays empty,
      // which starts a new log.
      if (aside.empty() || !files.CopyFile(path, aside).ok) return false;
    }
  }
  if (content.empty()) content = CsvRow(LogHeader());
  content += rows;
  if (!files.WriteBytes(path, content).ok) return false;
  pending.clear();
  return true;
}

// A file that is missing, not read or not UTF-8 gives three empty fields. Fewer than three lines
// leave the later fields empty, and further lines are ignored.
StudentInfo ReadStudent(const std::string& dir, ui::Host& host) {
  StudentInfo s;
  const std::string path = dir + kStudentFileName;
  if (host.Files().Find(path).status != ui::Lookup::Status::Found) return s;
  const ui::BytesResult read = host.Files().ReadBytes(path, 4096);
  if (!read.ok || !ValidUtf8(read.bytes)) return s;
  // The same order as in WriteStudent, as the lines carry no labels.
  std::string* const fields[] = {&s.name, &s.group, &s.number};
  std::size_t from = 0;
  for (std::string* field : fields) {
    if (from >= read.bytes.size()) break;
    std::size_t end = read.bytes.find('\n', from);
    if (end == std::string::npos) end = read.bytes.size();
    *field = read.bytes.substr(from, end - from);
    // Accepts lines that end in CR LF as well as LF.
    if (!field->empty() && field->back() == '\r') field->pop_back();
    from = end + 1;
  }
  return s;
}

// Writes an empty field as an empty line, so the fields after it keep their place.
bool WriteStudent(const StudentInfo& student, const std::string& dir, ui::Host& host) {
  auto line = [](std::string s) {
    // One line each: a line break typed into a name would shift the fields after it.
    for (char& c : s) {
      if (c == '\r' || c == '\n') c = ' ';
    }
    return s + "\n";
  };
  return host.Files()
      .WriteBytes(dir + kStudentFileName,
                  line(student.name) + line(student.group) + line(student.number))
      .ok;
}

}  // namespace mivalo
