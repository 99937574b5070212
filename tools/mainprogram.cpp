#include "mainwin/frmmain.h"
#include "tools/driver.h"

namespace mivalo::driver {

int RunScript(std::string_view script, const std::string& dir, std::ostream& out) {
  const MainFactory makeMain = [](ui::Host& host, Shared& s) -> std::unique_ptr<ui::Window> {
    return std::make_unique<FrmMain>(host, s);
  };
  const AidsHook addAids = [](ui::Window& w) {
    if (auto* frm = dynamic_cast<FrmMain*>(&w)) frm->AddLearningAids();
  };
  return RunScript(script, dir, out, makeMain, addAids);
}

}  // namespace mivalo::driver
