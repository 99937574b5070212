// Prints the solving table of tests/data/solutions.cpp as JSON, for the browser tests
// (tests/web/every_problem.test.mjs): they play the same solutions on the web edition, so the
// table is kept in one place. Each problem is one line of the array:
//   {"page": 1, "number": 1, "name": "...", "text": "x+y=5;x-y=1",
//    "steps": [{"caption": "①と②をたすと", "clicks": ["cmdShiki(0)", "cmdOPR(0)", ...]}, ...],
//    "outcome": "unique" | "none" | "infinite", "verdict": null | "cmdKainashi" | "cmdKaiMusu",
//    "answers": {"x": "x=3", "y": "y=2"}}
// clicks are the controls of frmMain a student clicks, verdict the button of frmSentaku that
// answers the 0 = k question, answers what AnsX and AnsY hold once the problem is finished.
#include <cstdio>
#include <iostream>
#include <string>

#include "tests/data/solutions.h"

namespace {

using namespace datatest;

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;  // UTF-8 passes as it is
    }
  }
  return out + "\"";
}

const char* OutcomeName(Outcome::Kind kind) {
  switch (kind) {
    case Outcome::Kind::Unique:
      return "unique";
    case Outcome::Kind::None:
      return "none";
    case Outcome::Kind::Infinite:
      return "infinite";
    case Outcome::Kind::Unknown:
      break;
  }
  return "unknown";
}

}  // namespace

int main() {
  const auto& rows = SolveRows();
  std::string out = "[\n";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SolveRow& row = rows[i];
    out += "{\"page\": " + std::to_string(UnitOf(i)) +
           ", \"number\": " + std::to_string(ProblemOf(i)) + ", \"name\": " + Quoted(row.name) +
           ", \"text\": " + Quoted(row.text) + ", \"steps\": [";
    for (std::size_t k = 0; k < row.steps.size(); ++k) {
      out += k ? ", " : "";
      out += "{\"caption\": " + Quoted(Caption(row.steps[k])) + ", \"clicks\": [";
      const std::vector<Press> presses = Presses(row.steps[k]);
      for (std::size_t j = 0; j < presses.size(); ++j)
        out += (j ? ", " : "") + Quoted(ControlName(presses[j]));
      out += "]}";
    }
    const AnswerPair answers = AnswerTexts(row.expected);
    const std::string verdict = VerdictButton(row.expected);
    out += std::string("], \"outcome\": \"") + OutcomeName(row.expected.kind) +
           "\", \"verdict\": " + (verdict.empty() ? "null" : Quoted(verdict)) +
           ", \"answers\": {\"x\": " + Quoted(answers.x) + ", \"y\": " + Quoted(answers.y) + "}}";
    out += i + 1 < rows.size() ? ",\n" : "\n";
  }
  out += "]\n";
  std::cout << out;
  return std::cout.good() ? 0 : 1;
}
