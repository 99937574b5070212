#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "ui/memfiles.h"
#include "ui/qt/qthost.h"

// The lines of a data file as kept in the source tree (UTF-8), for an in-memory program folder.
inline std::vector<std::string> SourceLines(const char* name) {
  QFile f(QStringLiteral(MIVALO_SOURCE_DIR "/data/") + QLatin1String(name));
  std::vector<std::string> lines;
  if (!f.open(QIODevice::ReadOnly)) return lines;
  for (QByteArray line : f.readAll().split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    lines.push_back(line.toStdString());
  }
  while (!lines.empty() && lines.back().empty())
    lines.pop_back();
  return lines;
}

// Gives the host a program folder in memory at dir, holding these data files of the source
// tree; every box is answered OK, and closing the last window leaves the test running.
inline ui::MemoryFileSystem* ProgramInMemory(ui::QtHost& host,
                                             std::initializer_list<const char*> files,
                                             const char* dir = "/app/") {
  auto owned = std::make_unique<ui::MemoryFileSystem>();
  ui::MemoryFileSystem* fs = owned.get();
  for (const char* name : files)
    fs->SetFile(std::string(dir) + name, SourceLines(name));
  host.SetFiles(std::move(owned));
  host.SetProgramDir(dir);
  host.SetQuitWhenLastClosed(false);
  host.SetBoxHook(
      [](const std::string&, ui::BoxKind, const std::string&) { return ui::Answer::OK; });
  return fs;
}
