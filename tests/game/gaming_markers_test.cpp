// tests/game/gaming_markers_test.cpp: where the gaming chapter puts its markers beside the hardware volume
// buttons, from the content size, the model, the hardware identifier, the pixels and the safe area.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/main/shell/game.h"
#include "game/scenes/gaming/gaming.h"
#include "game/scenes/gaming/gaming_data.h"
#include "tests/game/test_game.h"

namespace vgtest {
namespace {

namespace gd = vg::scenes::gaming_data;

// A device as the chapter sees it, and the marker position, the two heights and the marker size
// expected for it.
struct MarkerCase {
    const char* what;
    gd::MarkerDevice device;
    gd::VolumeHeads expected;
};

void PrintTo(const MarkerCase& c, std::ostream* os) {
    *os << c.what;
}

class Markers : public testing::TestWithParam<MarkerCase> {};

TEST_P(Markers, SitBesideTheButtons) {
    const gd::VolumeHeads v = gd::volumeHeads(GetParam().device);
    const gd::VolumeHeads& e = GetParam().expected;
    EXPECT_DOUBLE_EQ(v.x, e.x);
    EXPECT_DOUBLE_EQ(v.y1, e.y1);
    EXPECT_DOUBLE_EQ(v.y2, e.y2);
    EXPECT_DOUBLE_EQ(v.height, e.height);
}

// A phone whose safe area is the full height. The width is fixed at 384 units, so s, the units per
// pixel, follows from the pixel width: 384 / 1080 by default.
gd::MarkerDevice phone(double h, std::string id = "iPhone14,5", int pw = 1080, int ph = 1920) {
    return {.W = 384,
            .H = h,
            .H0 = 0,
            .H1 = h,
            .s = 384.0 / pw,
            .model = "iPhone",
            .hardwareId = id,
            .pixelWidth = pw,
            .pixelHeight = ph};
}

// The content height stays at 870 and the argument sets just the lower edge of the safe area. A
// value below 870 thus makes a tablet with a safe area, and 870 one without.
gd::MarkerDevice tablet(double safeHeight, std::string id = "iPad13,18", int pw = 1536, int ph = 2048) {
    return {.W = 652,
            .H = 870,
            .H0 = 0,
            .H1 = safeHeight,
            .s = 652.8 / pw,
            .model = "iPad",
            .hardwareId = id,
            .pixelWidth = pw,
            .pixelHeight = ph};
}

// Several rows differ in one input to show which match wins. At 1125 x 2436 pixels, "iPhone10,3"
// gives 187 and 269, while an identifier without its own row falls back to the pixels and gives
// 203 and 285. On tablets a safe area comes before the identifier. The two devices of no row share
// s = 0.5, hence the same height of 50 and the same gap of 75 between the markers, but x is 0 on
// the phone and the full width, 700, on the iPad.
INSTANTIATE_TEST_SUITE_P(
    Devices, Markers,
    testing::Values(
        MarkerCase{"a 1080 x 1920 phone", phone(682), {0, 97, 167, 58}},
        MarkerCase{"an iPhone X by its identifier", phone(831, "iPhone10,3", 1125, 2436), {0, 187, 269, 62}},
        MarkerCase{"an iPhone X by its pixels", phone(831, "iPhone14,5", 1125, 2436), {0, 203, 285, 65}},
        MarkerCase{
            "a tall phone the row does not know", phone(831, "iPhone14,5", 1170, 2532), {0, 180, 257, 60}},
        MarkerCase{"a tall phone by its identifier before its pixels",
                   phone(831, "iPhone11,6", 1242, 2688),
                   {0, 179, 250, 56}},
        MarkerCase{"an old small phone", phone(681, "iPhone5,3"), {0, 101, 188, 62}},
        MarkerCase{"a tablet with a safe area", tablet(866), {652, 50, 90, 34}},
        MarkerCase{"a tablet of no further match", tablet(870), {652, 21, 85, 44}},
        MarkerCase{"a tablet by its pixels", tablet(870, "iPad13,18", 2048, 2732), {652, 20, 62, 34}},
        MarkerCase{"a tablet by its identifier", tablet(870, "iPad4,7"), {652, 92, 158, 48}},
        MarkerCase{
            "a tablet with a safe area ignores its identifier", tablet(860, "iPad4,7"), {652, 50, 90, 34}},
        // No row: the defaults, scaled from the device's pixels, on the tablet's side for an iPad.
        MarkerCase{"a phone of no row",
                   {.W = 384, .H = 700, .H0 = 10, .H1 = 680, .s = 0.5, .model = "iPhone"},
                   {0, 135, 210, 50}},
        MarkerCase{"an iPad of no row",
                   {.W = 700, .H = 900, .H0 = 0, .H1 = 900, .s = 0.5, .model = "iPad"},
                   {700, 25, 100, 50}}),
    [](const auto& info) { return caseName(info.param.what); });

// The same numbers from a started game, which reads them from the device it runs on.
TEST(Markers, ComeFromTheDeviceTheGameRunsOn) {
    // Each call builds and starts a new game, so no device setting carries over from one check to
    // the next. The cast to a reference throws if the module is of another type, which fails the
    // test instead of reading wrong numbers.
    const auto heads = [](engine::DeviceOptions device) {
        TestGame t(device);
        t.game.start();
        return dynamic_cast<vg::scenes::Gaming&>(*t.game.chapters().module("gaming")).volumeHeads();
    };
    EXPECT_EQ(heads(iPhone()), (gd::VolumeHeads{0, 97, 167, 58}));
    engine::DeviceOptions x = iPhone();
    // Just the pixels change at first, which must give the same numbers as the row matched by
    // pixels above.
    x.screenWidth = 1125;
    x.screenHeight = 2436;
    EXPECT_EQ(heads(x), (gd::VolumeHeads{0, 203, 285, 65}));
    // The pixels stay as set, so the switch to 187 and 269 comes from the identifier alone and
    // shows that it wins over them.
    x.hardwareId = "iPhone10,3";
    EXPECT_EQ(heads(x), (gd::VolumeHeads{0, 187, 269, 62}));
}

}  // namespace
}  // namespace vgtest
