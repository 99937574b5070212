// Where the data and the records are found, on folder layouts built in a temporary folder.
#include "ui/folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class FoldersTest : public ::testing::Test {
 protected:
  FoldersTest() {
    std::string tmpl = (fs::temp_directory_path() / "mivalo-folders-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) != nullptr) root_ = tmpl + "/";
  }
  ~FoldersTest() override {
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
  }

  // Makes each path under the root: a folder when it ends in '/', else a file.
  void Make(const std::vector<std::string>& paths) const {
    for (const std::string& p : paths) {
      const fs::path full = root_ + p;
      if (p.back() == '/') {
        fs::create_directories(full);
      } else {
        fs::create_directories(full.parent_path());
        std::ofstream(full) << "x\r\n";
      }
    }
  }

  // "{T}" in a value stands for the root.
  ui::EnvLookup Env(std::map<std::string, std::string> vars) {
    for (auto& [name, value] : vars) {
      for (auto at = value.find("{T}"); at != std::string::npos; at = value.find("{T}"))
        value.replace(at, 3, root_);
    }
    env_ = std::move(vars);
    return [this](const char* name) -> const char* {
      const auto it = env_.find(name);
      return it == env_.end() ? nullptr : it->second.c_str();
    };
  }

  std::string root_;
  std::map<std::string, std::string> env_;
};

TEST_F(FoldersTest, DataAndRecordsForEachLayout) {
  ASSERT_FALSE(root_.empty());
  struct Row {
    const char* name;
    std::vector<std::string> paths;
    std::string program;
    std::map<std::string, std::string> env;
    std::string data, records;  // under the root
  };
  // No row may find data installed on this machine: the system folders are the root's.
  const std::string none = "{T}nowhere";
  const std::vector<Row> rows = {
      {"a portable folder keeps its data and its records",
       {"app/ques.dat"},
       "app/",
       {{"XDG_DATA_DIRS", none}, {"XDG_DATA_HOME", "{T}home/data"}},
       "app/",
       "app/"},
      {"an installed prefix: data beside bin/, records in the user's data folder",
       {"usr/bin/", "usr/share/mivalo/ques.dat"},
       "usr/bin/",
       {{"XDG_DATA_DIRS", none}, {"XDG_DATA_HOME", "{T}home/data"}},
       "usr/share/mivalo/",
       "home/data/mivalo/"},
      {"a moved prefix is found from where the binary is now",
       {"usr/share/mivalo/ques.dat", "moved/here/bin/", "moved/here/share/mivalo/ques.dat"},
       "moved/here/bin",
       {{"XDG_DATA_DIRS", "{T}usr/share"}, {"HOME", "{T}home"}},
       "moved/here/share/mivalo/",
       "home/.local/share/mivalo/"},
      {"the program's own folder before its prefix",
       {"usr/bin/ques.dat", "usr/share/mivalo/ques.dat"},
       "usr/bin/",
       {{"XDG_DATA_DIRS", none}, {"HOME", "{T}home"}},
       "usr/bin/",
       "usr/bin/"},
      {"the prefix before the system data folders",
       {"opt/bin/", "opt/share/mivalo/ques.dat", "sys/mivalo/ques.dat"},
       "opt/bin/",
       {{"XDG_DATA_DIRS", "{T}sys"}, {"HOME", "{T}home"}},
       "opt/share/mivalo/",
       "home/.local/share/mivalo/"},
      {"the system data folders in their order, empty entries skipped",
       {"bin/", "b/mivalo/ques.dat", "a/mivalo/ques.dat"},
       "bin/",
       {{"XDG_DATA_DIRS", "::{T}none:{T}b/:{T}a"}, {"HOME", "{T}home"}},
       "b/mivalo/",
       "home/.local/share/mivalo/"},
      {"a folder named ques.dat is no data",
       {"usr/bin/ques.dat/", "usr/share/mivalo/ques.dat"},
       "usr/bin/",
       {{"XDG_DATA_DIRS", none}, {"HOME", "{T}home"}},
       "usr/share/mivalo/",
       "home/.local/share/mivalo/"},
      {"no data anywhere: the program's folder, where the missing file is then reported",
       {"usr/bin/"},
       "usr/bin/",
       {{"XDG_DATA_DIRS", none}, {"HOME", "{T}home"}},
       "usr/bin/",
       "usr/bin/"},
      {"a relative XDG_DATA_HOME is ignored",
       {"usr/bin/", "usr/share/mivalo/ques.dat"},
       "usr/bin/",
       {{"XDG_DATA_DIRS", none}, {"XDG_DATA_HOME", "relative"}, {"HOME", "{T}home"}},
       "usr/share/mivalo/",
       "home/.local/share/mivalo/"},
      {"no home at all: the records stay with the data",
       {"usr/bin/", "usr/share/mivalo/ques.dat"},
       "usr/bin/",
       {{"XDG_DATA_DIRS", none}},
       "usr/share/mivalo/",
       "usr/share/mivalo/"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    fs::remove_all(root_);
    fs::create_directories(root_);
    Make(r.paths);
    const ui::Folders f = ui::FindFolders(root_ + r.program, Env(r.env));
    EXPECT_EQ(f.data, root_ + r.data);
    EXPECT_EQ(f.records, root_ + r.records);
  }
}

// The case of the issue: the data beside a binary that the user may not write to.
bool RecordsLeaveAFolderTheUserCannotWrite(const std::string& root) {
  const std::string program = root + "bin/";
  fs::create_directories(program);
  std::ofstream(program + "ques.dat") << "x\r\n";
  fs::permissions(program, fs::perms::owner_read | fs::perms::owner_exec);
  const std::string home = root + "home";
  const ui::Folders f = ui::FindFolders(program, [&](const char* name) -> const char* {
    return std::string(name) == "HOME" ? home.c_str() : nullptr;
  });
  fs::permissions(program, fs::perms::owner_all);
  return f.data == program && f.records == home + "/.local/share/mivalo/";
}

TEST_F(FoldersTest, ReadOnlyProgramFolderSendsTheRecordsToTheUser) {
  ASSERT_FALSE(root_.empty());
  if (::geteuid() != 0) {
    EXPECT_TRUE(RecordsLeaveAFolderTheUserCannotWrite(root_));
    return;
  }
  // The superuser may write anywhere, so check as an ordinary user in a child, in a folder
  // of its own (the root's folder is private to the superuser). _Exit: no leak check
  // after giving up the user id, which the sanitizer could not trace.
  EXPECT_EXIT(
      {
        if (::setegid(65534) != 0 || ::seteuid(65534) != 0) std::_Exit(2);
        std::string tmpl = (fs::temp_directory_path() / "mivalo-folders-user-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr) std::_Exit(3);
        const bool good = RecordsLeaveAFolderTheUserCannotWrite(tmpl + "/");
        std::error_code ec;
        fs::remove_all(tmpl, ec);
        std::_Exit(good ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(FoldersTest, PrivateFolderIsMadeWithItsParentsAndOnlyTheUserMayEnter) {
  ASSERT_FALSE(root_.empty());
  const std::string dir = root_ + "home/.local/share/mivalo/";
  ASSERT_TRUE(ui::MakePrivateFolder(dir));
  EXPECT_EQ(fs::status(dir).permissions(), fs::perms::owner_all);
  // So is every folder made on the way (the base directory convention's 0700).
  for (const char* made : {"home", "home/.local", "home/.local/share"})
    EXPECT_EQ(fs::status(root_ + made).permissions(), fs::perms::owner_all) << made;

  // A folder that is already there keeps its mode.
  fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  EXPECT_TRUE(ui::MakePrivateFolder(dir));
  EXPECT_EQ(fs::status(dir).permissions(),
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);

  // A file in the way: no folder, and it says so.
  Make({"file"});
  EXPECT_FALSE(ui::MakePrivateFolder(root_ + "file/mivalo/"));
  EXPECT_FALSE(ui::MakePrivateFolder(root_ + "file"));
}

}  // namespace
