// Placeholder disk file layer (UTF-8, LF or CR LF); the code page 932 layer replaces it.
#include <filesystem>
#include <fstream>

#include "ui/files.h"

namespace ui {
namespace {
class PlainDisk : public FileSystem {
 public:
  Lookup Find(const std::string& path) override {
    std::error_code ec;
    return {std::filesystem::is_regular_file(path, ec) ? Lookup::Status::Found
                                                       : Lookup::Status::NotFound,
            0};
  }
  ReadResult ReadLines(const std::string& path) override {
    ReadResult r;
    std::ifstream in(path, std::ios::binary);
    if (!in) return {{}, false, "open"};
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      r.lines.push_back(line);
    }
    return r;
  }
  WriteResult WriteLines(const std::string& path, const std::vector<std::string>& lines) override {
    std::ofstream out(path, std::ios::binary);
    for (const auto& l : lines) out << l << "\r\n";
    return {static_cast<bool>(out), ""};
  }
};
}  // namespace
std::unique_ptr<FileSystem> MakeDiskFileSystem() { return std::make_unique<PlainDisk>(); }
}  // namespace ui
