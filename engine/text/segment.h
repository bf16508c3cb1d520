// engine/text/segment.h: where UTF-8 text may be split: between grapheme clusters and at line-break chances.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

// Byte offsets of every grapheme cluster start, followed by s.size(); {0} for empty text.
std::vector<std::size_t> graphemeBoundaries(std::string_view s);
// Byte offsets after which a line may wrap (spaces stay on the line before), ending with s.size().
std::vector<std::size_t> lineBreakChances(std::string_view s);

}  // namespace engine
