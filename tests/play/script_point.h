// tests/play/script_point.h: a point as a replay script's line writes it.
#pragma once

#include <charconv>
#include <string>

#include "engine/display/node.h"

namespace vgtest {

// "x y", each number in the shortest text that reads back as the very same double: the script touches where
// the test computed, not a rounding of it.
inline std::string at(double x, double y) {
    char text[64];
    char* end = std::to_chars(text, text + sizeof text, x).ptr;
    *end++ = ' ';
    end = std::to_chars(end, text + sizeof text, y).ptr;
    return std::string(text, end);
}

inline std::string at(engine::Point p) {
    return at(p.x, p.y);
}

}  // namespace vgtest
