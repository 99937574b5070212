#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "display/display.h"
#include "tests/data/board_run.h"
#include "tests/data/data_files.h"
#include "ui/cp932.h"
#include "ui/messages.h"
#include "ui/utf8.h"

namespace {

using namespace datatest;

const std::vector<std::string> kHelpPages = {"usage.txt",    "example1.txt", "example2.txt",
                                             "example3.txt", "example4.txt", "example5.txt",
                                             "example6.txt"};

// The help box is 625 pixels wide less its scroll bar; at 13.5 points a full-width
// character takes about 18 pixels, so 32 of them (64 bytes in code page 932, where a
// full-width character takes two bytes and a half-width one) fit without wrapping.
constexpr std::size_t kHelpLineBytes = 64;

TEST(HelpPages, EachIsThereAndFitsCodePage932AndTheHelpWindow) {
  for (const std::string& name : kHelpPages) {
    SCOPED_TRACE(name);
    const auto lines = ReadDataLines(name);
    ASSERT_TRUE(lines) << "cannot be read";
    EXPECT_GE(lines->size(), 5u) << "a page with hardly anything on it";
    for (std::size_t i = 0; i < lines->size(); ++i) {
      const std::string& line = (*lines)[i];
      SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + line);
      const ui::Converted bytes = ui::Utf8ToCp932(line);
      EXPECT_TRUE(bytes.ok) << "code page 932 cannot hold a character at byte " << bytes.bad;
      EXPECT_LE(bytes.text.size(), kHelpLineBytes) << "too long for the help window";
      EXPECT_EQ(line.find_first_of("\r\t"), std::string::npos);
    }
  }
}

// A worked example: a problem and its steps, which the page must show in this order with
// the captions and equations the board writes, and then the answer.
struct Example {
  const char* file;
  const char* problem;
  Outcome expected;
  std::vector<Step> steps;
};

std::string Trim(std::string s) {
  const std::string ideographic = "　";
  for (;;) {
    if (!s.empty() && s.front() == ' ') {
      s.erase(0, 1);
    } else if (s.rfind(ideographic, 0) == 0) {
      s.erase(0, ideographic.size());
    } else if (!s.empty() && s.back() == ' ') {
      s.pop_back();
    } else if (s.size() >= ideographic.size() &&
               s.compare(s.size() - ideographic.size(), ideographic.size(), ideographic) == 0) {
      s.erase(s.size() - ideographic.size());
    } else {
      return s;
    }
  }
}

// Each page's problems and the steps it shows; pages of every language show the same.
const std::vector<Example>& Examples() {
  static const std::vector<Example> examples = {
      {"example1.txt",
       "2x+y=8;x-y=1",
       Unique(3, 2),
       {Add(1, 2), Div(3, 3), Subst(4, 1), SubN(5, 6)}},
      {"example2.txt",
       "3x+y=9;x+2y=8",
       Unique(2, 3),
       {Mul(1, 2), Sub(3, 2), Div(4, 5), Subst(5, 1), SubN(6, 6)}},
      {"example3.txt",
       "3x+2y=8;2x-3y=1",
       Unique(2, 1),
       {Mul(1, 3), Mul(2, 2), Add(3, 4), Div(5, 13), Subst(6, 1), SubN(7, 6), Div(8, 2)}},
      {"example4.txt", "y=2;3x+2y=10", Unique(2, 2), {Subst(1, 2), SubN(3, 4), Div(4, 3)}},
      {"example4.txt", "3x-5y=4;x=3", Unique(3, 1), {Subst(2, 1), SubN(3, 9), Div(4, -5)}},
      {"example5.txt",
       "1/2x-1/3y=1;0.3x+0.2y=1.8",
       Unique(4, 3),
       {Mul(1, 6), Mul(2, 10), Add(3, 4), Div(5, 6), Subst(6, 3), SubN(7, 12), Div(8, -2)}},
      {"example6.txt", "x-2y=1;2x-4y=5", NoSolution(), {Mul(1, 2), Sub(3, 2)}},
      {"example6.txt", "3x+y=2;6x+2y=4", Infinite(), {Mul(1, 2), Sub(3, 2)}},
  };
  return examples;
}

// How a page of one language writes what the board shows.
struct PageWords {
  std::string folder;     // "" for Japanese, "en/"
  std::string numberGap;  // between an equation's circled number and the equation
  std::string answer;     // before the answer
  std::function<std::string(const Step&)> caption;
  std::function<std::string(const Board&)> answerText;
};

void CheckWorkedExamples(const PageWords& words) {
  const std::vector<Example>& examples = Examples();
  std::string lastFile;
  std::size_t at = 0;  // the next line to search from; examples of one page follow in order
  for (const Example& ex : examples) {
    SCOPED_TRACE(std::string(ex.file) + " " + ex.problem);
    if (ex.file != lastFile) at = 0;
    lastFile = ex.file;
    const auto lines = ReadDataLines(words.folder + ex.file);
    ASSERT_TRUE(lines);

    Board board;
    ASSERT_TRUE(board.Load(ex.problem, 1));
    const std::string problem = ex.problem;
    const auto semi = problem.find(';');
    // The problem as the board draws it, then each step's caption and equation.
    std::vector<std::string> expected = {"①" + words.numberGap + problem.substr(0, semi),
                                         "②" + words.numberGap + problem.substr(semi + 1)};
    for (const Step& step : ex.steps) {
      ASSERT_TRUE(board.Apply(step));
      const int n = board.count();
      expected.push_back(words.caption(step));
      expected.push_back(mivalo::MaruNo(n) + words.numberGap +
                         mivalo::ShikiText(board.shared(), n));
    }
    EXPECT_EQ(board.Found(), ex.expected);
    EXPECT_EQ(board.Exact(), ex.expected);
    expected.push_back(words.answer + words.answerText(board));

    for (const std::string& want : expected) {
      while (at < lines->size() && Trim((*lines)[at]) != want)
        ++at;
      ASSERT_LT(at, lines->size()) << "the page lacks, or misplaces, the line \"" << want << "\"";
      ++at;
    }
  }
}

TEST(WorkedExamples, ShowEachStepAsTheBoardWritesIt) {
  CheckWorkedExamples({"", "　", "答　", Caption, [](const Board& b) { return b.AnswerText(); }});
}

// The English pages: the captions as the English catalogue words them.
TEST(WorkedExamples, InEnglishShowEachStepAsTheEnglishBoardWritesIt) {
  const auto english = ui::LanguageOfTag("en");
  ASSERT_TRUE(english);
  const ui::Language en = *english;
  const auto caption = [en](const Step& step) {
    const std::string first = mivalo::MaruNo(step.first);
    const std::string n = std::to_string(step.operand);
    const std::string second = mivalo::MaruNo(step.operand);
    switch (step.op) {
      case Step::Op::Mul:
        return ui::Text(ui::Msg::CaptionMul, en, {first, n});
      case Step::Op::Div:
        return ui::Text(ui::Msg::CaptionDiv, en, {first, n});
      case Step::Op::AddNum:
        return ui::Text(ui::Msg::CaptionAddNumber, en, {first, n});
      case Step::Op::SubNum:
        return ui::Text(ui::Msg::CaptionSubNumber, en, {first, n});
      case Step::Op::AddEq:
        return ui::Text(ui::Msg::CaptionAddShiki, en, {first, second});
      case Step::Op::SubEq:
        return ui::Text(ui::Msg::CaptionSubShiki, en, {first, second});
      case Step::Op::Subst:
        return ui::Text(ui::Msg::CaptionSubst, en, {first, second});
    }
    return std::string();
  };
  const auto answer = [en](const Board& b) {
    const std::string japanese = b.AnswerText();
    if (japanese == "解なし") return ui::Text(ui::Msg::NoSolution, en);
    if (japanese == "解は無数にある") return ui::Text(ui::Msg::Infinite, en);
    const auto comma = japanese.find("、");
    return japanese.substr(0, comma) + ", " + japanese.substr(comma + std::string("、").size());
  };
  CheckWorkedExamples({"en/", "  ", "Answer  ", caption, answer});
}

// Each page in UTF-8 (which the program checks when it reads it), no wider than the help
// window, as the Japanese ones; and titles.txt a Japanese title, a tab and its English.
TEST(HelpPages, EachEnglishOneIsThereInUtf8AndFitsTheHelpWindow) {
  for (const std::string& name : kHelpPages) {
    SCOPED_TRACE("en/" + name);
    const auto bytes = ReadDataFile("en/" + name);
    ASSERT_TRUE(bytes) << "cannot be read";
    EXPECT_EQ(ui::FirstBadUtf8(*bytes), bytes->size());
    for (const std::string& line : ui::SplitLines(*bytes)) {
      SCOPED_TRACE(line);
      const ui::Converted cp932 = ui::Utf8ToCp932(line);
      // Its width: a character that code page 932 writes in two bytes is full width.
      EXPECT_LE(cp932.text.size(), kHelpLineBytes) << "too long for the help window";
      EXPECT_EQ(line.find_first_of("\r\t"), std::string::npos);
    }
  }
  const auto titles = ReadDataLines("en/titles.txt");
  const auto ques = ReadDataLines("ques.dat");
  ASSERT_TRUE(titles && ques);
  for (std::size_t u = 0; u < 6; ++u) {
    const std::string& japanese = (*ques)[u * 6];
    const auto row = std::find_if(titles->begin(), titles->end(), [&](const std::string& l) {
      return l.rfind(japanese + "\t", 0) == 0;
    });
    EXPECT_NE(row, titles->end()) << "no English for the title " << japanese;
  }
}

// A button the help tells the student to press ("[No solution]", "［解なし］") is named as the
// program captions it in that language; a single key ("[①]", "[×]", "[2]") stands as it is.
TEST(HelpPages, NameEachButtonByItsCaption) {
  struct Pages {
    const char* language;
    const char* folder;
    const char* open;
    const char* close;
  };
  for (const Pages& pages : {Pages{"ja", "", "［", "］"}, Pages{"en", "en/", "[", "]"}}) {
    const auto language = ui::LanguageOfTag(pages.language);
    ASSERT_TRUE(language);
    std::vector<std::string> captions;
    for (int m = 0; m < static_cast<int>(ui::Msg::Count); ++m) {
      std::string text = ui::Text(static_cast<ui::Msg>(m), *language);
      if (const auto key = text.find("(&"); key != std::string::npos) text.erase(key);
      text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
      captions.push_back(text);
    }
    for (const std::string& name : kHelpPages) {
      const auto lines = ReadDataLines(std::string(pages.folder) + name);
      ASSERT_TRUE(lines) << pages.folder << name;
      for (const std::string& line : *lines) {
        for (auto at = line.find(pages.open); at != std::string::npos;
             at = line.find(pages.open, at + 1)) {
          const auto from = at + std::string(pages.open).size();
          const auto end = line.find(pages.close, from);
          if (end == std::string::npos) break;
          const std::string button = line.substr(from, end - from);
          if (ui::Chars(button).size() <= 1) continue;
          EXPECT_NE(std::find(captions.begin(), captions.end(), button), captions.end())
              << pages.folder << name << ": " << line;
        }
      }
    }
  }
}

}  // namespace
