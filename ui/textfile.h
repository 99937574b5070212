#pragma once

// Text files as bytes: code page 932, lines ended by CR LF. For file layers that hold whole
// files (the browser's), and for files handed in or out as a whole (an upload, a download).

#include <string>
#include <string_view>
#include <vector>

#include "ui/cp932.h"
#include "ui/files.h"

namespace ui {

// The lines of a file's bytes. CR LF, LF and CR each end a line; bytes that are not valid
// code page 932 fail, with the lines before the bad one.
ReadResult DecodeTextFile(std::string_view bytes, bool utf8 = false);

// The bytes of a file of these lines, each ended by CR LF. A character that code page 932
// lacks, or a line end inside a line, fails.
Converted EncodeTextFile(const std::vector<std::string>& lines);

}  // namespace ui
