// game/scenes/gaming/gaming_data.cpp: where the hardware volume buttons sit, device by device, so that the
// markers line up with them at the screen's edge.
#include "game/scenes/gaming/gaming_data.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace vg::scenes::gaming_data {

namespace {

// A place on the left (x 0) or the right (x `_W`) edge.
struct Place {
    bool right;
    double y1, y2, height;
};

// A device that a row tells apart: by hardware identifiers, or by the screen's pixels.
struct Refinement {
    std::vector<std::string_view> ids;
    int pixelWidth = 0, pixelHeight = 0;
    Place place;
};

struct Row {
    int w, h;
    Place place;  // the row's own values, when no refinement is tried or none matches
    std::vector<Refinement> refinements = {};
    // The tablet rows tell devices apart only with a full-height safe area, and then fall back to
    // `unmatched`; the specific rows are tried before that fallback, which would otherwise take every device.
    bool needsFullSafeArea = false;
    std::optional<Place> unmatched = {};
};

constexpr Place left(double y1, double y2, double height) {
    return {false, y1, y2, height};
}
constexpr Place right(double y1, double y2, double height) {
    return {true, y1, y2, height};
}

const std::vector<Row> rows{
    {384,
     831,
     left(180, 257, 60),
     {
         {{"iPhone10,3", "iPhone10,6", "iPhone11,2"}, 0, 0, left(187, 269, 62)},
         {{"iPhone11,4", "iPhone11,6"}, 0, 0, left(179, 250, 56)},
         {{}, 1125, 2436, left(203, 285, 65)},
         {{}, 1242, 2688, left(186, 260, 60)},
         {{}, 828, 1792, left(180, 257, 60)},
     }},
    {384, 683, left(116, 198, 65)},
    {384, 682, left(97, 167, 58)},
    {384,
     681,
     left(109, 187, 32),
     {
         {{"iPhone8,4"}, 0, 0, left(104, 182, 32)},
         {{"iPhone5,3", "iPhone5,4"}, 0, 0, left(101, 188, 62)},
     }},
    {652, 934, right(62, 108, 38)},
    {652,
     870,
     right(50, 90, 34),
     {
         {{}, 2048, 2732, right(20, 62, 34)},
         {{"iPad7,3", "iPad7,4"}, 0, 0, right(26, 80, 43)},
         {{"iPad6,3", "iPad6,4"}, 0, 0, right(26, 82, 45)},
         {{"iPad11,3", "iPad11,4"}, 0, 0, right(24, 76, 41)},
         {{"iPad5,3", "iPad5,4"}, 0, 0, right(22, 79, 44)},
         {{"iPad4,1", "iPad4,2", "iPad4,3"}, 0, 0, right(67, 121, 44)},
         {{}, 1620, 2160, right(22, 77, 37)},
         {{"iPad7,5", "iPad7,6", "iPad6,11", "iPad6,12", "iPad3,4", "iPad3,5", "iPad3,6", "iPad3,1",
           "iPad3,2", "iPad3,3", "iPad2,1", "iPad2,2", "iPad2,3", "iPad1,1"},
          0,
          0,
          right(21, 86, 44)},
         {{"iPad11,1", "iPad11,2", "iPad5,1", "iPad5,2"}, 0, 0, right(21, 85, 44)},
         {{"iPad4,7", "iPad4,8", "iPad4,9", "iPad4,4", "iPad4,5", "iPad4,6", "iPad2,5", "iPad2,6", "iPad2,7"},
          0,
          0,
          right(92, 158, 48)},
     },
     true,
     right(21, 85, 44)},
};

bool matches(const Refinement& r, const MarkerDevice& d) {
    if (r.pixelWidth > 0) return d.pixelWidth == r.pixelWidth && d.pixelHeight == r.pixelHeight;
    return std::find(r.ids.begin(), r.ids.end(), d.hardwareId) != r.ids.end();
}

Place placeIn(const Row& row, const MarkerDevice& d) {
    if (row.needsFullSafeArea && !(std::abs(d.H1 - d.H) < 3)) return row.place;
    for (const Refinement& r : row.refinements)
        if (matches(r, d)) return r.place;
    return row.unmatched.value_or(row.place);
}

}  // namespace

VolumeHeads volumeHeads(const MarkerDevice& d) {
    VolumeHeads v{0, d.H0 + 250 * d.s, d.H0 + 400 * d.s, 100 * d.s};
    if (d.model.starts_with("iPad") || d.model.starts_with("ipad"))
        v = {d.W, d.H0 + 50 * d.s, d.H0 + 200 * d.s, 100 * d.s};
    for (const Row& row : rows) {
        if (row.w != static_cast<int>(d.W) || row.h != static_cast<int>(d.H)) continue;
        const Place p = placeIn(row, d);
        return {p.right ? d.W : 0, p.y1, p.y2, p.height};
    }
    return v;
}

}  // namespace vg::scenes::gaming_data
