// game/main/tree/tree_sheet.h: pictures cut from the tree sheet, and tree units in content units.
#pragma once

#include <string>
#include <string_view>

#include "engine/display/paint.h"
#include "game/main/tree/tree_data.h"

namespace vg {

inline double cutWidth(const tree_data::SheetCut& c) {
    return (c.x1 - c.x0) * tree_data::percent;
}
inline double cutHeight(const tree_data::SheetCut& c) {
    return (c.y1 - c.y0) * tree_data::percent;
}

// A fill that stretches the cut of the sheet over the painted box.
inline engine::Paint sheetCutPaint(std::string_view file, const tree_data::SheetCut& c) {
    engine::Paint p = engine::Paint::picture(engine::PictureSource{std::string(file)});
    p.scaleX = 100 / (c.x1 - c.x0);
    p.scaleY = 100 / (c.y1 - c.y0);
    p.x = (0.5 - (c.x0 + c.x1) / 200) * p.scaleX;
    p.y = (0.5 - (c.y0 + c.y1) / 200) * p.scaleY;
    return p;
}

}  // namespace vg
