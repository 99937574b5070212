#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tests/data/board_run.h"

namespace datatest {

// A problem of ques.dat and one way a student solves it.
struct SolveRow {
  const char* name;
  const char* text;  // the problem line of ques.dat, in file order
  Outcome expected;
  std::vector<Step> steps;
};

// One row for each problem of ques.dat, in file order: five a unit, units 1 to 6.
const std::vector<SolveRow>& SolveRows();

// The unit and the problem number (both from 1) of row i of SolveRows().
inline int UnitOf(std::size_t row) {
  return static_cast<int>(row) / 5 + 1;
}
inline int ProblemOf(std::size_t row) {
  return static_cast<int>(row) % 5 + 1;
}

// What AnsX and AnsY hold once the board has reached the outcome: "x=3" and "y=-1/2", or a
// special verdict and one blank.
struct AnswerPair {
  std::string x, y;
};
AnswerPair AnswerTexts(const Outcome& outcome);

// One press on the board: cmdShiki(index), cmdOPR(index), cmdNumber(index) or cmdJikkou.
struct Press {
  enum class Key { Shiki, Operator, Number, Execute };
  Key key;
  int index = 0;
};
// The presses that compose and execute a step, as a student makes them with the mouse: the
// equation, the operator, then the second equation or the number (a negative number with
// the minus key first, so that its digits stand inside "（－）"), then Execute.
std::vector<Press> Presses(const Step& step);
// The control of frmMain a press clicks: "cmdShiki(0)", "cmdOPR(4)", "cmdJikkou".
std::string ControlName(const Press& press);

// The button of frmSentaku that answers the 0 = k question right: "cmdKainashi" or
// "cmdKaiMusu"; empty for a problem with one solution.
std::string VerdictButton(const Outcome& outcome);

}  // namespace datatest
