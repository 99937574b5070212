#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "mainwin/shared.h"
#include "ui/control.h"
#include "ui/host.h"
#include "ui/window.h"

namespace mivalo::driver {

// Exit status of a run: the script ran to its end or the program ended; a line could not
// be read or done.
inline constexpr int kExitOk = 0;
inline constexpr int kExitScriptError = 2;
// The longest script line, in bytes: a longer one (a file that is no script, /dev/zero) is
// refused with its line number, not read on until memory runs out.
inline constexpr std::size_t kMaxScriptLine = 64 * 1024;

// Builds the program's main window on the run's host and state; `start` shows it.
using MainFactory = std::function<std::unique_ptr<ui::Window>(ui::Host&, Shared&)>;

// What `seed` gives the program's main window: the learning aids. Null for a program that
// has none.
using AidsHook = std::function<void(ui::Window&)>;
// What `lang` gives it, the same way: the language item of its menu.
using LanguageHook = AidsHook;

// Runs a script against the program whose main window the factory builds and writes the
// transcript to out. dir is the program folder; "/" is added when it lacks one. recordDir is
// the folder of the records, the program folder when empty.
int RunScript(std::string_view script, const std::string& dir, std::ostream& out,
              const MainFactory& makeMain, const std::string& recordDir = {},
              const AidsHook& addAids = nullptr, const LanguageHook& addLanguage = nullptr);

// The same, reading the script from a stream as it runs.
int RunScript(std::istream& script, const std::string& dir, std::ostream& out,
              const MainFactory& makeMain, const std::string& recordDir = {},
              const AidsHook& addAids = nullptr, const LanguageHook& addLanguage = nullptr);

// The same with the program's real main window, frmMain; the records in the program folder,
// or in recordDir.
int RunScript(std::string_view script, const std::string& dir, std::ostream& out);
int RunScript(std::string_view script, const std::string& dir, const std::string& recordDir,
              std::ostream& out);
int RunScript(std::istream& script, const std::string& dir, std::ostream& out);
int RunScript(std::istream& script, const std::string& dir, const std::string& recordDir,
              std::ostream& out);

// --- printers, as `show`, `state` and `board` write their lines ---
std::string StateLine(const ui::Control& c);
// Every control of the window, ordered by name, then index.
std::vector<std::string> WindowLines(const ui::Window& w);
std::vector<std::string> SharedLines(const Shared& s);
std::vector<std::string> BoardLines(const Shared& s);

// Whether a mouse could reach the control: it and every frame around it are visible and
// enabled, and for a menu item also the menus above it.
bool MouseReachable(const ui::Control& c);

}  // namespace mivalo::driver
