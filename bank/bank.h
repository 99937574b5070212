#pragma once

#include <array>
#include <string>

namespace ui {
class Host;
}

namespace mivalo {

inline constexpr int kUnits = 6;     // pages 1 to 6
inline constexpr int kProblems = 5;  // problems 1 to 5 of a page

// The problem bank: UnitName[u], Problem[p][u], as ques.dat holds them.
struct Bank {
  std::array<std::string, kUnits + 1> UnitName{};
  // No {} here: see Board::Terms.
  std::array<std::array<std::string, kUnits + 1>, kProblems + 1> Problem;

  static bool ValidProblem(int p, int u) {
    return p >= 1 && p <= kProblems && u >= 1 && u <= kUnits;
  }
  // nullptr outside the arrays.
  const std::string* ProblemText(int p, int u) const {
    return ValidProblem(p, u) ? &Problem[p][u] : nullptr;
  }
};

// Fills UnitName and Problem from appDir + "ques.dat".
bool LoadQuestions(Bank& s, const std::string& appDir, ui::Host& host);

}  // namespace mivalo
