// The browser's file layer: shipped files read-only as code page 932 bytes, written files as
// text entries of a store, with the disk's guarantees.
#include "ui/storefiles.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "ui/textfile.h"

namespace {

// A localStorage that can be full or switched off.
class FakeStore : public ui::TextStore {
 public:
  std::optional<std::string> Get(const std::string& key) override {
    if (off) return std::nullopt;
    auto it = entries.find(key);
    if (it == entries.end()) return std::nullopt;
    return it->second;
  }
  bool Set(const std::string& key, const std::string& value) override {
    if (off || full) return false;
    entries[key] = value;
    return true;
  }
  std::map<std::string, std::string> entries;
  bool full = false, off = false;
};

// "①" and "あ" in code page 932.
const std::string kCircled1 = "\x87\x40";
const std::string kA = "\x82\xA0";

class StoreFiles : public ::testing::Test {
 protected:
  FakeStore store;
  std::map<std::string, std::string> shipped{
      {"ques.dat", "title\r\n" + kCircled1 + "x=1;y=2\r\n"},
      {"broken.txt", "good\r\n\x85\x40 bad\r\nafter\r\n"},
      {"en/usage.txt", "Usage\r\nAdd \xE2\x91\xA0 and \xE2\x91\xA1\r\n"},
  };
  std::unique_ptr<ui::FileSystem> fs = ui::MakeStoreFileSystem(
      store, "mivalo:", "/", [this](const std::string& name) -> std::optional<std::string> {
        auto it = shipped.find(name);
        if (it == shipped.end()) return std::nullopt;
        return it->second;
      });
};

// A language folder's shipped pages, in UTF-8; no deeper folder is a file of the store.
TEST_F(StoreFiles, ALanguageFolderShipsUtf8Pages) {
  ui::ReadLimits utf8;
  utf8.utf8 = true;
  EXPECT_EQ(fs->Find("/en/usage.txt").status, ui::Lookup::Status::Found);
  const ui::ReadResult r = fs->ReadLines("/en/usage.txt", utf8);
  EXPECT_TRUE(r.ok) << r.reason;
  EXPECT_EQ(r.lines, (std::vector<std::string>{"Usage", "Add ① and ②"}));
  for (const char* path : {"/en/", "/en/a/usage.txt", "/EN/usage.txt", "/english/usage.txt"})
    EXPECT_EQ(fs->Find(path).status, ui::Lookup::Status::Error) << path;
}

TEST_F(StoreFiles, ShippedFilesReadAsCodePage932Lines) {
  EXPECT_EQ(fs->Find("/ques.dat").status, ui::Lookup::Status::Found);
  const ui::ReadResult r = fs->ReadLines("/ques.dat");
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.lines, (std::vector<std::string>{"title", "①x=1;y=2"}));
  // Bytes the code page does not have stop the reading, as on the disk.
  const ui::ReadResult bad = fs->ReadLines("/broken.txt");
  EXPECT_FALSE(bad.ok);
  EXPECT_EQ(bad.lines, (std::vector<std::string>{"good"}));
}

TEST_F(StoreFiles, LookupKnowsNoFoldersAndNoMissingEntries) {
  EXPECT_EQ(fs->Find("/map.dat").status, ui::Lookup::Status::NotFound);
  const ui::Lookup nested = fs->Find("/data/ques.dat");
  EXPECT_EQ(nested.status, ui::Lookup::Status::Error);
  EXPECT_EQ(nested.error, 76);
  store.off = true;  // storage switched off: nothing was ever stored
  EXPECT_EQ(fs->Find("/map.dat").status, ui::Lookup::Status::NotFound);
}

TEST_F(StoreFiles, AWriteIsOneEntryOfCrLfLinesAndReadsBack) {
  const std::vector<std::string> lines{" 3 ", " 42 ", "2026/05/06", ""};
  ASSERT_TRUE(fs->WriteLines("/map.dat", lines).ok);
  EXPECT_EQ(store.entries.at("mivalo:map.dat"), " 3 \r\n 42 \r\n2026/05/06\r\n\r\n");
  EXPECT_EQ(fs->Find("/map.dat").status, ui::Lookup::Status::Found);
  EXPECT_EQ(fs->ReadLines("/map.dat").lines, lines);

  ASSERT_TRUE(fs->CopyFile("/map.dat", "/map.bak").ok);
  EXPECT_EQ(store.entries.at("mivalo:map.bak"), store.entries.at("mivalo:map.dat"));
  EXPECT_TRUE(fs->SameContent("/map.dat", "/map.bak")) << "so it is not kept twice";
  EXPECT_FALSE(fs->SameContent("/map.dat", "/map.1.bak"));
  // A kept copy is never replaced.
  ASSERT_TRUE(fs->WriteLines("/map.dat", {"newer"}).ok);
  EXPECT_FALSE(fs->CopyFile("/map.dat", "/map.bak").ok);
  EXPECT_EQ(fs->ReadLines("/map.bak").lines, lines);
  EXPECT_FALSE(fs->SameContent("/map.dat", "/map.bak"));
}

TEST_F(StoreFiles, FailedWritesLeaveTheFormerEntryWhole) {
  ASSERT_TRUE(fs->WriteLines("/map.dat", {"old"}).ok);
  struct Case {
    const char* name;
    bool full, off;
    std::vector<std::string> lines;
    bool opened;  // the disk's "opened, then the writing failed"
  };
  const Case cases[] = {
      {"store full", true, false, {"new"}, false},
      {"store switched off", false, true, {"new"}, false},
      {"a character code page 932 lacks", false, false, {"new", "😀"}, true},
      {"a line end inside a line", false, false, {"a\r\nb"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store.full = c.full;
    store.off = c.off;
    const ui::WriteResult w = fs->WriteLines("/map.dat", c.lines);
    EXPECT_FALSE(w.ok);
    EXPECT_FALSE(w.reason.empty());
    EXPECT_EQ(w.opened, c.opened);
    store.full = store.off = false;
    EXPECT_EQ(fs->ReadLines("/map.dat").lines, (std::vector<std::string>{"old"}));
  }
  // What comes with the program is not written over.
  EXPECT_FALSE(fs->WriteLines("/ques.dat", {"x"}).ok);
  EXPECT_EQ(store.entries.count("mivalo:ques.dat"), 0u);
}

TEST(TextFile, BytesAndLinesConvertBothWays) {
  const std::vector<std::string> lines{"①式", "", "x+y=3"};
  const ui::Converted bytes = ui::EncodeTextFile(lines);
  ASSERT_TRUE(bytes.ok);
  EXPECT_EQ(bytes.text, kCircled1 + "\x8E\xAE\r\n\r\nx+y=3\r\n");
  const ui::ReadResult back = ui::DecodeTextFile(bytes.text);
  EXPECT_TRUE(back.ok);
  EXPECT_EQ(back.lines, lines);
  // Any line end reads; a file without a last line end keeps its last line.
  EXPECT_EQ(ui::DecodeTextFile("a\nb\rc").lines, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(ui::DecodeTextFile(kA).lines, (std::vector<std::string>{"あ"}));
  EXPECT_FALSE(ui::EncodeTextFile({"ok", "😀"}).ok);
}

}  // namespace

// A path means nothing in a browser: messages name the file by where the page keeps it.
TEST(StoreFileNames, MessagesNameTheStorageOrTheSite) {
  FakeStore store;
  std::unique_ptr<ui::FileSystem> fs = ui::MakeStoreFileSystem(
      store, "mivalo:", "/",
      [](const std::string& name) -> std::optional<std::string> {
        if (name == "usage.txt") return std::string("text\r\n");
        return std::nullopt;
      },
      [](const std::string& name) { return name == "ques.dat" || name == "usage.txt"; });
  EXPECT_EQ(fs->Shown("/map.dat"), "このブラウザの map.dat");
  EXPECT_EQ(fs->Shown("/map.3.bak"), "このブラウザの map.3.bak");
  // A site's file the page could not fetch is still the site's.
  EXPECT_EQ(fs->Shown("/ques.dat"), "このサイトの ques.dat");
  EXPECT_EQ(fs->Shown("/usage.txt"), "このサイトの usage.txt");
  EXPECT_EQ(fs->Shown("/data/x.txt"), "/data/x.txt");
}
