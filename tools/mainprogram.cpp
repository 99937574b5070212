#include "mainwin/frmmain.h"
#include "tools/driver.h"

namespace mivalo::driver {

int RunScript(std::string_view script, const std::string& dir, const std::string& recordDir,
              std::ostream& out) {
  const MainFactory makeMain = [](ui::Host& host, Shared& s) -> std::unique_ptr<ui::Window> {
    return std::make_unique<FrmMain>(host, s);
  };
  return RunScript(script, dir, out, makeMain, recordDir);
}

int RunScript(std::string_view script, const std::string& dir, std::ostream& out) {
  return RunScript(script, dir, std::string(), out);
}

}  // namespace mivalo::driver
