// mivalo-check [FILE]: checks a problem file before it goes to the students; by default the
// ques.dat the program mivalo beside it reads (its own folder's, or the installed data's).
// See tools/check.h.
#include <cstdlib>
#include <iostream>
#include <string>

#include "tools/check.h"
#include "ui/folders.h"
#include "ui/headless.h"
#include "ui/messages.h"

int main(int argc, char** argv) {
  ui::SetLanguage(ui::kJapanese);
  const std::string first = argc >= 2 ? argv[1] : "";
  if (argc > 2 || first == "-h" || first == "--help") {
    std::cerr << ui::Text(ui::Msg::CheckUsage) << "\n";
    return argc > 2 ? mivalo::check::kUnreadable : mivalo::check::kUsable;
  }
  const std::string path =
      argc == 2 ? first : ui::FindDataDir(ui::ExecutableDir(argv[0]), [](const char* name) {
                            return std::getenv(name);
                          }) + "ques.dat";
  // Nothing is shown: what the program would say is written out.
  ui::HeadlessHost host;
  return mivalo::check::CheckProblemFile(host, path, std::cout, std::cerr);
}
