#pragma once

#include <array>

#include "engine/shared.h"
#include "ui/control.h"
#include "ui/window.h"

namespace mivalo {

// The problem selection dialog. Shown modally; sets PickResult, and on OK CurUnit and
// CurProblem.
class FrmShiki : public ui::Window {
 public:
  // The layout has room for ten problems in three columns; only the first five are offered.
  static constexpr int kSlots = 10;

  FrmShiki(ui::Host& host, Shared& s);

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

  Shared& s_;

  // The controls the handlers change, kept as they are added.
  std::array<ui::Label*, kSlots> lblMark{};
  std::array<ui::Image*, kSlots> Kakko{};
  std::array<ui::Button*, kSlots> cmdShiki{};
  std::array<ui::Surface*, 2 * kSlots> pctRei{};  // two lines per slot
  ui::Label* lblTitle = nullptr;
  ui::ListBox* lstPage = nullptr;
};

}  // namespace mivalo
