// engine/text/utf8.h: UTF-8 strings counted, cut and changed by code point, with Unicode case and accents.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

// Positions are 1-based code-point indices; a negative one counts from the end (-1 is the last code point).
// A broken UTF-8 sequence counts as one code point and is kept as it is, except where noted.

std::size_t length(std::string_view s);
// Code points i to j inclusive, clamped to the text, like the usual sub of scripting engines.
std::string sub(std::string_view s, long long i, long long j = -1);

// Full Unicode case mapping (root locale): "ß" upper-cases to "SS", "İ" lower-cases to "i̇" (two code points).
std::string upper(std::string_view s);
std::string lower(std::string_view s);
// Lower case one code point for one ("İ" gives "i"), so positions in the copy agree with the original.
std::string lowerOnePerChar(std::string_view s);
// Drops accents: the combining diacritical marks after canonical decomposition ("é" -> "e", "Å" -> "A").
// Letters that do not decompose stay ("ß", "ø", "ł"), and so do the marks of other scripts (Thai vowels,
// Japanese voicing marks), whose loss would change the word.
std::string foldAccents(std::string_view s);

// Code-point position of the first `needle` at or after position `from`; empty when there is none.
std::optional<std::size_t> find(std::string_view s, std::string_view needle, long long from = 1);
std::string replaceAll(std::string_view s, std::string_view from, std::string_view to);
// `what` inserted so that it begins at position i; i = length + 1 appends.
std::string insert(std::string_view s, long long i, std::string_view what);
// Without code points i to j inclusive (j defaults to i).
std::string remove(std::string_view s, long long i, std::optional<long long> j = std::nullopt);
// The code point at position i exchanged for `with`.
std::string replaceAt(std::string_view s, long long i, std::string_view with);

std::vector<char32_t> codePoints(std::string_view s);    // broken bytes read as U+FFFD
std::vector<std::string> chars(std::string_view s);      // each code point as its own string
std::vector<std::string> graphemes(std::string_view s);  // what a reader sees as one character
std::string encode(char32_t c);

}  // namespace engine::utf8
