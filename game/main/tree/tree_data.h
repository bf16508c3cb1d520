// game/main/tree/tree_data.h: the tables that shape the tree: twig cuts of the tree sheet, growth delays, the
// twig hierarchy with its bones, blossom, bud and junction placement, and the pictures they load.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace vg::tree_data {

// Sizes in these tables are percent of a 540-unit square; rotations are degrees.
inline constexpr double treeUnit = 540;
// 5.4 units for each percent: a bud offset of -2.5 becomes -13.5 units.
inline constexpr double percent = treeUnit / 100;
// The distance between the two origins used below: twigSheetData counts from the tree centre,
// connectTwigData from the screen centre.
inline constexpr double treeCentreAboveScreenCentre = 5;

inline constexpr std::string_view treeSheet = "tex/start_tree/tree_sheet.8.png";

// Left, top, right and bottom edges. Neighbouring cuts share an edge, as "main" ends and
// "calendar" begins at 10.7, so widening one cut takes picture from the next.
struct SheetCut {
    double x0, y0, x1, y1;  // percent of the tree sheet
};

struct TwigSheetRow {
    std::string_view name;
    SheetCut cut;
    double dx, dy;  // of the picture centre from the tree centre
    // Also the base rotation of the bud that stands in for the twig, so a change here turns both.
    double rot;
};

// "final" has no row, so its bud gets its rotation from makeBud instead.
inline constexpr std::array<TwigSheetRow, 19> twigSheetData{{
    {"main", {0, 0, 10.7, 100}, -0.3, 1, 0},
    {"calendar", {10.7, 0, 26.6, 80}, 18, 7.2, 19},
    {"art", {26.6, 0, 41, 80}, -17.5, -5, -25},
    {"food", {41, 0, 50.7, 60.7}, 15.6, 3.5, 10.5},
    {"skin", {50.7, 0, 59.3, 46.3}, 4, -24, 6},
    {"comic", {59.3, 0, 65.5, 36}, -17.4, -26.4, 10},
    {"wobble", {65.5, 0, 71.7, 36}, 7.8, 5.1, -4.5},
    {"pyramid", {71.7, 0, 78, 36}, -5.5, -3, -16},
    {"tear", {78, 0, 83.1, 25}, -4.2, -28.8, -17.5},
    {"flipbook", {83.1, 0, 87.8, 25}, -11, -5.1, -34},
    {"milk", {87.8, 0, 93.8, 25}, 12, -36.9, 57.5},
    {"airport", {93.8, 0, 100, 25}, 27.5, -1, 29},
    {"chat", {10.7, 80, 19, 100}, -6.6, 38.7, -90},
    {"gaming", {19, 80, 26.6, 100}, -21.7, 5.7, -60},
    {"movie", {26.6, 80, 33.8, 100}, -10.7, 24.9, -106},
    {"error", {41, 60.7, 46, 80}, 13.5, -9.3, -34},
    {"poem", {50.7, 46.3, 59.3, 70}, 19, 20, 50},
    {"zodiac", {41, 80, 50.7, 100}, 9.7, -22.8, 50},
    {"knit", {78, 25, 83.1, 36}, -12.8, 6.5, 25},
}};

// Frames after the build at which each twig starts to grow, beyond a common 20.
inline constexpr std::array<std::pair<std::string_view, int>, 19> delayGrowData{{
    {"main", 0},   {"calendar", 15}, {"art", 25},     {"food", 30},   {"skin", 40},
    {"comic", 62}, {"wobble", 45},   {"pyramid", 35}, {"tear", 40},   {"flipbook", 45},
    {"milk", 75},  {"airport", 45},  {"chat", 35},    {"gaming", 55}, {"movie", 36},
    {"error", 65}, {"poem", 40},     {"zodiac", 70},  {"knit", 55},
}};
// Added to each row above: "main" starts at frame 20 and "milk", the latest, at 95.
inline constexpr int growStartFrames = 20;

// Stands as a parent only for "main". makeBud does not look it up by this name but takes soilBody
// directly.
inline constexpr std::string_view soilName = "soil";

// In the table below each parent but the soil stands in an earlier row than its children, and
// "final" must stay last, because makeBud recognises it by that place.
struct ConnectTwigRow {
    std::string_view child, parent;
    // The parentBone of each child must lie within its parent's count here. Lowering the "main"
    // count below 6 would leave "calendar" and "chat" without a bone and so without a bud.
    int bones;
    // "calendar" sits on bone 6 of "main", the far end from the tip, while "final" sits on bone 1.
    // The 0 in the "main" row is no valid bone; makeBud takes the soil's first bone there.
    int parentBone;  // 1 is the parent's tip
    double px, py;   // the pivot, from the screen centre
};

// "final" places only the final's bud.
inline constexpr std::array<ConnectTwigRow, 20> connectTwigData{{
    {"main", "soil", 6, 0, 1, 50},      {"calendar", "main", 4, 6, 9, 38},
    {"art", "main", 6, 5, 2, 28},       {"food", "calendar", 4, 4, 10, 30},
    {"skin", "main", 4, 3, 0, -3},      {"comic", "art", 2, 3, -20, -11},
    {"wobble", "food", 3, 4, 11, 20},   {"pyramid", "main", 2, 4, 0, 11.5},
    {"tear", "main", 2, 2, -1, -18},    {"flipbook", "pyramid", 2, 2, -4, 3},
    {"milk", "skin", 2, 2, 6, -31},     {"airport", "calendar", 1, 2, 22, 7},
    {"chat", "main", 2, 6, 2, 39},      {"gaming", "art", 1, 5, -15, 10},
    {"movie", "art", 1, 6, -5, 22},     {"error", "food", 1, 2, 17, -5},
    {"poem", "calendar", 1, 3, 14, 23}, {"zodiac", "skin", 1, 3, 6, -19},
    {"knit", "art", 1, 5, -15, 9.5},    {"final", "main", 1, 1, 0, 0},
}};

// Bones: sensors that sag a little under gravity, held straight by welds that stiffen towards the tip.
inline constexpr double boneGravityScale = 0.2;
inline constexpr double boneLinearDamping = 50;
inline constexpr double boneGap = 2;
inline constexpr double weldFrequencyBase = 20, weldFrequencyGrowth = 2.3, weldFrequencyMax = 70;
inline constexpr double pivotMaxMotorTorque = 100000;
inline constexpr double soilSize = 10;

struct BlueteRow {
    // A letter from 'A' to 'E' that selects three neighbouring rows of budData. Another letter
    // would index past that table.
    char sizeClass;
    std::string_view name;
    double dx, dy;  // from the tip bone
    // Empty and 0 are different entries: "milk" gives a rotation of 0, while "pyramid" gives none.
    std::optional<double> rot, fillRotation;
};

// "final" is absent, so its bud starts from class 'A' and is moved to 'E' in makeBud.
inline constexpr std::array<BlueteRow, 19> blueteData{{
    {'A', "main", -0.25, 1, {}, {}},    {'B', "calendar", -3.7, 4.5, -14, {}},
    {'B', "art", 4.4, 16, 15, {}},      {'B', "skin", -0.8, 7, 10, {}},
    {'B', "pyramid", 0.4, 3.5, {}, {}}, {'B', "tear", 0.1, 7.3, {}, {}},
    {'B', "chat", -0.2, 6, 20, 50},     {'C', "food", -2, 7.5, 3, {}},
    {'D', "comic", -0.6, 4, -15, {}},   {'C', "flipbook", -0.1, 7, 7, {}},
    {'C', "milk", 0.25, 5.6, 0, -60},   {'C', "airport", -1.5, 7, {}, {}},
    {'D', "gaming", 0, 5.3, -20, {}},   {'C', "movie", 0.5, 5, 10, 60},
    {'C', "poem", 0.8, 5.9, -26, {}},   {'C', "zodiac", 0.2, 6.2, -60, {}},
    {'C', "knit", 0, 5.5, 10, {}},      {'D', "wobble", 0.8, 13.3, 10, {}},
    {'D', "error", 0.7, 6.3, -10, {}},
}};

inline constexpr std::array<std::pair<std::string_view, double>, 4> blueteResizeData{{
    {"pyramid", 2},
    {"zodiac", 1.4},
    {"food", 1.3},
    {"milk", 0.7},
}};

struct BlueteOffsetRow {
    std::string_view name;
    // While touched, the blossom's fill eases to fillOffsetY; on the way back it returns to 0, and
    // zoom multiplies its resting fill scale.
    double fillOffsetY, zoom;
};
// The other blossoms have no row and keep fill.y as the opening left it. "knit" has a zoom of 1
// and so is only shifted; "calendar" has a shift of 0 and is only zoomed, to 3 * 1.5 = 4.5 times
// its zoomF.
inline constexpr std::array<BlueteOffsetRow, 3> blueteOffsetData{{
    {"flipbook", -0.12, 2},
    {"knit", 0.1, 1},
    {"calendar", 0, 1.5},
}};

inline constexpr std::array<std::pair<std::string_view, double>, 12> blueteRotationWhenBigOffset{{
    {"skin", -7},
    {"tear", -1},
    {"gaming", 3},
    {"chat", -10},
    {"milk", 1},
    {"zodiac", 15},
    {"calendar", 1},
    {"food", -4},
    {"wobble", -1},
    {"poem", 3},
    {"comic", 1},
    {"flipbook", -5},
}};

// A tenth of the tree's 540-unit square.
inline constexpr double blossomSize = 54;
inline constexpr double blossomScale = 0.8;
inline constexpr double blossomAnchorY = 0.8;
// Fill scale of a blossom at rest, before zoomF and the row zoom. A touched blossom eases from
// there towards 1.
inline constexpr double blossomFillScale = 3;
inline constexpr double blossomMaskCell = 256;  // mask pixels per blossom width
inline constexpr double blossomMaskCentre = 1.5;
inline constexpr std::string_view blossomMaskSheet = "tex/bluete_tree_mask_sheet_2048.png";
inline constexpr std::string_view blossomMulti = "tex/bluete_mask_multiply.png";
inline constexpr std::string_view blossomAdd = "tex/bluete_mask_add.png";
inline constexpr double blossomMultiTint = 0.2, blossomAddTint = 0.3;
// Used for a bud whose preview kind has no style, such as "main".
inline constexpr std::string_view placeholderPicture = "tex/placeholder.png";
inline constexpr std::string_view stockBlossomFolder = "tex/bluete_placeholders/";
inline constexpr std::string_view stockBlossomSuffix = ".jpeg";

// The side petals turn about these anchors. Left petals have theirs near the right edge, right
// petals near the left, so turning them by opposite angles fans them away from the centre.
struct BudRow {
    // makeBud finds a row by its position, not by this id, so moving a row gives its class the
    // wrong piece.
    std::string_view id;
    SheetCut cut;
    double anchorX, anchorY;
};

// In threes per size class A to E: left petal, centre, right petal.
inline constexpr std::array<BudRow, 15> budData{{
    {"AL", {85.7, 84.1, 88.5, 93.1}, 0.9, 1},
    {"A", {88.5, 84.1, 94.5, 93.1}, 0.5, 0.8},
    {"AR", {94.5, 84.1, 97.3, 93.1}, 0.15, 0.9},
    {"BL", {73.8, 90.9, 76.8, 100}, 1, 1},
    {"B", {76.8, 90.9, 82.7, 100}, 0.5, 0.9},
    {"BR", {82.7, 90.9, 85.7, 100}, 0.4, 1},
    {"CL", {73.8, 84.1, 76.8, 90.9}, 0.95, 1},
    {"C", {76.8, 84.1, 82.7, 90.9}, 0.5, 0.9},
    {"CR", {82.7, 84.1, 85.7, 90.9}, 0.1, 0.95},
    {"DL", {73.8, 70.4, 76.8, 77.3}, 1, 0.98},
    {"D", {76.8, 70.4, 82.7, 77.3}, 0.52, 0.9},
    {"DR", {82.7, 70.4, 85.7, 77.3}, 0.1, 0.98},
    {"EL", {73.8, 77.3, 76.8, 84.1}, 1, 1},
    {"E", {76.8, 77.3, 82.7, 84.1}, 0.5, 0.9},
    {"ER", {82.7, 77.3, 85.7, 84.1}, 0.2, 0.95},
}};

// dx and dy are percent and grow by 5.4 when applied; rot is added to the twig's own rotation.
struct BudOffsetRow {
    // Both must match the twig's row in connectTwigData. If a twig moves to another parent there
    // and not here, its bud loses offset, extra rotation and picture scale.
    std::string_view name, parent;
    double dx, dy, rot;
    // Scales the preview and its cover only. Empty leaves them at the full 216 units.
    std::optional<double> pictureScale;
};

inline constexpr std::array<BudOffsetRow, 19> budOffsetData{{
    {"calendar", "main", 0.3, -2.5, 10, {}}, {"art", "main", 0.1, 1.5, -10, {}},
    {"skin", "main", 2.3, 3.5, 20, {}},      {"pyramid", "main", -1, 1.5, -20, {}},
    {"tear", "main", -2.1, 4.5, 0, {}},      {"chat", "main", 3, -2.1, 50, {}},
    {"food", "calendar", 0.6, -6, 0, 0.8},   {"airport", "calendar", 7.2, 7.2, 10, 0.55},
    {"poem", "calendar", 7.5, 2.8, 20, 0.6}, {"comic", "art", 0.1, 1.2, 10, 0.8},
    {"gaming", "art", 0.4, -7.5, 0, 0.6},    {"movie", "art", 3, -1, 10, 0.8},
    {"knit", "art", -6, -0.5, 0, 0.7},       {"wobble", "food", -0.5, -6.5, 0, {}},
    {"error", "food", 0.8, -1.8, 0, {}},     {"milk", "skin", 0.2, -2, -20, 0.8},
    {"zodiac", "skin", 2.1, -1.6, -30, {}},  {"flipbook", "pyramid", 0.3, -3, -10, 0.8},
    {"final", "main", -0.5, -4.3, 0, 0.5},
}};

// Fractions of the fill, subtracted in step with openF: the -0.07 of "pyramid" moves its picture
// by 0.035 at half open and 0.07 when fully open.
struct BudFillOffset {
    std::string_view name;
    double x, y;
};
inline constexpr std::array<BudFillOffset, 13> offsetBudFillData{{
    {"pyramid", -0.04, -0.07},
    {"art", -0.02, -0.06},
    {"skin", 0.02, -0.04},
    {"calendar", 0.01, -0.03},
    {"chat", -0.01, -0.03},
    {"gaming", -0.03, -0.05},
    {"zodiac", 0.01, -0.02},
    {"tear", -0.03, -0.02},
    {"movie", -0.05, 0.04},
    {"error", -0.02, -0.02},
    {"flipbook", -0.02, -0.04},
    {"milk", 0.03, -0.05},
    {"knit", 0, -0.02},
}};

// Each kind except None has one row in previewStyles. A new kind without a row there would show
// the placeholder, just as None does.
enum class PreviewKind {
    None,
    TeaseJpg,
    TeasePng,
    Triple,
    Dual3Jpg,
    Dual3Png,
    Dual15Jpg,
    Dual15Png,
    Pinch,
    FoodCard,
    PoemCard,
    AirportCard,
};

// Looked up by the entry exactly as it stands in the possible-list, so a teaser goes by its "#" form.
inline constexpr std::array<std::pair<std::string_view, PreviewKind>, 29> budImageData{{
    {"pyramid", PreviewKind::Dual3Jpg},    {"calendar", PreviewKind::Dual3Jpg},
    {"chat", PreviewKind::Dual3Jpg},       {"error", PreviewKind::Dual3Jpg},
    {"milk", PreviewKind::Dual3Jpg},       {"art", PreviewKind::Dual3Jpg},
    {"skin", PreviewKind::Dual3Jpg},       {"gaming", PreviewKind::Dual3Png},
    {"tear", PreviewKind::Dual3Png},       {"knit", PreviewKind::Dual3Png},
    {"movie", PreviewKind::Dual15Png},     {"comic", PreviewKind::Dual15Png},
    {"zodiac", PreviewKind::Dual15Jpg},    {"flipbook", PreviewKind::Dual15Jpg},
    {"final", PreviewKind::Dual15Jpg},     {"wobble", PreviewKind::Pinch},
    {"food", PreviewKind::FoodCard},       {"poem", PreviewKind::PoemCard},
    {"airport", PreviewKind::AirportCard}, {"art#", PreviewKind::TeaseJpg},
    {"movie#", PreviewKind::TeaseJpg},     {"calendar#", PreviewKind::TeaseJpg},
    {"milk#", PreviewKind::TeaseJpg},      {"wobble#", PreviewKind::TeasePng},
    {"comic#", PreviewKind::TeasePng},     {"poem#", PreviewKind::Triple},
    {"airport#", PreviewKind::Triple},     {"food#", PreviewKind::Triple},
    {"main", PreviewKind::None},
}};

// Every preview sheet holds 16 cells of 216 x 216 in a 4 x 4 grid.
inline constexpr int previewCell = 216, previewSheetSide = 4 * previewCell, previewCells = 16;
// Equal to previewCell, so a sheet cell is drawn at one pixel to the unit at scale 1.
inline constexpr double previewSize = 216;
inline constexpr double previewMaskWidth = 512;
// Raises both side petals above the centre's origin; 0.6 percent of the tree's square.
inline constexpr double petalLift = 3.24;
inline constexpr double budRightStartRotation = 1234;  // anything above 0.01 lays the petals out at once
// The first limit on openF. The finger's distance then raises it towards 1, while a teaser's moves
// only between 0.4 and 0.5.
inline constexpr double budRestAt = 0.4;
// Negative, so a new bud tends to close: 12 calls from 0.4, 30 from fully open.
inline constexpr double budOpenSpeed = -1.0 / 30;
// Applies to the centre and both petals but not to the preview, which gets the small shift below
// instead.
inline constexpr double soilBudScale = 1.5;
inline constexpr double soilPreviewDx = 5, soilPreviewDy = 1;
inline constexpr double firstLaunchBudBelowCentre = 10;
inline constexpr std::string_view budMask = "tex/bud_mask.png";
inline constexpr std::string_view budCoverLocked = "tex/bud_cover_locked.png";
inline constexpr std::string_view budCoverHelp = "tex/bud_cover_help.png";
inline constexpr std::string_view budArrow = "tex/bud_mask_arrow.png";
// Drawn far smaller: at the mask's full width of about 0.42 the factor is 0.6 * 0.42 + 0.1, about
// 0.35, which gives some 191 units.
inline constexpr double budArrowSize = 540;
// Has no folder of its own; makePreview puts the current bud folder in front.
inline constexpr std::string_view cardPicture = "TRIPLE_action.png";
// Size and scale multiply, so the word stands 25 units high on the card, 27 below its centre.
inline constexpr double cardWordSize = 50, cardWordScale = 0.5, cardWordBelow = 27;

// Named puts the bud's name before the file, Fixed takes the file alone, and Card loads no sheet
// but builds a snapshot with a word.
enum class PreviewSheet { Named, Fixed, Card };
// These play 30, 45 and 28 places, the lengths that ms and closeAtFrame in each style must fit.
enum class PreviewCells { Tease, Dual3, Dual15 };

// How a preview kind is drawn: the sheet (the bud's name + suffix, or a fixed file), the cells it plays, its
// duration, and the place at which an opened preview closes again once the finger has left (0: never).
struct PreviewStyle {
    PreviewKind kind;
    PreviewSheet sheet;
    std::string_view file;  // the suffix after the name, or the fixed file
    PreviewCells cells;
    // For the whole sequence, so a longer cell list plays each cell faster: 5100 over 45 places is
    // about 113 ms each, 2000 over 28 about 71.
    double ms;
    // A place in the played list, counted from 1. 39 is the end of the held part of Dual3, before
    // its six closing cells; 28 is the last place of Dual15.
    int closeAtFrame;
};

// For the card rows makePreview returns before it reads cells, ms or closeAtFrame, so those values
// have no effect on a card.
inline constexpr std::array<PreviewStyle, 11> previewStyles{{
    {PreviewKind::TeaseJpg, PreviewSheet::Named, "_teasing_sheet.jpg", PreviewCells::Tease, 1700, 0},
    {PreviewKind::TeasePng, PreviewSheet::Named, "_teasing_sheet.png", PreviewCells::Tease, 2000, 0},
    {PreviewKind::Triple, PreviewSheet::Fixed, "TRIPLE_teasing_sheet.png", PreviewCells::Tease, 2000, 0},
    {PreviewKind::Dual3Jpg, PreviewSheet::Named, "_sheet.jpg", PreviewCells::Dual3, 5100, 39},
    {PreviewKind::Dual3Png, PreviewSheet::Named, "_sheet.png", PreviewCells::Dual3, 5100, 39},
    {PreviewKind::Dual15Jpg, PreviewSheet::Named, "_sheet.jpg", PreviewCells::Dual15, 2000, 28},
    {PreviewKind::Dual15Png, PreviewSheet::Named, "_sheet.png", PreviewCells::Dual15, 2000, 28},
    {PreviewKind::Pinch, PreviewSheet::Fixed, "wobble_sheet_pinch.png", PreviewCells::Dual15, 2000, 28},
    {PreviewKind::FoodCard, PreviewSheet::Card, "", PreviewCells::Tease, 0, 0},
    {PreviewKind::PoemCard, PreviewSheet::Card, "", PreviewCells::Tease, 0, 0},
    {PreviewKind::AirportCard, PreviewSheet::Card, "", PreviewCells::Tease, 0, 0},
}};

struct JunctionRow {
    std::string_view name;
    double dx, dy;  // content units from the parent bone
    // Both count from 1 on a sheet of five columns. No two rows share a cell, so each junction has
    // a picture of its own.
    int gridX, gridY;
    bool smallMask;
};

// Offsets here are plain units, not percent as in the bud and blossom tables. "final" has no row.
inline constexpr std::array<JunctionRow, 19> junctionData{{
    {"main", 6, -20, 5, 4, false},  {"calendar", 14, -23, 5, 1, true},   {"food", 11, -30, 1, 1, false},
    {"error", 1, -7, 3, 3, false},  {"wobble", -4, -45, 2, 3, false},    {"poem", 3, 36, 2, 1, true},
    {"pyramid", 3, 3, 2, 2, false}, {"flipbook", -16, -26, 5, 2, false}, {"art", 6, 2, 4, 1, true},
    {"comic", -3, 6, 4, 3, false},  {"gaming", -30, -18, 5, 3, false},   {"movie", -23, -18, 2, 4, false},
    {"knit", -34, 0, 1, 4, true},   {"skin", -1, 21, 3, 2, true},        {"zodiac", 8, 11, 1, 3, false},
    {"milk", 8, -3, 4, 4, true},    {"tear", 0, 30, 4, 2, false},        {"airport", 6, 53, 3, 1, false},
    {"chat", 7, -15, 1, 2, false},
}};

inline constexpr std::string_view junctionSheet = "tex/junction_sheet_masked.2.png";
inline constexpr std::string_view junctionMask = "tex/junction_mask.png";
// 675 / 135 gives five cells to a side, the bound for gridX and gridY.
inline constexpr double junctionSize = 135, junctionSheetSize = 675;
inline constexpr double junctionMaskSmall = 206, junctionMaskLarge = 256;
inline constexpr double junctionWordSize = 18;

inline constexpr std::string_view seedSheet = "tex/seed_sheet.png";
// Four by four cells of 100 make the 400-unit sheet. seedPlayedCells must not exceed seedCells, as
// the played list simply counts up from 1.
inline constexpr int seedCell = 100, seedSheetSide = 400, seedCells = 16, seedPlayedCells = 14;
// 450 ms over 14 cells is about 32 ms each, and 540 / 700 draws a 100-unit cell about 77 units
// wide.
inline constexpr double seedMs = 450, seedScale = treeUnit / 700;

// Sound of a tree build.
inline constexpr int lastMusicChannel = 20;
inline constexpr double firstStemFadeMs = 2000, stemFadeMs = 1000;
inline constexpr double ambientFadeInMs = 2000, effectsFadeMs = 1000;
inline constexpr int ambientLatestStartSecond = 60;
// 100 ms longer than the longest fade above, so a clean-up counted from the start of that fade
// comes after its end. Lengthening a fade means raising this too.
inline constexpr double cleanUpAfterMs = 2100;
inline constexpr double touchLockMs = 1500;
inline constexpr int closurePasses = 100;

}  // namespace vg::tree_data
