#include <string>

#include "mainwin/frmmain.h"

namespace mivalo {

// The keyboard calls the handlers directly; each handler makes its own tests, so a key works
// whether or not the button it stands for is enabled.
void FrmMain::KeyCharCommand(int code) {
  if (code == 13) {
    Execute();
  } else if (code >= '0' && code <= '9') {
    NumberKey(code - '0');
  } else if (code == 1 || code == 2) {
    // Ctrl+A and Ctrl+B pick equations through the key code.
  } else if (code == 8 || code == 27) {
    ButtonCorrection();
  } else if (code == '*') {
    OpKey(1);
  } else if (code == '+') {
    OpKey(0);
  } else if (code == '-') {
    OpKey(2);
  } else if (code == '/') {
    OpKey(3);
  }
}

void FrmMain::KeyCodeCommand(int code, int shift) {
  constexpr int kCtrl = 2;
  if (shift != kCtrl) {
    switch (code) {
      case 45:
        OpKey(4);
        break;  // Insert
      case 46:
        ButtonCorrection();
        break;  // Delete
      case 35:
        ShowHelp();
        break;  // End
      default:
        break;
    }
    return;
  }
  if (code >= 49 && code <= 57) {
    ShikiKey(code - 49);
  } else if (code >= 97 && code <= 105) {
    ShikiKey(code - 97);
  } else if (code == 17) {
    // the Ctrl key itself
  } else if (code == 'A') {
    ShikiKey(9);
  } else if (code == 'B') {
    ShikiKey(10);
  } else if (code == 'C') {
    UnitChangeButton();
  } else if (code == 'D') {
    ShowRecordWindow();
  } else if (code == 'N') {
    NextProblem();
  } else if (code == 'Q') {
    ConfirmExit();
  } else {
    OpError("[CTRL] " + std::to_string(code));
  }
}

}  // namespace mivalo
