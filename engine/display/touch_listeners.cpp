// engine/display/touch_listeners.cpp: finding the listening nodes under a touch, front to back.
#include "engine/display/touch_listeners.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

bool shown(const Node& node) {
    return node.isVisible && node.alpha > 0;
}

// Nodes with a listener, in drawing order (back to front), skipping hidden branches.
void collect(const Node& node, std::vector<Ref<Node>>& out) {
    if (!shown(node)) return;
    if (node.touchListener) out.push_back(Ref<Node>(std::const_pointer_cast<Node>(node.shared_from_this())));
    if (node.kind() != NodeKind::Group) return;  // a snapshot's content is drawn as its picture
    for (const auto& child : static_cast<const Group&>(node).children()) collect(*child, out);
}

bool under(const Node& node, Point p) {
    const Point local = node.contentToLocal(p);
    const Bounds b = node.localBounds();
    return local.x >= b.xMin && local.x <= b.xMax && local.y >= b.yMin && local.y <= b.yMax;
}

}  // namespace

int callTouchListeners(Stage& stage, const TouchEvent& event) {
    assert(std::isfinite(event.x) && std::isfinite(event.y));
    std::vector<Ref<Node>> listening;
    collect(stage, listening);
    std::reverse(listening.begin(), listening.end());
    const Point at{event.x, event.y};
    std::vector<Ref<Node>> hit;
    for (const auto& node : listening)
        if (under(*node, at)) hit.push_back(node);
    int called = 0;
    for (const auto& node : hit) {
        // An earlier listener may have removed this node, hidden it or taken its listener away.
        if (!node.alive() || !node->touchListener || !node->stage()) continue;
        const auto listener = node->touchListener;  // the listener may replace itself
        listener(event);
        ++called;
    }
    return called;
}

}  // namespace engine
