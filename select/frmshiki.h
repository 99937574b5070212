#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "bank/bank.h"
#include "records/records.h"
#include "ui/control.h"
#include "ui/window.h"

namespace mivalo {

// What the selection dialog hands back: PickResult ("OK" or "CANSEL"), and on OK the
// problem picked, which is then the problem on the board.
struct Selection {
  std::string PickResult;
  std::int16_t CurUnit = 0, CurProblem = 0;
};

// The problem selection dialog. Shown modally; sets PickResult, and on OK CurUnit and
// CurProblem. Its record button opens the record window on recordDir's map.dat.
class FrmShiki : public ui::Window {
 public:
  // The layout has room for ten problems in three columns; only the first five are offered.
  static constexpr int kSlots = 10;

  FrmShiki(ui::Host& host, Selection& pick, const Bank& bank, Records& records,
           const std::string& recordDir);

  void ShowPage(int page);
  void MarkProblem(int n);
  void Pick(int n);

  int PickPage = 0;
  int PickProblem = 0;
  int MarkedNo = 0;

 protected:
  void OnLoad() override;

 private:
  void PageChanged();

  Selection& pick_;
  const Bank& bank_;
  Records& records_;
  const std::string& recordDir_;

  // The controls the handlers change, kept as they are added.
  std::array<ui::Label*, kSlots> lblMark{};
  std::array<ui::Image*, kSlots> Kakko{};
  std::array<ui::Button*, kSlots> cmdShiki{};
  std::array<ui::Surface*, 2 * kSlots> pctRei{};  // two lines per slot
  ui::Label* lblTitle = nullptr;
  ui::ListBox* lstPage = nullptr;
};

}  // namespace mivalo
