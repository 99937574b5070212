// mivalo-script [--dir DIR] [SCRIPT]: runs a script against the program without a display
// and prints the transcript on standard output.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/driver.h"
#include "ui/folders.h"
#include "ui/messages.h"

namespace {

int Usage() {
  std::cerr << "usage: mivalo-script [--dir DIR] [SCRIPT]\n";
  return mivalo::driver::kExitScriptError;
}

// With no --dir and no ques.dat in the current folder (an installed driver started anywhere),
// the folders are found as the program finds them; dir is set to the data, and the record
// folder returned. Otherwise the records are in the program folder (empty).
std::string FindInstalledFolders(std::string& dir, const char* argv0) {
  std::error_code ec;
  if (!dir.empty() || std::filesystem::is_regular_file("ques.dat", ec)) return {};
  const ui::Folders found =
      ui::FindFolders(ui::ExecutableDir(argv0), [](const char* name) { return std::getenv(name); });
  dir = found.data;
  if (found.records != dir) ui::MakePrivateFolder(found.records);
  return found.records;
}

}  // namespace

int main(int argc, char** argv) {
  ui::SetLanguage(ui::kJapanese);
  std::string dir;
  std::string scriptPath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--dir") {
      if (i + 1 >= argc) return Usage();
      dir = argv[++i];
    } else if (arg == "-h" || arg == "--help") {
      Usage();
      return 0;
    } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
      return Usage();
    } else if (scriptPath.empty()) {
      scriptPath = arg;
    } else {
      return Usage();
    }
  }

  // The script is read as it runs and the transcript written as it comes.
  if (scriptPath.empty() || scriptPath == "-") {
    const std::string recordDir = FindInstalledFolders(dir, argc > 0 ? argv[0] : nullptr);
    return mivalo::driver::RunScript(std::cin, dir.empty() ? "./" : dir, recordDir, std::cout);
  }
  // A folder opens as a stream and then reads as an empty script.
  std::error_code ec;
  std::ifstream in;
  const bool folder = std::filesystem::is_directory(scriptPath, ec);
  if (!folder) in.open(scriptPath, std::ios::binary);
  if (folder || !in) {
    std::cerr << "mivalo-script: cannot read " << scriptPath << "\n";
    return mivalo::driver::kExitScriptError;
  }
  const std::string recordDir = FindInstalledFolders(dir, argc > 0 ? argv[0] : nullptr);
  return mivalo::driver::RunScript(in, dir.empty() ? "./" : dir, recordDir, std::cout);
}
