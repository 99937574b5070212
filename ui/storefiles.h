#pragma once

// A file layer for a program without a disk (the browser): the files that come with the
// program are read-only bytes handed in from outside, and the files it writes are kept as
// text in a key-value store, one entry per file. The program sees the same files as on
// the disk: code page 932 lines, a write in one step that leaves the former file whole when
// it fails.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/files.h"

namespace ui {

// Where written files live: a store of texts by key (a browser's localStorage).
class TextStore {
 public:
  virtual ~TextStore() = default;
  // Nothing when there is no such entry or the store cannot be reached.
  virtual std::optional<std::string> Get(const std::string& key) = 0;
  // False when the store is full or cannot be reached; the former entry then stays.
  virtual bool Set(const std::string& key, const std::string& value) = 0;
};

// The bytes of a file that comes with the program, by its name; nothing when there is none.
using ShippedFiles = std::function<std::optional<std::string>(const std::string& name)>;

// Whether a file of that name comes with the program (whether or not it could be had).
using ShipsWith = std::function<bool(const std::string& name)>;

// Files directly in the folder `dir` (it ends in "/"). A file the program writes is kept
// under prefix + its name, as its lines ended by CR LF; shipped files cannot be written.
// Messages name a file by where it is: one of `ships` (or shipped) as the site's, any other
// as kept in the browser.
std::unique_ptr<FileSystem> MakeStoreFileSystem(TextStore& store, std::string prefix,
                                                std::string dir, ShippedFiles shipped,
                                                ShipsWith ships = nullptr);

}  // namespace ui
