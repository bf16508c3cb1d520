// game/main/title/title_screen_path.cpp: the settings path, built from the recorded swing.
#include "game/main/title/title_screen_path.h"

#include "game/misc/engine/math.h"

namespace vg {

MotionPath shiftMotionPath() {
    namespace d = title_screen_path_data;
    MotionPath path{};
    int n = 0;
    const int recorded = static_cast<int>(d::recordedPath.size()) - 1;
    for (int k = 1; k <= recorded; ++k) {
        const engine::Point raw = d::recordedPath[k - 1];
        // A 40 % pull toward a smooth ease takes the jitter out of the hand's travel.
        const engine::Point p{raw.x * 0.7, lerp(raw.y, 100 * smoothen((k - 1.0) / recorded), 0.4)};
        const double r = d::recordedRotation[k - 1] * 1.5;
        path.position[n] = p;
        path.rotation[n++] = r;
        if (k % 2 == 0) {
            const engine::Point next = d::recordedPath[k];
            path.position[n] = {(p.x + next.x) / 2, (p.y + next.y) / 2};
            path.rotation[n++] = (r + d::recordedRotation[k]) / 2;
        }
    }
    return path;
}

}  // namespace vg
