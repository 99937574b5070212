#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Conversion between the program's UTF-8 and code page 932 (Windows-31J, with the NEC
// circled digits), the code page of the data files.
struct Converted {
  std::string text;  // the whole text, or what was converted before the bad byte
  bool ok = true;
  std::size_t bad = 0;  // when !ok: offset in the input of the first byte that failed
  std::string reason;   // short reason in Japanese when !ok
};

// Code page 932 bytes to UTF-8. Bytes that are not valid in the code page fail.
Converted Cp932ToUtf8(std::string_view bytes);
// UTF-8 bytes taken as they are once checked: ok, or the offset of the first bad byte.
Converted CheckedUtf8(std::string_view bytes);

// UTF-8 to code page 932. A character the code page has no code for fails; nothing is
// replaced.
Converted Utf8ToCp932(std::string_view text);

// One line of a text file: like Utf8ToCp932, and a CR or LF inside the line fails too, so
// that a file reads back as the very lines it was written from.
Converted LineToCp932(std::string_view line);

// Splits text into lines: CR LF, a lone LF and a lone CR each end a line; a last line
// without a line end counts; empty text has no lines.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace ui
