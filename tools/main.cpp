// mivalo-script [--dir DIR] [SCRIPT]: runs a script against the program without a display
// and prints the transcript on standard output.
#include <getopt.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/driver.h"
#include "ui/folders.h"
#include "ui/messages.h"
#include "version.h"

namespace {

constexpr const char* kUsage = "usage: mivalo-script [--dir DIR] [SCRIPT]\n";
constexpr const char* kOptions =
    "  --dir DIR      the program folder: its data and its records\n"
    "  -h, --help     print this help and exit\n"
    "  -v, --version  print the version and exit\n"
    "SCRIPT is read from standard input when it is missing or -.\n";

int Usage() {
  std::cerr << kUsage;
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
  enum { kDir = 256 };
  static const option kLong[] = {{"dir", required_argument, nullptr, kDir},
                                 {"help", no_argument, nullptr, 'h'},
                                 {"version", no_argument, nullptr, 'v'},
                                 {nullptr, 0, nullptr, 0}};
  std::string dir;
  for (int c; (c = getopt_long(argc, argv, "hv", kLong, nullptr)) != -1;) {
    switch (c) {
      case kDir:
        dir = optarg;
        break;
      case 'h':
        std::cout << kUsage << kOptions;
        return mivalo::driver::kExitOk;
      case 'v':
        std::cout << "mivalo-script (Mivalo) " MIVALO_VERSION "\n";
        return mivalo::driver::kExitOk;
      default:  // getopt has named the option
        return Usage();
    }
  }
  if (argc - optind > 1) return Usage();
  const std::string scriptPath = optind < argc ? argv[optind] : "";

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
