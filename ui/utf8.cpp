/*
 * Walks UTF-8 text one code point at a time, and builds the UTF-8 form of a single code point.
 * SeqLen is the shared step of the splitter, the counter and the checker, so they agree on where a
 * character ends, and its result of at least 1 keeps their loops moving. It looks at the shape of
 * the bytes alone; FirstBadUtf8 adds the range checks.
 */
#include "ui/utf8.h"

namespace ui {

namespace {

// Length of the UTF-8 sequence starting at s[i], or 1 for a stray byte.
std::size_t SeqLen(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  std::size_t n = 1;
  if (c >= 0xF0 && c < 0xF8) {
    n = 4;
  } else if (c >= 0xE0) {
    // 0xF8 to 0xFF also land here and count as stray bytes.
    n = c < 0xF0 ? 3 : 1;
  } else if (c >= 0xC0) {
    n = 2;
  }
  // A sequence cut off by the end of the text counts as stray, which also keeps the loop below
  // inside s.
  if (i + n > s.size()) return 1;
  for (std::size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  }
  return n;
}

}  // namespace

std::vector<std::string> Chars(std::string_view s) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = SeqLen(s, i);
    out.emplace_back(s.substr(i, n));
    i += n;
  }
  return out;
}

std::size_t CharCount(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size(); i += SeqLen(s, i))
    ++count;
  return count;
}

std::string LastChars(std::string_view s, std::size_t n) {
  const auto chars = Chars(s);
  std::string out;
  const std::size_t from = chars.size() > n ? chars.size() - n : 0;
  for (std::size_t i = from; i < chars.size(); ++i)
    out += chars[i];
  return out;
}

std::size_t FirstBadUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    const std::size_t n = SeqLen(s, i);
    if (n == 1) return i;
    const auto c1 = static_cast<unsigned char>(s[i + 1]);
    // The second byte decides: E0 must be followed by A0 or more (U+0800 up), F0 by 90 or more
    // (U+10000 up).
    const bool overlong = (n == 2 && c < 0xC2) || (n == 3 && c == 0xE0 && c1 < 0xA0) ||
                          (n == 4 && c == 0xF0 && c1 < 0x90);
    const bool surrogate = n == 3 && c == 0xED && c1 >= 0xA0;
    const bool beyond = n == 4 && (c > 0xF4 || (c == 0xF4 && c1 >= 0x90));
    if (overlong || surrogate || beyond) return i;
    i += n;
  }
  return s.size();
}

std::string Utf8Of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+3042 gives E3 81 82.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace ui
