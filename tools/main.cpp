// mivalo-script [--dir DIR] [SCRIPT]: runs a script against the program without a display
// and prints the transcript on standard output.
#include <fstream>
#include <iostream>
#include <string>

#include "tools/driver.h"

namespace {

int Usage() {
  std::cerr << "usage: mivalo-script [--dir DIR] [SCRIPT]\n";
  return mivalo::driver::kExitScriptError;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = "./";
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
    return mivalo::driver::RunScript(std::cin, dir, std::cout);
  }
  std::ifstream in(scriptPath, std::ios::binary);
  if (!in) {
    std::cerr << "mivalo-script: cannot read " << scriptPath << "\n";
    return mivalo::driver::kExitScriptError;
  }
  return mivalo::driver::RunScript(in, dir, std::cout);
}
