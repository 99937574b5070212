/*
 * Binds the script driver to the real main window: each RunScript here forwards to a longer
 * overload, adding a factory that builds FrmMain and two hooks that act on it. The variants differ
 * in whether the script arrives as text or as a stream, and in whether a record folder is passed
 * on or left empty.
 */
#include "mainwin/frmmain.h"
#include "tools/driver.h"

namespace mivalo::driver {

namespace {

std::unique_ptr<ui::Window> MakeMain(ui::Host& host, Shared& s) {
  return std::make_unique<FrmMain>(host, s);
}

// The parameter is a plain ui::Window, so the cast finds the main form; a window of another class
// is left as it is.
void AddAids(ui::Window& w) {
  if (auto* frm = dynamic_cast<FrmMain*>(&w)) frm->AddLearningAids();
}

// A transcript keeps nothing from one run to the next: the choice is not stored.
void AddLanguage(ui::Window& w) {
  if (auto* frm = dynamic_cast<FrmMain*>(&w)) frm->AddLanguageMenu(nullptr);
}

}  // namespace

int RunScript(std::string_view script, const std::string& dir, std::ostream& out) {
  return RunScript(script, dir, out, MainFactory(MakeMain), {}, AidsHook(AddAids),
                   LanguageHook(AddLanguage));
}

int RunScript(std::string_view script, const std::string& dir, const std::string& recordDir,
              std::ostream& out) {
  return RunScript(script, dir, out, MainFactory(MakeMain), recordDir, AidsHook(AddAids),
                   LanguageHook(AddLanguage));
}

int RunScript(std::istream& script, const std::string& dir, std::ostream& out) {
  return RunScript(script, dir, out, MainFactory(MakeMain), {}, AidsHook(AddAids),
                   LanguageHook(AddLanguage));
}

int RunScript(std::istream& script, const std::string& dir, const std::string& recordDir,
              std::ostream& out) {
  return RunScript(script, dir, out, MainFactory(MakeMain), recordDir, AidsHook(AddAids),
                   LanguageHook(AddLanguage));
}

}  // namespace mivalo::driver
