/*
 * Judges a problem file the way the program would read it and prints tab-separated rows of what it
 * finds. CheckProblemFile first settles whether the file can be read, then its shape, then passes
 * each problem line to CheckProblem with the box width measured once by BoxWidth. A row starts out
 * as an error and gets another verdict only when its problem has passed every test. Shape faults
 * and problem errors set the same flag, which decides the exit status, while notes leave it alone.
 */
#include "tools/check.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "bank/bank.h"
#include "display/display.h"
#include "engine/engine.h"
#include "engine/solver.h"
#include "engine/step.h"
#include "mainwin/frmmain.h"
#include "mainwin/shared.h"
#include "records/records.h"
#include "select/frmshiki.h"
#include "ui/fileexists.h"
#include "ui/files.h"
#include "ui/headless.h"
#include "ui/messages.h"
#include "ui/types.h"

namespace mivalo::check {

namespace {

// Titles and problems together, despite the name: one title line and kProblems problem lines for
// each unit.
constexpr int kTitleLines = kUnits * (1 + kProblems);  // 36
// What the program reads of a problem file at most.
constexpr std::size_t kMaxBytes = 64 * 1024;

struct Row {
  std::string name, verdict = "error", count = "-", text;
};

void Print(std::ostream& out, const Row& r) {
  out << r.name << '\t' << r.verdict << '\t' << r.count << '\t' << r.text << '\n';
}

// The narrowest box a problem's equation is drawn in: ① and ② on the board, and the
// problems in the selection dialog. Taken from the windows themselves.
int BoxWidth(ui::Host& host) {
  Shared s;
  FrmMain board(host, s);
  const std::string dir;
  FrmShiki select(host, s, s, s, dir);
  int width = std::min(board.pctShiki[0]->geometry().width, board.pctShiki[1]->geometry().width);
  for (int k = 0; k < 2 * FrmShiki::kSlots; ++k) {
    if (const auto* p = select.Find<ui::Surface>("pctRei", k))
      width = std::min(width, p->geometry().width);
  }
  // Geometry is in twips, while the extent of an equation is compared in pixels. The division
  // drops any fraction, so the limit errs on the narrow side.
  return width / ui::kTwipsPerPixel;
}

Row CheckProblem(int unit, int problem, const std::string& text, int width, std::int64_t limit) {
  Row row;
  row.name = std::to_string(unit) + "-" + std::to_string(problem);
  // The program's own reading: what it would show first is what is wrong.
  const ProblemBoard parsed = BoardOfProblem(text, unit);
  if (!parsed.outcome.done) {
    const Refusals& why = parsed.outcome.refusals;
    row.text = why.empty() ? ui::Text(ui::Msg::BadProblem, {text}) : why.front().Text();
    return row;
  }
  // A copy to work on: the solution's steps are replayed on it further down.
  Board board = parsed.board;
  for (const std::string& e : {parsed.reading.first, parsed.reading.second}) {
    if (ShikiExtent(e) > width) {
      row.text = ui::Text(ui::Msg::CheckTooWide, {e});
      return row;
    }
  }
  for (int eq = 1; eq <= 2; ++eq) {
    if (AnswerOf(board, eq).kind == ShikiAnswer::Kind::Zero) {
      row.text = ui::Text(ui::Msg::CheckZeroEquation);
      return row;
    }
  }
  const SystemKind kind = ProblemKind(board);
  const Solution solution = FindSolution(board, FoundOnBoard(board), kMaxShiki, limit);
  if (kind == SystemKind::Unknown || solution.outcome != Solution::Outcome::Found) {
    // Only GaveUp has a text of its own; the other failures, and a kind that stays Unknown, share
    // the second one.
    row.text = ui::Text(solution.outcome == Solution::Outcome::GaveUp ? ui::Msg::CheckGaveUp
                                                                      : ui::Msg::CheckNoRoom);
    return row;
  }

  // The answers as the board shows them at the end of the solution.
  std::string x, y;
  // Keeps the latest value seen for each unknown: an equation of kind X or Y overwrites the
  // earlier text, other kinds leave both as they are.
  auto read = [&](int eq) {
    const ShikiAnswer a = AnswerOf(board, eq);
    if (a.kind == ShikiAnswer::Kind::X) x = TermText(a.right, "");
    if (a.kind == ShikiAnswer::Kind::Y) y = TermText(a.right, "");
  };
  // The given equations come first, since one of them may already be an answer that no step
  // produces again.
  read(1);
  read(2);
  for (const SolvedStep& s : solution.steps) {
    if (!TryStepQuietly(board, s.step)) break;
    read(board.ShikiCount);
  }
  // Taken after the replay, so it counts the given equations too: two given and three added make
  // 5.
  row.count = std::to_string(board.ShikiCount);
  switch (kind) {
    case SystemKind::Single:
      row.verdict = "ok";
      row.text = ui::Text(ui::Msg::CheckAnswers, {x, y});
      break;
    case SystemKind::None:
      row.verdict = "none";
      row.text = ui::Text(ui::Msg::NoSolution);
      break;
    case SystemKind::Infinite:
      row.verdict = "infinite";
      row.text = ui::Text(ui::Msg::Infinite);
      break;
    case SystemKind::Unknown:
      break;
  }
  return row;
}

}  // namespace

int CheckProblemFile(ui::HeadlessHost& host, const std::string& path, std::ostream& out,
                     std::ostream& err, std::int64_t limit) {
  if (!ui::FileExists(host, path)) {
    for (const auto& box : host.boxes())
      err << box.text << '\n';
    return kUnreadable;
  }
  const ui::ReadResult read = host.Files().ReadLines(path, {SIZE_MAX, kMaxBytes});
  // Text that is not of the code page is a fault of a line; anything else keeps the whole
  // file from being read.
  const bool badBytes = !read.ok && read.reason == ui::Text(ui::Msg::BadBytes);
  if (!read.ok && !badBytes) {
    err << ui::Text(ui::Msg::CheckUnreadable, {path, read.reason}) << '\n';
    return kUnreadable;
  }

  bool faulty = false;
  auto fileFault = [&](const std::string& name, const std::string& text) {
    Print(out, {name, "error", "-", text});
    faulty = true;
  };
  const std::vector<std::string>& lines = read.lines;
  const int count = static_cast<int>(lines.size());
  const std::string badLine =
      ui::Text(ui::Msg::CheckAtLine, {std::to_string(count + 1), read.reason});
  // The program never reads past its 36 lines, so nothing there can harm it.
  if (badBytes && count < kTitleLines) {
    fileFault("file", badLine);
  } else if (badBytes) {
    Print(out, {"file", "note", "-", badLine});
  } else if (count < kTitleLines) {
    fileFault("file", ui::Text(ui::Msg::CheckLineCount, {std::to_string(count)}));
  } else if (count > kTitleLines) {
    Print(out, {"file", "note", "-", ui::Text(ui::Msg::CheckExtraLines, {std::to_string(count)})});
  }

  const int width = BoxWidth(host);
  int usable = 0;
  for (int u = 1; u <= kUnits; ++u) {
    const int title = (u - 1) * (1 + kProblems);
    if (title < count) {
      const std::string& t = lines[title];
      if (t.empty() || t.find(';') != std::string::npos) {
        fileFault(std::to_string(u) + "-title",
                  ui::Text(ui::Msg::CheckAtLine,
                           {std::to_string(title + 1),
                            ui::Text(t.empty() ? ui::Msg::CheckNoTitle
                                               : ui::Msg::CheckTitleLooksLikeProblem)}));
      }
    }
    for (int p = 1; p <= kProblems; ++p) {
      const int at = title + p;
      Row row;
      if (at < count) {
        row = CheckProblem(u, p, lines[at], width, limit);
      } else {
        // A short file still gets a row for each problem; the verdict stays at the default error.
        row.name = std::to_string(u) + "-" + std::to_string(p);
        row.text = ui::Text(ui::Msg::CheckNoLine);
      }
      Print(out, row);
      // Problems with no solution or infinitely many count as usable too.
      if (row.verdict == "error") {
        faulty = true;
      } else {
        ++usable;
      }
    }
  }
  err << ui::Text(ui::Msg::CheckSummary,
                  {std::to_string(usable), std::to_string(kUnits * kProblems)})
      << '\n';
  return faulty ? kFaulty : kUsable;
}

}  // namespace mivalo::check
