#pragma once

#include <cstdint>
#include <string>

#include "bank/bank.h"
#include "engine/board.h"
#include "records/records.h"
#include "select/frmshiki.h"

namespace mivalo {

// The operation being put together on the main window, key by key.
struct Composition {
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
};

// The program's whole state, one instance per run (or per test); no globals. Each part
// belongs to the layer that owns it, and a layer is handed only its own part: the board to
// the engine and the display, the bank, the records, the selection to the selection
// dialog. The parts are bases so the program's variables keep their one flat vocabulary
// (s.ShikiCount, s.RecCount, s.CurUnit). Write `Shared s;`: clang 14 crashes on `Shared s{};`.
struct Shared : Board, Bank, Records, Selection, Composition {
  // --- the board as a whole ---
  bool Solved = false;
  std::int16_t ElapsedSec = 0;
  std::string AnsX, AnsY;
  std::int16_t AnsXShiki = 0, AnsYShiki = 0;

  // --- files and dialogs ---
  std::string AppDir;  // the program's folder, ending in the path separator
  std::string HelpFile;
  std::int16_t SpecialChoice = 0;
};

}  // namespace mivalo
