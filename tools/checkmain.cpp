// mivalo-check [FILE]: checks a problem file (by default the program's ques.dat, beside
// this program) before it goes to the students; see tools/check.h.
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "tools/check.h"
#include "ui/messages.h"

namespace {

// The folder of this program, where the program mivalo keeps its ques.dat.
std::string ProgramFolder(const char* argv0) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = std::filesystem::path(argv0 != nullptr ? argv0 : "");
  const std::string folder = self.parent_path().string();
  return folder.empty() ? "./" : folder + "/";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 ||
      (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
    std::cerr << ui::Text(ui::Msg::CheckUsage) << "\n";
    return argc > 2 ? mivalo::check::kUnreadable : mivalo::check::kUsable;
  }
  const std::string path = argc == 2 ? argv[1] : ProgramFolder(argv[0]) + "ques.dat";
  return mivalo::check::CheckProblemFile(path, std::cout, std::cerr);
}
