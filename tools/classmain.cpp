// mivalo-class [--page N] DIR|FILE...: the class report of a class folder, or of study logs
// given one by one, as CSV on standard output (UTF-8 with a byte order mark, as the report
// window exports it); page N alone, or all six side by side. The files that are not logs go to
// standard error with why. Exit status 0 when every file was a log, 1 when some were not, 2
// for a command line it cannot use.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "records/classreport.h"
#include "records/studylog.h"
#include "ui/classfolder.h"
#include "ui/files.h"
#include "ui/messages.h"

int main(int argc, char** argv) {
  ui::SetLanguage(ui::kJapanese);
  int page = 0;
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      std::cout << ui::Text(ui::Msg::ClassUsage) << "\n";
      return 0;
    }
    if (arg == "--page" && i + 1 < argc) {
      const std::string n = argv[++i];
      if (n.size() != 1 || n[0] < '1' || n[0] > '0' + mivalo::kUnits) {
        std::cerr << ui::Text(ui::Msg::ClassUsage) << "\n";
        return 2;
      }
      page = n[0] - '0';
    } else if (arg.rfind("-", 0) == 0 && arg.size() > 1) {
      std::cerr << ui::Text(ui::Msg::ClassUsage) << "\n";
      return 2;
    } else {
      paths.push_back(arg);
    }
  }
  if (paths.empty()) {
    std::cerr << ui::Text(ui::Msg::ClassUsage) << "\n";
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
