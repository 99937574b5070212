// Any bytes as a driver script, run in process against the real main window on a fresh
// in-memory program folder holding the shipped data. Nothing may crash, and the run ends
// with a status: the script ran, the program ended, or a line was refused. A program that
// throws (status 1) is a finding.
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mainwin/frmmain.h"
#include "tests/fuzz/oracle.h"
#include "tools/driver.h"
#include "ui/cp932.h"
#include "ui/headless.h"
#include "ui/memfiles.h"

namespace {

// Not a folder of the disk: a `file` line before `start` finds nothing there.
const std::string kDir = "/mivalo-fuzz-program/";

using Files = std::vector<std::pair<std::string, std::vector<std::string>>>;

// The shipped data as the source tree keeps it (UTF-8); in memory the files are lines.
const Files& Shipped() {
  static const Files files = [] {
    Files out;
    for (const char* name : {"ques.dat", "usage.txt", "example1.txt", "example2.txt",
                             "example3.txt", "example4.txt", "example5.txt", "example6.txt"}) {
      std::ifstream in(std::string(MIVALO_SOURCE_DATA) + "/" + name, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      fuzz::Check(in.good() || in.eof(), std::string("cannot read the shipped ") + name);
      out.emplace_back(kDir + name, ui::SplitLines(text.str()));
    }
    return out;
  }();
  return files;
}

std::unique_ptr<ui::Window> MakeMain(ui::Host& host, mivalo::Shared& s) {
  // The driver runs on the headless host; the folder it reads is put in memory here, before
  // the window's load handler reads it.
  auto& headless = dynamic_cast<ui::HeadlessHost&>(host);
  auto files = std::make_unique<ui::MemoryFileSystem>();
  for (const auto& [path, lines] : Shipped())
    files->SetFile(path, lines);
  headless.SetFiles(std::move(files));
  return std::make_unique<mivalo::FrmMain>(host, s);
}

// A tick count is run out one tick at a time: a script may ask for two thousand million.
// That is slow by design, so such inputs are left out.
bool SlowByDesign(std::string_view script) {
  std::size_t at = 0;
  while ((at = script.find("tick", at)) != std::string_view::npos) {
    at += 4;
    std::size_t digits = 0;
    for (std::size_t i = at; i < script.size() && script[i] != '\n'; ++i) {
      const bool digit = script[i] >= '0' && script[i] <= '9';
      digits = digit ? digits + 1 : 0;
      if (digits > 5) return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  if (SlowByDesign(script)) return -1;
  std::ostringstream transcript;
  const int status =
      mivalo::driver::RunScript(script, kDir, transcript, mivalo::driver::MainFactory(MakeMain));
  fuzz::Check(
      status == mivalo::driver::kExitOk || status == mivalo::driver::kExitScriptError,
      "the run ended with status " + std::to_string(status) + " after:\n" + transcript.str());
  return 0;
}
