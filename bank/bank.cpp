#include "bank/bank.h"

#include "ui/fileexists.h"
#include "ui/files.h"
#include "ui/host.h"
#include "ui/messages.h"

namespace mivalo {

namespace {
constexpr int kQuesLines = 6 * (1 + kProblems);
// The problem file is about 1 KB; the cap only keeps out a file that is none.
constexpr ui::ReadLimits kQuesLimits{kQuesLines, 64 * 1024};
}  // namespace

bool LoadQuestions(Bank& s, const std::string& appDir, ui::Host& host) {
  const std::string path = appDir + "ques.dat";
  if (!ui::FileExists(host, path)) return false;
  ui::ReadResult read = host.Files().ReadLines(path, kQuesLimits);
  // Lines after the 36th are never read, so a fault beyond them does not matter; a file
  // over the cap reads as no lines.
  if (read.lines.size() < static_cast<std::size_t>(kQuesLines)) {
    host.MsgBox(ui::Text(ui::Msg::DataReadError), ui::BoxKind::Warning,
                ui::Text(ui::Msg::TitleConfirm));
    return false;
  }
  std::size_t line = 0;
  for (int u = 1; u <= kUnits; ++u) {
    s.UnitName[u] = read.lines[line++];
    for (int p = 1; p <= kProblems; ++p)
      s.Problem[p][u] = read.lines[line++];
  }
  return true;
}

}  // namespace mivalo
