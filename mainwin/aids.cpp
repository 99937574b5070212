// The learning aids: a hint for the next step, the model solution, practice problems. They
// compose and execute nothing on the board; the practice problem loads like the next one.

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "display/display.h"
#include "engine/engine.h"
#include "engine/solver.h"
#include "mainwin/frmmain.h"
#include "mainwin/frmmodel.h"
#include "mainwin/practice.h"
#include "ui/host.h"
#include "ui/messages.h"
#include "ui/types.h"

namespace mivalo {

namespace {

// x, y and both constants of an equation, exactly.
std::array<std::optional<Fraction>, 4> ValuesOf(const Board& s, int eq) {
  return {SumOfTag(s, eq, kTagX).value, SumOfTag(s, eq, kTagY).value,
          SumOfTag(s, eq, kTagLeft).value, SumOfTag(s, eq, kTagRight).value};
}

// The model solution's way on from the board: its first step whose equation the board does
// not have yet, taking the board's equations that say what the model's say, and the steps
// left from there. None when that step is not one the board accepts.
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

void FrmMain::AddLearningAids() {
  if (mnuHint != nullptr) return;
  struct Row {
    ui::MenuItem** item;
    const char* name;
    ui::Msg caption;
    void (FrmMain::*handler)();
  };
  const Row rows[] = {
      {&mnuHint, "mnuHint", ui::Msg::MenuHint, &FrmMain::ShowHint},
      {&mnuModel, "mnuModel", ui::Msg::MenuModel, &FrmMain::ShowModel},
      {&mnuPractice, "mnuPractice", ui::Msg::MenuPractice, &FrmMain::PracticeProblem},
  };
  for (const Row& r : rows) {
    *r.item = &Add<ui::MenuItem>(r.name);
    (*r.item)->SetCaption(ui::Text(r.caption));
    (*r.item)->SetParent("mnuRun");
    (*r.item)->onClick = [this, h = r.handler] { (this->*h)(); };
  }
}

std::string FrmMain::ProblemOnBoard() const {
  if (s_.Practice) return s_.PracticeText;
  const std::string* text = s_.ProblemText(s_.CurProblem, s_.CurUnit);
  return text != nullptr ? *text : std::string();
}

Board FrmMain::ProblemStart() const {
  Board b = s_;
  b.ShikiCount = static_cast<std::int16_t>(std::min<int>(b.ShikiCount, 2));
  for (int n = 3; n <= kMaxShiki; ++n)
    b.TermCount[n] = 0;
  b.Family[1] = 1;
  b.Family[2] = 2;
  b.LastFamily = 2;
  return b;
}

const Solution& FrmMain::ModelSolution() {
  const std::string text = ProblemOnBoard();
  if (s_.ModelOf != text || text.empty()) {
    const Board start = ProblemStart();
    s_.Model = FindSolution(start, FoundOnBoard(start));
    s_.ModelOf = text;
  }
  return s_.Model;
}

Solution FrmMain::HintSolution(std::int64_t limit) {
  const Found found{!s_.AnsX.empty(), !s_.AnsY.empty()};
  const Found start = FoundOnBoard(ProblemStart());
  // On ① and ② alone the hint is the first step of the model solution, worked out once.
  if (s_.ShikiCount == 2 && found.x == start.x && found.y == start.y) return ModelSolution();
  Solution solution = FindSolution(s_, found, kMaxShiki, limit);
  if (solution.outcome == Solution::Outcome::GaveUp) {
    // Too many ways to look through in time: a way on that is known to end the problem.
    const Solution& model = ModelSolution();
    if (auto follow = FollowModel(s_, ProblemStart(), model)) return *follow;
  }
  return solution;
}

std::string FrmMain::HintText(const Solution& solution) const {
  if (s_.ShikiCount < 2) return ui::Text(ui::Msg::HintNoProblem);
  if (!s_.AnsX.empty() && !s_.AnsY.empty()) return ui::Text(ui::Msg::HintSolved);
  if (solution.outcome == Solution::Outcome::Found && !solution.steps.empty()) {
    return HintSentence(solution.steps.front()) + ui::CRLF +
           ui::Text(ui::Msg::HintLeftToGo, {std::to_string(solution.steps.size())});
  }
  // No way fits in what is left of the board, or none was found in time: the newest
  // equation is the one 訂正 takes back.
  if (s_.ShikiCount > 2) {
    return ui::Text(solution.outcome == Solution::Outcome::GaveUp ? ui::Msg::HintTooLong
                                                                  : ui::Msg::HintTakeBack,
                    {MaruNo(s_.ShikiCount)});
  }
  return ui::Text(ui::Msg::HintNoWay);
}

void FrmMain::ShowHint() {
  const bool open = s_.ShikiCount >= 2 && (s_.AnsX.empty() || s_.AnsY.empty());
  const std::string text = HintText(open ? HintSolution() : Solution{});
  if (open && s_.Attempt) ++s_.Attempt->hints;
  host().MsgBox(text, ui::BoxKind::Info, ui::Text(ui::Msg::HintTitle));
}

void FrmMain::ShowModel() {
  if (s_.ShikiCount < 2) {
    host().MsgBox(ui::Text(ui::Msg::HintNoProblem), ui::BoxKind::Info,
                  ui::Text(ui::Msg::ModelTitle));
    return;
  }
  const ProblemReading problem = ReadProblem(ProblemOnBoard());
  const std::string heading =
      s_.Practice ? ui::Text(ui::Msg::ModelHeadingPractice, {std::to_string(s_.CurUnit)})
                  : ui::Text(ui::Msg::ModelHeading,
                             {std::to_string(s_.CurUnit), std::to_string(s_.CurProblem)});
  if (s_.Attempt) ++s_.Attempt->model;
  FrmModel model(host(), ProblemStart(), problem.first, problem.second, heading, ModelSolution());
  host().ShowModal(model);
}

void FrmMain::PracticeProblem() {
  // Each problem is drawn from a seed of its own, so the ten before it are not drawn again.
  const std::uint64_t seed = host().Seed() + 0x9E3779B97F4A7C15ULL * s_.PracticeMade;
  const int width =
      std::min(pctShiki[0]->geometry().width, pctShiki[1]->geometry().width) / ui::kTwipsPerPixel;
  auto made = MakePractice(s_.CurUnit, seed, s_.PracticeRecent, width);
  if (!made) {
    ui::InfoBox(host(), ui::Text(ui::Msg::PracticeFailed));
    return;
  }
  ++s_.PracticeMade;
  s_.PracticeRecent.push_back(made->text);
  if (s_.PracticeRecent.size() > kPracticeRecent) s_.PracticeRecent.pop_front();
  s_.Practice = true;
  s_.PracticeText = made->text;
  s_.ModelOf = made->text;
  s_.Model = std::move(made->model);
  // As the next problem comes: the marker stopped, the board loaded, the composition reset.
  timPrompt->SetEnabled(false);
  lblNext->SetVisible(false);
  LoadProblem();
  ButtonCorrection();
}

}  // namespace mivalo
