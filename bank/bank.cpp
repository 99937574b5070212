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

// Quiet: a language without titles.txt, or with a broken one, shows ques.dat's titles.
void LoadTitles(Bank& s, const std::string& appDir, ui::Host& host) {
  constexpr ui::ReadLimits kTitleLimits{64, 64 * 1024, true};
  s.TitleIn.assign(ui::LanguageCount(), {});
  for (ui::Language l = 1; l < ui::LanguageCount(); ++l) {
    const std::string path = appDir + std::string(ui::LanguageCode(l)) + "/titles.txt";
    if (host.Files().Find(path).status != ui::Lookup::Status::Found) continue;
    for (const std::string& line : host.Files().ReadLines(path, kTitleLimits).lines) {
      const std::size_t tab = line.find('\t');
      if (tab != std::string::npos && tab > 0 && tab + 1 < line.size())
        s.TitleIn[l][line.substr(0, tab)] = line.substr(tab + 1);
    }
  }
}

}  // namespace

const std::string& UnitTitle(const Bank& b, int u) {
  static const std::string kNone;
  if (u < 1 || u > kUnits) return kNone;
  const std::string& title = b.UnitName[static_cast<std::size_t>(u)];
  const ui::Language l = ui::CurrentLanguage();
  if (l >= b.TitleIn.size()) return title;
  const auto it = b.TitleIn[l].find(title);
  return it != b.TitleIn[l].end() ? it->second : title;
}

bool LoadQuestions(Bank& s, const std::string& appDir, ui::Host& host) {
  const std::string path = appDir + "ques.dat";
  if (!ui::FileExists(host, path)) return false;
  ui::ReadResult read = host.Files().ReadLines(path, kQuesLimits);
  LoadTitles(s, appDir, host);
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
