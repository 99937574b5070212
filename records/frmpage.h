#pragma once

#include <array>

#include "engine/shared.h"
#include "ui/control.h"
#include "ui/window.h"

namespace mivalo {

// The record window. Shown modally.
class FrmPage : public ui::Window {
 public:
  FrmPage(ui::Host& host, Shared& s);
  void ShowRecords();
  void EraseRecords();

 protected:
  void OnLoad() override;

 private:
  Shared& s_;

  // The controls the handlers change, kept as they are added.
  ui::ListBox* lstShurui = nullptr;
  ui::Button* cmdOK = nullptr;
  std::array<ui::TextBox*, kUnits> txtMap{};  // one per page
};

}  // namespace mivalo
