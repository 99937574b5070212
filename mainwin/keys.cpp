#include <string>

#include "engine/operation.h"
#include "mainwin/frmmain.h"
#include "ui/keys.h"

namespace mivalo {

// The keyboard calls the handlers directly; each handler makes its own tests, so a key works
// whether or not the button it stands for is enabled.
void FrmMain::KeyCharCommand(int code) {
  if (code == ui::chr::Enter) {
    Execute();
  } else if (code >= '0' && code <= '9') {
    NumberKey(code - '0');
  } else if (code == ui::chr::CtrlA || code == ui::chr::CtrlB) {
    // Ctrl+A and Ctrl+B pick equations through the key code.
  } else if (code == ui::chr::Backspace || code == ui::chr::Escape) {
    CorrectionButton();
  } else if (code == '*') {
    OpKey(KeyIndex(Operation::Mul));
  } else if (code == '+') {
    OpKey(KeyIndex(Operation::Add));
  } else if (code == '-') {
    OpKey(KeyIndex(Operation::Sub));
  } else if (code == '/') {
    OpKey(KeyIndex(Operation::Div));
  }
}

void FrmMain::KeyCodeCommand(int code, int shift) {
  namespace key = ui::key;
  if (shift != key::CtrlDown) {
    switch (code) {
      case key::Insert:
        OpKey(KeyIndex(Operation::Subst));
        break;
      case key::Delete:
        CorrectionButton();
        break;
      case key::End:
        ShowHelp();
        break;
      default:
        // The learning aids' keys, alone: with Alt, F4 closes the window.
        if (mnuHint != nullptr && shift == 0) {
          if (code == key::F2) ShowHint();
          if (code == key::F3) ShowModel();
          if (code == key::F4) PracticeProblem();
        }
        break;
    }
    return;
  }
  if (code >= key::Digit1 && code <= key::Digit9) {
    ShikiKey(code - key::Digit1);
  } else if (code >= key::Pad1 && code <= key::Pad9) {
    ShikiKey(code - key::Pad1);
  } else if (code == key::Ctrl) {
    // the Ctrl key itself
  } else if (code == key::A) {
    ShikiKey(9);
  } else if (code == key::B) {
    ShikiKey(10);
  } else if (code == key::C) {
    UnitChangeButton();
  } else if (code == key::D) {
    ShowRecordWindow();
  } else if (code == key::N) {
    NextProblem();
  } else if (code == key::Q) {
    ConfirmExit();
  } else {
    OpError("[CTRL] " + std::to_string(code));
  }
}

}  // namespace mivalo
