#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <string>
#include <vector>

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
