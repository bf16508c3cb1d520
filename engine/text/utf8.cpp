// engine/text/utf8.cpp: code-point arithmetic on UTF-8 bytes, with ICU for case, normalisation and clusters.
#include "engine/text/utf8.h"

#include <unicode/normalizer2.h>
#include <unicode/ucasemap.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>

#include "engine/text/segment.h"

namespace engine::utf8 {

namespace {

// Byte offset of every code point, followed by s.size(), so code point k (1-based) is [at[k-1], at[k]).
std::vector<std::size_t> starts(std::string_view s) {
    // "aé" gives 0, 1, 3. Each byte can start at most one code point, so the reserved size is
    // enough. U8_NEXT moves on even over broken bytes, so the loop ends and each broken sequence
    // gets one entry.
    std::vector<std::size_t> at;
    at.reserve(s.size() + 1);
    const auto n = static_cast<int32_t>(s.size());
    for (int32_t i = 0; i < n;) {
        at.push_back(static_cast<std::size_t>(i));
        UChar32 c;
        U8_NEXT(s.data(), i, n, c);
    }
    at.push_back(s.size());
    return at;
}

// With n = 5, -1 becomes 5 and -5 becomes 1, while -6 becomes 0. Results outside the text are
// passed on, and the callers clamp or reject them.
long long fromEnd(long long i, long long n) {
    return i < 0 ? n + i + 1 : i;
}

// Code points i..j (1-based, negative from the end) clamped to the text; empty when i > j.
struct Span {
    long long first, last;
    bool empty() const { return first > last; }
};

// For five code points, 2 to -2 becomes 2 to 4. An empty text gives 1 to 0, which counts as empty,
// so callers test empty() before they index with the result.
Span span(long long i, long long j, long long n) {
    return {std::max(fromEnd(i, n), 1LL), std::min(fromEnd(j, n), n)};
}

// Here end is exclusive, unlike Span::last. It may be n + 1, because the offset list closes with
// s.size().
std::string slice(std::string_view s, const std::vector<std::size_t>& at, long long first, long long end) {
    return std::string(s.substr(at[first - 1], at[end - 1] - at[first - 1]));
}

// Needs at least one offset, or the size minus one would wrap around. Both starts and
// graphemeBoundaries give {0} for empty text, which yields no pieces.
std::vector<std::string> pieces(std::string_view s, const std::vector<std::size_t>& at) {
    std::vector<std::string> out;
    out.reserve(at.size() - 1);
    for (std::size_t k = 1; k < at.size(); ++k) out.emplace_back(s.substr(at[k - 1], at[k] - at[k - 1]));
    return out;
}

using CaseMap = int32_t (*)(const UCaseMap*, char*, int32_t, const char*, int32_t, UErrorCode*);

std::string mapCase(std::string_view s, CaseMap map) {
    UErrorCode status = U_ZERO_ERROR;
    UCaseMap* csm = ucasemap_open("", 0, &status);
    if (U_FAILURE(status)) return std::string(s);
    // Case mapping can lengthen the text, so the first buffer has room to spare. If that is still
    // too small, ICU reports the exact length and the second call uses it. The missing terminator
    // is then a mere warning, which U_FAILURE does not count.
    std::string out(s.size() + s.size() / 2 + 4, '\0');
    const auto len = static_cast<int32_t>(s.size());
    int32_t need = map(csm, out.data(), static_cast<int32_t>(out.size()), s.data(), len, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
        out.assign(static_cast<std::size_t>(need), '\0');
        need = map(csm, out.data(), need, s.data(), len, &status);
    }
    ucasemap_close(csm);
    // Checked after the map is closed, so the failure path does not leak it. The caller then gets
    // the text unchanged.
    if (U_FAILURE(status)) return std::string(s);
    out.resize(static_cast<std::size_t>(need));
    return out;
}

// Blocks of combining marks that are not tied to one script. Marks encoded within a script's own
// block fall outside these ranges, and so foldAccents keeps them.
bool isDiacritic(UChar32 c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

}  // namespace

std::size_t length(std::string_view s) {
    return starts(s).size() - 1;
}

std::string sub(std::string_view s, long long i, long long j) {
    const auto at = starts(s);
    const Span sp = span(i, j, static_cast<long long>(at.size()) - 1);
    // The span is inclusive and slice is not, hence the + 1.
    return sp.empty() ? std::string() : slice(s, at, sp.first, sp.last + 1);
}

std::string upper(std::string_view s) {
    return mapCase(s, ucasemap_utf8ToUpper);
}

std::string lower(std::string_view s) {
    return mapCase(s, ucasemap_utf8ToLower);
}

// u_tolower maps one code point to one, unlike the full mapping in lower. Code-point positions
// therefore agree with the original, but byte offsets may not, since the lower-case form can have
// another encoded length.
std::string lowerOnePerChar(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    const auto n = static_cast<int32_t>(s.size());
    for (int32_t i = 0; i < n;) {
        const int32_t begin = i;
        UChar32 c;
        U8_NEXT(s.data(), i, n, c);
        if (c < 0) {
            // Broken bytes are copied as they stand, which keeps them one position in the copy as
            // well.
            out.append(s.substr(begin, i - begin));
        } else {
            out += encode(static_cast<char32_t>(u_tolower(c)));
        }
    }
    return out;
}

// Decomposes, drops the diacritics and composes again, so that kept marks rejoin their letters.
// The result is in composed form even where nothing was dropped, and broken UTF-8 comes out as
// U+FFFD because of the detour through UTF-16.
std::string foldAccents(std::string_view s) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return std::string(s);
    const icu::UnicodeString decomposed = nfd->normalize(
        icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size()))), status);
    icu::UnicodeString kept;
    // moveIndex32 steps over both halves of a surrogate pair, so characters beyond U+FFFF are read
    // once and whole.
    for (int32_t i = 0; i < decomposed.length(); i = decomposed.moveIndex32(i, 1)) {
        const UChar32 c = decomposed.char32At(i);
        if (!isDiacritic(c)) kept.append(c);
    }
    std::string out;
    nfc->normalize(kept, status).toUTF8String(out);
    return U_SUCCESS(status) ? out : std::string(s);
}

std::optional<std::size_t> find(std::string_view s, std::string_view needle, long long from) {
    const auto at = starts(s);
    const auto n = static_cast<long long>(at.size()) - 1;
    const long long first = std::max(fromEnd(from, n), 1LL);
    // The position just after the text is still allowed, and an empty needle is found there.
    // Anything further would index past the offset list.
    if (first > n + 1) return std::nullopt;
    for (std::size_t pos = s.find(needle, at[first - 1]); pos != std::string_view::npos;
         pos = s.find(needle, pos + 1)) {
        // In broken UTF-8 a match may begin inside a sequence; only whole code points count.
        const auto hit = std::lower_bound(at.begin(), at.end(), pos);
        // lower_bound always finds an entry, since the list ends with s.size() and no match starts
        // later. Its index is 0-based: "b" in "éb" is at byte 2, index 1, so the result is 2.
        if (*hit == pos) return static_cast<std::size_t>(hit - at.begin()) + 1;
    }
    return std::nullopt;
}

std::string replaceAll(std::string_view s, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(s);
    std::string out;
    std::size_t done = 0;
    // The search resumes behind the match in the source, so text just put in is not searched
    // again. Replacing "aa" with "b" in "aaa" gives "ba".
    for (std::size_t pos = s.find(from); pos != std::string_view::npos; pos = s.find(from, done)) {
        out.append(s.substr(done, pos - done));
        out.append(to);
        done = pos + from.size();
    }
    out.append(s.substr(done));
    return out;
}

// Positions out of range are clamped to the start or the end. A negative one names the code point
// to insert before: "X" at -1 in "abc" gives "abXc".
std::string insert(std::string_view s, long long i, std::string_view what) {
    const auto at = starts(s);
    const auto n = static_cast<long long>(at.size()) - 1;
    const std::size_t cut = at[std::clamp(fromEnd(i, n), 1LL, n + 1) - 1];
    std::string out(s.substr(0, cut));
    out.append(what);
    out.append(s.substr(cut));
    return out;
}

std::string remove(std::string_view s, long long i, std::optional<long long> j) {
    const auto at = starts(s);
    const Span sp = span(i, j.value_or(i), static_cast<long long>(at.size()) - 1);
    if (sp.empty()) return std::string(s);
    std::string out(s.substr(0, at[sp.first - 1]));
    // at[sp.last] is where the code point after the span starts, or the end of the text. Removing
    // 2 to 3 from "abcd" joins bytes 0 to 1 with those from 3 on.
    out.append(s.substr(at[sp.last]));
    return out;
}

std::string replaceAt(std::string_view s, long long i, std::string_view with) {
    const auto at = starts(s);
    const auto n = static_cast<long long>(at.size()) - 1;
    const long long p = fromEnd(i, n);
    // A position outside the text changes nothing here, whereas insert clamps it.
    if (p < 1 || p > n) return std::string(s);
    std::string out(s.substr(0, at[p - 1]));
    out.append(with);
    out.append(s.substr(at[p]));
    return out;
}

std::vector<char32_t> codePoints(std::string_view s) {
    std::vector<char32_t> out;
    const auto n = static_cast<int32_t>(s.size());
    for (int32_t i = 0; i < n;) {
        UChar32 c;
        U8_NEXT(s.data(), i, n, c);
        out.push_back(c < 0 ? U'\uFFFD' : static_cast<char32_t>(c));
    }
    return out;
}

std::vector<std::string> chars(std::string_view s) {
    return pieces(s, starts(s));
}

std::vector<std::string> graphemes(std::string_view s) {
    return pieces(s, graphemeBoundaries(s));
}

std::string encode(char32_t c) {
    // Surrogates and values above U+10FFFF have no valid UTF-8 form, and the unsafe macro below
    // does not check for them. After this, four bytes are enough for any value.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = U'\uFFFD';
    char buf[4];
    int32_t len = 0;
    U8_APPEND_UNSAFE(buf, len, static_cast<UChar32>(c));
    // The explicit length lets U+0000 come out as a string of one byte.
    return std::string(buf, static_cast<std::size_t>(len));
}

}  // namespace engine::utf8
