#pragma once

#include <optional>
#include <string>

namespace ui {

class Host;

// The guard every reading routine runs before it opens a file: true when a file of that
// full path exists; otherwise reports why in a box and returns false.
bool FileExists(Host& host, const std::string& path);

// A data file in the current language: dir + "en/" + name when the language is not
// Japanese and its folder holds that file (UTF-8), else none and the Japanese file stands
// in. Quiet, since a language may leave a page untranslated.
std::optional<std::string> LanguageFile(Host& host, const std::string& dir,
                                        const std::string& name);

}  // namespace ui
