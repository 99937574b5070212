#include "ui/cp932.h"

#include <array>
#include <cstdint>

#include "ui/messages.h"
#include "ui/utf8.h"

namespace ui {
namespace {

// The tables are generated from glibc's iconv "CP932", so that every platform reads and
// writes the data files exactly as the glibc build always has, without a C library codec
// (musl's has no code page 932). Every code reads as a character of the Basic Multilingual
// Plane, so 16 bits hold it.
constexpr std::uint16_t kLead = 0xFFFE;  // in kSingle: a byte that takes a trail byte
constexpr std::uint16_t kNone = 0xFFFF;  // in kSingle: a byte without a character

struct Row {
  std::uint8_t lo, hi;  // trail bytes held, lo > hi for none
  std::uint16_t at;     // index of lo in kDouble
};
// Lead bytes firstLead..lastLead whose trail bytes 0x40..0xFC (without 0x7F) read as
// consecutive code points from cp.
struct SequenceRun {
  std::uint8_t firstLead, lastLead;
  std::uint16_t cp;
};
struct CodeRange {
  std::uint16_t first, last;
};
struct OneWay {
  std::uint16_t cp, code;
};
struct CodePointRange {
  char32_t first, last;
};

#include "ui/cp932_table.inc"

constexpr unsigned kRunTrails = 188;

// The code point of a double-byte code, or 0 when the pair is none.
char32_t DoubleByte(unsigned lead, unsigned trail) {
  const Row& row = kRows[lead - 0x80];
  if (trail >= row.lo && trail <= row.hi) {
    if (char32_t cp = kDouble[row.at + trail - row.lo]) return cp;
  }
  if (trail < 0x40 || trail > 0xFC || trail == 0x7F) return 0;
  for (const SequenceRun& run : kRuns) {
    if (lead >= run.firstLead && lead <= run.lastLead)
      return run.cp + (lead - run.firstLead) * kRunTrails + trail - 0x40 - (trail > 0x7F);
  }
  return 0;
}

bool NotWritten(std::uint16_t code) {
  for (const CodeRange& r : kNotWritten) {
    if (code >= r.first && code <= r.last) return true;
  }
  return false;
}

// The codes that read back as their characters, by code point: the reading tables turned
// around on first use, which keeps a second table out of the program. Per page of 256 code
// points, its number in codes counted from 1 (0: none); in codes, 0 for none (NUL is ASCII).
struct WriteTable {
  std::array<std::uint16_t, 256> page{};
  std::vector<std::uint16_t> codes;
};

const WriteTable& Writes() {
  static const WriteTable table = [] {
    WriteTable t;
    auto add = [&t](std::uint16_t code, char32_t cp) {
      if (NotWritten(code)) return;
      std::uint16_t& p = t.page[cp >> 8];
      if (p == 0) {
        t.codes.resize(t.codes.size() + 256);
        p = static_cast<std::uint16_t>(t.codes.size() / 256);
      }
      t.codes[(p - 1) * 256u + (cp & 0xFF)] = code;
    };
    for (unsigned b = 0; b < 256; ++b) {
      if (kSingle[b] < kLead) add(static_cast<std::uint16_t>(b), kSingle[b]);
      if (kSingle[b] != kLead) continue;
      for (unsigned t = 0; t < 256; ++t) {
        if (char32_t cp = DoubleByte(b, t)) add(static_cast<std::uint16_t>(b << 8 | t), cp);
      }
    }
    return t;
  }();
  return table;
}

// How iconv writes a character: not at all, as a code that reads back as it, as one that
// reads back as another character, or as nothing.
enum class Kind { kNone, kRoundTrip, kOneWay, kDropped };
struct Code {
  Kind kind = Kind::kNone;
  std::uint16_t code = 0;
};

// What iconv writes for a code point; of the NEC and IBM copies of a character, the one it
// picks.
Code Encode(char32_t cp) {
  // ASCII is written as itself (the generator checks).
  if (cp < 0x80) return {Kind::kRoundTrip, static_cast<std::uint16_t>(cp)};
  if (cp <= 0xFFFF) {
    const WriteTable& w = Writes();
    if (const unsigned p = w.page[cp >> 8]) {
      if (std::uint16_t code = w.codes[(p - 1) * 256u + (cp & 0xFF)])
        return {Kind::kRoundTrip, code};
    }
    for (const OneWay& o : kOneWay) {
      if (o.cp == cp) return {Kind::kOneWay, o.code};
    }
  }
  for (const CodePointRange& r : kDropped) {
    if (cp >= r.first && cp <= r.last) return {Kind::kDropped};
  }
  return {};
}

void AppendUtf8(std::string& s, char32_t cp) {
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | cp >> 6);
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | cp >> 12);
    s += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Length of the well-formed UTF-8 sequence at s[i] (no overlong form, no surrogate, at most
// U+10FFFF) and its code point; 0 when there is none, cut-off sequences included.
std::size_t NextCodePoint(std::string_view s, std::size_t i, char32_t& cp) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) {
    cp = c;
    return 1;
  }
  std::size_t n = 0;
  unsigned lo = 0x80, hi = 0xBF;  // range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  cp = c & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) return 0;
    cp = cp << 6 | (b & 0x3F);
  }
  return n;
}

Converted Failed(Converted r, std::size_t bad, const std::string& reason) {
  r.ok = false;
  r.bad = bad;
  r.reason = reason;
  return r;
}

}  // namespace

Converted CheckedUtf8(std::string_view bytes) {
  Converted r;
  const std::size_t bad = FirstBadUtf8(bytes);
  r.text.assign(bytes.substr(0, bad));
  if (bad < bytes.size()) return Failed(std::move(r), bad, Text(Msg::BadUtf8));
  return r;
}

Converted Cp932ToUtf8(std::string_view bytes) {
  Converted r;
  r.text.reserve(bytes.size() * 3 / 2);
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    char32_t cp = kSingle[b];
    std::size_t n = 1;
    if (cp == kLead) {
      // A lead byte cut off at the end fails like one with a bad trail byte.
      cp = i + 1 < bytes.size() ? DoubleByte(b, static_cast<unsigned char>(bytes[i + 1])) : 0;
      n = 2;
      if (cp == 0) return Failed(std::move(r), i, Text(Msg::BadBytes));
    } else if (cp == kNone) {
      return Failed(std::move(r), i, Text(Msg::BadBytes));
    }
    AppendUtf8(r.text, cp);
    i += n;
  }
  return r;
}

Converted Utf8ToCp932(std::string_view text) {
  // A character without a code (or bytes that are not UTF-8) fails where it starts and keeps
  // what came before it. A code that reads back as another character (U+00A5 written as 0x5C,
  // U+301C as 0x8160 and the like, and the tag characters written as nothing) fails too, but
  // only once the whole text is known to have codes, and keeps the text before it.
  Converted r;
  r.text.reserve(text.size());  // no code is longer than its UTF-8
  std::size_t oneWayAt = std::string_view::npos, oneWayKept = 0;
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const std::size_t n = NextCodePoint(text, i, cp);
    const Code c = n == 0 ? Code{} : Encode(cp);
    if (c.kind == Kind::kNone) return Failed(std::move(r), i, Text(Msg::NoCode));
    if (c.kind != Kind::kRoundTrip && oneWayAt == std::string_view::npos) {
      oneWayAt = i;
      oneWayKept = r.text.size();
    }
    if (c.kind != Kind::kDropped) {
      if (c.code >= 0x100) r.text += static_cast<char>(c.code >> 8);
      r.text += static_cast<char>(c.code & 0xFF);
    }
    i += n;
  }
  if (oneWayAt == std::string_view::npos) return r;
  r.text.resize(oneWayKept);
  return Failed(std::move(r), oneWayAt, Text(Msg::NoCode));
}

Converted LineToCp932(std::string_view line) {
  if (auto end = line.find_first_of("\r\n"); end != std::string_view::npos) {
    Converted bad;
    bad.ok = false;
    bad.bad = end;
    bad.reason = Text(Msg::LineBreakInLine);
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
