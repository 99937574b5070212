#pragma once

#include <string>

namespace ui {

class Host;

// The guard every reading routine runs before it opens a file: true when a file of that
// full path exists; otherwise reports why in a box and returns false.
bool FileExists(Host& host, const std::string& path);

}  // namespace ui
