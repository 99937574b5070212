// Writes ui/cp932_table.inc, the tables of the code page 932 converter, by asking glibc's
// iconv "CP932" for every byte, every byte pair and every code point. Run through
// tools/gen-cp932.sh, built only on demand, so the program itself needs no iconv.
//
// The converter reproduces iconv only where these tables and its few rules (a lead byte
// takes one trail byte; a code that does not read back as its character fails) describe
// iconv; every such assumption is checked here, and the program stops when one fails.
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr std::uint16_t kLead = 0xFFFE, kNone = 0xFFFF;
constexpr int kRowTrails = 188;  // trail bytes 0x40..0xFC without 0x7F

[[noreturn]] void Fail(const char* what, unsigned value) {
  std::fprintf(stderr, "gen-cp932: %s (0x%X)\n", what, value);
  std::exit(1);
}

struct Result {
  bool ok;
  std::size_t consumed;
  std::string out;
};

Result Run(iconv_t cd, const std::string& in) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string buf(in);
  char* src = buf.data();
  std::size_t srcLeft = buf.size();
  char out[64];
  char* dst = out;
  std::size_t dstLeft = sizeof out;
  const std::size_t n = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  if (n != 0 && n != static_cast<std::size_t>(-1)) Fail("iconv substituted a character", n);
  return {n == 0, static_cast<std::size_t>(src - buf.data()),
          std::string(out, static_cast<std::size_t>(dst - out))};
}

std::string Utf8(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | cp >> 6);
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | cp >> 12);
    s += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | cp >> 18);
    s += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    s += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

// The code points of UTF-8 iconv wrote (always well-formed).
std::vector<char32_t> CodePoints(const std::string& s) {
  std::vector<char32_t> cps;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k)
      cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    cps.push_back(cp);
    i += n;
  }
  return cps;
}

bool IsTrail(int t) {
  return t >= 0x40 && t <= 0xFC && t != 0x7F;
}
int TrailIndex(int t) {
  return t - 0x40 - (t > 0x7F);
}

void PrintArray(const char* decl, const std::vector<unsigned>& values, int perLine,
                const char* format) {
  std::printf("%s = {\n", decl);
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::fputs(i % perLine == 0 ? "    " : " ", stdout);
    std::printf(format, values[i]);
    std::printf(",");
    if (i % perLine == static_cast<std::size_t>(perLine - 1) || i + 1 == values.size())
      std::printf("\n");
  }
  std::printf("};\n");
}

}  // namespace

int main() {
  iconv_t dec = iconv_open("UTF-8", "CP932"), enc = iconv_open("CP932", "UTF-8");
  if (dec == reinterpret_cast<iconv_t>(-1) || enc == reinterpret_cast<iconv_t>(-1))
    Fail("iconv has no CP932", 0);

  // Single bytes, and the double-byte codes of every pair.
  std::vector<unsigned> single(256, kNone);
  std::map<unsigned, char32_t> pairs;  // (lead << 8 | trail) -> code point
  for (int a = 0; a < 256; ++a) {
    const Result r = Run(dec, std::string(1, static_cast<char>(a)));
    if (r.ok) {
      const auto cps = CodePoints(r.out);
      if (cps.size() != 1 || cps[0] >= kLead) Fail("byte does not read as one character", a);
      single[a] = cps[0];
    }
    for (int b = 0; b < 256; ++b) {
      const Result p = Run(dec, std::string{static_cast<char>(a), static_cast<char>(b)});
      const auto cps = CodePoints(p.out);
      if (p.ok && p.consumed == 2 && cps.size() == 1 && !r.ok) {
        if (cps[0] == 0 || cps[0] > 0xFFFF) Fail("double-byte code beyond 16 bits", a << 8 | b);
        pairs[a << 8 | b] = cps[0];
        single[a] = kLead;
      }
    }
  }
  // Every pair must read as the tables say: a character byte by byte, a lead byte with its
  // trail, and anything else fails at the first byte that does not fit.
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      const Result p = Run(dec, std::string{static_cast<char>(a), static_cast<char>(b)});
      std::vector<char32_t> want;
      std::size_t consumed = 0;
      if (single[a] == kLead) {
        if (auto it = pairs.find(a << 8 | b); it != pairs.end()) {
          want = {it->second};
          consumed = 2;
        }
      } else if (single[a] != kNone) {
        want = {single[a]};
        consumed = 1;
        if (single[b] != kNone && single[b] != kLead) {
          want.push_back(single[b]);
          consumed = 2;
        }
      }
      if (CodePoints(p.out) != want || p.consumed != consumed || p.ok != (consumed == 2))
        Fail("pair does not read as the tables say", a << 8 | b);
    }
  }

  // Every code point, and what iconv writes for it.
  auto decodeCode = [&](unsigned code) -> char32_t {
    if (code < 0x100) return single[code];
    auto it = pairs.find(code);
    return it == pairs.end() ? kNone : it->second;
  };
  std::map<char32_t, unsigned> roundTrip, oneWay;  // code point -> code
  std::vector<char32_t> dropped;
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    const Result r = Run(enc, Utf8(cp));
    if (!r.ok) continue;
    if (r.out.size() > 2) Fail("code longer than two bytes", cp);
    if (r.out.empty()) {
      dropped.push_back(cp);
      continue;
    }
    if (cp > 0xFFFF) Fail("code for a code point beyond 16 bits", cp);
    unsigned code = 0;
    for (unsigned char c : r.out)
      code = code << 8 | c;
    if (r.out.size() == 2 && single[code >> 8] != kLead) Fail("two bytes without a lead", code);
    if (r.out.size() == 1 && single[code] >= kLead) Fail("one byte that is no character", code);
    (decodeCode(code) == cp ? roundTrip : oneWay)[cp] = code;
  }
  for (char32_t cp = 0; cp < 0x80; ++cp) {
    if (auto it = roundTrip.find(cp); it == roundTrip.end() || it->second != cp)
      Fail("ASCII character not written as itself", cp);
  }
  for (auto [code, cp] : pairs) {
    if (!roundTrip.count(cp)) Fail("character that iconv reads but cannot write", cp);
    if (code >> 8 < 0x80) Fail("lead byte below 0x80", code);
  }

  // Whole rows read in sequence are kept as their first code point only (the user-defined
  // area); the rest go into dense rows.
  struct SeqRun {
    unsigned firstLead, lastLead;
    char32_t cp;
  };
  std::vector<SeqRun> runs;
  for (unsigned lead = 0x80; lead < 0x100; ++lead) {
    if (single[lead] != kLead) continue;
    auto first = pairs.find(lead << 8 | 0x40);
    if (first == pairs.end()) continue;
    bool sequence = true;
    for (unsigned t = 0; t < 0x100 && sequence; ++t) {
      auto it = pairs.find(lead << 8 | t);
      if (IsTrail(t)) {
        sequence = it != pairs.end() && it->second == first->second + TrailIndex(t);
      } else {
        sequence = it == pairs.end();
      }
    }
    if (!sequence) continue;
    if (!runs.empty() && runs.back().lastLead + 1 == lead &&
        runs.back().cp + (lead - runs.back().firstLead) * kRowTrails == first->second) {
      runs.back().lastLead = lead;
    } else {
      runs.push_back({lead, lead, first->second});
    }
  }
  auto inRun = [&](unsigned code) {
    for (const SeqRun& r : runs)
      if (code >> 8 >= r.firstLead && code >> 8 <= r.lastLead) return true;
    return false;
  };

  std::vector<unsigned> rows, dense;
  for (unsigned lead = 0x80; lead < 0x100; ++lead) {
    unsigned lo = 0xFF, hi = 0;
    for (unsigned t = 0; t < 0x100; ++t) {
      const unsigned code = lead << 8 | t;
      if (pairs.count(code) && !inRun(code)) lo = std::min(lo, t), hi = std::max(hi, t);
    }
    if (lo > hi) {
      rows.insert(rows.end(), {1, 0, 0});
      continue;
    }
    rows.insert(rows.end(), {lo, hi, static_cast<unsigned>(dense.size())});
    for (unsigned t = lo; t <= hi; ++t) {
      auto it = pairs.find(lead << 8 | t);
      dense.push_back(it == pairs.end() ? 0 : it->second);
    }
  }

  // The converter writes a character with the one code that reads as it outside these ranges,
  // which hold the codes iconv does not write (the NEC and IBM copies it passes over) and
  // otherwise only codes that are none.
  std::vector<unsigned> notWritten;  // first, last, ...
  bool inside = false;
  for (unsigned code = 0; code < 0x10000; ++code) {
    const char32_t cp = decodeCode(code);
    if (cp >= kLead) continue;
    auto it = roundTrip.find(cp);
    const bool written = it != roundTrip.end() && it->second == code;
    if (!written && inside) {
      notWritten.back() = code;
    } else if (!written) {
      notWritten.insert(notWritten.end(), {code, code});
    }
    inside = !written;
  }

  std::vector<char32_t> droppedRanges;  // first, last, ...
  for (char32_t cp : dropped) {
    if (!droppedRanges.empty() && droppedRanges.back() + 1 == cp) {
      droppedRanges.back() = cp;
    } else {
      droppedRanges.insert(droppedRanges.end(), {cp, cp});
    }
  }

  std::printf(
      "// Generated by tools/gen-cp932.sh from glibc's iconv \"CP932\"; do not edit, run that "
      "script.\n\n");
  std::printf("// Bytes: the code point, kLead or kNone.\n");
  PrintArray("constexpr std::uint16_t kSingle[256]", single, 8, "0x%04X");
  std::printf("\n// Per byte 0x80..0xFF: the trail bytes lo..hi of kDouble from at.\n");
  std::printf("constexpr Row kRows[128] = {\n");
  for (std::size_t i = 0; i < rows.size(); i += 3)
    std::printf("    {0x%02X, 0x%02X, %u},\n", rows[i], rows[i + 1], rows[i + 2]);
  std::printf("};\n\n");
  std::printf("// Code points of the double-byte codes; 0: no character.\n");
  PrintArray(("constexpr std::uint16_t kDouble[" + std::to_string(dense.size()) + "]").c_str(),
             dense, 12, "0x%04X");
  std::printf("\n// Rows of lead bytes that read in sequence from a code point.\n");
  std::printf("constexpr SequenceRun kRuns[] = {\n");
  for (const SeqRun& r : runs)
    std::printf("    {0x%02X, 0x%02X, 0x%04X},\n", r.firstLead, r.lastLead,
                static_cast<unsigned>(r.cp));
  std::printf("};\n\n");
  std::printf("// Codes that read as a character written with another code: first, last.\n");
  std::printf("constexpr CodeRange kNotWritten[] = {\n");
  for (std::size_t i = 0; i < notWritten.size(); i += 2)
    std::printf("    {0x%04X, 0x%04X},\n", notWritten[i], notWritten[i + 1]);
  std::printf("};\n");
  std::printf("\n// Characters written as the code of another character.\n");
  std::printf("constexpr OneWay kOneWay[] = {\n");
  for (auto [cp, code] : oneWay)
    std::printf("    {0x%04X, 0x%04X},\n", static_cast<unsigned>(cp), code);
  std::printf("};\n\n");
  std::printf("// Characters written as nothing at all.\n");
  std::printf("constexpr CodePointRange kDropped[] = {\n");
  for (std::size_t i = 0; i < droppedRanges.size(); i += 2)
    std::printf("    {0x%05X, 0x%05X},\n", static_cast<unsigned>(droppedRanges[i]),
                static_cast<unsigned>(droppedRanges[i + 1]));
  std::printf("};\n");
  iconv_close(dec);
  iconv_close(enc);
  return 0;
}
