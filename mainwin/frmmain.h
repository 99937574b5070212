#pragma once

#include <array>
#include <string>

#include "mainwin/shared.h"
#include "ui/control.h"
#include "ui/window.h"

namespace mivalo {

// The board window. Its controls are public so tests and the driver can reach them the way
// the forms runtime does; the handlers are the window's commands.
class FrmMain : public ui::Window {
 public:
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

  // --- loading ---
  void SetProblem(const std::string& text);

  // --- composing ---
  void ShikiKey(int index);   // cmdShiki(index), pctShiki(index)
  void OpKey(int index);      // cmdOPR(index)
  void NumberKey(int index);  // cmdNumber(index)

  // --- executing and correcting ---
  void Execute();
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

  // --- keyboard ---
  void KeyCharCommand(int code);
  void KeyCodeCommand(int code, int shift);
  void OnKeyDown(int code, int shift) override { KeyCodeCommand(code, shift); }
  void OnKeyPress(int code) override { KeyCharCommand(code); }

 protected:
  void OnLoad() override;
  // Keeps the accessible names of a slot in step with the equation drawn in it.
  void OnControlChanged(ui::Control& c) override;

 private:
  void BuildLayout();
  void LoadProblem();  // ClearBoard, TermCount(1..2) = 0, SetProblem(current problem)
  bool PickProblem();  // the selection dialog; true when closed with ＯＫ

  Shared& s_;
  std::array<std::string, 14> spoken_;  // each surface's name as last read aloud
};

}  // namespace mivalo
