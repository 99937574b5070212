#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace mivalo {

// One term of an equation: an exact fraction Num/Den with a tag ("x", "y", "$", "=", "/").
// Den 0 marks a term without value (the "=" marker, or a part the text did not have).
struct Term {
  double Num = 0;
  std::string Tag;
  double Den = 0;
  friend bool operator==(const Term&, const Term&) = default;
};

inline constexpr int kMaxTerms = 21;  // term positions 0 to 20
inline constexpr int kMaxShiki = 12;  // equations 1 to 12
inline constexpr int kUnits = 6;      // pages 1 to 6
inline constexpr int kProblems = 5;   // problems 1 to 5 of a page
inline constexpr std::int16_t kInt16Max = 32767;

// The program's whole state: the board store, the composing state, the answers, the bank,
// the records and the values dialogs hand back. One instance per run (or per test); no
// globals. Arrays keep their natural bounds; use the checked accessors for computed
// indexes. The nested arrays of class type have no {} (their elements start empty anyway):
// clang 14 crashes evaluating that value-initialization in any local Shared, as it still
// does for `Shared s{};`, so write `Shared s;`.
struct Shared {
  // --- board store ---
  // Terms[pos][eq]: equation eq (1 to 12) occupies positions 0 to TermCount[eq] - 1.
  std::array<std::array<Term, kMaxShiki + 1>, kMaxTerms> Terms;
  std::array<std::int16_t, kMaxTerms> TermCount{};  // entries 1 to 12 used
  std::int16_t ShikiCount = 0;
  std::array<std::int16_t, kMaxShiki + 1> Family{};  // entries 1 to 12 used
  std::int16_t LastFamily = 0;

  // --- composing ---
  std::int16_t InputStage = 0;
  std::int16_t OperandKind = 0;
  std::int16_t ButtonStage = 0;
  std::int16_t OpToggle = 0;
  std::int16_t FirstShiki = 0;
  std::int16_t SecondShiki = 0;
  std::string OpName;
  std::int16_t Operand = 0;
  std::int16_t OperandSign = 0;
  std::string SubstVar;

  // --- the board as a whole ---
  bool Solved = false;
  std::int16_t ElapsedSec = 0;
  std::string AnsX, AnsY;
  std::int16_t AnsXShiki = 0, AnsYShiki = 0;
  std::int16_t CurUnit = 0, CurProblem = 0;

  // --- problem bank: UnitName[u], Problem[p][u] ---
  std::array<std::string, kUnits + 1> UnitName{};
  std::array<std::array<std::string, kUnits + 1>, kProblems + 1> Problem;

  // --- records, indexed like Problem ---
  std::array<std::array<std::int16_t, kUnits + 1>, kProblems + 1> RecCount{};
  std::array<std::array<std::int16_t, kUnits + 1>, kProblems + 1> RecSec{};
  std::array<std::array<std::string, kUnits + 1>, kProblems + 1> RecDate;
  // The record file was there but could not be read whole: it is kept aside before it is
  // first written over, so the records it still holds are never lost.
  bool RecordsUnreadable = false;

  // --- files and dialogs ---
  std::string AppDir;  // the program's folder, ending in the path separator
  std::string HelpFile;
  std::string PickResult;
  std::int16_t SpecialChoice = 0;
  std::string CRLF = "\r\n";

  // --- checked access: nullptr / false outside the arrays ---
  static bool ValidShiki(int eq) { return eq >= 1 && eq <= kMaxShiki; }
  static bool ValidPos(int pos) { return pos >= 0 && pos < kMaxTerms; }
  static bool ValidProblem(int p, int u) {
    return p >= 1 && p <= kProblems && u >= 1 && u <= kUnits;
  }
  Term* TermAt(int pos, int eq) {
    return ValidPos(pos) && ValidShiki(eq) ? &Terms[pos][eq] : nullptr;
  }
  const Term* TermAt(int pos, int eq) const {
    return ValidPos(pos) && ValidShiki(eq) ? &Terms[pos][eq] : nullptr;
  }
  // Number of terms of equation eq, 0 for an equation number outside 1 to 12.
  int Count(int eq) const { return ValidShiki(eq) ? TermCount[eq] : 0; }
  const std::string* ProblemText(int p, int u) const {
    return ValidProblem(p, u) ? &Problem[p][u] : nullptr;
  }
};

}  // namespace mivalo
