#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/step.h"
#include "mainwin/shared.h"
#include "records/studylog.h"
#include "ui/control.h"
#include "ui/messages.h"
#include "ui/window.h"

namespace mivalo {

// The board window. Its controls are public so tests and the driver can reach them the way
// the forms runtime does; the handlers are the window's commands.
class FrmMain : public ui::Window {
 public:
  // The points of the step captions, which a caption too wide in another language goes under.
  static constexpr double kCaptionSize = 10.5;

  FrmMain(ui::Host& host, Shared& s);

  Shared& shared() { return s_; }

  // --- controls ---
  std::array<ui::Label*, 12> lblCom{};
  std::array<ui::Surface*, 14> pctShiki{};
  std::array<ui::Button*, 12> cmdShiki{};
  std::array<ui::Image*, 3> imgKakko{};  // indexes 0 and 2 exist
  ui::Label* lblMess = nullptr;
  ui::Frame* fraSousa = nullptr;
  std::array<ui::Button*, kOperationCount> cmdOPR{};  // in the order of Operation
  ui::Frame* fraNumber = nullptr;
  std::array<ui::Button*, 11> cmdNumber{};
  ui::Button* cmdJikkou = nullptr;
  ui::Image* imgJikkou = nullptr;
  ui::Button* cmdTeisei = nullptr;
  ui::Image* imgTeisei = nullptr;
  ui::Button* cmdHelp = nullptr;
  ui::Button* cmdNext = nullptr;
  ui::Label* lblNext = nullptr;
  ui::Button* cmdSelect = nullptr;
  std::array<ui::Label*, 2> lblStar{};
  ui::Timer* timClock = nullptr;
  ui::Timer* timPrompt = nullptr;
  ui::MenuItem *mnuFile = nullptr, *mnuOpen = nullptr, *mnuPrint = nullptr, *mnuEnd = nullptr;
  ui::MenuItem *mnuEdit = nullptr, *mnuTeisei = nullptr, *mnuReset = nullptr;
  ui::MenuItem *mnuDisplay = nullptr, *mnuKiroku = nullptr;
  ui::MenuItem *mnuRun = nullptr, *mnuExe = nullptr;
  ui::MenuItem *mnuHelp = nullptr, *mnuDispHelp = nullptr, *mnuVersion = nullptr;
  // The learning aids' items of the 実行 menu; null until AddLearningAids.
  ui::MenuItem *mnuHint = nullptr, *mnuModel = nullptr, *mnuPractice = nullptr;
  // The study log's items; null until AddTeacherItems.
  ui::MenuItem *mnuStudent = nullptr, *mnuClass = nullptr;
  // The language item of the 表示 menu; null until AddLanguageMenu.
  ui::MenuItem* mnuLanguage = nullptr;
  // 拡大, 縮小 and 標準の大きさ of the 表示 menu; null until AddZoomItems.
  ui::MenuItem *mnuZoomIn = nullptr, *mnuZoomOut = nullptr, *mnuZoomReset = nullptr;

  // --- board reset and key groups ---
  void ClearBoard();
  void OpError(const std::string& detail);
  void SetButtonStage(ButtonStage stage);
  void EnableOps(bool on);
  void EnableNumbers(bool on);
  void EnableShikiButtons(bool on);
  void ClockTick();

  // --- solution check ---
  void CheckShiki(int n);
  void Record(LogOutcome outcome = LogOutcome::Solved);  // the solve into map.dat and the log

  // --- loading ---
  void SetProblem(const std::string& text);

  // --- composing ---
  void ShikiKey(int index);   // cmdShiki(index), pctShiki(index)
  void OpKey(int index);      // cmdOPR(index)
  void NumberKey(int index);  // cmdNumber(index)

  // --- executing and correcting ---
  void Execute();
  // The step composed on the keys, as Execute hands it to the engine.
  Step ComposedStep() const;
  void ShowNewShiki(const std::string& caption, int n);
  void ButtonCorrection();
  void MenuCorrection();

  // --- navigation, menus ---
  void NextProblem();
  void UnitChangeButton();
  void UnitChangeMenu();
  void ClearCommand();
  void EndAtOnce();
  void ConfirmExit();
  void PromptTick();
  void PrintCommand();
  void ShowRecordWindow();
  void ShowAbout();
  void ShowHelp();

  // --- the learning aids ---
  // Gives the window the hint, the model solution and the practice problems: their menu
  // items and the keys F2, F3 and F4. The program mivalo has them; a window made without
  // them is the board as it was before.
  void AddLearningAids();
  // The 表示 menu's sizes of every window, for a host that can scale them, with their keys
  // Ctrl+Plus, Ctrl+Minus and Ctrl+0.
  void AddZoomItems();
  void ShowHint();
  // The way the hint names the first step of, and the hint's words for it (aids/aids.h).
  Route HintRoute(std::int64_t limit = kHintLimit);
  std::string HintText(const Route& route) const;
  void ShowModel();
  void PracticeProblem();
  // The problem on the board as the file writes it (a practice problem's own text), and the
  // textbook's route from its ① and ②, worked out once per problem.
  std::string ProblemOnBoard() const;
  const Route& ModelRoute();
  // After a problem is loaded and after each step: a shortest solution from the board is
  // asked for in the background, for the hint and the model window (aids/aids.h).
  void AidsBoardChanged();

  // --- the study log and the class report ---
  // Gives the window the file menu's 名前 (mnuStudent) and the display menu's クラスの記録
  // (mnuClass), as the programs have them; a window made without them is the board as before.
  void AddTeacherItems();
  void ShowStudentWindow();
  // The class folder's logs (Shared::ClassDir) when there is one, else this user's own.
  void ShowClassReport();
  // The attempt at the problem now on the board begins; the one before it ends.
  void BeginAttempt(const std::string& text);
  // The attempt is left unsolved: its row, when anything was done, goes to the log.
  void EndAttempt();
  void FinishAttempt(LogOutcome outcome);
  // A refused move of the attempt, by its message's first line and the step it was at.
  void CountRefusal(const std::string& text);
  // Counts the refusal and shows it in an information box.
  void Refuse(ui::Msg text);
  // 訂正 as the student gives it: counted when it takes something back.
  void CorrectionButton();
  void CorrectionMenu();
  // Before the program ends: the attempt's row, and whatever a save could not write yet.
  void SaveBeforeEnd();
  // --- the language ---
  // Gives the 表示 menu the language item: its dialog switches the window's texts at once,
  // then calls chosen (the program keeps the choice for its next start). A window made
  // without it is the board as it was before.
  void AddLanguageMenu(std::function<void()> chosen);
  void ChooseLanguage();
  // Every text of the window shown in language from, now in the current language; the
  // composition in progress keeps its meaning.
  void Retranslate(ui::Language from);

  // --- keyboard ---
  void KeyCharCommand(int code);
  void KeyCodeCommand(int code, int shift);
  void OnKeyDown(int code, int shift) override { KeyCodeCommand(code, shift); }
  void OnKeyPress(int code) override { KeyCharCommand(code); }
  // The keys the two handlers above take (F2, F3 and F4 only with the learning aids).
  std::vector<ui::CommandKey> CommandKeys() const override;

 protected:
  void OnLoad() override;
  void OnUnload() override { SaveBeforeEnd(); }
  // Keeps the accessible names of a slot in step with the equation drawn in it.
  void OnControlChanged(ui::Control& c) override;

 private:
  void BuildLayout();
  void LoadProblem();          // ClearBoard, TermCount(1..2) = 0, SetProblem(current problem)
  bool PickProblem();          // the selection dialog; true when closed with ＯＫ
  Found AnswersFound() const;  // the answers beside the board

  Shared& s_;
  std::function<void()> languageChosen_;
  std::array<std::string, 14> spoken_;  // each surface's name as last read aloud
  std::string announced_;               // the composing line as last read out
};

}  // namespace mivalo
