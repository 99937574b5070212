#pragma once

#include <functional>
#include <string>

namespace ui {

// An environment variable's value, nullptr when it is not set (std::getenv in the programs,
// a table in tests).
using EnvLookup = std::function<const char*(const char*)>;

// Where the program finds its files. Both folders end in '/'.
struct Folders {
  std::string data;     // ques.dat and the help pages
  std::string records;  // map.dat
};

// The folder of the data: the program's own folder when it holds ques.dat (a portable folder,
// the build folder); else share/mivalo beside the program's bin/ (an installed prefix, found
// from wherever it was moved to); else mivalo/ in each folder of $XDG_DATA_DIRS (default
// /usr/local/share:/usr/share). When none holds ques.dat, the program's own folder, so the
// missing file is reported there.
std::string FindDataDir(const std::string& programDir, const EnvLookup& env);

// The folder of the records: the data folder when it is the program's own and the program
// may write there; else the user's own folder, $XDG_DATA_HOME/mivalo (default
// ~/.local/share/mivalo), so every user of an installed program keeps their own records.
// Without a home folder, the data folder.
std::string FindRecordDir(const std::string& programDir, const std::string& dataDir,
                          const EnvLookup& env);

Folders FindFolders(const std::string& programDir, const EnvLookup& env);

// Makes the folder and any missing parents; each folder made here is private to the user
// (0700). True when it is there afterwards.
bool MakePrivateFolder(const std::string& dir);

// The folder of the running program, ending in '/': from /proc/self/exe where there is one,
// else the folder argv0 names, else the current folder.
std::string ExecutableDir(const char* argv0);

}  // namespace ui
