#pragma once

#include "engine/shared.h"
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
};

}  // namespace mivalo
