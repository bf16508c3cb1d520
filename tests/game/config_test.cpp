// tests/game/config_test.cpp: the content area over screens and device models.
#include <gtest/gtest.h>

#include "game/config/config.h"
#include "tests/game/test_game.h"

namespace {

using engine::ScaleMode;
using vg::config::Screen;

struct AreaCase {
    const char* what;
    Screen screen;
    // Compared within 1e-9, since these come from divisions and are rarely whole.
    double width, height;         // as the rules choose it
    // Compared exactly, as the reported size is cut to whole units: 384 * 1920 / 1080 is 682.67
    // and is reported as 682.
    double reportedW, reportedH;  // as the content size reports it
    ScaleMode mode;
};

void PrintTo(const AreaCase& c, std::ostream* os) {
    *os << c.what;
}

class ContentArea : public testing::TestWithParam<AreaCase> {};

TEST_P(ContentArea, FollowsTheLastRuleThatHolds) {
    const AreaCase& c = GetParam();
    const auto area = vg::config::chooseContentArea(c.screen);
    EXPECT_NEAR(area.width, c.width, 1e-9) << c.what;
    EXPECT_NEAR(area.height, c.height, 1e-9) << c.what;
    EXPECT_EQ(area.mode, c.mode) << c.what;

    // The second entry point must agree with the first, apart from cutting the size, and pass the
    // pixels through unchanged.
    const auto view = vg::config::viewConfig(c.screen);
    EXPECT_EQ(view.contentWidth, c.reportedW) << c.what;
    EXPECT_EQ(view.contentHeight, c.reportedH) << c.what;
    EXPECT_EQ(view.mode, c.mode) << c.what;
    EXPECT_EQ(view.pixelWidth, c.screen.pixelWidth);
    EXPECT_EQ(view.pixelHeight, c.screen.pixelHeight);
}

// Short names that keep each row of the table below readable.
constexpr auto LB = ScaleMode::Letterbox;
constexpr auto ZE = ScaleMode::ZoomEven;

// clang-format off
INSTANTIATE_TEST_SUITE_P(ScreensAndModels, ContentArea, testing::Values(
    AreaCase{"9:16 phone, letterbox 384 wide", {1080, 1920, "iPhone"}, 384, 384 * 1920.0 / 1080, 384, 682, LB},
    AreaCase{"notched phone", {1125, 2436, "iPhone"}, 384, 384 * 2436.0 / 1125, 384, 831, LB},
    AreaCase{"ratio exactly 0.6 is 750 high", {1200, 2000, "iPhone"}, 450, 750, 450, 750, LB},
    AreaCase{"just under 0.6 stays 384 wide", {1199, 2000, "iPhone"}, 384, 384 * 2000.0 / 1199, 384, 640, LB},
    AreaCase{"iPad replaces rule 2", {1536, 2048, "iPad"}, 652.8, 870.4, 652, 870, ZE},
    AreaCase{"any model beginning with iPad", {1668, 2388, "iPad Pro"}, 652.8, 652.8 * 2388 / 1668, 652, 934, ZE},
    AreaCase{"landscape is 700 high", {1920, 1080, "iPhone"}, 700 * 1920.0 / 1080, 700, 1244, 700, ZE},
    AreaCase{"landscape iPad: rule 4 wins over 3", {2048, 1536, "iPad"}, 700 * 2048.0 / 1536, 700, 933, 700, ZE},
    AreaCase{"Android over 3.5 inches takes rule 3", {1080, 1920, "SM-X200", true, 4.2}, 652.8, 652.8 * 1920 / 1080,
             652, 1160, ZE},
    AreaCase{"Android of 3.5 inches does not", {1080, 1920, "SM-X200", true, 3.5}, 384, 384 * 1920.0 / 1080, 384, 682,
             LB},
    AreaCase{"inches count only on Android", {1080, 1920, "iPhone", false, 6.1}, 384, 384 * 1920.0 / 1080, 384, 682,
             LB}),
    vgtest::nameOf<AreaCase>);
// clang-format on

TEST(ScreenSize, TheDeviceDescribesItsScreen) {
    engine::DeviceOptions o;
    o.platform = "android";
    o.screenWidth = 1600;
    o.screenHeight = 2560;
    const auto tablet = vg::config::screenOf(engine::makeDeviceInfo(o));
    EXPECT_EQ(tablet.pixelWidth, 1600);
    EXPECT_TRUE(tablet.android);
    EXPECT_GT(tablet.androidDisplayInches, 3.5);
    EXPECT_EQ(vg::config::viewConfig(tablet).mode, ScaleMode::ZoomEven);

    // The same options are used again with just the platform and model changed, so the zero comes
    // from the platform and not from a smaller screen.
    o.platform = "ios";
    o.model = "iPhone";
    EXPECT_EQ(vg::config::screenOf(engine::makeDeviceInfo(o)).androidDisplayInches, 0)
        << "inches count on Android";
}

TEST(ScreenSize, ParsesWidthByHeight) {
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(vg::config::parseScreenSize("1080x1920"), (std::pair{1080, 1920}));
    // Both sides must be positive whole numbers with a single x between them and nothing before,
    // after or around. Anything else gives no size, not a partly read one.
    for (const char* bad : {"", "1080", "x1920", "1080x", "0x100", "10x-5", "10x5x2", "axb", "1080 x1920"})
        EXPECT_EQ(vg::config::parseScreenSize(bad), std::nullopt) << bad;
}

}  // namespace
