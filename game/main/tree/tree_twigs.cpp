// game/main/tree/tree_twigs.cpp: which twigs the tree shows, their pictures, the bones that carry them, the
// strip meshes that draw them, and the pivots and junctions where they meet their parents.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/main/shell/game.h"
#include "game/main/tree/tree.h"
#include "game/main/tree/tree_sheet.h"

namespace vg {

namespace td = tree_data;

namespace {

// Tables of twigs, links and junctions become a jointed tree, built in steps that depend on each
// other. The closure decides which twigs show, the twig records then get pictures, and bones and
// meshes are laid along those pictures. Joining comes last, since it needs the soil and the bones
// of parent and child alike. Junctions keep plain pointers to twigs and bones, so neither list may
// grow or move once they exist. Angles are in degrees and y grows downward throughout.
bool listed(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Down the twig at its rotation: bone 1 sits at the tip, bone n at the base.
engine::Point axisDown(double degrees) {
    // No rotation gives (0, 1), straight down the screen, and 90 degrees gives (-1, 0), to the
    // left.
    const double r = degrees * std::numbers::pi / 180;
    return {-std::sin(r), std::cos(r)};
}

// Turns in the same sense as axisDown: the point (0, 1) turned by some angle equals axisDown of
// that angle. Bones, mesh vertices and junctions line up only while the two agree.
engine::Point rotated(engine::Point p, double degrees) {
    const double r = degrees * std::numbers::pi / 180;
    return {p.x * std::cos(r) - p.y * std::sin(r), p.x * std::sin(r) + p.y * std::cos(r)};
}

}  // namespace

// Every unlocked ending with all its ancestors, so no twig ever grows without its parent.
std::vector<std::string> Tree::visibilityClosure() const {
    std::vector<std::string> closure = game_.js.endsUnlocked;
    // Each pass climbs one level, because parents added now lie past `before` and are looked at in
    // the next pass. An ending three links below the top needs three passes, so closurePasses must
    // cover the deepest chain.
    for (int pass = 0; pass < td::closurePasses; ++pass) {
        const size_t before = closure.size();
        // The loop goes by index since emplace_back may move the list's storage. Checking `listed`
        // first keeps a parent shared by two endings from being entered twice.
        for (size_t i = 0; i < before; ++i)
            for (const auto& row : td::connectTwigData)
                if (row.child == closure[i] && !listed(closure, row.parent)) closure.emplace_back(row.parent);
        if (closure.size() == before) break;
    }
    return closure;
}

void Tree::makeTwigs(const std::vector<std::string>& closure) {
    treeTwigs.reserve(td::twigSheetData.size());
    const double cx = game_._w, cy = game_._h - td::treeCentreAboveScreenCentre;
    for (size_t i = 0; i < td::twigSheetData.size(); ++i) {
        const auto& row = td::twigSheetData[i];
        TwigRecord& twig = treeTwigs.emplace_back();
        twig.name = row.name;
        twig.width = cutWidth(row.cut);
        twig.height = cutHeight(row.cut);
        twig.picture = engine::newRect(game_.treeGroup, cx + row.dx * td::percent, cy + row.dy * td::percent,
                                       twig.width, twig.height);
        twig.picture->fill = sheetCutPaint(td::treeSheet, row.cut);
        twig.picture->rotation = row.rot;
        twig.picture->alpha = 0.01;
        twig.picture->name = "twig " + twig.name;
        // The delay is taken by position, with no name compared, so delayGrowData must keep the
        // row order of twigSheetData.
        twig.startGrow = td::delayGrowData[i].second + td::growStartFrames;
        // Twigs outside the closure still get a record and a picture; they are merely hidden, so
        // lookups by name find them too.
        twig.visible = listed(closure, twig.name);
        twig.picture->isVisible = twig.visible;
    }
}

// Reads the visible flags, so makeTwigs has to run first. A visible child means the fresh ending's
// twig was already needed as an ancestor, which leaves only its blossom as news.
void Tree::chooseSpotlightMode() {
    blueteOnly = false;
    const TwigRecord* fresh = twigNamed(game_.freshEnding);
    if (!fresh || !fresh->visible) return;
    for (const auto& row : td::connectTwigData)
        if (row.parent == fresh->name)
            if (const TwigRecord* child = twigNamed(row.child); child && child->visible) blueteOnly = true;
}

// The soil stands in for the parent of "main": a fixed point at the foot of its twig.
void Tree::makeSoil() {
    // The first row of twigSheetData must be "main", as it is taken by place and not by name.
    const auto& main = td::twigSheetData.front();
    const double x = game_._w + main.dx * td::percent;
    // Half the height leads from the twig's centre to its foot, and soilSize lifts the point a
    // little: a twig 200 high with a soil of 10 puts it 90 below the centre. The centre itself
    // must match the one in makeTwigs.
    const double y = game_._h - td::treeCentreAboveScreenCentre + main.dy * td::percent +
                     cutHeight(main.cut) / 2 - td::soilSize;
    soilBody.name = td::soilName;
    soilBody.growF = 1;
    soilBody.visible = true;
    soilBody.picture = engine::newRect(game_.treeGroup, x, y, td::soilSize, td::soilSize);
    soilBody.picture->isVisible = false;
    // Exactly one bone is made, which joinTwigs takes with front() for the twig that stands in the
    // soil.
    BoneRecord& bone = soilBody.bone.emplace_back();
    bone.rect = engine::newRect(game_.treeGroup, x, y, td::soilSize, td::soilSize);
    bone.rect->isVisible = false;
    bone.rect->name = "soil bone";
    bone.body = game_.physics.addBody(bone.rect, {.type = engine::BodyType::Static});
    bone.startX = x;
    bone.startY = y;
}

void Tree::makeBones(TwigRecord& twig, int n) {
    const engine::Rect& picture = *twig.picture;
    const double s = twig.height / n;
    const engine::Point down = axisDown(picture.rotation);
    // Sensor bodies overlap without pushing each other, so crossing twigs do not collide; the
    // welds and pivots alone hold the bones together.
    engine::BodyOptions options;
    options.sensor = true;
    options.gravityScale = td::boneGravityScale;
    options.linearDamping = td::boneLinearDamping;
    twig.bone.reserve(n);
    for (int k = 1; k <= n; ++k) {
        // The offset runs from the picture's centre along its axis. For a height of 200 and n = 4,
        // s is 50 and the bones sit at -75, -25, 25 and 75.
        const double along = s * (k - 0.5 - n / 2.0);
        BoneRecord& bone = twig.bone.emplace_back();
        bone.startX = picture.x + down.x * along;
        bone.startY = picture.y + down.y * along;
        // boneGap shortens the rectangle only; the centres stay s apart.
        bone.rect = engine::newRect(game_.treeGroup, bone.startX, bone.startY, twig.width, s - td::boneGap);
        bone.rect->rotation = picture.rotation;
        bone.rect->alpha = 0;
        bone.rect->name = "bone " + twig.name + " " + std::to_string(k);
        bone.body = game_.physics.addBody(bone.rect, options);
        if (k >= 2) {
            // The list counts from 0 and k from 1, so k - 2 is the neighbour toward the tip. That
            // neighbour holds the weld, and the base bone is left with none.
            BoneRecord& previous = twig.bone[k - 2];
            const engine::Point mid{(previous.startX + bone.startX) / 2, (previous.startY + bone.startY) / 2};
            // The weld's stiffness depends on its place along the twig, and the cap keeps the
            // power of k from running away on twigs with many bones.
            const double hz =
                std::min(td::weldFrequencyBase + std::pow(td::weldFrequencyGrowth, k), td::weldFrequencyMax);
            previous.weld = game_.physics.weld(previous.body, bone.body, mid, {hz, 0});
        }
    }
}

// The strip's rest shape runs down the twig's own box; the drawn vertices start on the bones, where the
// frame loop keeps them.
void Tree::makeMesh(TwigRecord& twig, int n) {
    const engine::Rect& picture = *twig.picture;
    const double w = twig.width, h = twig.height;
    // The mesh is placed at this y and its vertices are stored less the same amount, so the two
    // cancel. With a picture at 300 and a height of 100 the value is 250, and a vertex meant for
    // 300 is stored as 50. Code that moves vertices later must subtract it too.
    twig.avoidOffscreenPlusY = picture.y - h / 2;
    std::vector<engine::Point> uvs, placed;
    // n bones give n + 1 rows of two vertices, left then right, which is the zigzag order a strip
    // needs; n = 4 makes 10 points.
    for (int k = 0; k <= n; ++k) {
        for (double side : {0.0, 1.0}) {
            const engine::Point rest{side * w, h * k / n};
            twig.vertices.push_back(rest);
            // Without the cast k / n would be an integer division, giving 0 for every row but the
            // last.
            uvs.push_back({side, static_cast<double>(k) / n});
            const engine::Point offset = rotated({rest.x - w / 2, rest.y - h / 2}, picture.rotation);
            placed.push_back({picture.x + offset.x, picture.y + offset.y - twig.avoidOffscreenPlusY});
        }
    }
    twig.mesh = engine::newMesh(game_.treeGroup, 0, twig.avoidOffscreenPlusY, engine::Mesh::Mode::Strip,
                                std::move(placed), std::move(uvs));
    // The fill is taken from the picture, so makeTwigs must have set it before.
    twig.mesh->fill = picture.fill;
    twig.mesh->name = "mesh " + twig.name;
}

void Tree::joinTwigs() {
    for (const auto& row : td::connectTwigData) {
        TwigRecord* child = twigNamed(row.child);
        if (!child) continue;
        // px and py count from the screen centre itself, unlike dx and dy, which count from the
        // raised tree centre. The origin is stored even for a twig without bones.
        child->origin = {game_._w + row.px * td::percent, game_._h + row.py * td::percent};
        if (child->bone.empty()) continue;
        // Bones run from tip to base, so the last one is where the twig meets its parent.
        BoneRecord& base = child->bone.back();
        if (row.parent == td::soilName) {
            // The twig in the soil needs no pivot: its base bone is made static and the rest of
            // the tree hangs on it.
            base.body.setType(engine::BodyType::Static);
            makeJunction(child->name, soilBody, soilBody.bone.front());
            continue;
        }
        TwigRecord* parent = twigNamed(row.parent);
        // parentBone counts from 1 at the parent's tip. A row with no such bone gives neither
        // pivot nor junction.
        if (!parent || row.parentBone < 1 || row.parentBone > static_cast<int>(parent->bone.size())) continue;
        BoneRecord& on = parent->bone[row.parentBone - 1];
        base.pivot = game_.physics.pivot(on.body, base.body, child->origin);
        // A motor with target speed 0 and limited torque works as friction: it resists swinging at
        // the joint, yet a strong enough force still turns it.
        base.pivot.setMotor(0, td::pivotMaxMotorTorque);
        base.pivot.enableMotor(true);
        makeJunction(child->name, *parent, on);
    }
}

void Tree::makeJunction(const std::string& child, TwigRecord& parent, BoneRecord& bone) {
    const auto row = std::find_if(td::junctionData.begin(), td::junctionData.end(),
                                  [&](const td::JunctionRow& r) { return r.name == child; });
    // A child without a row in junctionData gets no junction, though its pivot stays.
    if (row == td::junctionData.end()) return;
    JunctionRecord& j = treeJunctions.emplace_back();
    j.name = child;
    j.bone = &bone;
    j.twig = &parent;
    j.offsetX = row->dx;
    j.offsetY = row->dy;
    j.gridX = row->gridX;
    j.gridY = row->gridY;
    j.openSpeed = td::budOpenSpeed;
    // The offset is given for an upright bone and is turned with it, so the junction keeps its
    // place on a slanted twig.
    const engine::Point at = rotated({j.offsetX, j.offsetY}, bone.rect->rotation);
    j.snapshot = engine::newSnapshot(game_.treeGroup, bone.startX + at.x, bone.startY + at.y,
                                     td::junctionSize, td::junctionSize);
    j.snapshot->rotation = bone.rect->rotation;
    j.snapshot->name = "junction " + child;
    const engine::Ref<engine::Group> inside = j.snapshot->groupRef();
    // The whole sheet is shifted behind the snapshot so that one cell shows. Grid 3 means no
    // shift; grid 1 moves the sheet two junction sizes right or down, bringing a cell left of or
    // above its centre into view.
    j.img = engine::newImage(inside, engine::PictureSource{std::string(td::junctionSheet)},
                             td::junctionSize * (3 - j.gridX), td::junctionSize * (3 - j.gridY),
                             td::junctionSheetSize, td::junctionSheetSize);
    const std::pair<std::string_view, std::pair<const std::string*, double>> words[] = {
        {"food", {&game_.foodQuestionWord, -2}},
        {"poem", {&game_.poemQuestionWord, 0}},
        {"airport", {&game_.airportQuestionWord, -2}},
    };
    for (const auto& [name, word] : words)
        if (child == name)
            j.text =
                engine::newText(inside, *word.first, word.second, 10, game_.serifDemi, td::junctionWordSize);
    const double maskScale =
        td::junctionSize / (row->smallMask ? td::junctionMaskSmall : td::junctionMaskLarge);
    j.snapshot->mask =
        engine::Mask{engine::PictureSource{std::string(td::junctionMask)}, 0, 0, maskScale, maskScale, 0};
    // Appended only when a junction was really built, so this list and treeJunctions gain entries
    // together.
    junctionNames.push_back(child);
}

}  // namespace vg
