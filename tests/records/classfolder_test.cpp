// The class folder: where its setting is found, the names of the students' subfolders, and two
// user accounts saving at once into one class folder, each in its own subfolder, losing nothing.
#include "ui/classfolder.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "records/records.h"
#include "records/studylog.h"
#include "ui/headless.h"

namespace {

namespace fs = std::filesystem;

// Exercises the class folder functions on a real directory tree, and in the last test from two
// real processes under two user ids. Each test works below a temporary directory of its own,
// root_, which the fixture creates and deletes again, so tests share no files. The setting test
// feeds ClassSetting a made-up environment, and the saving test goes through PrepareClassFolder,
// SaveRecord and AppendLog before it reads the results back from disk.
class ClassFolderTest : public ::testing::Test {
 protected:
  ClassFolderTest() {
    std::string tmpl = (fs::temp_directory_path() / "mivalo-class-XXXXXX").string();
    // mkdtemp writes the chosen name over the XXXXXX in tmpl, so it needs a writable buffer, and
    // root_ may be set only afterwards. EXPECT is used because ASSERT returns from the function,
    // which a constructor does not allow.
    EXPECT_NE(::mkdtemp(tmpl.data()), nullptr);
    root_ = tmpl;
  }
  ~ClassFolderTest() override {
    // The overload with an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the whole test run.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  fs::path root_;
};

TEST_F(ClassFolderTest, TheSettingIsTheUsersElseTheSystemsFirst) {
  const fs::path user = root_ / "home/.config/mivalo/mivalo.conf";
  const fs::path system1 = root_ / "etc1/mivalo/mivalo.conf";
  const fs::path system2 = root_ / "etc2/mivalo/mivalo.conf";
  // Stands in for the process environment. The relative entry sits between the two absolute ones,
  // so the first find in etc2 also shows that it does not end the search.
  std::map<std::string, std::string> env = {
      {"HOME", (root_ / "home").string()},
      {"XDG_CONFIG_DIRS", (root_ / "etc1").string() + ":relative:" + (root_ / "etc2").string()}};
  auto setting = [&] {
    // Answers as getenv does, with null for an unset name. The pointer leads into the map's own
    // string, so env must not change while ClassSetting runs.
    return ui::ClassSetting([&](const char* name) -> const char* {
      auto it = env.find(name);
      return it == env.end() ? nullptr : it->second.c_str();
    });
  };
  EXPECT_EQ(setting(), "");
  // The files are added from the weakest to the strongest, so each new one has to win over those
  // already there.
  Write(system2, "class = /srv/class2\n");
  EXPECT_EQ(setting(), "/srv/class2");
  // One file with a comment, a foreign key, blanks before the key, and a blank and CR after the
  // value.
  Write(system1, "# the school's\nother=1\n  class=/srv/class 1 \r\n");
  EXPECT_EQ(setting(), "/srv/class 1") << "blanks inside the value stay";
  Write(user, "class=/home/me/class\n");
  EXPECT_EQ(setting(), "/home/me/class");
  Write(user, "class=/home/me/class2");
  EXPECT_EQ(setting(), "/home/me/class2") << "a last line without its line end";
  // The xdg folder holds no mivalo.conf, so the search goes on to etc1 although the file under
  // ~/.config still exists.
  env["XDG_CONFIG_HOME"] = (root_ / "xdg").string();
  EXPECT_EQ(setting(), "/srv/class 1") << "XDG_CONFIG_HOME in place of ~/.config";
}

TEST(ClassFolderNames, AStudentsNameBecomesOneSafeFolderName) {
  struct Row {
    const char* name;
    const char* given;
    std::string folder;
  };
  // In the second row the leading dots go and the three separators become one underscore each; in
  // the fourth the last six characters give six underscores.
  const std::vector<Row> rows = {
      {"a Japanese name as it is", "山田 花子", "山田 花子"},
      {"separators", "../a/b\\c", "_a_b_c"},
      {"a leading dot", ".hidden", "hidden"},
      {"reserved characters and control ones", "a:b*c?\"<>|\t", "a_b_c______"},
      {"only dots", "..", ""},
  };
  for (const Row& r : rows)
    EXPECT_EQ(ui::SafeFolderName(r.given), r.folder) << r.name;
  std::string long_name;
  for (int i = 0; i < 30; ++i)
    long_name += "山";  // 3 bytes each
  // Thirty characters make 90 bytes. 21 of them take 63, and a cut at exactly 64 would split the
  // 22nd.
  EXPECT_EQ(ui::SafeFolderName(long_name).size(), 63u) << "cut at 64 bytes, on a character";
}

TEST_F(ClassFolderTest, AFolderThatCannotBeWrittenIsNotUsed) {
  // A missing path and a plain file fail for the superuser too, whom a folder without write
  // permission would not stop.
  EXPECT_FALSE(ui::PrepareClassFolder((root_ / "missing").string(), "a", "me").ok);
  Write(root_ / "file", "x");
  EXPECT_FALSE(ui::PrepareClassFolder((root_ / "file").string(), "a", "me").ok);
}

// One account's saves and log rows into its subfolder, as the program makes them.
bool SaveAs(const std::string& classDir, const std::string& name, const std::string& account,
            int solves) {
  // This runs in a forked child, where a failed gtest check would not reach the parent, so
  // failures go back as a bool that becomes the exit status.
  const ui::ClassFolder folder = ui::PrepareClassFolder(classDir, name, account);
  if (!folder.ok) return false;
  ui::HeadlessHost host;
  host.SetToday("2026/05/06");
  mivalo::Records records;
  for (int i = 0; i < solves; ++i) {
    // The same problem is saved each time, so its count must end at solves.
    mivalo::SaveRecord(records, folder.dir, {1, 1, 10}, host);
    mivalo::LogRow row;
    row.start = std::to_string(i);
    row.name = name;
    row.unit = 1;
    row.problem = 1;
    row.outcome = mivalo::LogOutcome::Solved;
    std::vector<mivalo::LogRow> pending = {row};
    if (!mivalo::AppendLog(pending, folder.dir, host)) return false;
  }
  // A box on the host counts as a failure as well.
  return host.boxes().empty();
}

// A class shares one folder under several accounts: with one map.dat the second account could
// not replace the first one's file. Each account has its own subfolder instead.
TEST_F(ClassFolderTest, TwoAccountsSavingAtOnceLoseNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "changing user needs the superuser";
  // The teacher's folder: the group reads, students may only add their folders (3773:
  // setgid, sticky, no listing for others).
  const fs::path classDir = root_ / "class";
  fs::create_directory(classDir);
  const gid_t teachers = 65533;
  ASSERT_EQ(::chown(classDir.c_str(), 0, teachers), 0);
  ASSERT_EQ(::chmod(classDir.c_str(), 03773), 0);
  // mkdtemp makes the directory with mode 0700; without this the children could not pass through
  // it once they have given up root.
  ASSERT_EQ(::chmod(root_.c_str(), 0755), 0);
  constexpr int kSolves = 25;

  struct Account {
    uid_t uid;
    const char* account;
  };
  const Account accounts[] = {{65534, "alice"}, {65532, "bob"}};
  std::vector<pid_t> children;
  for (const Account& a : accounts) {
    // Both children are started before either is waited for, so that their saves can overlap.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The group is changed first, since after setuid the process may no longer do it. _exit keeps
    // the child from running on into the parent's checks and the fixture's cleanup. Status 2 means
    // the user change failed, 1 that SaveAs did.
    if (pid == 0) {
      // Both give the same name: the second account's folder takes its account's name too.
      if (::setgid(a.uid) != 0 || ::setuid(a.uid) != 0) ::_exit(2);
      ::_exit(SaveAs(classDir.string(), "山田", a.account, kSolves) ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }

  std::vector<std::string> folders;
  for (const auto& entry : fs::directory_iterator(classDir))
    folders.push_back(entry.path().filename().string());
  // Directory order is not fixed. Sorting puts the plain name before the same name with a suffix,
  // whichever account came first.
  std::sort(folders.begin(), folders.end());
  ASSERT_EQ(folders.size(), 2u);
  EXPECT_TRUE(folders[0] == "山田" && (folders[1] == "山田-alice" || folders[1] == "山田-bob"))
      << folders[0] << " " << folders[1];
  for (const std::string& f : folders) {
    SCOPED_TRACE(f);
    const fs::path dir = classDir / f;
    struct stat st {};
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 02750u) << "the group reads, no one else";
    EXPECT_EQ(st.st_gid, teachers) << "the class folder's group";
    ASSERT_EQ(::stat((dir / "map.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    const std::string map = Read(dir / "map.dat");
    // The literal 25 is kSolves and has to change with it.
    EXPECT_EQ(map.substr(0, 5), " 25 \r") << "every solve counted";
    const mivalo::LogRead log = mivalo::ReadLog(Read(dir / "log.csv"));
    ASSERT_TRUE(log.ok) << log.reason;
    EXPECT_EQ(log.rows.size(), static_cast<std::size_t>(kSolves));
  }
}

}  // namespace
