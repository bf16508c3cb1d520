// tests/game/device_test.cpp: device flags and screen metrics measured once at load.
#include <gtest/gtest.h>

#include "game/config/config.h"
#include "game/main/display_layers.h"
#include "game/misc/engine/device.h"

namespace {

engine::ViewConfig view(double w, double h) {
    engine::ViewConfig v;
    v.contentWidth = w;
    v.contentHeight = h;
    return v;
}

TEST(DeviceMetrics, ScreenCentreSafeAreaAndLanguage) {
    vg::DeviceInfo d;
    d.locale = "DE_at";
    d.deviceName = "Jonas' iPhone";
    d.safeTop = 44;
    d.safeBottom = 34;
    const auto m = vg::measureDevice(d, view(384, 831), std::nullopt);
    EXPECT_EQ(m._W, 384);
    EXPECT_EQ(m._H, 831);
    EXPECT_EQ(m._w, 192);
    EXPECT_EQ(m._h, 415.5);
    EXPECT_EQ(m._H0, 44);
    EXPECT_EQ(m._H1, 831 - 78);
    EXPECT_EQ(m.systemLanguage, "de");
    EXPECT_EQ(m.deviceName, "Jonas' iPhone");
    EXPECT_EQ(m.iPadOne, 0);
    EXPECT_EQ(m.pixelOne, 0);
}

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
        vg::DeviceInfo d;
        d.android = c.android;
        d.model = c.model;
        d.androidDisplayInches = c.inches;
        EXPECT_EQ(vg::measureDevice(d, view(c.w, c.h), std::nullopt).iPadOne, c.iPadOne) << c.what;
    }
}

TEST(DeviceMetrics, AndroidHeightCorrection) {
    struct Case {
        const char* model;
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
        vg::DeviceInfo d;
        d.android = true;
        d.model = c.model;
        d.deviceName = "Mira's phone";
        d.safeTop = 24;
        const auto m = vg::measureDevice(d, view(384, 682), c.stored);
        EXPECT_EQ(m.pixelOne, c.on ? 1 : 0) << c.model;
        EXPECT_EQ(m._H1, c.on ? 682 - 40 : 682 - 24) << c.model;
        EXPECT_EQ(m.deviceName, "") << "Android gives no device name";
    }
    vg::DeviceInfo iphone;
    iphone.model = "Pixel";
    EXPECT_EQ(vg::measureDevice(iphone, view(384, 682), true).pixelOne, 0) << "only on Android";
}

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
