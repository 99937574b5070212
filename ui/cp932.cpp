#include "ui/cp932.h"

#include <iconv.h>

#include <cerrno>

#include "ui/utf8.h"

namespace ui {
namespace {

constexpr const char* kBadBytes = "コードページ932にない文字があります";
constexpr const char* kNoCode = "コードページ932で表せない文字があります";
constexpr const char* kNoConverter = "文字コードを変換できません";

// One conversion with glibc iconv. iconv stops at the first sequence it cannot take
// (EILSEQ) or at a cut-off sequence at the end (EINVAL); both are failures here.
Converted Convert(const char* to, const char* from, std::string_view in, const char* badReason) {
  Converted r;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    r.ok = false;
    r.reason = kNoConverter;
    return r;
  }
  std::string buf(in);
  char* src = buf.data();
  std::size_t srcLeft = buf.size();
  char chunk[1024];
  while (srcLeft > 0) {
    char* dst = chunk;
    std::size_t dstLeft = sizeof chunk;
    std::size_t n = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    r.text.append(chunk, static_cast<std::size_t>(dst - chunk));
    if (n == static_cast<std::size_t>(-1)) {
      if (errno == E2BIG) continue;
      r.ok = false;
      r.bad = static_cast<std::size_t>(src - buf.data());
      r.reason = badReason;
      break;
    }
    if (n > 0) {
      // A nonzero count means iconv substituted characters: refuse rather than garble.
      r.ok = false;
      r.bad = static_cast<std::size_t>(src - buf.data());
      r.reason = badReason;
      break;
    }
  }
  iconv_close(cd);
  return r;
}

}  // namespace

Converted Cp932ToUtf8(std::string_view bytes) {
  return Convert("UTF-8", "CP932", bytes, kBadBytes);
}

Converted Utf8ToCp932(std::string_view text) {
  Converted r = Convert("CP932", "UTF-8", text, kNoCode);
  if (!r.ok) return r;
  // iconv maps a few characters one way only (U+00A5 to 0x5C, U+301C to 0x8160 and the
  // like); they would read back as other characters, so they count as having no code.
  if (Converted back = Cp932ToUtf8(r.text); back.ok && back.text == text) return r;
  Converted bad;
  bad.ok = false;
  bad.reason = kNoCode;
  for (const std::string& ch : Chars(text)) {
    Converted one = Convert("CP932", "UTF-8", ch, kNoCode);
    if (!one.ok || Cp932ToUtf8(one.text).text != ch) break;
    bad.text += one.text;
    bad.bad += ch.size();
  }
  return bad;
}

Converted LineToCp932(std::string_view line) {
  if (auto end = line.find_first_of("\r\n"); end != std::string_view::npos) {
    Converted bad;
    bad.ok = false;
    bad.bad = end;
    bad.reason = "行の中に改行があります";
    return bad;
  }
  return Utf8ToCp932(line);
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

}  // namespace ui
