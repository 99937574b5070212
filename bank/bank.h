#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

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
  // Per language (by its index): a page title as ques.dat writes it, in that language.
  std::vector<std::map<std::string, std::string>> TitleIn;

  static bool ValidProblem(int p, int u) {
    return p >= 1 && p <= kProblems && u >= 1 && u <= kUnits;
  }
  // nullptr outside the arrays.
  const std::string* ProblemText(int p, int u) const {
    return ValidProblem(p, u) ? &Problem[p][u] : nullptr;
  }
};

// Fills UnitName and Problem from appDir + "ques.dat", and TitleIn from each language's
// titles.txt ("en/titles.txt": lines of the Japanese title, a tab, the title in English).
bool LoadQuestions(Bank& s, const std::string& appDir, ui::Host& host);

// Page u's title in the current language: the translation of the title ques.dat gives it,
// or that title as it is (a teacher's own page has none).
const std::string& UnitTitle(const Bank& b, int u);

}  // namespace mivalo
