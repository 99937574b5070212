// mivalo-check [FILE]: checks a problem file before it goes to the students; by default the
// ques.dat the program mivalo beside it reads (its own folder's, or the installed data's).
// See tools/check.h.
#include <getopt.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "tools/check.h"
#include "ui/folders.h"
#include "ui/headless.h"
#include "ui/messages.h"
#include "version.h"

namespace {

void Usage(std::ostream& out) {
  out << ui::Text(ui::Msg::CheckUsage) << "\n" << ui::Text(ui::Msg::CheckOptions) << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  ui::SetLanguage(ui::kJapanese);
  static const option kOptions[] = {{"help", no_argument, nullptr, 'h'},
                                    {"version", no_argument, nullptr, 'v'},
                                    {nullptr, 0, nullptr, 0}};
  for (int c; (c = getopt_long(argc, argv, "hv", kOptions, nullptr)) != -1;) {
    switch (c) {
      case 'h':
        Usage(std::cout);
        return mivalo::check::kUsable;
      case 'v':
        std::cout << "mivalo-check (Mivalo) " MIVALO_VERSION "\n";
        return mivalo::check::kUsable;
      default:  // getopt has named the option
        Usage(std::cerr);
        return mivalo::check::kUnreadable;
    }
  }
  if (argc - optind > 1) {
    Usage(std::cerr);
    return mivalo::check::kUnreadable;
  }
  const std::string path = optind < argc
                               ? argv[optind]
                               : ui::FindDataDir(ui::ExecutableDir(argv[0]), [](const char* name) {
                                   return std::getenv(name);
                                 }) + "ques.dat";
  // Nothing is shown: what the program would say is written out.
  ui::HeadlessHost host;
  return mivalo::check::CheckProblemFile(host, path, std::cout, std::cerr);
}
