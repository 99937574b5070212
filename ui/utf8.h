#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Splits UTF-8 text into its characters (code points), each as its own UTF-8 string.
// A byte that does not start a valid sequence is taken as one character by itself.
std::vector<std::string> Chars(std::string_view s);

// Number of characters (code points) of UTF-8 text.
std::size_t CharCount(std::string_view s);

// The last n characters (all of it when shorter).
std::string LastChars(std::string_view s, std::size_t n);

// The offset of the first byte that does not begin a valid UTF-8 sequence (overlong forms,
// surrogates and code points past U+10FFFF included), or s.size() when there is none.
std::size_t FirstBadUtf8(std::string_view s);

// The UTF-8 form of one code point.
std::string Utf8Of(char32_t c);

}  // namespace ui
