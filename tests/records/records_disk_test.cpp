// The record file on the real disk: links, huge files, every failing system call, and two
// programs saving into one folder at once.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "records/frmpage.h"
#include "records/records.h"
#include "tests/files/syscall_faults.h"
#include "ui/diskfiles.h"
#include "ui/headless.h"

namespace {

namespace fs = std::filesystem;
using files_test::KindName;
using files_test::SyscallFaults;
using Lines = std::vector<std::string>;

// Runs loading, saving and erasing of the record file against real folders under the system's
// temporary directory. Each scenario gets a fresh folder and host, writes a map.dat in some state,
// runs the operation and compares the bytes left on disk, the boxes shown and the counts in
// memory. For failures, a clean run first counts the system calls, then the scenario is repeated
// with each of them failing in turn. The last test lets several threads, each with its own host
// and records, save into one folder at once.
const std::string kReadFailed = "マップの読み込みに失敗しました";
const std::string kWriteFailed = "マップの書き込みに失敗しました";
const std::string kEraseFailed = "マップの初期化に失敗しました";

class RecordsDisk : public ::testing::Test {
 protected:
  RecordsDisk() {
    // mkdtemp replaces the six X characters in this buffer with a unique suffix, so it needs
    // writable storage, and root_ can be set only after the call.
    std::string tmpl = (fs::temp_directory_path() / "mivalo-records-XXXXXX").string();
    EXPECT_NE(::mkdtemp(tmpl.data()), nullptr);
    root_ = tmpl;
    Fresh();
  }
  ~RecordsDisk() override {
    std::error_code ec;
    // The error_code overload keeps a failed clean-up from throwing out of the destructor.
    fs::remove_all(root_, ec);
  }
  // An empty program folder of its own.
  void Fresh() {
    // The counter gives every run its own name, run0, run1 and so on, so files left by one run
    // cannot affect the next.
    dir_ = root_ / ("run" + std::to_string(runs_++));
    fs::create_directory(dir_);
    // A new host also drops the boxes and any file system with injected faults from the run
    // before. The fixed date makes the saved bytes predictable.
    host_ = std::make_unique<ui::HeadlessHost>();
    host_->SetToday("2026/05/06");
  }
  std::string Dir() const { return dir_.string() + "/"; }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  void WriteBytes(const std::string& name, const std::string& bytes) const {
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before the code under test opens it.
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string Bytes(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_))
      names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The boxes shown, but for the erase command's question.
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& b : host_->boxes()) {
      if (b.text != "マップを消去してもいいですか。") texts.push_back(b.text);
    }
    return texts;
  }
  // The bytes of a map.dat whose every record is count, seconds, date.
  static std::string MapBytes(const std::string& count, const std::string& sec,
                              const std::string& date, int records = 30) {
    // The default of 30 records makes the 90 lines of a complete file. With 20 records there are
    // only 60 lines, which the loader treats as unreadable.
    std::string bytes;
    for (int i = 0; i < records; ++i)
      bytes += count + "\r\n" + sec + "\r\n" + date + "\r\n";
    return bytes;
  }

  fs::path root_, dir_;
  int runs_ = 0;
  std::unique_ptr<ui::HeadlessHost> host_;
  // Fresh does not reset these, so a test that runs several scenarios has to clear them itself.
  mivalo::Records records_;
};

TEST_F(RecordsDisk, LinkedMapIsNeitherReadNorCopiedThrough) {
  fs::create_directory(root_ / "home");
  const std::string secret = (root_ / "home" / "private").string();
  std::ofstream(secret, std::ios::binary) << "secret\r\n";
  fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);
  // One target is an ordinary private file, the other a kernel file that shows this process's
  // environment. Neither may be followed through the link.
  for (const std::string& target : {secret, std::string("/proc/self/environ")}) {
    SCOPED_TRACE(target);
    Fresh();
    records_ = mivalo::Records{};
    fs::create_symlink(target, dir_ / "map.dat");
    mivalo::LoadRecords(records_, Dir(), *host_);
    EXPECT_EQ(BoxTexts(),
              Lines{kReadFailed + "\r\n" + Path("map.bak") + "　に元のファイルを残します"});
    mivalo::SaveRecord(records_, Dir(), {1, 1, 5}, *host_);
    // Still only the box from loading, so the save itself reported nothing.
    EXPECT_EQ(host_->boxes().size(), 1u) << "the save replaces the link";

    // The link is kept as the link; no file in the folder holds a byte from behind it.
    EXPECT_TRUE(fs::is_symlink(dir_ / "map.bak"));
    EXPECT_EQ(fs::read_symlink(dir_ / "map.bak"), target);
    // symlink_status looks at the entry itself. Plain status would follow a link and accept one
    // that points to a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / "map.dat")));
    EXPECT_EQ(host_->Files().ReadLines(Path("map.dat")).lines.size(), 90u);
    for (const auto& e : fs::directory_iterator(dir_)) {
      if (fs::is_symlink(e.symlink_status())) continue;
      EXPECT_EQ(Bytes(e.path().filename()).find("secret"), std::string::npos) << e.path();
    }
  }
  // The private file is read once more, since a save written through the link would have changed
  // it.
  std::ifstream in(secret, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "secret\r\n");
}

TEST_F(RecordsDisk, MapOverTheCapIsNeitherReadNorCopied) {
  // Sparse, so it takes no room; a read or copy of it would see the whole size.
  WriteBytes("map.dat", "");
  // One byte over the limit is the smallest size that must be refused.
  fs::resize_file(Path("map.dat"), mivalo::kMapLimits.maxBytes + 1);
  struct stat before {};
  ASSERT_EQ(::stat(Path("map.dat").c_str(), &before), 0);
  mivalo::LoadRecords(records_, Dir(), *host_);
  ASSERT_EQ(host_->boxes().size(), 1u);
  // rfind with position 0 matches only at the start, so this checks how the message begins and
  // leaves its remainder open.
  EXPECT_EQ(host_->boxes()[0].text.rfind(kReadFailed, 0), 0u);
  mivalo::SaveRecord(records_, Dir(), {1, 1, 5}, *host_);
  EXPECT_EQ(host_->boxes().size(), 1u);
  struct stat kept {};
  ASSERT_EQ(::stat(Path("map.bak").c_str(), &kept), 0);
  // A rename or a hard link keeps the inode number, while a copy would have a new one.
  EXPECT_EQ(kept.st_ino, before.st_ino) << "kept as it is, not copied";
  EXPECT_EQ(host_->Files().ReadLines(Path("map.dat")).lines.size(), 90u);
}

// What one scenario does to the folder, run with every system call it makes failing in turn.
struct FaultScenario {
  const char* name;
  std::string former;  // map.dat before
  // When false, link fails with EPERM, so the former file has to be kept by copying it.
  bool hardLinks;
  bool erase;           // else a solve of problem 1-1
  std::string written;  // map.dat after it went well
  bool keeps;           // the former map.dat goes aside as map.bak
};

TEST_F(RecordsDisk, EveryFailingCallLeavesTheFormerFileWholeAndIsReported) {
  const std::string whole = MapBytes(" 2 ", " 30 ", "2026/04/01");
  std::string solved = whole;
  // Only the first record changes: the count goes from 2 to 3, while the seconds and date are
  // replaced by those of the new solve.
  solved.replace(0, std::string(" 2 \r\n 30 \r\n2026/04/01").size(), " 3 \r\n 5 \r\n2026/05/06");
  const std::string shortFile = MapBytes(" 2 ", " 30 ", "2026/04/01", 20);
  // The 20 records that could be read are kept, and the missing 10 are filled with zeros and an
  // empty date.
  std::string solvedShort =
      MapBytes(" 2 ", " 30 ", "2026/04/01", 20) + MapBytes(" 0 ", " 0 ", "", 10);
  solvedShort.replace(0, std::string(" 2 \r\n 30 \r\n2026/04/01").size(),
                      " 3 \r\n 5 \r\n2026/05/06");
  const std::string erased = MapBytes(" 0 ", " 0 ", "_");
  const std::vector<FaultScenario> scenarios = {
      {"save", whole, true, false, solved, false},
      {"save over an unreadable map, kept as a hard link", shortFile, true, false, solvedShort,
       true},
      {"save over an unreadable map, kept as a copy", shortFile, false, false, solvedShort, true},
      {"erase", whole, true, true, erased, false},
      {"erase over an unreadable map, kept as a copy", shortFile, false, true, erased, true},
  };
  using K = SyscallFaults::Kind;
  for (const auto& sc : scenarios) {
    SCOPED_TRACE(sc.name);
    // One run without a fault tells which calls there are.
    auto run = [&](SyscallFaults& faults) {
      Fresh();
      records_ = mivalo::Records{};
      WriteBytes("map.dat", sc.former);
      mivalo::LoadRecords(records_, Dir(), *host_);
      // Loading the short file shows a read failure. It is dropped here so that later checks see
      // only boxes from the save or erase.
      host_->ClearRecord();
      ui::Syscalls table = faults.Table();
      if (!sc.hardLinks) {
        table.link = [](const char*, const char*) {
          errno = EPERM;
          return -1;
        };
      }
      // The faulty table goes in only after loading, so the calls counted and failed belong to the
      // save or erase alone.
      host_->SetFiles(ui::MakeDiskFileSystem(table));
      if (sc.erase) {
        mivalo::Bank bank;
        // The page follows later changes to the unit it was given, so dir and unit are named
        // locals that outlive it, not temporaries.
        const std::int16_t unit = 1;
        const std::string dir = Dir();
        mivalo::FrmPage page(*host_, records_, bank, dir, unit);
        page.Load();
        host_->QueueAnswers({ui::Answer::OK});
        page.Find("cmdMapInit")->Click();
      } else {
        mivalo::SaveRecord(records_, Dir(), {1, 1, 5}, *host_);
      }
    };
    SyscallFaults clean;
    run(clean);
    ASSERT_EQ(BoxTexts(), Lines{});
    ASSERT_EQ(Bytes("map.dat"), sc.written);

    for (K kind : {K::Open, K::Read, K::Write, K::Fsync, K::Close, K::Rename, K::Fchmod, K::Link,
                   K::Flock}) {
      // A kind that the clean run never used has a count of 0 and is skipped. That includes link
      // in the copy scenarios, where the replaced function bypasses the counter.
      for (int n = 0; n < clean.Count(kind); ++n) {
        SyscallFaults faults;
        faults.Fail(kind, n, EIO);
        run(faults);
        std::string about;
        int seen = 0;
        for (const auto& c : faults.Calls()) {
          // seen goes up only for calls of the wanted kind, so with n = 1 this picks the path of
          // the second such call, whatever other calls lie between.
          if (c.kind == kind && seen++ == n) about = c.path;
        }
        SCOPED_TRACE(std::string(KindName(kind)) + " #" + std::to_string(n) + " on " + about);
        const std::string file = fs::path(about).filename();
        const bool onNewFile = file.find(".tmp") != std::string::npos;
        const bool onCopy = file == "map.bak";
        // A failing close of the lock file is left out because it need not be reported.
        const bool onLock = file == mivalo::kMapLockName && kind != K::Close;
        const bool failed = !BoxTexts().empty();
        // Faults on other paths may be reported or overcome. Either result is accepted here and
        // checked in full below.
        if (onNewFile || onCopy || onLock) {
          EXPECT_TRUE(failed);
        }

        // No temporary file may remain, whichever call failed.
        for (const std::string& name : Names()) {
          EXPECT_TRUE(name == "map.dat" || name == "map.bak" || name == mivalo::kMapLockName)
              << "left behind: " << name;
        }
        // A backup that exists must be complete, even when the operation failed after making it.
        if (fs::exists(dir_ / "map.bak")) {
          EXPECT_EQ(Bytes("map.bak"), sc.former);
        }
        if (failed) {
          // One failure gives exactly one box, whose text depends on the operation.
          EXPECT_EQ(BoxTexts(), Lines{sc.erase ? kEraseFailed : kWriteFailed});
          EXPECT_EQ(Bytes("map.dat"), sc.former);
          if (!sc.erase) {
            // Counted in memory only when the new file was begun.
            const bool begun = onNewFile && kind != K::Open;
            EXPECT_EQ(records_.RecCount[1][1], begun ? 3 : 2);
          }
        } else {
          // Without a box the result must equal that of the clean run, so a fault cannot pass
          // silently with wrong contents.
          EXPECT_EQ(Bytes("map.dat"), sc.written);
          if (sc.keeps) {
            EXPECT_EQ(Bytes("map.bak"), sc.former);
          }
        }
      }
    }
  }
}

// A save killed part way leaves its temporary file; the next save takes away those of
// processes that no longer run, and keeps those of one that still does.
TEST_F(RecordsDisk, SaveTakesAwayTheTemporaryFilesOfKilledSaves) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) std::_Exit(0);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  const std::string dead = "map.dat.tmp" + std::to_string(child) + "-0";
  const std::string alive = "map.dat.tmp" + std::to_string(::getppid()) + "-3";
  for (const std::string& name : {dead, alive, std::string("map.dat.tmpx-1"),
                                  std::string("other.dat.tmp") + std::to_string(child) + "-0"})
    WriteBytes(name, "part");
  mivalo::SaveRecord(records_, Dir(), {1, 1, 5}, *host_);
  EXPECT_TRUE(host_->boxes().empty());
  EXPECT_EQ(Names(), (Lines{"map.dat", alive, "map.dat.tmpx-1", mivalo::kMapLockName,
                            "other.dat.tmp" + std::to_string(child) + "-0"}));
}

// map.dat that stays unreadable (here one the user may not change) is kept once: the next
// saves find its bytes kept already and say so, rather than filling map.1.bak ... map.9.bak.
TEST_F(RecordsDisk, UnreadableMapThatCannotBeReplacedIsKeptOnce) {
  for (bool hardLinks : {true, false}) {
    SCOPED_TRACE(hardLinks ? "kept as a hard link" : "kept as a copy");
    Fresh();
    records_ = mivalo::Records{};
    WriteBytes("map.dat", MapBytes(" 2 ", " 30 ", "2026/04/01", 20));
    fs::permissions(Path("map.dat"), fs::perms::owner_read);
    ui::Syscalls calls;
    if (!hardLinks) {
      calls.link = [](const char*, const char*) {
        errno = EPERM;
        return -1;
      };
    }
    host_->SetFiles(ui::MakeDiskFileSystem(calls));
    mivalo::LoadRecords(records_, Dir(), *host_);
    for (int save = 0; save < 3; ++save)
      mivalo::SaveRecord(records_, Dir(), {1, 1, 5}, *host_);
    EXPECT_EQ(Names(), (Lines{"map.bak", "map.dat", mivalo::kMapLockName}));
    EXPECT_EQ(Bytes("map.bak"), Bytes("map.dat"));
    host_->ClearRecord();
    mivalo::LoadRecords(records_, Dir(), *host_);
    EXPECT_EQ(BoxTexts(),
              Lines{kReadFailed + "\r\n" + Path("map.bak") + "　に同じファイルが残してあります"});
  }
}

// What stands in the way of a save is told under the failure message; a folder or a pipe
// in place of map.dat is said as what it is at the start too, not as a missing file.
TEST_F(RecordsDisk, FailedSaveSaysWhatStoodInTheWay) {
  struct Row {
    const char* name;
    std::function<void(const fs::path& dir)> make;
    std::string startBox;  // "" when the start shows none
    std::string cause;     // the second line, after the path for those that name one
  };
  const std::string noFile = "map.dat　ファイルが見つかりません\r\n";
  const std::vector<Row> rows = {
      {"a folder in place of map.dat",
       [](const fs::path& d) { fs::create_directory(d / "map.dat"); },
       noFile + "ファイルではなくフォルダーです", "map.dat　ファイルではなくフォルダーです"},
      {"a pipe in place of map.dat",
       [](const fs::path& d) { ::mkfifo((d / "map.dat").c_str(), 0600); },
       noFile + "ファイルではなく名前付きパイプです",
       "map.dat　ファイルではなく名前付きパイプです"},
      {"a folder in place of map.lock",
       [](const fs::path& d) { fs::create_directory(d / "map.lock"); }, "",
       "map.lock　ファイルではなくフォルダーです"},
      {"a pipe in place of map.lock",
       [](const fs::path& d) { ::mkfifo((d / "map.lock").c_str(), 0600); }, "",
       "map.lock　ファイルではなく名前付きパイプです"},
      {"a link in place of map.lock",
       [](const fs::path& d) { fs::create_symlink("elsewhere", d / "map.lock"); }, "",
       "map.lock　ファイルではなくリンクです"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Fresh();
    records_ = mivalo::Records{};
    if (row.startBox.empty()) WriteBytes("map.dat", MapBytes(" 2 ", " 30 ", "2026/04/01"));
    row.make(dir_);
    mivalo::LoadRecords(records_, Dir(), *host_);
    EXPECT_EQ(BoxTexts(), row.startBox.empty() ? Lines{} : Lines{Dir() + row.startBox});
    host_->ClearRecord();
    mivalo::SaveRecord(records_, Dir(), {1, 1, 5}, *host_);
    EXPECT_EQ(BoxTexts(), Lines{kWriteFailed + "\r\n" + Dir() + row.cause});
    EXPECT_EQ(records_.RecCount[1][1], row.startBox.empty() ? 2 : 0) << "not counted";
  }

  // The lock held by another program past the wait: nothing stands in the way for good, so
  // the solve is kept for the next save and nothing is said.
  Fresh();
  records_ = mivalo::Records{};
  const int other = ::open(Path("map.lock").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  SyscallFaults calls;  // no real pauses: the wait is counted, not sat through
  host_->SetFiles(ui::MakeDiskFileSystem(calls.Table()));
  mivalo::SaveRecord(records_, Dir(), {1, 1, 5}, *host_);
  EXPECT_EQ(BoxTexts(), Lines{});
  EXPECT_EQ(records_.RecCount[1][1], 1);
  ::close(other);
  EXPECT_TRUE(mivalo::FlushRecords(records_, Dir(), *host_).ok);
  EXPECT_EQ(Bytes("map.dat").substr(0, 5), " 1 \r\n");
}

// A lock file that another user made private keeps the save out, and says whose it is.
// Run as an ordinary user in a child when the suite runs as the superuser, who may open
// any file.
TEST_F(RecordsDisk, AnotherUsersLockFileIsTold) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs a file of another user: run as root";
  fs::permissions(root_, fs::perms::owner_all | fs::perms::others_exec | fs::perms::others_read);
  fs::permissions(dir_, fs::perms::all);
  WriteBytes("map.lock", "");
  fs::permissions(Path("map.lock"), fs::perms::owner_read | fs::perms::owner_write);
  const std::string dir = Dir();
  EXPECT_EXIT(
      {
        if (::setegid(65534) != 0 || ::seteuid(65534) != 0) std::_Exit(2);
        ui::HeadlessHost host;
        mivalo::Records records;
        mivalo::SaveRecord(records, dir, {1, 1, 5}, host);
        const bool told =
            host.boxes().size() == 1 &&
            host.boxes()[0].text ==
                kWriteFailed + "\r\n" + dir + "map.lock　ほかのユーザーのファイルで、開けません";
        std::_Exit(told ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Programs on one folder, each with its own records and its own disk file system, saving
// at the same time: every solve is in the file at the end.
TEST_F(RecordsDisk, ConcurrentSavesFromSeveralProgramsLoseNoSolve) {
  constexpr int kPrograms = 4;
  constexpr int kSaves = 40;  // each; every other one on the problem they all share
  // Starts from a complete file of empty records, so every program loads and saves the same
  // readable map from the outset.
  ASSERT_TRUE(host_->Files().WriteLines(Path("map.dat"), mivalo::MapLines(mivalo::Records{})).ok);
  std::vector<std::thread> programs;
  // Sized before the threads start. Each thread writes only its own element, so no lock is needed,
  // and the values are read after the joins.
  std::vector<int> failures(kPrograms, 0);
  for (int t = 0; t < kPrograms; ++t) {
    // t is captured by value because the loop variable changes while the threads run.
    programs.emplace_back([&, t] {
      ui::HeadlessHost host;
      host.SetToday("2026/05/06");
      mivalo::Records mine;
      mivalo::LoadRecords(mine, Dir(), host);
      for (int i = 0; i < kSaves; ++i) {
        // Even passes all add to problem 1 of unit 1, where a lost update would show. Odd passes
        // go to problem t + 1 of unit 2, which belongs to one program, so kPrograms may not exceed
        // the five problems of a unit.
        const mivalo::Solve solve = i % 2 == 0
                                        ? mivalo::Solve{1, 1, 1}
                                        : mivalo::Solve{t + 1, 2, static_cast<std::int16_t>(t)};
        mivalo::SaveRecord(mine, Dir(), solve, host);
      }
      failures[t] = static_cast<int>(host.boxes().size());
    });
  }
  for (auto& p : programs)
    p.join();
  EXPECT_EQ(failures, std::vector<int>(kPrograms, 0));

  mivalo::Records final;
  mivalo::LoadRecords(final, Dir(), *host_);
  EXPECT_TRUE(host_->boxes().empty());
  // Four programs with 20 even passes each give 80 solves. The halves are exact only while kSaves
  // is even.
  EXPECT_EQ(final.RecCount[1][1], kPrograms * kSaves / 2);
  for (int t = 0; t < kPrograms; ++t) {
    EXPECT_EQ(final.RecCount[t + 1][2], kSaves / 2) << "program " << t;
    // The seconds saved were the program's own number, so a record mixed up with another program's
    // would show here.
    EXPECT_EQ(final.RecSec[t + 1][2], t);
  }
  EXPECT_FALSE(fs::exists(dir_ / "map.bak")) << "the file was never seen half written";
}

}  // namespace
