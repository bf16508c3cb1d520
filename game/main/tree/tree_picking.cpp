// game/main/tree/tree_picking.cpp: what a finger coming down on the tree picks: the nearest bud opens under a
// dark veil, the nearest blossom zooms under a warm one with its ending's sentence, and the junctions light
// up on the way from the root.
#include <algorithm>
#include <cmath>

#include "engine/anim/tween.h"
#include "game/main/shell/game.h"
#include "game/main/title/title_screen.h"
#include "game/main/tree/tree.h"
#include "game/main/tree/tree_animation_data.h"
#include "game/misc/engine/math.h"

namespace vg {

namespace ta = tree_animation_data;
namespace td = tree_data;

namespace {

// Measures to a point `up` units along the node's own upward axis, so the reach tilts with the
// item: at rotation 0 the point is (node.x, node.y - up), at 90 it is (node.x + up, node.y).
double distanceUp(const engine::Node& node, double up, double x, double y) {
    const double r = rad(node.rotation);
    return len(x, y, node.x + up * std::sin(r), node.y - up * std::cos(r));
}

// An item that has faded to half or less can't be picked, even while it is still drawn.
bool shows(const engine::Node& node) {
    return node.isVisible && node.alpha > 0.5;
}

}  // namespace

// False means the touch was ignored and nothing changed. True covers a touch that hits no item as
// well: the showing buds have then still been told to close.
bool Tree::pickTreeItem(const engine::TouchEvent& event) {
    const engine::Rect& spot = *game_.spotlightFg;
    // A spotlight on screen blocks picking, except while the fresh ending is "main": that
    // spotlight ends only after the pyramid bud has been opened, so touches must get through.
    if (game_.js.endsUnlocked.empty() || game_.time < ta::pickAfterFrames ||
        (spot.isVisible && spot.alpha > 0 && game_.freshEnding != "main"))
        return false;

    // Both loops share `best`, so bud and blossom compete on one distance. The comparison is
    // strict: a touch exactly at the reach picks nothing, and on a tie the earlier candidate
    // stays.
    double best = ta::pickReach;
    BudRecord* bud = nullptr;
    BlossomRecord* blossom = nullptr;
    for (BudRecord& candidate : treeBuds) {
        if (!shows(*candidate.group)) continue;
        if (const double d = distanceUp(*candidate.group, ta::budPickUp, event.x, event.y); d < best) {
            best = d;
            bud = &candidate;
        }
        if (candidate.budSheet && candidate.openF < 0.1)
            if (auto* sprite = dynamic_cast<engine::Sprite*>(candidate.image.get())) sprite->pause();
        // Every showing bud gets the closing speed, the coming pick included. pickBud has to run
        // after this loop, or its own speed would be overwritten.
        candidate.openSpeed = ta::budCloseSpeed;
    }
    for (BlossomRecord& candidate : treeBlossoms) {
        if (!shows(*candidate.picture)) continue;
        candidate.touched = false;
        if (const double d = distanceUp(*candidate.picture, ta::blossomPickUp, event.x, event.y); d < best) {
            best = d;
            // At most one of the two pointers stays set, which the branches below and the flag for
            // openPathTo rely on.
            bud = nullptr;
            blossom = &candidate;
        }
    }

    std::string picked;
    if (bud) {
        pickBud(*bud);
        picked = bud->name;
    } else if (blossom) {
        pickBlossom(*blossom);
        picked = blossom->name;
    }
    openPathTo(picked, blossom != nullptr);
    return true;
}

void Tree::pickBud(BudRecord& bud) {
    engine::Rect& darken = *game_.darkenFg;
    // Both kinds of pick share this one veil, so colour, blend mode and `darkenIsLight` are set
    // together; otherwise the look of the previous pick would linger.
    darken.setFillColor({0.15, 0.14, 0.13, 0.97});
    darken.blendMode = engine::BlendMode::Normal;
    darkenIsLight = false;
    // A bud caught while closing starts over, covered.
    if (bud.openF < 0.1) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(bud.image.get()); sprite && bud.budSheet)
            sprite->setFrame(1);
        // The running cover tween and the pending preview start are cancelled before the cover is
        // made opaque, so that neither acts on the restarted bud.
        game_.runtime().tweens().cancel(bud.cover.get());
        bud.timer.cancel();
        bud.cover->alpha = 1;
    }
    bud.restAt = td::budRestAt;
    bud.openSpeed = ta::budPickedSpeed;
    bud.readyForAttention = false;
    // The last node raised ends on top: veil, then bud, then paper.
    darken.toFront();
    bud.group->toFront();
    game_.paperFg->toFront();
    for (const auto& line : game_.endTextLines) line->alpha = 0;
    showThinkBubble(bud);
}

void Tree::pickBlossom(BlossomRecord& b) {
    engine::Rect& darken = *game_.darkenFg;
    darken.setFillColor({0.95, 0.85, 0.6, 1});
    darken.blendMode = engine::BlendMode::Screen;
    darkenIsLight = true;
    b.touched = true;
    darken.toFront();
    for (const auto& node : {b.picture, b.multi, b.add}) node->toFront();
    if (const auto& headline = game_.titleScreen().snapshot()) headline->toFront();

    const auto text = game_.endTextData.find(b.name);
    if (text == game_.endTextData.end()) return;
    const std::vector<std::string>& lines = text->second;
    const auto place = std::find_if(ta::darkenTextData.begin(), ta::darkenTextData.end(),
                                    [&](const ta::DarkenText& row) { return row.name == b.name; });
    const double c = static_cast<double>(lines.size());
    for (size_t k = 0; k < game_.endTextLines.size(); ++k) {
        engine::Text& line = *game_.endTextLines[k];
        // Lines beyond the sentence are blanked, so a shorter text leaves nothing of a longer one.
        line.setText(k < lines.size() ? lines[k] : "");
        if (place == ta::darkenTextData.end()) continue;
        const double i = static_cast<double>(k + 1);
        line.anchorX = place->anchor;
        // The lean is counted from the last line, which gets none. With three lines and anchor 0
        // the first shifts by -2 leans, with anchor 1 by +2, and with anchor 0.5 nothing shifts.
        line.x =
            b.picture->x + place->dx + map(place->anchor, 0, 1, ta::endLineLean, -ta::endLineLean) * (i - c);
        // Below the blossom, three lines sit 1, 2 and 3 gaps past `dy`. With a negative `dy` they
        // sit at -1, 0 and 1 gaps, so extra lines push the block upwards and the last line stays
        // put.
        line.y =
            b.picture->y + place->dy + ta::endLineGap * i - (place->dy < 0 ? ta::endLineGap * (c - 1) : 0);
    }
}

// Junctions open from the root towards the picked item, each step 7 frames slower; all others close.
void Tree::openPathTo(const std::string& picked, bool blossomPicked) {
    // The position in `junctionNames` is used as an index into `treeJunctions`, so both must keep
    // the same order.
    auto junctionOf = [&](std::string_view name) -> int {
        const auto it = std::find(junctionNames.begin(), junctionNames.end(), name);
        return it == junctionNames.end() ? -1 : static_cast<int>(it - junctionNames.begin());
    };
    std::vector<int> path;
    if (const int j = junctionOf(picked); j >= 0) path.push_back(j);
    std::string name = picked;
    // `name` changes during a pass, so one pass climbs several levels when parents' rows follow
    // their children's. Otherwise further passes are needed, up to `pathScans`, which also ends
    // the climb on circular data.
    for (int scan = 0; scan < ta::pathScans; ++scan) {
        bool found = false;
        for (const auto& row : td::connectTwigData) {
            if (row.child != name) continue;
            found = true;
            name = row.parent;
            if (const int j = junctionOf(name); j >= 0) path.push_back(j);
        }
        if (!found) break;
    }
    const double L = static_cast<double>(path.size());
    for (size_t j = 0; j < treeJunctions.size(); ++j) {
        JunctionRecord& junction = treeJunctions[j];
        const auto at = std::find(path.begin(), path.end(), static_cast<int>(j));
        const bool onSoil = junction.name == "main";
        if (at == path.end() || (onSoil && !(blossomPicked && picked == "main"))) {
            junction.openSpeed = ta::junctionCloseSpeed;
            continue;
        }
        const double p = static_cast<double>(at - path.begin() + 1);
        // The path runs from the pick to the root, so p equals L at the root end. With three
        // junctions the speeds are 1/20 there, then 1/27, then 1/34 at the pick.
        junction.openSpeed = 1 / (20 + 7 * (L - p));
        if (blossomPicked) junction.snapshot->toFront();
        game_.paperFg->toFront();
    }
}

}  // namespace vg
