// The disk file layer: code page 932 with CR LF, every line end read, bad bytes reported,
// lookups mapped to the program's error numbers, and a file replaced in one step.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/files/syscall_faults.h"
#include "ui/cp932.h"
#include "ui/diskfiles.h"
#include "ui/messages.h"

namespace {

namespace fs = std::filesystem;
using ui::Lookup;
using Lines = std::vector<std::string>;

// Gives each test a fresh temporary folder and a real disk file system. Tests put bytes down with
// WriteBytes, run the call under test through disk_ or a second file system with replaced system
// calls, and then look at the folder through Bytes and Names rather than through the layer being
// tested.
class DiskFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so the template has to be a writable
    // string and dir_ is taken from it only after the call.
    std::string tmpl = (fs::temp_directory_path() / "mivalo-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    // Owner rights go back on first, because entries cannot be removed from a folder without write
    // permission. The error_code overloads keep a failed cleanup from throwing.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  void WriteBytes(const std::string& name, const std::string& bytes) const {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // bytes are on disk before the caller goes on. An existing file is truncated, and an existing
    // link is followed.
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string Bytes(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    // A file that cannot be opened gives an empty string, not an error, so a comparison with ""
    // does not show that the file exists.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Names in the folder, to see that no temporary file is left behind.
  std::vector<std::string> Names() const {
    // directory_iterator gives no fixed order. Compare the whole vector only when one name is
    // expected, otherwise its size.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_))
      names.push_back(e.path().filename());
    return names;
  }

  fs::path dir_;
  std::unique_ptr<ui::FileSystem> disk_ = ui::MakeDiskFileSystem();
};

TEST_F(DiskFiles, ReadAcceptsEveryLineEnd) {
  struct Row {
    const char* name;
    std::string bytes;
    Lines lines;
  };
  // In the mixed row, CR LF ends "a", the next CR LF ends an empty line, LF ends "b", the CR after
  // it ends another empty line, and "c" counts without an end: five lines.
  const std::vector<Row> rows = {
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"lone LF", "a\nb\n", {"a", "b"}},
      {"lone CR", "a\rb\r", {"a", "b"}},
      {"last line without an end counts", "a\r\nb", {"a", "b"}},
      {"empty file has no lines", "", {}},
      {"one line end is one empty line", "\r\n", {""}},
      {"empty lines kept, LF CR is two ends", "a\r\n\r\nb\n\rc", {"a", "", "b", "", "c"}},
      {"blanks and commas kept as they stand", " 3 ,\"q\"\r\n", {" 3 ,\"q\""}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    WriteBytes("f.txt", row.bytes);
    auto r = disk_->ReadLines(Path("f.txt"));
    EXPECT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(r.lines, row.lines);
  }
}

TEST_F(DiskFiles, BytesNotValidInTheCodePageAreReportedWithTheLinesBefore) {
  struct Row {
    const char* name;
    std::string bytes;
  };
  // 0x81 starts a two-byte character, and neither a blank nor CR can be its second byte. In the
  // third row the CR must therefore still end the line instead of being swallowed as half a
  // character.
  const std::vector<Row> rows = {
      {"lead byte then a blank", "ok\r\n\x81\x20x\r\nafter\r\n"},
      {"lead byte cut off at the end of the file", "ok\r\n\x81"},
      {"lead byte cut off by the line end", "ok\r\nx\x81\r\nafter\r\n"},
      {"byte 0x80 has no character", "ok\r\n\x80\r\n"},
      {"byte 0xFF has no character", "ok\r\n\xFF\r\n"},
      {"UTF-8 text is not code page 932", "ok\r\n\xE2\x91\xA0\r\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    WriteBytes("bad.txt", row.bytes);
    auto r = disk_->ReadLines(Path("bad.txt"));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.reason.empty());
    // The bad line is dropped whole: the valid "x" before the cut-off lead byte is not handed
    // back, and neither is the line "after", although it would convert.
    EXPECT_EQ(r.lines, Lines{"ok"});
  }
}

// A language folder's data are UTF-8: taken as they are, and a byte that is not UTF-8
// stops the reading as a bad code page 932 byte does.
TEST_F(DiskFiles, Utf8FilesAreCheckedNotConverted) {
  ui::ReadLimits utf8;
  utf8.utf8 = true;
  WriteBytes("en.txt", "Add \xE2\x91\xA0 and \xE2\x91\xA1\r\nx=3\n");
  auto r = disk_->ReadLines(Path("en.txt"), utf8);
  EXPECT_TRUE(r.ok) << r.reason;
  EXPECT_EQ(r.lines, (Lines{"Add ① and ②", "x=3"}));
  struct Row {
    const char* name;
    std::string bytes;
  };
  const std::vector<Row> rows = {
      {"code page 932 is not UTF-8", "ok\r\n\x87\x40\r\n"},
      {"a sequence cut off", "ok\r\n\xE2\x91\r\n"},
      {"an overlong form", "ok\r\n\xC0\xAF\r\n"},
      {"a surrogate", "ok\r\n\xED\xA0\x80\r\n"},
      {"past U+10FFFF", "ok\r\n\xF4\x90\x80\x80\r\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    WriteBytes("bad.txt", row.bytes);
    r = disk_->ReadLines(Path("bad.txt"), utf8);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.reason, ui::Text(ui::Msg::BadUtf8));
    EXPECT_EQ(r.lines, Lines{"ok"});
  }
}

TEST_F(DiskFiles, CodecRoundTripWritesCodePage932WithCrLf) {
  // The lines mix two-byte characters, one-byte half-width ones, an empty line, and backslash and
  // tilde, so a conversion that is not its own inverse shows up when they are read back.
  const Lines lines = {"①②③④⑤⑥⑦⑧⑨⑩⑪⑫", "2･x", "連立方程式　ページ", "", "x+2y=3;x-y=0", "ｱｲｳ\\~"};
  ASSERT_TRUE(disk_->WriteLines(Path("rt.txt"), lines).ok);
  const std::string bytes = Bytes("rt.txt");
  EXPECT_EQ(bytes.substr(0, 4), "\x87\x40\x87\x41") << "circled digits are the NEC codes";
  EXPECT_NE(bytes.find("2\xA5x\r\n"), std::string::npos) << "half-width middle dot is one byte";
  // The last line gets its line end too, so a written file does not stop in the middle of a line.
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1) << "every line end is CR LF";
  auto r = disk_->ReadLines(Path("rt.txt"));
  EXPECT_TRUE(r.ok) << r.reason;
  EXPECT_EQ(r.lines, lines);
}

TEST_F(DiskFiles, LineThatCannotBeWrittenFailsTheWriteAndReplacesNothing) {
  WriteBytes("f.txt", "old\r\n");
  // Yen and wave dash are refused because they would come back as other characters, and a CR or LF
  // inside a line because one line would come back as two. A write succeeds only if a read returns
  // the same lines.
  for (const char* text : {"emoji \xF0\x9F\x98\x80", "euro €", "yen ¥ reads back as backslash",
                           "wave dash 〜 reads back as full-width tilde",
                           "line end\r\ninside a line", "lone LF\ninside", "lone CR\rinside"}) {
    SCOPED_TRACE(text);
    // The good line comes first, to show that nothing of the list reaches the file when a later
    // line fails.
    auto w = disk_->WriteLines(Path("f.txt"), {"fine", text});
    EXPECT_FALSE(w.ok);
    EXPECT_FALSE(w.reason.empty());
    EXPECT_EQ(Bytes("f.txt"), "old\r\n");
  }
  EXPECT_EQ(Names(), std::vector<std::string>{"f.txt"});
}

TEST_F(DiskFiles, LookupSaysFoundNotFoundOrTheErrorNumber) {
  WriteBytes("file", "x\r\n");
  fs::create_directory(dir_ / "folder");
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  fs::create_symlink(dir_ / "loop", dir_ / "loop");
  using Other = Lookup::Other;
  struct Row {
    const char* name;
    std::string path;
    Lookup::Status status;
    int error;
    Other other;
  };
  const std::vector<Row> rows = {
      {"plain file", Path("file"), Lookup::Status::Found, 0, Other::Nothing},
      {"missing file in an existing folder", Path("none"), Lookup::Status::NotFound, 0,
       Other::Nothing},
      {"folder of that name", Path("folder"), Lookup::Status::NotFound, 0, Other::Folder},
      {"FIFO of that name", Path("fifo"), Lookup::Status::NotFound, 0, Other::Fifo},
      {"device of that name", "/dev/null", Lookup::Status::NotFound, 0, Other::Special},
      {"missing parent folder", Path("nofolder/file"), Lookup::Status::Error, 76, Other::Nothing},
      {"parent is a file", Path("file/x"), Lookup::Status::Error, 76, Other::Nothing},
      {"name too long", Path(std::string(300, 'n')), Lookup::Status::Error, 64, Other::Nothing},
      {"embedded NUL", Path("fi") + std::string(1, '\0') + "le", Lookup::Status::Error, 64,
       Other::Nothing},
      {"empty name", "", Lookup::Status::Error, 64, Other::Nothing},
      {"symbolic link loop", Path("loop"), Lookup::Status::Error, 75, Other::Nothing},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Lookup l = disk_->Find(row.path);
    EXPECT_EQ(l.status, row.status);
    EXPECT_EQ(l.error, row.error);
    EXPECT_EQ(l.other, row.other);
  }
}

TEST(LookupErrorFor, MapsHostFailuresOntoTheProgramsNumbers) {
  struct Row {
    const char* name;
    int err, expected;
  };
  // Calling the mapping directly covers errors that are hard to provoke on a real disk, such as
  // ENOMEDIUM. An errno without a number of its own in the program passes through unchanged, as
  // EBUSY does.
  const std::vector<Row> rows = {
      {"ENOENT: path not found", ENOENT, 76},
      {"ENOTDIR: path not found", ENOTDIR, 76},
      {"ENAMETOOLONG: bad name", ENAMETOOLONG, 64},
      {"EINVAL: bad name", EINVAL, 64},
      {"ENOMEDIUM: disk not ready", ENOMEDIUM, 71},
      {"ENODEV: no device", ENODEV, 68},
      {"ENXIO: no device", ENXIO, 68},
      {"EACCES: access error", EACCES, 75},
      {"EPERM: access error", EPERM, 75},
      {"EIO: access error", EIO, 75},
      {"ELOOP: access error", ELOOP, 75},
      {"EBUSY: its own number", EBUSY, EBUSY},
  };
  for (const auto& row : rows)
    EXPECT_EQ(ui::LookupErrorFor(row.err), row.expected) << row.name;
}

// Write functions that a full disk or a broken device could behave like.
struct WriteFault {
  const char* name;
  // Called in place of ::write and bound to its contract: the count of bytes taken, or -1 with
  // errno set.
  ui::WriteFunction write;
};

TEST_F(DiskFiles, ShortOrFailedWriteLeavesTheFormerFileWholeAndNoTemporaryFile) {
  // Shared, because the function object may be copied on its way into the file system. All copies
  // then advance one counter, and the loop can reset it for each row.
  auto calls = std::make_shared<int>(0);
  // The first fault really writes half the data, so there is a partial file to clean up. The
  // second returns 0 without an error, and a writer that simply retried until everything was out
  // would never finish.
  const std::vector<WriteFault> faults = {
      {"short write then disk full",
       [calls](int fd, const void* data, std::size_t n) -> ssize_t {
         if ((*calls)++ == 0) return ::write(fd, data, n / 2);
         errno = ENOSPC;
         return -1;
       }},
      {"write that makes no progress", [](int, const void*, std::size_t) -> ssize_t { return 0; }},
      {"write fails at once",
       [](int, const void*, std::size_t) -> ssize_t {
         errno = EIO;
         return -1;
       }},
  };
  const Lines former = {" 1 ", " 42 ", "2026/05/06"};
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.name);
    *calls = 0;
    ASSERT_TRUE(disk_->WriteLines(Path("map.dat"), former).ok);
    auto faulty = ui::MakeDiskFileSystem(fault.write);
    // Ninety lines of three bytes plus CR LF make 450 bytes, unlike the former three lines in both
    // length and content, so a mix of old and new would be noticed.
    auto w = faulty->WriteLines(Path("map.dat"), Lines(90, " 7 "));
    EXPECT_FALSE(w.ok);
    EXPECT_FALSE(w.reason.empty());
    // opened tells a failure during writing from one where the file could not be opened for
    // writing at all. The read-only tests expect false here.
    EXPECT_TRUE(w.opened);
    EXPECT_EQ(disk_->ReadLines(Path("map.dat")).lines, former);
    EXPECT_EQ(Names(), std::vector<std::string>{"map.dat"});
  }
}

TEST_F(DiskFiles, WritesThatComeBackShortButProgressStillWriteTheWholeFile) {
  // Takes one byte whatever the length asked for, so the two bytes of "①" go out in separate
  // calls. The writer must advance by the returned count and stop after the last byte: 4 for "①"
  // with its line end, 5 for " 3 " and 2 for the empty line, 11 in all.
  auto oneByte = [](int fd, const void* data, std::size_t) { return ::write(fd, data, 1); };
  const Lines lines = {"①", " 3 ", ""};
  ASSERT_TRUE(ui::MakeDiskFileSystem(oneByte)->WriteLines(Path("f"), lines).ok);
  EXPECT_EQ(disk_->ReadLines(Path("f")).lines, lines);
}

TEST_F(DiskFiles, ReadOnlyFileIsNotReplaced) {
  ASSERT_TRUE(disk_->WriteLines(Path("map.dat"), {"old"}).ok);
  // The folder stays writable, which is all a rename over the file would need. The refusal
  // therefore has to come from the file's own permissions.
  fs::permissions(Path("map.dat"), fs::perms::owner_read | fs::perms::group_read);
  auto w = disk_->WriteLines(Path("map.dat"), {"new"});
  EXPECT_FALSE(w.ok);
  EXPECT_FALSE(w.opened);
  EXPECT_EQ(Bytes("map.dat"), "old\r\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"map.dat"});
}

// Writes map.dat into a folder of its own, makes the folder read-only and writes again:
// true when that write failed at the open and left the file and folder as they were.
bool ReadOnlyFolderKeepsTheFile() {
  // The folder is made here and not by the fixture, so that it belongs to whichever user is in
  // effect when the function runs, including the child's ordinary user.
  std::string tmpl = (fs::temp_directory_path() / "mivalo-readonly-XXXXXX").string();
  if (::mkdtemp(tmpl.data()) == nullptr) return false;
  const std::string map = tmpl + "/map.dat";
  auto disk = ui::MakeDiskFileSystem();
  bool good = disk->WriteLines(map, {"old"}).ok;
  // Read and execute still allow listing the folder and opening map.dat, but no new file can be
  // created beside it.
  fs::permissions(tmpl, fs::perms::owner_read | fs::perms::owner_exec);
  const ui::WriteResult w = disk->WriteLines(map, {"new"});
  // The distance between the iterators is the number of entries, so 1 means map.dat alone, with no
  // temporary file next to it.
  good = good && !w.ok && !w.opened && disk->ReadLines(map).lines == Lines{"old"} &&
         std::distance(fs::directory_iterator(tmpl), fs::directory_iterator()) == 1;
  // Write permission has to come back before remove_all, which could not empty the folder
  // otherwise.
  fs::permissions(tmpl, fs::perms::owner_all);
  fs::remove_all(tmpl);
  return good;
}

TEST(DiskFilesReadOnly, FolderFailsTheWriteAndKeepsTheFile) {
  if (::geteuid() != 0) {
    EXPECT_TRUE(ReadOnlyFolderKeepsTheFile());
    return;
  }
  // The superuser may write into any folder, so check as an ordinary user in a child.
  EXPECT_EXIT(
      {
        if (::setegid(65534) != 0 || ::seteuid(65534) != 0) std::exit(2);
        std::exit(ReadOnlyFolderKeepsTheFile() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(DiskFiles, ReplacingKeepsTheFilesPermissions) {
  ASSERT_TRUE(disk_->WriteLines(Path("f"), {"old"}).ok);
  // The mode is narrower than a newly created file usually gets, so it survives only if the
  // replacement takes it over from the former file.
  fs::permissions(Path("f"), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(disk_->WriteLines(Path("f"), {"new"}).ok);
  EXPECT_EQ(fs::status(Path("f")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace

namespace {

TEST_F(DiskFiles, CopyKeepsEveryByteEvenOnesNotInTheCodePage) {
  // 0x7F cannot follow the lead byte 0x81, and the last line has no end. A copy that went through
  // ReadLines and WriteLines would fail on the first or add a CR LF for the second.
  const std::string bytes = std::string(" 3 \r\n\x81\x7F\xFF broken\r\nno end");
  WriteBytes("map.dat", bytes);
  ASSERT_TRUE(disk_->CopyFile(Path("map.dat"), Path("map.bak")).ok);
  EXPECT_EQ(Bytes("map.bak"), bytes);
  EXPECT_EQ(Bytes("map.dat"), bytes);
  // A missing source must not leave an empty map.1.bak either. The count of two names below covers
  // that.
  EXPECT_FALSE(disk_->CopyFile(Path("missing"), Path("map.1.bak")).ok);
  EXPECT_EQ(Names().size(), 2u) << "no temporary file is left behind";
}

}  // namespace

namespace {

using files_test::SyscallFaults;

// Sets the umask for one test, so that the permissions a file gets are the program's own.
class Umask {
 public:
  // umask returns the mask it replaces, which is kept for the destructor. The mask belongs to the
  // whole process, so it has to be restored even when an ASSERT leaves the test early.
  explicit Umask(mode_t m) : old_(::umask(m)) {}
  ~Umask() { ::umask(old_); }
  // A copy would restore the old mask when it is destroyed, while the first object is still meant
  // to be in force.
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t old_;
};

fs::perms Perms(const std::string& path) {
  // Looks at the name itself, so a link is not reported with the permissions of its target.
  return fs::symlink_status(path).permissions();
}

TEST_F(DiskFiles, LinkIsNotFollowedAndOnlyAPlainFileIsRead) {
  fs::create_directory(dir_ / "elsewhere");
  const std::string secret = (dir_ / "elsewhere" / "private").string();
  std::ofstream(secret, std::ios::binary) << "secret\r\n";
  fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink(secret, dir_ / "to-private");
  fs::create_symlink("/proc/self/environ", dir_ / "to-environ");
  // Nobody opens this FIFO for writing, so a plain blocking open for reading would hang the test
  // instead of failing it.
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  fs::create_directory(dir_ / "folder");
  struct Row {
    const char* name;
    const char* file;
    ui::Msg reason;
  };
  const std::vector<Row> rows = {
      {"link to a private file", "to-private", ui::Msg::IsALink},
      {"link to /proc/self/environ", "to-environ", ui::Msg::IsALink},
      {"FIFO: the open does not wait for a writer", "fifo", ui::Msg::OpenFailed},
      {"folder", "folder", ui::Msg::OpenFailed},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const ui::ReadResult r = disk_->ReadLines(Path(row.file));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.lines.empty());
    EXPECT_EQ(r.reason, ui::Text(row.reason));
  }
}

TEST_F(DiskFiles, FileOverTheByteCapIsNotReadAtAll) {
  struct Row {
    const char* name;
    std::uintmax_t size;
    ui::ReadLimits limits;
    bool ok;
  };
  // The limits are the number of lines, then the number of bytes. The cap is inclusive: 100 bytes
  // pass and 101 do not. The last row uses the defaults with 1048577 bytes.
  const std::vector<Row> rows = {
      {"exactly the cap", 100, {SIZE_MAX, 100}, true},
      {"one byte over the cap", 101, {SIZE_MAX, 100}, false},
      {"one byte over the default cap of 1 MB", (1u << 20) + 1, {}, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Sparse: the bytes are never written, and a read of them would be all there is to see.
    WriteBytes("big", "");
    fs::resize_file(Path("big"), row.size);
    SyscallFaults calls;
    const ui::ReadResult r =
        ui::MakeDiskFileSystem(calls.Table())->ReadLines(Path("big"), row.limits);
    EXPECT_EQ(r.ok, row.ok);
    if (!row.ok) {
      EXPECT_EQ(r.reason, ui::Text(ui::Msg::FileTooLarge));
      EXPECT_TRUE(r.lines.empty());
      // No read at all means that the size was checked first, so a huge file costs neither time
      // nor memory.
      EXPECT_EQ(calls.Count(SyscallFaults::Kind::Read), 0);
    }
  }
}

TEST_F(DiskFiles, OnlyTheLinesAskedForAreConvertedAndChecked) {
  WriteBytes("f", "a\r\nb\r\n\x81\x20\r\n");
  struct Row {
    const char* name;
    std::size_t maxLines;
    bool ok;
    Lines lines;
  };
  const std::vector<Row> rows = {
      {"bad bytes after the lines asked for", 2, true, {"a", "b"}},
      {"bad bytes on a line asked for", 3, false, {"a", "b"}},
      {"no lines asked for", 0, true, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const ui::ReadResult r = disk_->ReadLines(Path("f"), {row.maxLines, 1024});
    EXPECT_EQ(r.ok, row.ok);
    EXPECT_EQ(r.lines, row.lines);
  }

  // A read that fails once the lines asked for are in has lost nothing.
  WriteBytes("long", "x\r\n" + std::string(9000, 'y'));
  // The long tail keeps the file from arriving in a single read. The first read succeeds and
  // brings in "x", the next fails. With a limit of 1 that is enough. Without a limit the result is
  // a failure, and the unfinished line of y is not returned.
  for (std::size_t maxLines : {std::size_t{1}, SIZE_MAX}) {
    SCOPED_TRACE(maxLines);
    SyscallFaults calls;
    calls.Fail(SyscallFaults::Kind::Read, 1, EIO);
    const ui::ReadResult r =
        ui::MakeDiskFileSystem(calls.Table())->ReadLines(Path("long"), {maxLines, 1 << 20});
    EXPECT_EQ(r.ok, maxLines == 1);
    EXPECT_EQ(r.lines, Lines{"x"});
  }
}

// A disk without hard links: the copy reads the file and writes it anew.
ui::Syscalls NoHardLinks() {
  ui::Syscalls calls;
  // EPERM is what Linux answers where hard links are not supported. The other calls keep their
  // defaults, so only the way of copying changes.
  calls.link = [](const char*, const char*) {
    errno = EPERM;
    return -1;
  };
  return calls;
}

TEST_F(DiskFiles, CopyNeverReplacesAFileThatIsThere) {
  for (bool hardLinks : {true, false}) {
    SCOPED_TRACE(hardLinks ? "hard link" : "copy");
    auto disk = hardLinks ? ui::MakeDiskFileSystem() : ui::MakeDiskFileSystem(NoHardLinks());
    WriteBytes("map.dat", "new\r\n");
    WriteBytes("map.bak", "kept\r\n");
    // On the second pass the link from the first is still there, and create_symlink throws when
    // the name is taken.
    fs::remove(Path("map.1.bak"));
    // The link points to nothing, so a check that follows links would call the name free. It still
    // has to count as taken.
    fs::create_symlink("nowhere", dir_ / "map.1.bak");
    for (const char* to : {"map.bak", "map.1.bak"}) {
      SCOPED_TRACE(to);
      const ui::WriteResult w = disk->CopyFile(Path("map.dat"), Path(to));
      EXPECT_FALSE(w.ok);
      EXPECT_EQ(w.reason, ui::Text(ui::Msg::AlreadyThere));
    }
    EXPECT_EQ(Bytes("map.bak"), "kept\r\n");
    EXPECT_TRUE(fs::is_symlink(dir_ / "map.1.bak"));
    EXPECT_EQ(Names().size(), 3u);
  }
}

TEST_F(DiskFiles, CopyHasThePermissionsOfTheFileItKeeps) {
  // With an empty mask a new file gets every permission bit it is created with, so a mode that is
  // too wide cannot be hidden by the user's own umask.
  const Umask open(0);
  fs::create_directory(dir_ / "elsewhere");
  const std::string secret = (dir_ / "elsewhere" / "private").string();
  std::ofstream(secret, std::ios::binary) << "secret\r\n";
  fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);
  struct Row {
    const char* name;
    bool hardLinks;
    fs::perms mode;
  };
  using P = fs::perms;
  const std::vector<Row> rows = {
      {"hard link of a private file", true, P::owner_read | P::owner_write},
      {"hard link of a group file", true, P::owner_read | P::owner_write | P::group_read},
      {"copy of a private file", false, P::owner_read | P::owner_write},
      {"copy of a group file", false, P::owner_read | P::owner_write | P::group_read},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto disk = row.hardLinks ? ui::MakeDiskFileSystem() : ui::MakeDiskFileSystem(NoHardLinks());
    fs::remove(Path("map.bak"));
    WriteBytes("map.dat", "\x81\x7F 3 \r\n");
    fs::permissions(Path("map.dat"), row.mode);
    ASSERT_TRUE(disk->CopyFile(Path("map.dat"), Path("map.bak")).ok);
    EXPECT_EQ(Perms(Path("map.bak")), row.mode);
    EXPECT_EQ(Bytes("map.bak"), "\x81\x7F 3 \r\n");

    // A link is kept as the link or not at all; what it points to is never read.
    fs::remove(Path("map.dat"));
    fs::remove(Path("map.bak"));
    fs::create_symlink(secret, dir_ / "map.dat");
    const ui::WriteResult w = disk->CopyFile(Path("map.dat"), Path("map.bak"));
    // A hard link can be made to the link itself without opening its target. The copying way has
    // to open the source, and a link is refused there.
    EXPECT_EQ(w.ok, row.hardLinks);
    if (row.hardLinks) {
      EXPECT_TRUE(fs::is_symlink(dir_ / "map.bak"));
      EXPECT_EQ(fs::read_symlink(dir_ / "map.bak"), secret);
    } else {
      EXPECT_EQ(w.reason, ui::Text(ui::Msg::IsALink));
      // symlink_status also sees a link that points nowhere, so this proves that nothing of that
      // name was left.
      EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / "map.bak")));
    }
    // map.dat is now a link to the private file. If it stayed, WriteBytes and fs::permissions in
    // the next row would follow it and change that file instead.
    fs::remove(Path("map.dat"));
  }
}

TEST_F(DiskFiles, FailedChmodOfTheNewFileFailsTheWriteAndKeepsTheFormerOne) {
  const Umask open(0);
  const auto kPrivate = fs::perms::owner_read | fs::perms::owner_write;
  ASSERT_TRUE(disk_->WriteLines(Path("map.dat"), {"old"}).ok);
  fs::permissions(Path("map.dat"), kPrivate);

  SyscallFaults calls;
  // Makes the first fchmod fail. By then the new file is open, so opened is true, and it must be
  // dropped rather than put in place with the wrong permissions.
  calls.Fail(SyscallFaults::Kind::Fchmod, 0, EPERM);
  const ui::WriteResult w =
      ui::MakeDiskFileSystem(calls.Table())->WriteLines(Path("map.dat"), {"new"});
  EXPECT_FALSE(w.ok);
  EXPECT_TRUE(w.opened);
  EXPECT_EQ(Bytes("map.dat"), "old\r\n");
  EXPECT_EQ(Perms(Path("map.dat")), kPrivate);
  EXPECT_EQ(Names(), std::vector<std::string>{"map.dat"});

  // Even a chmod that says it worked and did nothing leaves the new file no more open.
  ui::Syscalls idle;
  // This fchmod reports success and changes nothing. As the umask is 0, the private mode expected
  // below can only come from the mode the new file was created with.
  idle.fchmod = [](int, mode_t) { return 0; };
  ASSERT_TRUE(ui::MakeDiskFileSystem(idle)->WriteLines(Path("map.dat"), {"new"}).ok);
  EXPECT_EQ(Perms(Path("map.dat")), kPrivate);
}

TEST_F(DiskFiles, LockIsExclusiveUntilItsHolderLetsGo) {
  const std::string lock = Path("map.lock");
  std::unique_ptr<ui::FileLock> held = disk_->Lock(lock);
  ASSERT_NE(held, nullptr);
  SyscallFaults calls;
  // flock belongs to the open file, not to the process, so a second open of the lock file
  // conflicts even here and no second process is needed.
  auto other = ui::MakeDiskFileSystem(calls.Table());
  EXPECT_EQ(other->Lock(lock), nullptr);
  // Each try is one flock call, so the count shows that the wait ends after kLockTries instead of
  // blocking for as long as the lock is held.
  EXPECT_EQ(calls.Count(SyscallFaults::Kind::Flock), ui::kLockTries) << "a bounded wait";
  held.reset();
  EXPECT_NE(other->Lock(lock), nullptr);
  EXPECT_EQ(Names(), std::vector<std::string>{"map.lock"}) << "the lock file stays";
}

TEST_F(DiskFiles, LockFileThatIsNoPlainFileOrCannotBeLockedGivesNoLock) {
  WriteBytes("target", "");
  // The target exists and could be locked, so a null result shows that the link was not followed.
  fs::create_symlink(dir_ / "target", dir_ / "link.lock");
  fs::create_directory(dir_ / "folder.lock");
  ASSERT_EQ(::mkfifo(Path("fifo.lock").c_str(), 0600), 0);
  for (const char* name : {"link.lock", "folder.lock", "fifo.lock"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(disk_->Lock(Path(name)), nullptr);
  }
  SyscallFaults calls;
  // ENOLCK means that locking itself failed, not that someone else holds the lock. The caller gets
  // null in both cases.
  calls.Fail(SyscallFaults::Kind::Flock, 0, ENOLCK);
  EXPECT_EQ(ui::MakeDiskFileSystem(calls.Table())->Lock(Path("map.lock")), nullptr);

  // Locking needs no write access: a lock file that is only readable still locks.
  WriteBytes("read-only.lock", "");
  fs::permissions(Path("read-only.lock"), fs::perms::owner_read);
  EXPECT_NE(disk_->Lock(Path("read-only.lock")), nullptr);
}

}  // namespace
