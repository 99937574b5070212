// The hint for the next step, the model solution, and the shortest solutions worked out
// off the window's thread. Neither the hint nor the model composes or executes anything on
// the board.

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "aids/aids.h"
#include "aids/shipped.h"
#include "display/display.h"
#include "engine/engine.h"
#include "engine/solver.h"
#include "ui/host.h"
#include "ui/messages.h"
#include "ui/types.h"

namespace mivalo {

namespace {

// What one job may try on a host whose jobs hold the window while they run (the browser):
// a click waits for the job, so it gives up within about a frame, however fast the machine.
// In the page a job of 40 000 moves held it for up to 0.6 s.
constexpr std::int64_t kIdleLimit = 40000;
constexpr auto kIdleTime = std::chrono::milliseconds(12);

void Start(const std::shared_ptr<ShortestCache>& cache, ui::Host& host, const Board& board,
           Found found) {
  const std::string key = BoardCacheKey(board, found);
  auto result = std::make_shared<Solution>();
  const bool threads = host.BackgroundThreads();
  const std::int64_t limit = threads ? 0 : kIdleLimit;
  std::weak_ptr<ShortestCache> weak = cache;
  ui::Host* h = &host;
  if (!host.HasBackground()) return;
  cache->busy = true;
  host.Background(
      [board, found, limit, threads, result] {
        // Timed from when the job starts, not from when it was asked for.
        Deadline deadline;
        if (!threads) deadline = std::chrono::steady_clock::now() + kIdleTime;
        *result = FindSolution(board, found, kMaxShiki, limit, deadline);
      },
      [weak, key, result, h] {
        const auto c = weak.lock();
        if (!c) return;
        c->busy = false;
        c->done.emplace(key, std::move(*result));
        if (c->next) {
          const auto [b, f] = *c->next;
          c->next.reset();
          if (c->done.count(BoardCacheKey(b, f)) == 0) Start(c, *h, b, f);
        }
      });
}

}  // namespace

std::string ProblemOnBoard(const Aids& aids, const Bank& bank, const Selection& selection) {
  if (aids.Practice) return aids.PracticeText;
  const std::string* text = bank.ProblemText(selection.CurProblem, selection.CurUnit);
  return text != nullptr ? *text : std::string();
}

const Route& ModelRoute(Aids& aids, const std::string& text, int unit) {
  if (aids.ModelOf != text || text.empty()) {
    const Board start = BoardOfProblem(text, unit).board;
    aids.Model = TextbookRoute(start, FoundOnBoard(start));
    aids.ModelOf = text;
  }
  return aids.Model;
}

std::string BoardCacheKey(const Board& board, Found found) {
  std::string key = found.x ? "x" : "-";
  key += found.y ? "y" : "-";
  for (int n = 1; n <= board.ShikiCount; ++n)
    key += ";" + std::to_string(board.Family[n]) + ":" + ShikiText(board, n);
  return key;
}

const Solution* ShortestKnown(const Aids& aids, const Board& board, Found found) {
  const std::string key = BoardCacheKey(board, found);
  auto& done = aids.Shortest->done;
  auto it = done.find(key);
  if (it == done.end()) {
    // A shipped problem's start needs no search: its way was worked out with the table.
    std::optional<Solution> shipped = ShippedShortest(key, board);
    if (!shipped) return nullptr;
    it = done.emplace(key, std::move(*shipped)).first;
  }
  return &it->second;
}

void WantShortest(Aids& aids, ui::Host& host, const Board& board, Found found) {
  if (board.ShikiCount < 2 || ShortestKnown(aids, board, found) != nullptr) return;
  if (aids.Shortest->busy) {
    aids.Shortest->next = std::pair{board, found};
    return;
  }
  Start(aids.Shortest, host, board, found);
}

const Solution* ModelShortest(Aids& aids, ui::Host& host, const std::string& text, int unit) {
  const Board start = BoardOfProblem(text, unit).board;
  const Found found = FoundOnBoard(start);
  if (const Solution* known = ShortestKnown(aids, start, found)) return known;
  if (host.HasBackground()) {
    WantShortest(aids, host, start, found);
    return nullptr;
  }
  aids.Shortest->done.emplace(BoardCacheKey(start, found), FindSolution(start, found));
  return ShortestKnown(aids, start, found);
}

Route HintRoute(Aids& aids, const Board& board, Found found, std::int64_t limit) {
  Route route = TextbookRoute(board, found);
  if (route.found) return route;
  // The textbook's way from here does not fit: a shortest one, if one does.
  const Solution* known = ShortestKnown(aids, board, found);
  if (known != nullptr && known->outcome != Solution::Outcome::GaveUp)
    return RouteOf(board, *known);
  const Solution solution = FindSolution(board, found, kMaxShiki, limit);
  route = RouteOf(board, solution);
  route.gaveUp = solution.outcome == Solution::Outcome::GaveUp;
  return route;
}

std::string HintText(const Board& board, Found found, const Route& route) {
  if (board.ShikiCount < 2) return ui::Text(ui::Msg::HintNoProblem);
  if (found.x && found.y) return ui::Text(ui::Msg::HintSolved);
  if (route.found && !route.steps.empty()) {
    return Words(route.steps.front()) + ui::CRLF +
           ui::Text(ui::Msg::HintLeftToGo, {std::to_string(route.steps.size())});
  }
  // No way fits in what is left of the board, or none was found in time: the newest
  // equation is the one 訂正 takes back.
  if (board.ShikiCount > 2) {
    return ui::Text(route.gaveUp ? ui::Msg::HintTooLong : ui::Msg::HintTakeBack,
                    {MaruNo(board.ShikiCount)});
  }
  return ui::Text(ui::Msg::HintNoWay);
}

}  // namespace mivalo
