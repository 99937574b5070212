// The code page 932 reader and writer on any bytes, taken both as a file's bytes and as the
// program's UTF-8 text: what is read writes back and reads again as the same text, and a
// failure keeps exactly the text before the place it names.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/oracle.h"
#include "ui/cp932.h"
#include "ui/textfile.h"

namespace {

using fuzz::Check;

std::string Hex(std::string_view bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
    out += ' ';
  }
  return out;
}

// The bytes read as a file of code page 932.
void AsBytes(std::string_view bytes) {
  const ui::Converted read = ui::Cp932ToUtf8(bytes);
  if (!read.ok) {
    Check(read.bad < bytes.size(), "a failure past the end of " + Hex(bytes));
    const ui::Converted before = ui::Cp932ToUtf8(bytes.substr(0, read.bad));
    Check(before.ok && before.text == read.text,
          "the text kept before the bad byte is not that of the bytes before it: " + Hex(bytes));
  }
  const ui::Converted written = ui::Utf8ToCp932(read.text);
  Check(written.ok, "read from " + Hex(bytes) + ", \"" + read.text + "\" cannot be written back");
  const ui::Converted again = ui::Cp932ToUtf8(written.text);
  Check(again.ok && again.text == read.text,
        "read, written and read again, " + Hex(bytes) + " changes");

  // The same through the file layer's lines.
  const ui::ReadResult file = ui::DecodeTextFile(bytes);
  Check(file.ok == read.ok, "the file " + Hex(bytes) + " and its text disagree on being valid");
  const ui::Converted stored = ui::EncodeTextFile(file.lines);
  Check(stored.ok, "the lines of " + Hex(bytes) + " cannot be stored");
  const ui::ReadResult reread = ui::DecodeTextFile(stored.text);
  Check(reread.ok && reread.lines == file.lines,
        "the lines of " + Hex(bytes) + " do not read back");
}

// The bytes taken as the program's text, written to a file.
void AsText(std::string_view text) {
  const ui::Converted written = ui::Utf8ToCp932(text);
  if (written.ok) {
    const ui::Converted read = ui::Cp932ToUtf8(written.text);
    Check(read.ok && read.text == text, "\"" + std::string(text) + "\" does not read back");
  } else {
    // It fails where the first character without a code starts, else at the first whose code
    // reads back as another character; no character before that place lacks a code.
    Check(written.bad < text.size(), "a failure past the end of " + Hex(text));
    const ui::Converted rest = ui::Utf8ToCp932(text.substr(written.bad));
    Check(!rest.ok && rest.bad == 0, "the failure is not where it says: " + Hex(text));
    const ui::Converted kept = ui::Cp932ToUtf8(written.text);
    Check(kept.ok, "what was written before the failure does not read: " + Hex(text));
    const ui::Converted before = ui::Utf8ToCp932(text.substr(0, written.bad));
    if (before.ok) {
      Check(written.text == before.text && kept.text == text.substr(0, written.bad),
            "what was written before the failure is not the text before it: " + Hex(text));
    } else {
      // Before a character without a code, the codes that read back as others stay as
      // iconv wrote them (¥€ keeps the backslash of ¥): only the part before them is exact.
      Check(written.text.compare(0, before.text.size(), before.text) == 0,
            "what was written before the failure is not the text before it: " + Hex(text));
    }
  }
  const ui::Converted line = ui::LineToCp932(text);
  const bool breaks = text.find_first_of("\r\n") != std::string_view::npos;
  Check(line.ok == (written.ok && !breaks), "a line and its text disagree: " + Hex(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  AsBytes(bytes);
  AsText(bytes);
  return 0;
}
