#include "ui/storefiles.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "ui/cp932.h"
#include "ui/messages.h"
#include "ui/textfile.h"

namespace ui {

namespace {

class StoreFileSystem : public FileSystem {
 public:
  StoreFileSystem(TextStore& store, std::string prefix, std::string dir, ShippedFiles shipped,
                  ShipsWith ships)
      : store_(store),
        prefix_(std::move(prefix)),
        dir_(std::move(dir)),
        shipped_(std::move(shipped)),
        ships_(std::move(ships)) {}

  Lookup Find(const std::string& path) override {
    if (path.find('\0') != std::string::npos) return {Lookup::Status::Error, 64};
    const std::optional<std::string> name = NameOf(path);
    // There are no folders below the program's own.
    if (!name) return {Lookup::Status::Error, 76};
    const bool found = Shipped(*name).has_value() || store_.Get(prefix_ + *name).has_value();
    return {found ? Lookup::Status::Found : Lookup::Status::NotFound, 0};
  }

  ReadResult ReadLines(const std::string& path) override {
    const std::optional<std::string> name = NameOf(path);
    if (!name) return {{}, false, Text(Msg::OpenFailed)};
    if (std::optional<std::string> bytes = Shipped(*name)) return DecodeTextFile(*bytes);
    if (std::optional<std::string> text = store_.Get(prefix_ + *name))
      return {SplitLines(*text), true, ""};
    return {{}, false, Text(Msg::OpenFailed)};
  }

  // A language folder's data (UTF-8) are shipped files only.
  ReadResult ReadLines(const std::string& path, const ReadLimits& limits) override {
    if (!limits.utf8) return FileSystem::ReadLines(path, limits);
    const std::optional<std::string> name = NameOf(path);
    const std::optional<std::string> bytes = name ? Shipped(*name) : std::nullopt;
    if (!bytes) return {{}, false, Text(Msg::OpenFailed)};
    return ApplyLimits(DecodeTextFile(*bytes, true), limits);
  }

  WriteResult WriteLines(const std::string& path, const std::vector<std::string>& lines) override {
    std::string text;
    for (const std::string& line : lines) {
      // Only what the disk file could hold, so a file reads back as the very lines written.
      const Converted c = LineToCp932(line);
      if (!c.ok) return {false, c.reason, true};
      text += line;
      text += "\r\n";
    }
    return Put(path, text);
  }

  BytesResult ReadBytes(const std::string& path, std::size_t maxBytes) override {
    const std::optional<std::string> name = NameOf(path);
    if (!name) return {{}, false, Text(Msg::OpenFailed)};
    std::optional<std::string> text = store_.Get(prefix_ + *name);
    if (!text) return {{}, false, Text(Msg::OpenFailed)};
    if (text->size() > maxBytes) return {{}, false, Text(Msg::FileTooLarge)};
    return {std::move(*text), true, ""};
  }

  // The store holds text, and a file of our own is UTF-8 text already.
  WriteResult WriteBytes(const std::string& path, const std::string& bytes) override {
    return Put(path, bytes);
  }

  // A path means nothing to the student here: the file is named by where it is kept.
  std::string Shown(const std::string& path) override {
    const std::optional<std::string> name = NameOf(path);
    if (!name) return path;
    const bool site = (ships_ && ships_(*name)) || Shipped(*name).has_value();
    return Text(site ? Msg::SiteFile : Msg::StoredFile, {*name});
  }

  WriteResult CopyFile(const std::string& from, const std::string& to) override {
    const std::optional<std::string> name = NameOf(from);
    if (!name) return {false, Text(Msg::OpenFailed)};
    // A copy never replaces a file: a kept copy stays as it was kept.
    if (Find(to).status != Lookup::Status::NotFound) return {false, Text(Msg::AlreadyThere)};
    if (std::optional<std::string> text = store_.Get(prefix_ + *name)) return Put(to, *text);
    if (std::optional<std::string> bytes = Shipped(*name)) {
      const Converted c = Cp932ToUtf8(*bytes);
      if (!c.ok) return {false, Text(Msg::ReadFailed)};
      return Put(to, c.text);
    }
    return {false, Text(Msg::OpenFailed)};
  }

  // Two stored entries of the same text; a shipped file is never a kept copy.
  bool SameContent(const std::string& a, const std::string& b) override {
    const std::optional<std::string> na = NameOf(a), nb = NameOf(b);
    if (!na || !nb) return false;
    const std::optional<std::string> ta = store_.Get(prefix_ + *na), tb = store_.Get(prefix_ + *nb);
    return ta && tb && *ta == *tb;
  }

 private:
  // The file's name when the path is one directly in the folder, or in a language folder
  // of it ("en/usage.txt": two or three small letters).
  std::optional<std::string> NameOf(const std::string& path) const {
    if (path.size() <= dir_.size() || path.compare(0, dir_.size(), dir_) != 0) return std::nullopt;
    std::string name = path.substr(dir_.size());
    const std::size_t slash = name.find('/');
    if (slash != std::string::npos) {
      const std::string_view folder(name.data(), slash);
      const bool language =
          (slash == 2 || slash == 3) &&
          std::all_of(folder.begin(), folder.end(), [](char c) { return c >= 'a' && c <= 'z'; });
      if (!language || name.find('/', slash + 1) != std::string::npos || slash + 1 == name.size())
        return std::nullopt;
    }
    return name;
  }

  std::optional<std::string> Shipped(const std::string& name) const {
    return shipped_ ? shipped_(name) : std::nullopt;
  }

  // One entry set in one step: the store keeps the former text when it refuses.
  WriteResult Put(const std::string& path, const std::string& text) {
    const std::optional<std::string> name = NameOf(path);
    if (!name || path.find('\0') != std::string::npos) return {false, Text(Msg::CreateFailed)};
    if (Shipped(*name)) return {false, Text(Msg::ReadOnly)};
    if (!store_.Set(prefix_ + *name, text)) return {false, Text(Msg::StorageFailed)};
    return {};
  }

  TextStore& store_;
  std::string prefix_;
  std::string dir_;
  ShippedFiles shipped_;
  ShipsWith ships_;
};

}  // namespace

std::unique_ptr<FileSystem> MakeStoreFileSystem(TextStore& store, std::string prefix,
                                                std::string dir, ShippedFiles shipped,
                                                ShipsWith ships) {
  return std::make_unique<StoreFileSystem>(store, std::move(prefix), std::move(dir),
                                           std::move(shipped), std::move(ships));
}

}  // namespace ui
