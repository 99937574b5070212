// The disk file layer: code page 932 with CR LF, every line end read, bad bytes reported,
// lookups mapped to the program's error numbers, and a file replaced in one step.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ui/cp932.h"
#include "ui/diskfiles.h"

namespace {

namespace fs = std::filesystem;
using ui::Lookup;
using Lines = std::vector<std::string>;

class DiskFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "mivalo-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  void WriteBytes(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string Bytes(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Names in the folder, to see that no temporary file is left behind.
  std::vector<std::string> Names() const {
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
    EXPECT_EQ(r.lines, Lines{"ok"});
  }
}

TEST_F(DiskFiles, CodecRoundTripWritesCodePage932WithCrLf) {
  const Lines lines = {"①②③④⑤⑥⑦⑧⑨⑩⑪⑫", "2･x", "連立方程式　ページ", "", "x+2y=3;x-y=0", "ｱｲｳ\\~"};
  ASSERT_TRUE(disk_->WriteLines(Path("rt.txt"), lines).ok);
  const std::string bytes = Bytes("rt.txt");
  EXPECT_EQ(bytes.substr(0, 4), "\x87\x40\x87\x41") << "circled digits are the NEC codes";
  EXPECT_NE(bytes.find("2\xA5x\r\n"), std::string::npos) << "half-width middle dot is one byte";
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1) << "every line end is CR LF";
  auto r = disk_->ReadLines(Path("rt.txt"));
  EXPECT_TRUE(r.ok) << r.reason;
  EXPECT_EQ(r.lines, lines);
}

TEST_F(DiskFiles, LineThatCannotBeWrittenFailsTheWriteAndReplacesNothing) {
  WriteBytes("f.txt", "old\r\n");
  for (const char* text : {"emoji \xF0\x9F\x98\x80", "euro €", "yen ¥ reads back as backslash",
                           "wave dash 〜 reads back as full-width tilde",
                           "line end\r\ninside a line", "lone LF\ninside", "lone CR\rinside"}) {
    SCOPED_TRACE(text);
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
  fs::create_symlink(dir_ / "loop", dir_ / "loop");
  struct Row {
    const char* name;
    std::string path;
    Lookup::Status status;
    int error;
  };
  const std::vector<Row> rows = {
      {"plain file", Path("file"), Lookup::Status::Found, 0},
      {"missing file in an existing folder", Path("none"), Lookup::Status::NotFound, 0},
      {"folder of that name", Path("folder"), Lookup::Status::NotFound, 0},
      {"missing parent folder", Path("nofolder/file"), Lookup::Status::Error, 76},
      {"parent is a file", Path("file/x"), Lookup::Status::Error, 76},
      {"name too long", Path(std::string(300, 'n')), Lookup::Status::Error, 64},
      {"embedded NUL", Path("fi") + std::string(1, '\0') + "le", Lookup::Status::Error, 64},
      {"empty name", "", Lookup::Status::Error, 64},
      {"symbolic link loop", Path("loop"), Lookup::Status::Error, 75},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Lookup l = disk_->Find(row.path);
    EXPECT_EQ(l.status, row.status);
    EXPECT_EQ(l.error, row.error);
  }
}

TEST(LookupErrorFor, MapsHostFailuresOntoTheProgramsNumbers) {
  struct Row {
    const char* name;
    int err, expected;
  };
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
  ui::WriteFunction write;
};

TEST_F(DiskFiles, ShortOrFailedWriteLeavesTheFormerFileWholeAndNoTemporaryFile) {
  auto calls = std::make_shared<int>(0);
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
    auto w = faulty->WriteLines(Path("map.dat"), Lines(90, " 7 "));
    EXPECT_FALSE(w.ok);
    EXPECT_FALSE(w.reason.empty());
    EXPECT_TRUE(w.opened);
    EXPECT_EQ(disk_->ReadLines(Path("map.dat")).lines, former);
    EXPECT_EQ(Names(), std::vector<std::string>{"map.dat"});
  }
}

TEST_F(DiskFiles, WritesThatComeBackShortButProgressStillWriteTheWholeFile) {
  auto oneByte = [](int fd, const void* data, std::size_t) { return ::write(fd, data, 1); };
  const Lines lines = {"①", " 3 ", ""};
  ASSERT_TRUE(ui::MakeDiskFileSystem(oneByte)->WriteLines(Path("f"), lines).ok);
  EXPECT_EQ(disk_->ReadLines(Path("f")).lines, lines);
}

TEST_F(DiskFiles, ReadOnlyFileIsNotReplaced) {
  ASSERT_TRUE(disk_->WriteLines(Path("map.dat"), {"old"}).ok);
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
  std::string tmpl = (fs::temp_directory_path() / "mivalo-readonly-XXXXXX").string();
  if (::mkdtemp(tmpl.data()) == nullptr) return false;
  const std::string map = tmpl + "/map.dat";
  auto disk = ui::MakeDiskFileSystem();
  bool good = disk->WriteLines(map, {"old"}).ok;
  fs::permissions(tmpl, fs::perms::owner_read | fs::perms::owner_exec);
  const ui::WriteResult w = disk->WriteLines(map, {"new"});
  good = good && !w.ok && !w.opened && disk->ReadLines(map).lines == Lines{"old"} &&
         std::distance(fs::directory_iterator(tmpl), fs::directory_iterator()) == 1;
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
  fs::permissions(Path("f"), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(disk_->WriteLines(Path("f"), {"new"}).ok);
  EXPECT_EQ(fs::status(Path("f")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace

namespace {

TEST_F(DiskFiles, CopyKeepsEveryByteEvenOnesNotInTheCodePage) {
  const std::string bytes = std::string(" 3 \r\n\x81\x7F\xFF broken\r\nno end");
  WriteBytes("map.dat", bytes);
  WriteBytes("map.bak", "older");
  ASSERT_TRUE(disk_->CopyFile(Path("map.dat"), Path("map.bak")).ok);
  EXPECT_EQ(Bytes("map.bak"), bytes);
  EXPECT_EQ(Bytes("map.dat"), bytes);
  EXPECT_FALSE(disk_->CopyFile(Path("missing"), Path("map.bak")).ok);
  EXPECT_EQ(Bytes("map.bak"), bytes);
  EXPECT_EQ(Names().size(), 2u) << "no temporary file is left behind";
}

}  // namespace
