#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "aids/aids.h"
#include "bank/bank.h"
#include "engine/board.h"
#include "engine/operation.h"
#include "engine/solver.h"
#include "records/records.h"
#include "records/studylog.h"
#include "select/frmshiki.h"

namespace mivalo {

// How far the operation on the board has been composed.
enum class InputStage : std::int16_t {
  None = 0,
  First = 1,     // the first equation is chosen
  Operator = 2,  // and the operator
  Complete = 3,  // and the operand: a second equation, or at least one number key
};

// What the last accepted key was; at Execute it tells an equation operand from a number.
enum class OperandKind : std::int16_t { Equation = 0, Number = 1, Operator = 2 };

// The stage last handed to SetButtonStage by the composing keys.
enum class ButtonStage : std::int16_t {
  Idle = 0,
  WantOperator = 1,
  WantOperand = 2,
  Ready = 3,  // to execute
};

// Flipped by every accepted equation pick; going On enables the operator keys.
enum class OpToggle : std::int16_t { Off = 0, On = 1 };

// The operation being put together on the main window, key by key. The types are named as
// the fields, so they are spelled with their namespace here.
struct Composition {
  mivalo::InputStage InputStage = mivalo::InputStage::None;
  mivalo::OperandKind OperandKind = mivalo::OperandKind::Equation;
  mivalo::ButtonStage ButtonStage = mivalo::ButtonStage::Idle;
  mivalo::OpToggle OpToggle = mivalo::OpToggle::Off;
  std::int16_t FirstShiki = 0;
  std::int16_t SecondShiki = 0;
  std::optional<Operation> OpName;  // none after ClearBoard
  std::int16_t Operand = 0;
  std::int16_t OperandSign = 0;
  std::string SubstVar;
};

// The program's whole state, one instance per run (or per test); no globals. Each part
// belongs to the layer that owns it, and a layer is handed only its own part: the board to
// the engine and the display, the bank, the records, the selection to the selection
// dialog, the aids' own part to the aids. The parts are bases so the program's variables keep their
// one flat vocabulary (s.ShikiCount, s.RecCount, s.CurUnit). Write `Shared s;`: clang 14 crashes on
// `Shared s{};`.
struct Shared : Board, Bank, Records, Selection, Composition, Aids, StudyLog {
  // --- the board as a whole ---
  bool Solved = false;
  std::int16_t ElapsedSec = 0;
  std::string AnsX, AnsY;
  std::int16_t AnsXShiki = 0, AnsYShiki = 0;

  // --- files and dialogs ---
  std::string AppDir;     // the program's folder (its data), ending in the path separator
  std::string RecordDir;  // the folder of map.dat: AppDir, or the user's own for an installed
                          // program; ending in the path separator
  std::string HelpFile;
  // The student's name given for this run (--student, the page's student=): it stands in for
  // the one kept with the records.
  std::optional<std::string> StudentGiven;
  // The class folder that was asked for and cannot be written (said at start); empty when
  // none was asked for or it is in use.
  std::string ClassUnwritable;
  // The class folder in use, whose subfolders the class report reads; empty when none.
  std::string ClassDir;
  std::int16_t SpecialChoice = 0;
};

}  // namespace mivalo
