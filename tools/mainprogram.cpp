/*
 * Ties the script runner to the program's own main window: each overload here forwards to a
 * RunScript that also takes a window factory and a hook adding the learning aids. Script text and
 * streams travel the same way, and without a record folder an empty argument takes its place.
 */
#include "mainwin/frmmain.h"
#include "tools/driver.h"

namespace mivalo::driver {

namespace {

std::unique_ptr<ui::Window> MakeMain(ui::Host& host, Shared& s) {
  return std::make_unique<FrmMain>(host, s);
}

void AddAids(ui::Window& w) {
  // The hook is handed the base window type, so a window of another class passes through
  // untouched.
  if (auto* frm = dynamic_cast<FrmMain*>(&w)) frm->AddLearningAids();
}

}  // namespace

int RunScript(std::string_view script, const std::string& dir, std::ostream& out) {
  return RunScript(script, dir, out, MainFactory(MakeMain), {}, AidsHook(AddAids));
}

int RunScript(std::string_view script, const std::string& dir, const std::string& recordDir,
              std::ostream& out) {
  return RunScript(script, dir, out, MainFactory(MakeMain), recordDir, AidsHook(AddAids));
}

int RunScript(std::istream& script, const std::string& dir, std::ostream& out) {
  return RunScript(script, dir, out, MainFactory(MakeMain), {}, AidsHook(AddAids));
}

int RunScript(std::istream& script, const std::string& dir, const std::string& recordDir,
              std::ostream& out) {
  return RunScript(script, dir, out, MainFactory(MakeMain), recordDir, AidsHook(AddAids));
}

}  // namespace mivalo::driver
