// The code page 932 converter: named codes on every platform, and on glibc the whole code
// space in both directions against iconv used the way the converter used it before it had
// tables of its own.
#include "ui/cp932.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <iconv.h>

#include <cerrno>
#include <random>

#include "ui/utf8.h"
#endif

namespace {

// These two texts must equal the converter's reasons exactly: the tables and the comparison with
// iconv both check them. The first belongs to reading, the second to writing.
constexpr const char* kBadBytes = "コードページ932にない文字があります";
constexpr const char* kNoCode = "コードページ932で表せない文字があります";

std::string Hex(std::string_view s) {
  std::string out;
  char buf[4];
  // The bytes are taken as unsigned char because a negative char would be widened with its sign,
  // and 0x87 would print as FFFFFF87. Two digits, a space and the closing NUL fill the four bytes
  // of buf.
  for (unsigned char c : s) {
    std::snprintf(buf, sizeof buf, "%02X ", c);
    out += buf;
  }
  return out;
}

struct Row {
  const char* name;
  std::string in;
  std::string text;  // all of it, or what came before the failure
  bool ok;
  // A byte offset into the input, not a count of characters: a failure right after ① is at 3 when
  // writing, because ① takes three bytes in UTF-8.
  std::size_t bad;
};

// Serves both directions through the function pointer. Text and offset are checked on failure too,
// so a converter must keep what it converted before the bad place.
void ExpectRows(ui::Converted (*convert)(std::string_view), const std::vector<Row>& rows,
                const char* reason) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ui::Converted c = convert(row.in);
    EXPECT_EQ(Hex(c.text), Hex(row.text));
    EXPECT_EQ(c.ok, row.ok);
    // A success must report offset 0 and no reason, whatever the row holds in bad.
    EXPECT_EQ(c.bad, row.ok ? 0 : row.bad);
    EXPECT_EQ(c.reason, row.ok ? "" : reason);
  }
}

TEST(Cp932, ReadsTheCodesOfCodePage932AndFailsAtTheFirstByteWithout) {
  // A bad trail byte is charged to its lead: 88 9F gives 亜, then 88 7F fails at 2, not at 3. The
  // user-defined area has 10 lead bytes of 188 trail bytes each, 1880 codes, which run from U+E000
  // to U+E757.
  const std::vector<Row> rows = {
      {"circled digit one is the NEC code", "\x87\x40", "①", true, 0},
      {"full-width tilde", "\x81\x60", "～", true, 0},
      {"full-width not sign", "\x81\xCA", "￢", true, 0},
      {"half-width katakana a is one byte", "\xB1", "ｱ", true, 0},
      {"backslash and tilde stay ASCII", "\\~", "\\~", true, 0},
      {"NEC copy of an equals sign reads as the JIS one", "\x87\x90", "≒", true, 0},
      {"small roman one in both IBM codes", "\xFA\x40\xEE\xEF", "ⅰⅰ", true, 0},
      {"user-defined area reads as private use", "\xF0\x40\xF9\xFC", "\uE000\uE757", true, 0},
      {"NUL is a character", std::string("a\0b", 3), std::string("a\0b", 3), true, 0},
      {"empty", "", "", true, 0},
      {"bad trail byte fails at its lead", "a\x81\x20", "a", false, 1},
      {"trail byte 0x7F is none", "\x88\x9F\x88\x7F", "亜", false, 2},
      {"lead byte cut off at the end", "ab\x81", "ab", false, 2},
      {"lead byte of an empty row", "\x85\x40", "", false, 0},
      {"byte 0x80", "x\x80", "x", false, 1},
      {"byte 0xA0", "\xA0", "", false, 0},
      {"byte 0xFD", "\xFD\x40", "", false, 0},
      {"byte 0xFF", "\xB1\xFF", "ｱ", false, 1},
  };
  ExpectRows(ui::Cp932ToUtf8, rows, kBadBytes);
}

TEST(Cp932, WritesTheCodeIconvPicksAndFailsAtTheFirstCharacterWithout) {
  // Two kinds of character are refused: those without a code, and those whose code reads back as
  // something else. The first kind wins wherever it stands, so ¥€ fails at 2 with the yen sign's
  // backslash kept, while a¥ fails at the yen sign itself.
  const std::vector<Row> rows = {
      {"circled digit one", "①", "\x87\x40", true, 0},
      {"full-width tilde", "～", "\x81\x60", true, 0},
      {"full-width not sign", "￢", "\x81\xCA", true, 0},
      {"half-width katakana a", "ｱ", "\xB1", true, 0},
      {"equals sign of two codes takes the JIS one", "≒", "\x81\xE0", true, 0},
      {"small roman one of two codes takes the IBM one", "ⅰ", "\xFA\x40", true, 0},
      {"kanji of two codes takes the IBM one", "纊", "\xFA\x5C", true, 0},
      {"user-defined area", "\uE000\uE757", "\xF0\x40\xF9\xFC", true, 0},
      {"NUL", std::string("\0", 1), std::string("\0", 1), true, 0},
      {"empty", "", "", true, 0},
      {"past the user-defined area", "a\uE758", "a", false, 1},
      {"euro sign", "ab€", "ab", false, 2},
      {"emoji", "\xF0\x9F\x98\x80", "", false, 0},
      {"wave dash would read back as full-width tilde", "①〜", "\x87\x40", false, 3},
      {"yen sign would read back as backslash", "a¥", "a", false, 1},
      // A character without any code is found first and keeps the codes before it.
      {"yen sign before a euro sign", "¥€", "\\", false, 2},
      {"euro sign before a yen sign", "€¥", "", false, 0},
      {"tag character is written as nothing", "a\U000E0041", "a", false, 1},
      {"tag character before a euro sign", "a\U000E0041€", "a", false, 5},
      {"byte that starts no UTF-8", "a\xFF", "a", false, 1},
      {"UTF-8 cut off at the end", "a\xE3\x81", "a", false, 1},
      {"UTF-8 cut off by another character",
       "\xE3\x81"
       "a",
       "", false, 0},
      {"overlong NUL", "\xC0\x80", "", false, 0},
      {"overlong three-byte form", "x\xE0\x81\x81", "x", false, 1},
      {"surrogate", "\xED\xA0\x80", "", false, 0},
  };
  ExpectRows(ui::Utf8ToCp932, rows, kNoCode);
}

#if defined(__GLIBC__)

// The converter as it was: glibc's iconv, failing at the first sequence it cannot take or
// when it substituted one, and refusing codes that read back as another character.
class IconvConverter {
 public:
  // iconv_open takes the target encoding first and the source second.
  IconvConverter()
      : toUtf8_(iconv_open("UTF-8", "CP932")), toCp932_(iconv_open("CP932", "UTF-8")) {}
  ~IconvConverter() {
    iconv_close(toUtf8_);
    iconv_close(toCp932_);
  }
  // A copy would hold the same two descriptors, and each would then be closed twice.
  IconvConverter(const IconvConverter&) = delete;
  IconvConverter& operator=(const IconvConverter&) = delete;

  // iconv_open reports failure as -1 cast to iconv_t, not as null. The fixture asks this before
  // any conversion.
  bool Open() const {
    return toUtf8_ != reinterpret_cast<iconv_t>(-1) && toCp932_ != reinterpret_cast<iconv_t>(-1);
  }

  ui::Converted ToUtf8(std::string_view bytes) const { return Convert(toUtf8_, bytes, kBadBytes); }

  ui::Converted ToCp932(std::string_view text) const {
    ui::Converted r = Convert(toCp932_, text, kNoCode);
    // Returning here, before the reading back, is what puts a character without a code ahead of an
    // earlier one that merely reads back differently.
    if (!r.ok) return r;
    if (ui::Converted back = ToUtf8(r.text); back.ok && back.text == text) return r;
    ui::Converted bad;
    bad.ok = false;
    bad.reason = kNoCode;
    // The whole text had codes but did not come back the same, so it is walked by character to
    // find the first culprit. In ①〜 the first character returns intact and moves the offset to 3;
    // 〜 becomes 81 60, which reads as ～, and the walk stops with 87 40 kept. A character written
    // as nothing stops it too, since it reads back empty.
    for (const std::string& ch : ui::Chars(text)) {
      ui::Converted one = Convert(toCp932_, ch, kNoCode);
      if (!one.ok || ToUtf8(one.text).text != ch) break;
      bad.text += one.text;
      bad.bad += ch.size();
    }
    return bad;
  }

 private:
  static ui::Converted Convert(iconv_t cd, std::string_view in, const char* badReason) {
    ui::Converted r;
    // A call without input puts the descriptor back in its initial state, so nothing of an
    // earlier, perhaps failed, conversion carries over.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // iconv wants a pointer to non-const input, hence the copy. src moves through it, and its
    // distance from the start gives the failure offset.
    std::string buf(in);
    char* src = buf.data();
    std::size_t srcLeft = buf.size();
    char chunk[1024];
    while (srcLeft > 0) {
      char* dst = chunk;
      std::size_t dstLeft = sizeof chunk;
      std::size_t n = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
      // The output is kept before the result is looked at, because iconv also writes what it
      // converted ahead of an error or a full chunk.
      r.text.append(chunk, static_cast<std::size_t>(dst - chunk));
      // A full chunk is no failure: src and srcLeft already stand at the rest, and the next pass
      // goes on from there. errno has a meaning only when n is -1, so that is tested first.
      if (n == static_cast<std::size_t>(-1) && errno == E2BIG) continue;
      // Covers both an error, -1, and a positive count, by which iconv reports characters it
      // converted irreversibly.
      if (n != 0) {
        r.ok = false;
        r.bad = static_cast<std::size_t>(src - buf.data());
        r.reason = badReason;
        break;
      }
    }
    return r;
  }

  iconv_t toUtf8_, toCp932_;
};

// Encodes without refusing anything, so a surrogate gets its three-byte form: U+D800 becomes ED A0
// 80.
std::string Utf8(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | cp >> 6);
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // For U+20AC the three bytes are E2, 82 and AC. Shifts bind tighter than & and |, so the
    // shifted values need no parentheses of their own.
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

class Cp932AgainstIconv : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running. TearDown still runs and finds no
    // differences.
    if (!iconv_.Open()) GTEST_SKIP() << "this glibc has no CP932 converter";
  }

  // Compares one input; after a few differences the rest are only counted.
  void Same(std::string_view in, bool toUtf8) {
    const ui::Converted want = toUtf8 ? iconv_.ToUtf8(in) : iconv_.ToCp932(in);
    const ui::Converted got = toUtf8 ? ui::Cp932ToUtf8(in) : ui::Utf8ToCp932(in);
    if (got.text == want.text && got.ok == want.ok && got.bad == want.bad &&
        got.reason == want.reason)
      return;
    // The counter rises with every difference, though ten at most are printed. TearDown then fails
    // with the total, so a broken table does not flood the log from the exhaustive loops.
    if (++differences_ <= 10) {
      ADD_FAILURE() << (toUtf8 ? "reading " : "writing ") << Hex(in) << "\n  iconv: " << want.ok
                    << " at " << want.bad << " text " << Hex(want.text) << "\n  table: " << got.ok
                    << " at " << got.bad << " text " << Hex(got.text);
    }
  }
  void Read(std::string_view bytes) { Same(bytes, true); }
  void Write(std::string_view text) { Same(text, false); }

  void TearDown() override { EXPECT_EQ(differences_, 0); }

  IconvConverter iconv_;
  int differences_ = 0;
};

TEST_F(Cp932AgainstIconv, ReadsEveryByteAndEveryPairOfBytesAlike) {
  for (int a = 0; a < 256; ++a) {
    // A single byte also tries each lead byte cut off at the end of the text.
    Read(std::string(1, static_cast<char>(a)));
    for (int b = 0; b < 256; ++b)
      Read(std::string{static_cast<char>(a), static_cast<char>(b)});
  }
}

TEST_F(Cp932AgainstIconv, WritesEveryCodePointAlike) {
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    // Surrogates are not UTF-8, but their three-byte forms are bytes it must refuse alike.
    Write(Utf8(cp));
  }
}

TEST_F(Cp932AgainstIconv, RefusesTextThatIsNotUtf8Alike) {
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      const std::string two{static_cast<char>(a), static_cast<char>(b)};
      Write(two);
      // Bytes below C0 start no longer UTF-8 form, so two bytes are enough for them. For the rest,
      // 80 and BF are the ends of the range of continuation bytes, while 41 and C0 lie outside it.
      if (a < 0xC0) continue;
      // Longer forms from their lead byte: overlong, cut off, or broken in a later byte.
      for (char c : {'\x41', '\x80', '\x8F', '\x90', '\xBF', '\xC0'}) {
        Write(two + c);
        for (char d : {'\x80', '\xBF', '\xE3'})
          Write(two + c + d);
      }
    }
  }
}

// Texts of random pieces, so that failures come after other characters and long texts
// cross the output chunks of iconv.
TEST_F(Cp932AgainstIconv, ConvertsMixedTextsAlike) {
  // The fixed seed gives the same texts on every run, so a difference can be found again.
  std::mt19937 random(932);
  auto pick = [&](auto& list) { return list[random() % list.size()]; };
  std::vector<std::string> codes, chars;  // every double-byte code, every character written
  for (int a = 0x81; a < 0x100; ++a) {
    for (int b = 0x40; b < 0x100; ++b) {
      const std::string code{static_cast<char>(a), static_cast<char>(b)};
      // codes and chars grow together, so chars[k] is the reading of codes[k]. Half-width katakana
      // get in as first bytes too: B1 41 reads as two characters, ｱ and A.
      if (ui::Converted c = iconv_.ToUtf8(code); c.ok) {
        codes.push_back(code);
        chars.push_back(c.text);
      }
    }
  }
  const std::vector<std::string> badBytes = {"\x80", "\xA0",     "\xFD",     "\xFF",
                                             "\x81", "\x81\x20", "\x88\x7F", "\x85\x40"};
  const std::vector<std::string> badText = {"€",          "¥",           "〜",   "\xE2\x80\x94",
                                            "\U000E0041", "😀",           "\xFF", "\xE3\x81",
                                            "\xC0\x80",   "\xED\xA0\x80"};
  for (int n = 0; n < 20000; ++n) {
    // Every hundredth text has 1500 pieces, enough to pass the 1024-byte chunk. The others have 0
    // to 11, so empty input occurs as well.
    const std::size_t pieces = n % 100 == 0 ? 1500 : random() % 12;
    std::string bytes, text;
    for (std::size_t i = 0; i < pieces; ++i) {
      // In short texts 3 pieces in 100 are bad. In long ones a piece that is neither ASCII nor
      // katakana is bad once in 1000, since a more frequent failure would mostly end the
      // conversion before the first chunk is full.
      const unsigned kind = random() % 100;
      if (kind < 30) {
        const char ascii = static_cast<char>(random() % 0x80);
        bytes += ascii;
        text += ascii;
      } else if (kind < 40) {
        // The 63 half-width katakana run from A1 to DF, one byte each in code page 932.
        const char kana = static_cast<char>(0xA1 + random() % 63);
        bytes += kana;
        text += iconv_.ToUtf8(std::string(1, kana)).text;
      } else if (pieces > 100 ? random() % 1000 != 0 : kind < 97) {
        const std::size_t k = random() % codes.size();
        bytes += codes[k];
        text += chars[k];
      } else {
        // The two bad pieces are drawn separately and do not correspond. Nor need bytes and text
        // be conversions of each other, as one character may have two codes: each is only compared
        // with what iconv makes of it.
        bytes += pick(badBytes);
        text += pick(badText);
      }
    }
    Read(bytes);
    Write(text);
  }
}

#endif  // __GLIBC__

}  // namespace
