#include "ui/textfile.h"

#include <utility>

namespace ui {

ReadResult DecodeTextFile(std::string_view bytes, bool utf8) {
  ReadResult r;
  // CR and LF never occur inside a double-byte character of code page 932, so the bytes
  // can be split into lines before they are converted.
  for (const std::string& raw : SplitLines(bytes)) {
    Converted c = utf8 ? CheckedUtf8(raw) : Cp932ToUtf8(raw);
    if (!c.ok) {
      r.ok = false;
      r.reason = c.reason;
      return r;
    }
    r.lines.push_back(std::move(c.text));
  }
  return r;
}

Converted EncodeTextFile(const std::vector<std::string>& lines) {
  Converted out;
  for (const std::string& line : lines) {
    Converted c = LineToCp932(line);
    if (!c.ok) {
      c.text = std::move(out.text);
      return c;
    }
    out.text += c.text;
    out.text += "\r\n";
  }
  return out;
}

}  // namespace ui
