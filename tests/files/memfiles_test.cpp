// The in-memory file system other suites inject faults with: each fault does what its
// header promises, and a failed write keeps the former content like the disk.
#include "ui/memfiles.h"

#include <gtest/gtest.h>

namespace {

using ui::Lookup;
using ui::MemoryFileSystem;
using Lines = std::vector<std::string>;

TEST(MemoryFileSystem, LookupSaysFoundNotFoundFolderAndQueuedErrors) {
  MemoryFileSystem fs;
  fs.SetFile("/a/f", {"x"});
  fs.AddFolder("/a/dir");
  EXPECT_EQ(fs.Find("/a/f").status, Lookup::Status::Found);
  EXPECT_EQ(fs.Find("/a/g").status, Lookup::Status::NotFound);
  EXPECT_EQ(fs.Find("/a/dir").status, Lookup::Status::NotFound);

  // Queued errors are used up one per lookup, in order, and then the real state shows again.
  // FailLookup further down stays in force instead.
  fs.QueueLookupErrors("/a/f", {71, 68});
  // The three declarators are evaluated from left to right, so first gets 71, second 68 and third
  // the normal result.
  Lookup first = fs.Find("/a/f"), second = fs.Find("/a/f"), third = fs.Find("/a/f");
  EXPECT_EQ(first.status, Lookup::Status::Error);
  EXPECT_EQ(first.error, 71);
  EXPECT_EQ(second.error, 68);
  EXPECT_EQ(third.status, Lookup::Status::Found);

  fs.FailLookup("/a/f", 75);
  EXPECT_EQ(fs.Find("/a/f").error, 75);
  EXPECT_EQ(fs.Find("/a/f").error, 75);
  // One lookup before the queue, three that ran through it and two with the lasting error make 6.
  // Lookups of other paths are not included, failed ones are.
  EXPECT_EQ(fs.FindCount("/a/f"), 6);
}

TEST(MemoryFileSystem, ReadFaultsHandBackTheLinesBeforeThem) {
  struct Row {
    const char* name;
    bool partRead;  // else invalid code page
    // The number of lines that are still good before the fault, so 0 hits the very first line.
    std::size_t k;
    Lines expected;
  };
  const std::vector<Row> rows = {
      {"open fails", true, 0, {}},
      {"read fails after two lines", true, 2, {"a", "b"}},
      {"fault beyond the end reads all", true, 9, {"a", "b", "c"}},
      {"bad bytes on the first line", false, 0, {}},
      {"bad bytes on the third line", false, 2, {"a", "b"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    MemoryFileSystem fs;
    fs.SetFile("/f", {"a", "b", "c"});
    if (row.partRead) {
      fs.FailReadAfter("/f", row.k);
    } else {
      fs.MarkInvalidCp932("/f", row.k);
    }
    auto r = fs.ReadLines("/f");
    EXPECT_EQ(r.lines, row.expected);
    // The file has three lines, so a fault placed at 3 or later is never reached. Of these rows
    // only the one with 9 succeeds.
    EXPECT_EQ(r.ok, row.k >= 3);
    EXPECT_EQ(r.reason.empty(), r.ok);
  }
}

TEST(MemoryFileSystem, FailedWriteKeepsFormerContent) {
  struct Row {
    const char* name;
    std::size_t failAfter;
    Lines written;
  };
  // The last row sets its fault at 99, far beyond two lines, so it is the emoji that fails the
  // write and not the injected fault.
  const std::vector<Row> rows = {
      {"open fails", 0, {"n1", "n2"}},
      {"write fails part way", 1, {"n1", "n2"}},
      {"character outside code page 932", 99, {"ok", "emoji \xF0\x9F\x98\x80"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    MemoryFileSystem fs;
    fs.SetFile("/f", {"old"});
    fs.FailWrite("/f", row.failAfter);
    auto w = fs.WriteLines("/f", row.written);
    EXPECT_FALSE(w.ok);
    EXPECT_FALSE(w.reason.empty());
    // A fault after 0 lines stands for a failed open. In the other rows the file was opened before
    // the failure, as the disk reports it.
    EXPECT_EQ(w.opened, row.failAfter > 0);
    EXPECT_EQ(fs.Lines("/f"), Lines{"old"});
  }
}

TEST(MemoryFileSystem, WriteReadsBackAsTheDiskWould) {
  MemoryFileSystem fs;
  ASSERT_TRUE(fs.WriteLines("/f", {"①･", ""}).ok);
  EXPECT_EQ(fs.ReadLines("/f").lines, (Lines{"①･", ""}));
  EXPECT_FALSE(fs.WriteLines("/f", {"a\r\nb"}).ok) << "a line end inside a line";
  EXPECT_EQ(fs.Lines("/f"), (Lines{"①･", ""}));
  fs.AddFolder("/dir");
  EXPECT_FALSE(fs.WriteLines("/dir", {"x"}).ok);
  // The refused write counts as well as the successful one, while the write to /dir belongs to
  // another path.
  EXPECT_EQ(fs.WriteCount("/f"), 2);
}

}  // namespace

namespace {

TEST(MemoryFileSystem, ReadLimitsAsOnTheDisk) {
  MemoryFileSystem fs;
  fs.SetFile("/f", {"a", "b", "c"});  // 9 bytes on a disk
  struct Row {
    const char* name;
    ui::ReadLimits limits;
    bool invalidThird, readFailsAfterTwo;
    bool ok;
    Lines lines;
  };
  // The byte cap is held against the whole file, even if fewer lines are asked for. A fault after
  // two lines matters only if the third is wanted: a limit of 2 succeeds, and a limit of 3 fails
  // with the same two lines.
  const std::vector<Row> rows = {
      {"within the cap", {SIZE_MAX, 9}, false, false, true, {"a", "b", "c"}},
      {"one byte over the cap: nothing read", {SIZE_MAX, 8}, false, false, false, {}},
      {"bad bytes after the lines asked for", {2, 9}, true, false, true, {"a", "b"}},
      {"read fault after the lines asked for", {2, 9}, false, true, true, {"a", "b"}},
      {"read fault on the lines asked for", {3, 9}, false, true, false, {"a", "b"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Takes away the faults of the row before and leaves the content of /f, which is set only
    // once.
    fs.ClearFaults();
    if (row.invalidThird) fs.MarkInvalidCp932("/f", 2);
    if (row.readFailsAfterTwo) fs.FailReadAfter("/f", 2);
    const ui::ReadResult r = fs.ReadLines("/f", row.limits);
    EXPECT_EQ(r.ok, row.ok);
    EXPECT_EQ(r.lines, row.lines);
  }
}

TEST(MemoryFileSystem, LockIsHeldOnceAndAnotherProgramsHoldRefusesIt) {
  MemoryFileSystem fs;
  {
    auto held = fs.Lock("/a/map.lock");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(fs.Lock("/a/map.lock"), nullptr) << "a second open of the lock file would wait";
    // Locks go by the full path, so the same file name in another folder is free.
    EXPECT_NE(fs.Lock("/b/map.lock"), nullptr);
  }
  EXPECT_NE(fs.Lock("/a/map.lock"), nullptr);
  // Plays the part of another program, so there is no lock object here to let go. ClearFaults ends
  // the hold.
  fs.HoldLock("/a/map.lock");
  EXPECT_EQ(fs.Lock("/a/map.lock"), nullptr);
  fs.ClearFaults();
  EXPECT_NE(fs.Lock("/a/map.lock"), nullptr);
  EXPECT_EQ(fs.Journal().front(), "lock /a/map.lock");
  // The lock from the check above is a temporary that is released at the end of its statement,
  // which makes its unlock the last entry.
  EXPECT_EQ(fs.Journal().back(), "unlock /a/map.lock");
}

TEST(MemoryFileSystem, CopyNeverReplacesAFileThatIsThere) {
  MemoryFileSystem fs;
  fs.SetFile("/map.dat", {"new"});
  fs.SetFile("/map.bak", {"kept"});
  fs.AddFolder("/dir.bak");
  EXPECT_FALSE(fs.CopyFile("/map.dat", "/map.bak").ok);
  // A folder also occupies the name, so the copy is refused as it is for a file.
  EXPECT_FALSE(fs.CopyFile("/map.dat", "/dir.bak").ok);
  EXPECT_EQ(fs.Lines("/map.bak"), Lines{"kept"});
  EXPECT_TRUE(fs.CopyFile("/map.dat", "/map.1.bak").ok);
  EXPECT_EQ(fs.Lines("/map.1.bak"), Lines{"new"});
}

TEST(MemoryFileSystem, WriteReplacesBadBytesWithTheContent) {
  MemoryFileSystem fs;
  fs.SetFile("/f", {"a", "b"});
  fs.MarkInvalidCp932("/f", 0);
  // The mark for bad bytes belongs to the old content, so a successful write has to remove it
  // along with the lines.
  ASSERT_TRUE(fs.WriteLines("/f", {"c"}).ok);
  EXPECT_TRUE(fs.ReadLines("/f").ok);
}

// A store that has only the calls every file system must have, as a browser's would.
class BareFileSystem : public ui::FileSystem {
 public:
  ui::Lookup Find(const std::string&) override { return {ui::Lookup::Status::Found, 0}; }
  ui::ReadResult ReadLines(const std::string&) override {
    // Hands back all three lines and a failure together, so a test can see whether the limited
    // read ignores a fault behind the lines it was asked for.
    return {{"a", "b", "c"}, false, "fault after the third line"};
  }
  ui::WriteResult WriteLines(const std::string&, const std::vector<std::string>&) override {
    return {};
  }
  ui::WriteResult CopyFile(const std::string&, const std::string&) override { return {}; }
};

TEST(FileSystemDefaults, StoreWithOnlyTheRequiredCallsHasLimitsAndAnAlwaysFreeLock) {
  BareFileSystem bare;
  // The call goes through the base class because the one-argument ReadLines above hides the
  // overload with limits from a BareFileSystem.
  ui::FileSystem& fs = bare;
  ui::ReadResult two = fs.ReadLines("/f", {2, 100});
  EXPECT_TRUE(two.ok);
  EXPECT_EQ(two.lines, (Lines{"a", "b"}));
  // The three lines count as 9 bytes with their line ends, which is over 7. The two lines asked
  // for would be only 6, so the cap looks at everything the store returned.
  ui::ReadResult capped = fs.ReadLines("/f", {2, 7});
  EXPECT_FALSE(capped.ok);
  EXPECT_TRUE(capped.lines.empty());
  auto first = fs.Lock("/map.lock");
  EXPECT_NE(first, nullptr);
  EXPECT_NE(fs.Lock("/map.lock"), nullptr) << "one program with one thread";
}

}  // namespace
