// game/misc/obj_reader.cpp: the model text reader of the model kit, a small subset of the OBJ format.
#include <charconv>
#include <cmath>
#include <string>

#include "engine/app/log.h"
#include "game/misc/model_kit.h"

#include "engine/io/files.h"

namespace vg {

namespace {

// The model files were written with single spaces between tokens; a tab is part of a token.
std::vector<std::string_view> splitAtSpaces(std::string_view line) {
    // The tokens are views into the line and live no longer than its text. Two spaces in a row
    // give an empty token between them, which shifts the later ones: "v  1 2 3" has its first
    // coordinate at index 2.
    std::vector<std::string_view> tokens;
    size_t start = 0;
    for (size_t space; (space = line.find(' ', start)) != std::string_view::npos; start = space + 1)
        tokens.push_back(line.substr(start, space - start));
    // The rest is added even when it is empty, so an empty line gives one empty token and
    // tokens[0] can be read without a check.
    tokens.push_back(line.substr(start));
    return tokens;
}

// Tabs and line ends around a number are tolerated, as number conversion usually does; inside it they are
// not.
std::string_view trimmed(std::string_view s) {
    constexpr std::string_view blank = "\t\r\n\v\f";
    const size_t first = s.find_first_not_of(blank);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blank) - first + 1);
}

template <class T>
std::optional<T> number(std::string_view token) {
    token = trimmed(token);
    // std::from_chars does not accept a leading plus. A lone "+" is left as it is and fails below.
    if (token.size() > 1 && token.front() == '+') token.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    // The whole token has to be used up, so "12abc" is refused rather than read as 12. An empty
    // token or a value out of range reports an error.
    if (error != std::errc{} || end != token.data() + token.size()) return std::nullopt;
    // std::from_chars also reads "inf" and "nan", which would spread through every later
    // calculation.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

double coordinate(const std::vector<std::string_view>& tokens, size_t i, int lineNumber) {
    if (i < tokens.size())
        if (const auto v = number<double>(tokens[i]); v && std::abs(*v) <= maxModelCoordinate) return *v;
    engine::logError("loadObjModel", "line " + std::to_string(lineNumber) + ": coordinate " +
                                         std::to_string(i) + " is not a number a model can hold, read as 0");
    return 0;
}

// Point numbers of the corner tokens; a corner without "/" names no point. Empty when a corner's number is
// unreadable, so that the face cannot point anywhere wrong.
std::optional<std::vector<int>> faceCorners(const std::vector<std::string_view>& tokens) {
    std::vector<int> corners;
    for (const std::string_view token : tokens) {
        const size_t slash = token.find('/');
        // This also drops the leading "f" itself. "f 1/1 2/2 3/3" gives {1, 2, 3}, while "f 1 2 3"
        // gives an empty face.
        if (slash == std::string_view::npos) continue;
        const auto point = number<int>(token.substr(0, slash));
        if (!point) return std::nullopt;
        corners.push_back(*point);
    }
    return corners;
}

bool namesKnownPoints(const std::vector<int>& face, size_t pointCount) {
    for (const int p : face)
        if (p < 1 || static_cast<size_t>(p) > pointCount) return false;
    return true;
}

}  // namespace

ModelDataCube readObjModel(std::string_view text, const ObjReading& how) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would stick to the first token, and a "v" on the first line would go
    // unnoticed.
    if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());

    ModelDataCube cube;
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Text that ends in a line break leaves nothing behind it, so no extra empty line is
        // counted.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (line.ends_with('\r')) line.remove_suffix(1);

        const auto tokens = splitAtSpaces(line);
        if (tokens[0] == "v") {
            cube.points.push_back({coordinate(tokens, 1, lineNumber), coordinate(tokens, 2, lineNumber),
                                   coordinate(tokens, 3, lineNumber)});
        } else if (tokens[0] == "f") {
            auto corners = faceCorners(tokens);
            if (!corners)
                engine::logError("loadObjModel",
                                 "line " + std::to_string(lineNumber) + ": unreadable corner");
            cube.faces.push_back(corners.value_or(std::vector<int>{}));
        }
    }

    // The check waits for the whole text because a face may stand before the points it names.
    // Numbers of 0 or less count as missing, and an empty face passes.
    for (size_t i = 0; i < cube.faces.size(); ++i) {
        if (namesKnownPoints(cube.faces[i], cube.points.size())) continue;
        engine::logError("loadObjModel", "face " + std::to_string(i + 1) + " names a missing point");
        cube.faces[i].clear();
    }
    for (ModelPoint& p : cube.points) {
        p.x *= how.scale;
        p.y *= how.scale;
        // With scale 1.2 and negateZ, a z of 10 becomes -12. The coordinate limit was applied to
        // the number as written, before this scaling.
        p.z *= how.negateZ ? -how.scale : how.scale;
    }
    return cube;
}

ModelDataCube loadObjModel(const std::filesystem::path& file, const ObjReading& how) {
    const auto text = engine::readTextFile(file);
    // A file that was read but is empty is no failure: it goes on to the reader and gives an empty
    // model without a log entry.
    if (!text) {
        engine::logError("loadObjModel", "cannot read " + file.string());
        return {};
    }
    return readObjModel(*text, how);
}

}  // namespace vg
