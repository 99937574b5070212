#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "bank/bank.h"
#include "records/records.h"
#include "ui/control.h"
#include "ui/window.h"

namespace mivalo {

// The record window. Shown modally. dir is the folder of map.dat, for the erase command;
// curUnit the page on the board, whose records it shows first; both are read when it loads.
class FrmPage : public ui::Window {
 public:
  FrmPage(ui::Host& host, Records& records, const Bank& bank, const std::string& dir,
          const std::int16_t& curUnit);
  void ShowRecords();
  void EraseRecords();

 protected:
  void OnLoad() override;

 private:
  Records& records_;
  const Bank& bank_;
  const std::string& dir_;
  const std::int16_t& curUnit_;

  // The controls the handlers change, kept as they are added.
  ui::ListBox* lstShurui = nullptr;
  ui::Button* cmdOK = nullptr;
  ui::Label* lblMapFile = nullptr;
  std::array<ui::TextBox*, kUnits> txtMap{};  // one per page
};

}  // namespace mivalo
