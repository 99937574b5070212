// The hint for the next step and the model solution it falls back on. Neither composes nor
// executes anything on the board.

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "aids/aids.h"
#include "display/display.h"
#include "engine/engine.h"
#include "engine/solver.h"
#include "ui/messages.h"
#include "ui/types.h"

namespace mivalo {

namespace {

// x, y and both constants of an equation, exactly.
std::array<std::optional<Fraction>, 4> ValuesOf(const Board& s, int eq) {
  return {SumOfTag(s, eq, kTagX).value, SumOfTag(s, eq, kTagY).value,
          SumOfTag(s, eq, kTagLeft).value, SumOfTag(s, eq, kTagRight).value};
}

// What a step of a solution achieves, in the words of its caption.
std::string HintSentence(const SolvedStep& s) {
  using K = Purpose::Kind;
  const std::string caption = StepCaption(s.step);
  const Purpose& p = s.purpose;
  switch (p.kind) {
    case K::Answer:
      return ui::Text(ui::Msg::HintAnswer, {caption, p.var});
    case K::Verdict:
      return ui::Text(ui::Msg::HintVerdict, {caption});
    case K::Eliminate:
      return ui::Text(ui::Msg::HintEliminate, {caption, p.var});
    case K::Match:
      return ui::Text(p.opposite ? ui::Msg::HintMatchOpposite : ui::Msg::HintMatch,
                      {caption, MaruNo(p.other), p.var});
    case K::One:
      return ui::Text(ui::Msg::HintOne, {caption, p.var});
    case K::Whole:
      return ui::Text(ui::Msg::HintWhole, {caption});
    case K::Left:
      return ui::Text(ui::Msg::HintLeft, {caption});
    case K::Smaller:
      return ui::Text(ui::Msg::HintSmaller, {caption});
    case K::Other:
      break;
  }
  return ui::Text(ui::Msg::HintOther, {caption});
}

}  // namespace

std::optional<Solution> FollowModel(const Board& board, const Board& start, const Solution& model) {
  std::array<int, kMaxShiki + 1> on{};  // the board's number for each equation of the model
  on[1] = 1;
  on[2] = 2;
  Board made = start;
  for (std::size_t k = 0; k < model.steps.size(); ++k) {
    const SolvedStep& next = model.steps[k];
    if (!TryStepQuietly(made, next.step)) return std::nullopt;
    const int j = made.ShikiCount;
    const auto values = ValuesOf(made, j);
    for (int eq = board.ShikiCount; eq >= 1 && on[j] == 0; --eq) {
      if (ValuesOf(board, eq) == values) on[j] = eq;
    }
    if (on[j] != 0) continue;
    // From here on the model's steps are made on the board, numbered after its newest.
    Solution rest;
    rest.outcome = Solution::Outcome::Found;
    for (std::size_t r = k; r < model.steps.size(); ++r) {
      SolvedStep step = model.steps[r];
      step.step.first = on[step.step.first];
      if (step.step.withShiki) step.step.second = on[step.step.second];
      if (step.purpose.other > 0) step.purpose.other = on[step.purpose.other];
      on[3 + r] = board.ShikiCount + static_cast<int>(r - k) + 1;
      rest.steps.push_back(step);
    }
    if (board.ShikiCount + static_cast<int>(rest.steps.size()) > kMaxShiki) return std::nullopt;
    // The first of them must be one the board accepts as it is.
    SolvedStep& first = rest.steps.front();
    if (first.step.op == Operation::Subst)
      first.step.substVar = SubstSource(board, first.step.first);
    Board trial = board;
    if (first.step.first == 0 || !TryStepQuietly(trial, first.step)) return std::nullopt;
    return rest;
  }
  return std::nullopt;
}

std::string ProblemOnBoard(const Aids& aids, const Bank& bank, const Selection& selection) {
  if (aids.Practice) return aids.PracticeText;
  const std::string* text = bank.ProblemText(selection.CurProblem, selection.CurUnit);
  return text != nullptr ? *text : std::string();
}

const Solution& ModelSolution(Aids& aids, const std::string& text, int unit) {
  if (aids.ModelOf != text || text.empty()) {
    const Board start = BoardOfProblem(text, unit).board;
    aids.Model = FindSolution(start, FoundOnBoard(start));
    aids.ModelOf = text;
  }
  return aids.Model;
}

Solution HintSolution(Aids& aids, const Board& board, const std::string& text, int unit,
                      Found found, std::int64_t limit) {
  const Board start = BoardOfProblem(text, unit).board;
  const Found atStart = FoundOnBoard(start);
  // On ① and ② alone the hint is the first step of the model solution, worked out once.
  if (board.ShikiCount == 2 && found.x == atStart.x && found.y == atStart.y)
    return ModelSolution(aids, text, unit);
  Solution solution = FindSolution(board, found, kMaxShiki, limit);
  if (solution.outcome == Solution::Outcome::GaveUp) {
    // Too many ways to look through in time: a way on that is known to end the problem.
    const Solution& model = ModelSolution(aids, text, unit);
    if (auto follow = FollowModel(board, start, model)) return *follow;
  }
  return solution;
}

std::string HintText(const Board& board, Found found, const Solution& solution) {
  if (board.ShikiCount < 2) return ui::Text(ui::Msg::HintNoProblem);
  if (found.x && found.y) return ui::Text(ui::Msg::HintSolved);
  if (solution.outcome == Solution::Outcome::Found && !solution.steps.empty()) {
    return HintSentence(solution.steps.front()) + ui::CRLF +
           ui::Text(ui::Msg::HintLeftToGo, {std::to_string(solution.steps.size())});
  }
  // No way fits in what is left of the board, or none was found in time: the newest
  // equation is the one 訂正 takes back.
  if (board.ShikiCount > 2) {
    return ui::Text(solution.outcome == Solution::Outcome::GaveUp ? ui::Msg::HintTooLong
                                                                  : ui::Msg::HintTakeBack,
                    {MaruNo(board.ShikiCount)});
  }
  return ui::Text(ui::Msg::HintNoWay);
}

}  // namespace mivalo
