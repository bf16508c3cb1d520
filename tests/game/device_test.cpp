// tests/game/device_test.cpp: device flags and screen metrics measured once at load.
#include <gtest/gtest.h>

#include "game/config/config.h"
#include "game/main/shell/display_layers.h"
#include "game/misc/engine/device.h"

namespace {

// With the default pixels and a content width of 384, one unit is 1080 / 384 = 2.8125 pixels.
engine::ViewConfig view(double w, double h, int pixelWidth = 1080, int pixelHeight = 1920) {
    engine::ViewConfig v;
    v.contentWidth = w;
    v.contentHeight = h;
    v.pixelWidth = pixelWidth;
    v.pixelHeight = pixelHeight;
    return v;
}

// The locale carries a region, so the tests can see that just the language part de is kept.
engine::DeviceInfo phone(const char* platform = "ios", const char* model = "iPhone") {
    engine::DeviceInfo d;
    d.platform = platform;
    d.model = model;
    d.deviceName = "Jonas' phone";
    d.locale = engine::parseLocale("de_AT");
    return d;
}

TEST(DeviceMetrics, ScreenCentreSafeAreaAndLanguage) {
    engine::DeviceInfo d = phone();
    d.safeArea = {135, 102, 0, 0};  // pixels, at 3 pixels a unit
    // 1152 / 384 gives 3 pixels a unit, so the insets are 135 / 3 = 45 at the top and 102 / 3 = 34
    // at the bottom.
    const auto m = vg::measureDevice(d, view(384, 800, 1152, 2400), std::nullopt);
    EXPECT_EQ(m._W, 384);
    EXPECT_EQ(m._H, 800);
    EXPECT_EQ(m._w, 192);
    EXPECT_EQ(m._h, 400);
    EXPECT_EQ(m._H0, 45);
    // This is the height left between the insets, 721, and not the position of the lower edge,
    // which would be 766.
    EXPECT_EQ(m._H1, 800 - 45 - 34);
    EXPECT_EQ(m.systemLanguage, "de");
    EXPECT_EQ(m.deviceName, "Jonas' phone");
    EXPECT_EQ(m.iPadOne, 0);
    EXPECT_EQ(m.pixelOne, 0);
}

TEST(DeviceMetrics, TheSafeAreaSpansTheWholeScreenAroundACutArea) {
    // 682.67 units of screen hold a content area cut to 682: a third of a unit shows above and below.
    const auto m = vg::measureDevice(phone(), view(384, 682), std::nullopt);
    // 1920 / 2.8125 is 682.67 units. The extra 0.67 is split evenly, so the screen begins a third
    // of a unit above the content and its height is 682.67.
    EXPECT_NEAR(m._H0, -1.0 / 3, 1e-9);
    EXPECT_NEAR(m._H1, 682 + 2.0 / 3, 1e-9);
}

// Any one sign is enough: the exact model name in either case, a content area wider than 0.6 of
// its height, or an Android display over 3.5 inches. 450 / 740 is 0.608 and counts, 450 / 750 is
// exactly 0.6 and does not.
TEST(DeviceMetrics, LargeScreens) {
    struct Case {
        const char* what;
        bool android;
        const char* model;
        double inches, w, h;
        int iPadOne;
    } cases[] = {
        {"a phone", false, "iPhone", 0, 384, 682, 0},
        {"the plain iPad model", false, "iPad", 0, 652, 870, 1},
        {"lower-case ipad", false, "ipad", 0, 652, 870, 1},
        // Only the exact name counts here; the wide content area catches the other iPads.
        {"an iPad Pro with a narrow area", false, "iPad Pro", 0, 384, 682, 0},
        {"content wider than 0.6 of its height", false, "iPhone", 0, 450, 740, 1},
        {"exactly 0.6 is not wider", false, "iPhone", 0, 450, 750, 0},
        {"an Android display over 3.5 inches", true, "SM-T500", 3.6, 384, 682, 1},
    };
    for (const Case& c : cases) {
        engine::DeviceInfo d = phone(c.android ? "android" : "ios", c.model);
        d.widthInches = c.inches;
        EXPECT_EQ(vg::measureDevice(d, view(c.w, c.h), std::nullopt).iPadOne, c.iPadOne) << c.what;
    }
}

TEST(DeviceMetrics, AndroidHeightCorrection) {
    struct Case {
        const char* model;
        // Three states: nothing stored leaves the choice to the model, while a stored true or
        // false decides by itself.
        std::optional<bool> stored;
        bool on;
    } cases[] = {
        {"Pixel 7", std::nullopt, true},
        {"SM-G991B", std::nullopt, true},
        {"FP3", std::nullopt, true},
        {"pixel 7", std::nullopt, false},  // the model test is case-sensitive
        {"Moto G", std::nullopt, false},
        {"Moto G", true, true},
        {"Pixel 7", false, false},  // a stored false wins over the model
    };
    for (const Case& c : cases) {
        engine::DeviceInfo d = phone("android", c.model);
        d.safeArea.top = 72;  // 24 units at 3 pixels a unit
        const auto m = vg::measureDevice(d, view(384, 800, 1152, 2400), c.stored);
        EXPECT_EQ(m.pixelOne, c.on ? 1 : 0) << c.model;
        // With the correction the height loses 40 units instead of the 24 of the inset.
        EXPECT_EQ(m._H1, c.on ? 800 - 40 : 800 - 24) << c.model;
        EXPECT_EQ(m.deviceName, "") << "Android gives no device name";
    }
    // Both signs are given here, a stored true and a matching model, and the platform still rules
    // them out.
    EXPECT_EQ(vg::measureDevice(phone("ios", "Pixel"), view(384, 682), true).pixelOne, 0)
        << "only on Android";
}

// The last two arguments are the full height and the height inside the safe area; their difference
// is the notch. Here 79 units pick the large rounded sheet, 20 and 40 the small one, 0 and 5 the
// plain one. Android has its own sheet whatever the difference.
TEST(MenuButtonSheet, FollowsTheNotch) {
    EXPECT_EQ(vg::menuButtonSheetFile(false, 831, 831 - 79), "tex/menuBtnSheetR.png");
    EXPECT_EQ(vg::menuButtonSheetFile(false, 831, 831 - 20), "tex/menuBtnSheetSmallR.png");
    EXPECT_EQ(vg::menuButtonSheetFile(false, 682, 682), "tex/menuBtnSheet.png");
    EXPECT_EQ(vg::menuButtonSheetFile(false, 682, 682 - 5), "tex/menuBtnSheet.png");
    EXPECT_EQ(vg::menuButtonSheetFile(false, 682, 682 - 40), "tex/menuBtnSheetSmallR.png");
    EXPECT_EQ(vg::menuButtonSheetFile(true, 682, 682), "tex/menuBtnSheetAndroid.png");
    EXPECT_EQ(vg::menuButtonSheetFile(true, 831, 700), "tex/menuBtnSheetAndroid.png");
}

}  // namespace
