// mivalo-script [--dir DIR] [SCRIPT]: runs a script against the program without a display
// and prints the transcript on standard output.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "tools/driver.h"
#include "ui/folders.h"

namespace {

int Usage() {
  std::cerr << "usage: mivalo-script [--dir DIR] [SCRIPT]\n";
  return mivalo::driver::kExitScriptError;
}

}  // namespace

int main(int argc, char** argv) {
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

  std::ostringstream text;
  if (scriptPath.empty() || scriptPath == "-") {
    text << std::cin.rdbuf();
  } else {
    // A folder opens as a stream here and then reads as an empty script.
    std::error_code ec;
    const bool folder = std::filesystem::is_directory(scriptPath, ec);
    std::ifstream in;
    if (!folder) in.open(scriptPath, std::ios::binary);
    if (folder || !in) {
      std::cerr << "mivalo-script: cannot read " << scriptPath << "\n";
      return mivalo::driver::kExitScriptError;
    }
    text << in.rdbuf();
  }
  std::string recordDir;
  std::error_code ec;
  if (dir.empty() && !std::filesystem::is_regular_file("ques.dat", ec)) {
    // Not started in a program folder: use the installed data, as the program does.
    const ui::Folders found = ui::FindFolders(ui::ExecutableDir(argc > 0 ? argv[0] : nullptr),
                                              [](const char* name) { return std::getenv(name); });
    dir = found.data;
    recordDir = found.records;
    if (recordDir != dir) ui::MakePrivateFolder(recordDir);
  }
  return mivalo::driver::RunScript(text.str(), dir.empty() ? "./" : dir, recordDir, std::cout);
}
