// mivalo-class [--page N] DIR|FILE...: the class report of a class folder, or of study logs
// given one by one, as CSV on standard output (UTF-8 with a byte order mark, as the report
// window exports it); page N alone, or all six side by side. The files that are not logs go to
// standard error with why. Exit status 0 when every file was a log, 1 when some were not, 2
// for a command line it cannot use.
#include <getopt.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "records/classreport.h"
#include "records/studylog.h"
#include "ui/classfolder.h"
#include "ui/files.h"
#include "ui/messages.h"
#include "version.h"

namespace {

void Usage(std::ostream& out) {
  out << ui::Text(ui::Msg::ClassUsage) << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  ui::SetLanguage(ui::kJapanese);
  static const option kOptions[] = {{"help", no_argument, nullptr, 'h'},
                                    {"version", no_argument, nullptr, 'v'},
                                    {"page", required_argument, nullptr, 'p'},
                                    {nullptr, 0, nullptr, 0}};
  int page = 0;
  for (int c; (c = getopt_long(argc, argv, "hvp:", kOptions, nullptr)) != -1;) {
    switch (c) {
      case 'h':
        Usage(std::cout);
        return 0;
      case 'v':
        std::cout << "mivalo-class (Mivalo) " MIVALO_VERSION "\n";
        return 0;
      case 'p':
        if (std::string(optarg).size() == 1 && optarg[0] >= '1' &&
            optarg[0] <= '0' + mivalo::kUnits) {
          page = optarg[0] - '0';
          break;
        }
        [[fallthrough]];
      default:  // getopt has named the option
        Usage(std::cerr);
        return 2;
    }
  }
  const std::vector<std::string> paths(argv + optind, argv + argc);
  if (paths.empty()) {
    Usage(std::cerr);
    return 2;
  }
  const std::unique_ptr<ui::FileSystem> disk = ui::MakeDiskFileSystem();
  std::vector<mivalo::ReportFile> files;
  std::vector<mivalo::NotALog> unread;
  for (const std::string& path : paths) {
    for (const ui::FoundFile& f : ui::ClassFiles(path)) {
      const ui::BytesResult read = disk->ReadBytes(f.path, mivalo::kLogReadCap);
      if (read.ok) {
        files.push_back({f.name, read.bytes});
      } else {
        unread.push_back({f.name, read.reason});
      }
    }
  }
  mivalo::ClassReport report = mivalo::BuildClassReport(files);
  unread.insert(unread.end(), report.notLogs.begin(), report.notLogs.end());
  std::cout << mivalo::ReportCsv(report, page);
  for (const mivalo::NotALog& n : unread)
    std::cerr << ui::Text(ui::Msg::ClassNotLogLine, {n.name, n.why}) << "\n";
  return unread.empty() ? 0 : 1;
}
