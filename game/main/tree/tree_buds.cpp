// game/main/tree/tree_buds.cpp: a bud for every possible ending whose twig has not grown, each previewing its
// chapter (or locked, for a teaser), and the seed on the very first return from the intro.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/main/shell/game.h"
#include "game/main/tree/tree.h"
#include "game/main/tree/tree_sheet.h"

namespace vg {

namespace td = tree_data;

namespace {

// Lists sheet cells in playing order, counted from 1. The lengths matter: closeAtFrame in
// previewStyles is a place in this list, not a cell number, so a change here must be matched
// there.
std::vector<int> previewCells(td::PreviewCells kind) {
    std::vector<int> cells;
    auto run = [&](int from, int to) {
        // Both ends are included and the direction follows from their order: run(15, 2) appends
        // 15, 14, down to 2.
        for (int c = from; from <= to ? c <= to : c >= to; c += from <= to ? 1 : -1) cells.push_back(c);
    };
    switch (kind) {
        case td::PreviewCells::Tease:
            // Forward and back without repeating either end, 16 + 14 = 30 cells, so a repeat runs
            // from cell 2 into cell 1 without a doubled cell.
            run(1, 16);
            run(15, 2);
            break;
        case td::PreviewCells::Dual3:
            run(2, 16);
            // The first run fills places 1 to 15 and these eight rounds add 24 more, so place 39
            // is the last cell 16 before the six closing cells. That is the closeAtFrame of the
            // Dual3 styles.
            for (int i = 0; i < 8; ++i) run(14, 16);
            cells.insert(cells.end(), {15, 13, 10, 7, 5, 3});
            break;
        case td::PreviewCells::Dual15:
            // 15 + 13 = 28 places, the last of them being the closeAtFrame of the Dual15 styles.
            run(2, 16);
            run(15, 3);
            break;
    }
    return cells;
}

// Takes the entry with its "#", since a teaser and its full bud have different rows. A name not
// found gives None, which has no style and so ends as the placeholder picture.
td::PreviewKind previewKindOf(std::string_view entry) {
    for (const auto& [name, kind] : td::budImageData)
        if (name == entry) return kind;
    return td::PreviewKind::None;
}

// The image goes into the group at once, so the order of calls in makeBud is the order of the
// group's children.
engine::Ref<engine::Image> cutOfTreeSheet(const engine::Ref<engine::Group>& group, const td::BudRow& row) {
    auto image = engine::Image::make(engine::PictureSource{std::string(td::treeSheet)}, cutWidth(row.cut),
                                     cutHeight(row.cut));
    image->fill = sheetCutPaint(td::treeSheet, row.cut);
    image->anchorX = row.anchorX;
    image->anchorY = row.anchorY;
    group->insert(image);
    return image;
}

}  // namespace

void Tree::makeBuds() {
    // Each entry adds one record at most, so from an empty list this room is enough and no record
    // moves while the buds are built.
    treeBuds.reserve(game_.js.endsPossible.size());
    for (const std::string& entry : game_.js.endsPossible) makeBud(entry);
}

void Tree::makeBud(const std::string& entry) {
    // "art#" is the teaser of "art": the placement tables are searched by the bare name, while the
    // preview kind and the group's name use the whole entry.
    const bool teasing = entry.ends_with('#');
    const std::string name = teasing ? entry.substr(0, entry.size() - 1) : entry;
    // A visible twig needs no bud. The exception is the fresh ending when blueteOnly is off: its
    // bud is built even though its twig is visible.
    if (const TwigRecord* own = twigNamed(name);
        own && own->visible && !(name == game_.freshEnding && !blueteOnly))
        return;

    char sizeClass = 'A';
    for (const auto& row : td::blueteData)
        if (row.name == name) sizeClass = row.sizeClass;
    TwigRecord* parent = nullptr;
    BoneRecord* bone = nullptr;
    std::optional<double> rotationBase;
    if (name == "main") {
        parent = &soilBody;
        bone = &soilBody.bone.front();
        rotationBase = 0;
    } else {
        const auto link = std::find_if(td::connectTwigData.begin(), td::connectTwigData.end(),
                                       [&](const td::ConnectTwigRow& r) { return r.child == name; });
        if (link != td::connectTwigData.end()) {
            parent = twigNamed(link->parent);
            // parentBone counts from 1, the vector from 0. A missing parent or a number outside
            // its bones leaves bone null, and the check further down then drops the entry.
            if (parent && link->parentBone >= 1 && link->parentBone <= static_cast<int>(parent->bone.size()))
                bone = &parent->bone[link->parentBone - 1];
        }
        for (const auto& row : td::twigSheetData)
            if (row.name == name) rotationBase = row.rot;
        // Relies on the last row of connectTwigData being "final", so new rows must go before it.
        // "final" has no row in twigSheetData; once finalEndUnlocked is set it therefore gets no
        // rotation base and no bud.
        if (name == td::connectTwigData.back().child && !game_.js.finalEndUnlocked) {
            rotationBase = 0;
            sizeClass = 'E';
        }
    }
    // Leaves before a record or any display object exists, so an entry that cannot be placed has
    // nothing to undo.
    if (!bone || !rotationBase) return;

    BudRecord& bud = treeBuds.emplace_back();
    bud.name = name;
    bud.teasing = teasing;
    bud.twig = parent;
    bud.bone = bone;
    bud.restAt = td::budRestAt;
    bud.openSpeed = td::budOpenSpeed;
    for (const auto& f : td::offsetBudFillData)
        if (f.name == name) bud.fillOffsetX = f.x, bud.fillOffsetY = f.y;
    // Name and parent must both match. "main" has no row here, so its bud keeps its place without
    // offset, extra rotation or picture scale.
    const auto offset =
        std::find_if(td::budOffsetData.begin(), td::budOffsetData.end(),
                     [&](const td::BudOffsetRow& r) { return r.name == name && r.parent == parent->name; });
    const double extraRotation = offset != td::budOffsetData.end() ? offset->rot : 0;
    // Kept relative to the bone so that the bud turns with it later. For "calendar" on a bone at 5
    // degrees: 19 - 5 + 10 = 24, and bone plus bud give the intended 29.
    bud.rot = *rotationBase - bone->rect->rotation + extraRotation;

    bud.group = engine::newGroup(game_.treeGroup);
    bud.group->name = "bud " + entry;
    // budData holds left, centre and right for each class, so 'A' gives row 1, 'C' row 7 and 'E'
    // row 13, with the petals one row before and after.
    const size_t centreRow = 1 + 3 * static_cast<size_t>(sizeClass - 'A');
    const td::BudRow& centre = td::budData[centreRow];
    bud.centre = cutOfTreeSheet(bud.group, centre);
    // Turns the percent cut into fill terms. Class A is 6 wide, from 88.5 to 94.5, so the scale is
    // 100 / 6, about 16.7, and the centre lies at 0.915 - 0.5 = 0.415.
    bud.fillScaleX = 100 / (centre.cut.x1 - centre.cut.x0);
    bud.fillScaleY = 100 / (centre.cut.y1 - centre.cut.y0);
    bud.fillX = (centre.cut.x0 + centre.cut.x1) / 200 - 0.5;
    bud.fillY = (centre.cut.y0 + centre.cut.y1) / 200 - 0.5;

    // Has to come before the masks, because this call sets bud.image.
    makePreview(bud, entry);
    // Scales the 512-wide mask to the 216-unit preview, about 0.42. Preview and cover start from
    // the same mask, and openPetalsAndPreview later moves the two together.
    const engine::Mask previewMask{
        engine::PictureSource{std::string(td::budMask)}, 0, 0, td::previewSize / td::previewMaskWidth,
        td::previewSize / td::previewMaskWidth,          0};
    bud.image->mask = previewMask;
    bud.cover = engine::newImage(
        bud.group, engine::PictureSource{std::string(teasing ? td::budCoverLocked : td::budCoverHelp)}, 0,
        -td::previewSize / 2, td::previewSize, td::previewSize);
    bud.cover->mask = previewMask;
    bud.arrow = engine::newImage(bud.group, engine::PictureSource{std::string(td::budArrow)}, 0, 0,
                                 td::budArrowSize, td::budArrowSize);
    bud.arrow->anchorY = 1;
    bud.arrow->blendMode = engine::BlendMode::Add;
    bud.arrow->alpha = 0;
    bud.arrow->isVisible = !teasing;
    bud.left = cutOfTreeSheet(bud.group, td::budData[centreRow - 1]);
    bud.right = cutOfTreeSheet(bud.group, td::budData[centreRow + 1]);
    bud.left->y = bud.right->y = -td::petalLift;
    bud.right->rotation = td::budRightStartRotation;

    if (offset != td::budOffsetData.end()) {
        bud.offsetX = offset->dx * td::percent;
        bud.offsetY = offset->dy * td::percent;
        // Scales preview and cover but not the petals. Setting y to half the new height keeps the
        // lower edge on the group's origin: 0.8 gives 216 / 2 * 0.8 = 86.4 above it.
        if (offset->pictureScale) {
            const double s = *offset->pictureScale;
            for (const auto& part : {bud.image, engine::Ref<engine::Node>(bud.cover)}) {
                part->xScale = part->yScale = s;
                part->y = -td::previewSize / 2 * s;
            }
        }
    }
    // The bud on the soil shows at once and larger; the others stay hidden until stepBud finds
    // their parent grown enough and calls popIn.
    if (parent == &soilBody) {
        for (const auto& part : {bud.centre, bud.left, bud.right})
            part->xScale = part->yScale = td::soilBudScale;
        bud.image->x += td::soilPreviewDx;
        bud.image->y += td::soilPreviewDy;
    } else {
        bud.group->isVisible = false;
    }

    // Where the frame loop will hold it: on its bone, the offset turned with the bud.
    const double r = bone->rect->rotation + bud.rot;
    const double a = r * std::numbers::pi / 180;
    bud.group->x = bone->rect->x + std::cos(a) * bud.offsetX - std::sin(a) * bud.offsetY;
    bud.group->y = bone->rect->y + std::sin(a) * bud.offsetX + std::cos(a) * bud.offsetY;
    bud.group->rotation = r;
    // stepBud skips its own placing under this same condition, so position and rotation set here
    // last until an ending is unlocked.
    if (game_.js.endsUnlocked.empty()) {
        bud.group->x = game_._w;
        bud.group->y = game_._h + td::firstLaunchBudBelowCentre;
        bud.group->rotation = 0;
        bud.image->isVisible = false;
    }
}

// Sets bud.image on each of its three ways out: a placeholder, a card snapshot or a sprite. Only
// the sprite path sets budSheet and closeAtFrame, which the animation uses to tell a playable
// preview from a still one.
void Tree::makePreview(BudRecord& bud, const std::string& entry) {
    const td::PreviewKind kind = previewKindOf(entry);
    const std::string folder = "tex/" + game_.budsFolderName + "/";
    const auto style = std::find_if(td::previewStyles.begin(), td::previewStyles.end(),
                                    [&](const td::PreviewStyle& s) { return s.kind == kind; });
    const double size = td::previewSize;
    if (style == td::previewStyles.end()) {
        bud.image = engine::newImage(bud.group, engine::PictureSource{std::string(td::placeholderPicture)}, 0,
                                     -size / 2, size, size);
        return;
    }
    if (style->sheet == td::PreviewSheet::Card) {
        const std::pair<td::PreviewKind, const std::string*> words[] = {
            {td::PreviewKind::FoodCard, &game_.foodQuestionWord},
            {td::PreviewKind::PoemCard, &game_.poemQuestionWord},
            {td::PreviewKind::AirportCard, &game_.airportQuestionWord},
        };
        // A word that is not empty also switches on the card's shiver in openPetalsAndPreview.
        for (const auto& [k, word] : words)
            if (k == kind) bud.questionWord = *word;
        // Picture and word share one snapshot, so a single mask and one transform serve both.
        auto card = engine::newSnapshot(bud.group, 0, -size / 2, size, size);
        auto picture = engine::newImage(
            card->groupRef(), engine::PictureSource{folder + std::string(td::cardPicture)}, 0, 0, size, size);
        auto word = engine::newText(card->groupRef(), bud.questionWord, 0, td::cardWordBelow, game_.serifDemi,
                                    td::cardWordSize);
        word->xScale = word->yScale = td::cardWordScale;
        budCardParts.push_back(picture);
        budCardParts.push_back(word);
        bud.image = card;
        return;
    }
    // bud.name has no "#", so the teaser "art#" loads "art" plus "_teasing_sheet.jpg". A fixed
    // sheet leaves the name out and is shared by every bud of its kind.
    const std::string file =
        folder + (style->sheet == td::PreviewSheet::Named ? bud.name : "") + std::string(style->file);
    bud.budSheet = engine::newImageSheet(engine::PictureSource{file}, td::previewCell, td::previewCell,
                                         td::previewSheetSide, td::previewSheetSide, td::previewCells);
    auto sprite = engine::Sprite::make(bud.budSheet, {{"preview", previewCells(style->cells), style->ms, 0}},
                                       size, size);
    sprite->y = -size / 2;
    bud.group->insert(sprite);
    bud.closeAtFrame = style->closeAtFrame;
    bud.image = sprite;
}

// The first return from the intro plants a seed on the first bud.
void Tree::makeSeed() {
    const auto& unlocked = game_.js.endsUnlocked;
    // The size test stands first, so front() is not reached on an empty list. An empty treeBuds
    // also ends here, before the first bud is read.
    if (unlocked.size() != 1 || unlocked.front() != "main" || game_.freshEnding != "main" || treeBuds.empty())
        return;
    const BudRecord& first = treeBuds.front();
    auto sheet = engine::newImageSheet(engine::PictureSource{std::string(td::seedSheet)}, td::seedCell,
                                       td::seedCell, td::seedSheetSide, td::seedSheetSide, td::seedCells);
    std::vector<int> cells(td::seedPlayedCells);
    // Cells 1 to 14 in order; the last two of the sheet's 16 are not played.
    for (int i = 0; i < td::seedPlayedCells; ++i) cells[i] = i + 1;
    seedAnimation = engine::newSprite(game_.treeGroup, sheet, {{"seed", cells, td::seedMs, 1}});
    seedAnimation->name = "seed";
    seedAnimation->xScale = seedAnimation->yScale = td::seedScale;
    seedAnimation->x = first.group->x;
    seedAnimation->y = first.group->y;
    seedAnimation->anchorX = first.centre->anchorX;
    seedAnimation->anchorY = first.centre->anchorY;
    // The seed takes the place of the bud's centre, using its anchors and position;
    // seedFollowsFirstBud then keeps it on the bud.
    first.centre->isVisible = false;
}

}  // namespace vg
