// UTF-8 by code point and by grapheme cluster, with multi-byte, broken and non-Latin cases.
#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include "engine/text/utf8.h"

namespace {

namespace utf8 = engine::utf8;

// Broken input still has a length: the lone byte \xff counts as one, and so does the cut-off
// sequence \xe2\x82, which makes "a\xe2\x82" two.
TEST(Utf8, LengthCountsCodePoints) {
    const std::pair<std::string, std::size_t> cases[] = {
        {"", 0},     {"START", 5}, {"é", 1},    {"⚑✕♪", 3},       {"มี.ค.", 5},
        {"你好", 2}, {"😀", 1},     {"\xff", 1}, {"a\xe2\x82", 2}, {"S\u2002T\u2002", 4},
    };
    for (const auto& [s, n] : cases) EXPECT_EQ(utf8::length(s), n) << s;
}

// On five code points, -3 means position 3 and gives "llo". A start of 0 or -10 is raised to 1, an
// end of 100 is lowered to 5, and a start past the end or after the stop gives an empty string.
TEST(Utf8, SubTakesInclusiveOneBasedRangesAndCountsNegativesFromTheEnd) {
    struct Case {
        std::string s;
        long long i, j;
        std::string want;
    };
    const Case cases[] = {
        {"héllo", 2, 3, "él"}, {"héllo", -3, -1, "llo"}, {"héllo", 0, -1, "héllo"},
        {"héllo", 4, 2, ""},   {"héllo", -10, 2, "hé"},  {"héllo", 2, 100, "éllo"},
        {"héllo", 6, -1, ""},  {"⚑✕♪", 2, 2, "✕"},       {"你好世界", -2, -1, "世界"},
        {"", 1, -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8::sub(c.s, c.i, c.j), c.want) << c.s << " " << c.i << " " << c.j;
    EXPECT_EQ(utf8::sub("héllo", 3), "llo");
}

// Mapping may change the number of code points: "ß" becomes "SS", and "İ" becomes "i" plus a
// combining dot. It also depends on context, as the last "Σ" of a word lowers to "ς".
TEST(Utf8, CaseMappingIsFullUnicode) {
    const std::pair<std::string, std::string> upper[] = {
        {"zh-hant", "ZH-HANT"}, {"straße", "STRASSE"}, {"éàü", "ÉÀÜ"}, {"σας", "ΣΑΣ"}, {"你好", "你好"}};
    for (const auto& [s, want] : upper) EXPECT_EQ(utf8::upper(s), want) << s;
    const std::pair<std::string, std::string> lower[] = {
        {"ÀÉÎ", "àéî"}, {"HANT", "hant"}, {"ΣΑΣ", "σας"}, {"İ", "i\u0307"}, {"ÇA", "ça"}};
    for (const auto& [s, want] : lower) EXPECT_EQ(utf8::lower(s), want) << s;
}

// Each code point maps to exactly one, so a position found in the lowered text also fits the
// original. That is why "İ" gives a plain "i", a final "Σ" gives "σ", and the broken byte \xff
// passes through.
TEST(Utf8, LowerOnePerCharKeepsPositions) {
    const std::pair<std::string, std::string> cases[] = {
        {"İpek’s iPhone", "ipek’s iphone"}, {"ΣΑΣ", "σασ"}, {"ÀB\xff", "àb\xff"}, {"ẞ", "ß"}};
    for (const auto& [s, want] : cases) {
        EXPECT_EQ(utf8::lowerOnePerChar(s), want) << s;
        EXPECT_EQ(utf8::length(utf8::lowerOnePerChar(s)), utf8::length(s)) << s;
    }
}

// The composed "é" and the pair "e" plus U+0301 both fold to "e". Letters without a decomposition,
// such as "ø", stay, and so do Thai vowel signs, voiced kana and Hangul, although the last two do
// decompose in Unicode.
TEST(Utf8, FoldAccentsDropsDiacriticsOnly) {
    const std::pair<std::string, std::string> cases[] = {
        {"é", "e"},         {"e\u0301", "e"}, {"Ångström", "Angstrom"}, {"Crème Brûlée", "Creme Brulee"},
        {"Ñandú", "Nandu"}, {"ß", "ß"},       {"ø ł", "ø ł"},           {"มี.ค.", "มี.ค."},
        {"が", "が"},       {"한글", "한글"},
    };
    for (const auto& [s, want] : cases) EXPECT_EQ(utf8::foldAccents(s), want) << s;
}

// The result counts from the start of the string, not from `from`: searching "ab⚑cd⚑" from 4 gives
// 6. A `from` of -3 in "abcabc" starts at 4, an empty needle matches where the search starts, and
// the byte \x82 inside "€" is no match.
TEST(Utf8, FindGivesCodePointPositions) {
    struct Case {
        std::string s, needle;
        long long from;
        std::optional<std::size_t> want;
    };
    const Case cases[] = {
        {"zh-hant", "hant", 1, 4}, {"ab⚑cd⚑", "⚑", 1, 3},
        {"ab⚑cd⚑", "⚑", 4, 6},     {"abc", "x", 1, {}},
        {"héllo", "l", 1, 3},      {"abcabc", "a", -3, 4},
        {"abc", "", 2, 2},         {"abc", "a", 5, {}},
        {"zh_tw", "tw", 1, 4},     {"\xe2\x82\xac", "\x82", 1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8::find(c.s, c.needle, c.from), c.want) << c.s << " " << c.needle;
}

TEST(Utf8, ReplaceAll) {
    EXPECT_EQ(utf8::replaceAll("a.b.c", ".", "§"), "a§b§c");
    // Matches are taken from the left without overlap: the first two letters become "b" and the
    // third remains.
    EXPECT_EQ(utf8::replaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(utf8::replaceAll("x", "", "y"), "x");
    EXPECT_EQ(utf8::replaceAll("İpek’s iphone", "’", "§"), "İpek§s iphone");
}

TEST(Utf8, EditsAtCodePointPositions) {
    EXPECT_EQ(utf8::insert("héllo", 2, "X"), "hXéllo");
    EXPECT_EQ(utf8::insert("héllo", 1, ">"), ">héllo");
    EXPECT_EQ(utf8::insert("héllo", 6, "!"), "héllo!");
    // A position past the end appends, while -1 inserts before the last code point.
    EXPECT_EQ(utf8::insert("héllo", 100, "!"), "héllo!");
    EXPECT_EQ(utf8::insert("héllo", -1, "X"), "héllXo");
    EXPECT_EQ(utf8::insert("", 1, "⚑"), "⚑");

    EXPECT_EQ(utf8::remove("héllo", -1), "héll");
    EXPECT_EQ(utf8::remove("héllo", 2), "hllo");
    // The third argument is an inclusive end, not a count: positions 2 and 3 go, leaving "hlo".
    EXPECT_EQ(utf8::remove("héllo", 2, 3), "hlo");
    EXPECT_EQ(utf8::remove("héllo", 9), "héllo");
    EXPECT_EQ(utf8::remove("", -1), "");

    EXPECT_EQ(utf8::replaceAt("héllo", 2, "e"), "hello");
    EXPECT_EQ(utf8::replaceAt("héllo", -1, "Ö"), "héllÖ");
    // Unlike `insert`, `replaceAt` doesn't clamp: positions 0 and 6 name no code point, so the
    // text stays.
    EXPECT_EQ(utf8::replaceAt("héllo", 0, "x"), "héllo");
    EXPECT_EQ(utf8::replaceAt("héllo", 6, "x"), "héllo");
}

TEST(Utf8, CodePointsAndChars) {
    EXPECT_EQ(utf8::codePoints("a€😀"), (std::vector<char32_t>{U'a', U'€', U'😀'}));
    EXPECT_EQ(utf8::codePoints("a\xff"), (std::vector<char32_t>{U'a', U'\uFFFD'}));
    EXPECT_EQ(utf8::chars("a€😀"), (std::vector<std::string>{"a", "€", "😀"}));
    EXPECT_EQ(utf8::encode(U'€'), "€");
    // Values above U+10FFFF and surrogates such as 0xD800 have no UTF-8 form, so U+FFFD is
    // written.
    EXPECT_EQ(utf8::encode(0x110000), "\uFFFD");
    EXPECT_EQ(utf8::encode(0xD800), "\uFFFD");
}

// The Thai tone mark and vowel in "น้ำ" join their consonant, the joiners hold the family emoji
// together, and two regional indicators form one flag.
TEST(Utf8, GraphemesKeepMarksWithTheirBase) {
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"มี.ค.", {"มี", ".", "ค", "."}},
        {"กุมภาพันธ์", {"กุ", "ม", "ภ", "า", "พั", "น", "ธ์"}},
        {"น้ำ", {"น้ำ"}},
        {"e\u0301x", {"e\u0301", "x"}},
        {"👩‍👩‍👧🇩🇪", {"👩‍👩‍👧", "🇩🇪"}},
        {"", {}},
    };
    for (const auto& [s, want] : cases) EXPECT_EQ(utf8::graphemes(s), want) << s;
}

TEST(Utf8, NoThaiMonthClusterStartsWithAMark) {
    const char* months[] = {"ม.ค.", "ก.พ.", "มี.ค.", "เม.ย.", "พ.ค.", "มิ.ย.",
                            "ก.ค.", "ส.ค.", "ก.ย.", "ต.ค.",  "พ.ย.", "ธ.ค."};
    for (const char* month : months) {
        std::string joined;
        for (const std::string& g : utf8::graphemes(month)) {
            EXPECT_NE(u_charType(static_cast<UChar32>(utf8::codePoints(g).front())), U_NON_SPACING_MARK)
                << month;
            joined += g;
        }
        // Joining the clusters must give the month back, so no mark can pass the check above by
        // being dropped.
        EXPECT_EQ(joined, month);
    }
}

}  // namespace
