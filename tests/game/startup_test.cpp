// tests/game/startup_test.cpp: a whole start-up on a logic-only runtime: files read and left alone, start
// values, settings applied, the narrator chosen after load, the layers built and the chapters routed.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/app/script.h"
#include "game/misc/language_sets/en.h"
#include "game/misc/thai_language_data.h"
#include "tests/game/test_game.h"

namespace {

using nlohmann::json;
using vgtest::TestGame;

TEST(StartUp, FirstLaunchReadsDefaultsAndWritesNothing) {
    TestGame t;
    t.game.start();
    // A few frames let work that is put off until after start() happen too, so a late write would
    // show up in the folder.
    t.runtime.runFrames(5);
    // Compared as JSON, so that one check covers every field the record saves.
    EXPECT_EQ(vg::toJson(t.game.js), vg::toJson(vg::ProgressRecord{}));
    EXPECT_EQ(t.game.js.endsPossible, std::vector<std::string>{"main"});
    EXPECT_EQ(vgtest::filesIn(t.documents), std::vector<std::string>{});
}

TEST(StartUp, ADamagedEndsFileStartsEmptyAndIsKeptAside) {
    TestGame t;
    // Cut off inside a string, as by an interrupted write. The second file is whole and must load
    // normally: damage in one file may not reset the other.
    const std::string damaged = R"(["main", "pyram)";
    vgtest::writeRaw(t.documents / "endsUnlocked.json", damaged);
    vgtest::writeRaw(t.documents / "endsPossible.json", R"(["main", "pyramid", "skin"])");
    t.game.start();
    t.runtime.runFrames(5);
    EXPECT_TRUE(t.game.js.endsUnlocked.empty());
    EXPECT_EQ(t.game.js.endsPossible, (std::vector<std::string>{"main", "pyramid", "skin"}));
    EXPECT_FALSE(std::filesystem::exists(t.documents / "endsUnlocked.json")) << "no default written over it";
    const auto files = vgtest::filesIn(t.documents);
    // The copy is found by its contents, so the test does not depend on the name it is given.
    // Exactly one file may hold the damaged text.
    const auto kept = std::count_if(files.begin(), files.end(), [&](const std::string& f) {
        return vgtest::readRaw(t.documents / f) == damaged;
    });
    EXPECT_EQ(kept, 1) << testing::PrintToString(files);
}

struct PlatformCase {
    // Also becomes the test's name through nameOf, so it has to be unique among the cases.
    const char* what;
    engine::DeviceOptions device;
};

void PrintTo(const PlatformCase& c, std::ostream* os) {
    *os << c.what;
}

class StartValues : public testing::TestWithParam<PlatformCase> {};

TEST_P(StartValues, AreWhatTheStateReportShowsAfterFiveFrames) {
    // Everything below holds for both platforms, so a start value that differs between them
    // doesn't belong in this test.
    TestGame t(GetParam().device);
    t.game.start();
    engine::StateReport report;
    // Registered before the frames run and built after them, so the report has to read the game's
    // values when it is built rather than when they are added.
    t.game.addState(report);
    t.runtime.runFrames(5);
    const json state = report.build(t.runtime);
    EXPECT_EQ(state["twig"], "main") << "the start-up tree build";
    EXPECT_EQ(state["gamePhase"], "tree");
    EXPECT_EQ(state["time"], 0);
    // The clocks run on the title screen; only `time` stands still there.
    EXPECT_DOUBLE_EQ(state["twigTime"].get<double>(), 5 * engine::Runtime::frameMs / 30);
    EXPECT_DOUBLE_EQ(state["phaseTime"].get<double>(), 5 * engine::Runtime::frameMs / 30);
    EXPECT_EQ(state["js"], json::parse(R"({"strokeProtocoll": [], "finalEndUnlocked": false,
                                           "chatProtocoll": [], "endsUnlocked": [], "endsPossible": ["main"]})"));
    EXPECT_EQ(state["systemLanguage"], "en");
    EXPECT_EQ(state["speakerType"], "en_girl");
    EXPECT_EQ(state["_W"], 384);
    // The height is a whole number: 1920 * 384 / 1080 = 682.67 is cut to 682.
    EXPECT_EQ(state["_H"], 682);

    const vg::Game& g = t.game;
    EXPECT_EQ(g.touchStartAtGamePhase, "none");
    EXPECT_EQ(g.beatLength, 852);
    EXPECT_EQ(g.pressure, -1);
    // Half the content size: before any touch, the last one counts as ended in the middle of the
    // screen.
    EXPECT_EQ(g.touchEndedAtX, 192);
    EXPECT_EQ(g.touchEndedAtY, 341);
    EXPECT_TRUE(g.touchId.empty());
    // The variant starts out holding no value at all.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(g.staffelStub));
    EXPECT_TRUE(g.titleMode);
    EXPECT_EQ(g.budPulseStep, 10);
    EXPECT_TRUE(g.outsideMenuCorner);
    EXPECT_EQ(g.recordedPoints.size(), 1u);
    EXPECT_EQ(g.oldVolume, 0.75);
}

INSTANTIATE_TEST_SUITE_P(BothPlatforms, StartValues,
                         testing::Values(PlatformCase{"ios", vgtest::iPhone()},
                                         PlatformCase{"android", vgtest::androidPhone()}),
                         vgtest::nameOf<PlatformCase>);

TEST(StartUp, SavedLanguageAndNarratorSettingApply) {
    TestGame t;
    // The file holds a JSON string, so the quotes belong to its contents.
    vgtest::writeRaw(t.documents / "chosenSystemLanguage.json", R"("de")");
    vgtest::writeRaw(t.documents / "useOriginalVoice.json", "false");
    t.game.start();
    EXPECT_EQ(t.game.systemLanguage, "de");
    EXPECT_FALSE(t.game.useOriginalVoice);
    // The saved language already applies, but the narrator is chosen in the first frame and keeps
    // its start value until then.
    EXPECT_EQ(t.game.speakerType, "en_girl") << "until the narrator is chosen";

    // The player's name is guessed while the chapter modules load, before the choice runs.
    t.game.userName = "Jonas";
    t.game.userNameIsMale = true;
    t.runtime.runFrames(1);
    // Made of the saved language and the male name.
    EXPECT_EQ(t.game.speakerType, "de_boy");
    ASSERT_EQ(t.game.endTextData["poem"].size(), 2u);
    // The name goes in front of the first sentence only; the second is taken over as it is.
    EXPECT_EQ(t.game.endTextData["poem"][0], "Jonas" + t.game.poemNameEnd[0]);
    EXPECT_EQ(t.game.endTextData["poem"][1], t.game.poemNameEnd[1]);
}

TEST(StartUp, AForeignSavedLanguageCountsAsNone) {
    engine::DeviceOptions unnamed = vgtest::iPhone();
    // A device name without an owner's name in it, so that no player name can be guessed.
    unnamed.deviceName = "iPhone";
    TestGame t(unnamed);
    // Valid JSON but an object instead of a string, so this is a wrong type rather than a damaged
    // file. The language has to fall back to the device's.
    vgtest::writeRaw(t.documents / "chosenSystemLanguage.json", R"({"lang": "de"})");
    vgtest::writeRaw(t.documents / "useOriginalVoice.json", "true");
    t.game.start();
    // The narrator and the ending texts are settled in this frame.
    t.runtime.runFrames(1);
    EXPECT_EQ(t.game.systemLanguage, "en");
    EXPECT_TRUE(t.game.useOriginalVoice);
    EXPECT_EQ(t.game.speakerType, "en_girl");
    EXPECT_EQ(t.game.endTextData["poem"], vg::language_sets::english::endTextData()["poem"])
        << "no known name, no name sentence";
}

TEST(StartUp, StartTextIsSpacedExceptInThai) {
    TestGame english;
    english.game.start();
    // An en space follows each letter, the last one included.
    EXPECT_EQ(english.game.startTextData, "S\u2002T\u2002A\u2002R\u2002T\u2002");

    TestGame thai;
    vgtest::writeRaw(thai.documents / "chosenSystemLanguage.json", R"("th")");
    // The language has to be saved before start(), which reads it and picks the texts.
    thai.game.start();
    EXPECT_EQ(thai.game.systemLanguage, "th");
    EXPECT_EQ(thai.game.startTextData, vg::thaiTexts().startTextData) << "the Thai set's own spacing stays";
}

TEST(StartUp, PlatformFoldersSoundsAndFonts) {
    TestGame ios;
    ios.game.start();
    EXPECT_EQ(ios.game.budsFolderName, "buds_v3");
    EXPECT_EQ(ios.game.m4a, ".m4a");
    EXPECT_EQ(ios.game.fontTable[3], "Baskerville-SemiBold");
    // Slot 4 repeats the semi-bold face of slot 3 on iOS, while Android has a bold font file of
    // its own there.
    EXPECT_EQ(ios.game.fontTable[4], "Baskerville-SemiBold") << "no bold Baskerville face";
    EXPECT_EQ(ios.game.deviceName, "Mira's iPhone");

    TestGame android(vgtest::androidPhone());
    android.game.start();
    // Android reads these pictures from folders of their own, marked by a suffix, and plays .ogg
    // files instead of .m4a.
    EXPECT_EQ(android.game.finalFolderName, "FINAL android");
    EXPECT_EQ(android.game.budsFolderName, "buds_v3 android");
    EXPECT_EQ(android.game.skinFolderName, "skin android");
    EXPECT_EQ(android.game.m4a, ".ogg");
    EXPECT_EQ(android.game.fontTable[4], "misc/font/Vollkorn-Bold.ttf");
    EXPECT_EQ(android.game.sansRounded, "misc/font/BPreplayBold.ttf");
    // On Android the device's name stays empty, so it offers nothing to guess a player's name
    // from.
    EXPECT_EQ(android.game.deviceName, "");
}

TEST(StartUp, AndroidHeightCorrectionFromItsSettingsFile) {
    TestGame t(vgtest::androidPhone());
    // The setting is written before start(), as the corrected height is already in force when
    // start() returns.
    vgtest::writeRaw(t.documents / "hasPixelBug.json", "true");
    t.game.start();
    EXPECT_EQ(t.game.pixelOne, 1);
    // With the correction on, the usable height is 40 units less than the full one. The text line
    // below is still placed by the full height.
    EXPECT_EQ(t.game._H1, t.game._H - 40);
    EXPECT_NEAR(t.game.lineText->y, 0.905 * t.game._H, 1e-9);

    engine::DeviceOptions pixel = vgtest::androidPhone();
    pixel.model = "Pixel 8";
    TestGame off(pixel);
    // The saved answer counts on this model as well: false switches the correction off.
    vgtest::writeRaw(off.documents / "hasPixelBug.json", "false");
    off.game.start();
    EXPECT_EQ(off.game.pixelOne, 0);
    // 682.67, the exact height, whereas _H is cut to 682. An equality with _H would therefore fail
    // here.
    EXPECT_NEAR(off.game._H1, 1920 * 384 / 1080.0, 1e-9) << "the whole screen, no inset";
}

TEST(StartUp, LayersStackInTheirOrder) {
    TestGame t;
    t.game.start();
    const vg::Game& g = t.game;
    // The tree build has taken both papers into the tree's group.
    std::vector<const engine::Node*> expected{g.rotoGroup.get(), g.treeGroup.get(), g.lineText.get(),
                                              g.spotlightFg.get()};
    for (const auto& line : g.endTextLines) expected.push_back(line.get());
    expected.insert(expected.end(), {g.menuBtn.sprite.get(), g.blinkBg.get(), g.blinkTop.image.get(),
                                     g.blinkBottom.image.get(), g.volumeDisplay.group.get()});
    const auto& children = t.runtime.stage().children();
    // Fatal on purpose: with lists of different lengths the loop below would read past the end of
    // the shorter one.
    ASSERT_EQ(children.size(), expected.size());
    for (size_t i = 0; i < children.size(); ++i) EXPECT_EQ(children[i].get(), expected[i]) << "place " << i;

    ASSERT_EQ(g.rotoGroup->numChildren(), 3u);
    EXPECT_EQ(g.rotoGroup->child(0), g.rotoBg.get());
    EXPECT_EQ(g.rotoGroup->child(2), g.grainFg.get());
    EXPECT_EQ(g.grainFg->blendMode, engine::BlendMode::Add);
    // These three hang below the tree's group, so they must be absent from the stage's own list
    // above.
    EXPECT_EQ(g.darkenFg->parent(), g.treeGroup.get());
    EXPECT_EQ(g.paperBg->parent(), g.treeGroup.get());
    EXPECT_EQ(g.paperFg->parent(), g.treeGroup.get());
    EXPECT_EQ(g.darkenFg->alpha, 0);
    EXPECT_EQ(g.endTextLines.size(), 10u);
    EXPECT_EQ(g.endTextLines[9]->y, 260);
    // The maker's logo shows on white from the start-up's own frame on.
    EXPECT_EQ(t.runtime.stage().background, (engine::Color{1, 1, 1, 1}));
}

TEST(StartUp, PaperFillRepeatsAtTheScreensGrain) {
    TestGame t;
    t.game.start();
    const auto& fill = t.game.paperBg->fill;
    EXPECT_EQ(fill.image.file, "tex/paper1.jpg");
    EXPECT_EQ(fill.wrapX, engine::Wrap::Repeat);
    // About 0.467 across. The vertical scale takes the screen's proportions in as well: 0.467 *
    // 384 / 682 = 0.263.
    EXPECT_NEAR(fill.scaleX, 7.0 / 15.0, 1e-12);
    EXPECT_NEAR(fill.scaleY, 384.0 / 682.0 * 7.0 / 15.0, 1e-12);
    EXPECT_EQ(t.game.paperBg->width(), 3 * 384);
    EXPECT_EQ(t.game.paperFg->fill.image.file, "tex/paper1f.png");
}

TEST(StartUp, MenuButtonAndEyelids) {
    engine::DeviceOptions notched = vgtest::iPhone();
    // A tall screen: 2436 * 384 / 1125 = 831.5, so the content is 831 units high, the number used
    // for the lower eyelid.
    notched.screenWidth = 1125;
    notched.screenHeight = 2436;
    TestGame t(notched);
    t.game.start();
    const vg::Game& g = t.game;
    EXPECT_EQ(g.menuBtnSheet->source.file, "tex/menuBtnSheetR.png");
    EXPECT_EQ(g.menuBtn.sprite->sheetFrame(), 3);
    EXPECT_EQ(g.menuBtn.sprite->anchorX, 0);
    EXPECT_EQ(g.menuBtn.range, 50);

    EXPECT_FALSE(g.blinkTop.image->isVisible);
    // The lids rest mirrored, 0.34 * 384 = 130.56 units beyond the edges: the upper one at
    // -130.56, the lower one at 831 + 130.56 = 961.56.
    EXPECT_NEAR(g.blinkTop.origY, -0.34 * 384, 1e-9);
    EXPECT_NEAR(g.blinkBottom.origY, 831 + 0.34 * 384, 1e-9);
    // The lower lid is turned upside down.
    EXPECT_EQ(g.blinkBottom.image->rotation, 180);
    EXPECT_EQ(g.blinkTop.image->anchorY, 0.67);
    // Twice the content width of 384.
    EXPECT_EQ(g.blinkTop.image->width(), 768);
    EXPECT_FALSE(g.blinkBg->isVisible);
}

TEST(StartUp, VolumeDisplayAndSystemOverlay) {
    struct Case {
        const char* what;
        bool android;
        const char* hardwareId;
        int screenHeight;
        bool shownAtRest;
    } cases[] = {
        {"a phone hides the system overlay", false, "iPhone14,2", 1920, false},
        {"a notch lowers the display", false, "iPhone14,2", 2436, false},
        {"some phones show the display at rest", false, "iPhone11,2", 2436, true},
        {"Android keeps its own overlay", true, "", 1920, false},
    };
    for (const Case& c : cases) {
        engine::DeviceOptions d = c.android ? vgtest::androidPhone() : vgtest::iPhone();
        // Replaces the identifier from the platform's default options. Two cases differ in nothing
        // but this value, which decides whether the display shows at rest.
        d.hardwareId = c.hardwareId;
        d.screenWidth = 1125;
        d.screenHeight = c.screenHeight;
        TestGame t(d);
        // Set before start(), which takes the volume over into the bar and into oldVolume.
        t.device.volume.set(0.25);
        t.game.start();
        const auto& v = t.game.volumeDisplay;
        EXPECT_EQ(t.device.volume.overlayHidden(), !c.android) << c.what;
        EXPECT_EQ(t.game.preventVolumeBug, c.android) << c.what;
        EXPECT_EQ(v.setAlphaTo, c.shownAtRest ? 1 : 0) << c.what;
        EXPECT_EQ(v.group->alpha, v.setAlphaTo) << c.what;
        EXPECT_EQ(v.group->isVisible, !c.shownAtRest) << c.what;
        EXPECT_EQ(v.group->y, -17) << c.what;
        // Linear in _H0: -30 for 0 and exactly 0 for 45.
        EXPECT_NEAR(v.background->y, -30 + 30 * t.game._H0 / 45, 1e-9) << c.what;
        // The bar's scale is the volume itself, while the track behind it keeps its full length.
        EXPECT_EQ(v.bar->xScale, 0.25) << c.what;
        EXPECT_EQ(v.track->xScale, 1) << c.what;
        EXPECT_EQ(t.game.oldVolume, 0.25) << c.what;
    }
}

TEST(VolumeOverlay, OlderPhoneSystemsAndAndroidKeepTheirOwn) {
    // True for the major versions 14, 15 and 16 and false on both sides of them. The lone "1"
    // below makes sure that a short version string is not taken for one of those by its first
    // digit.
    for (const char* version : {"14.8", "15.0", "16.7"})
        EXPECT_TRUE(vg::preventsVolumeBug(false, version)) << version;
    for (const char* version : {"13.7", "17.5", "18.1", "1"})
        EXPECT_FALSE(vg::preventsVolumeBug(false, version)) << version;
    // Android answers true whatever the version: "13" is accepted here, although 13.7 is refused
    // on the other platform.
    for (const char* version : {"13", "15", "16"})
        EXPECT_TRUE(vg::preventsVolumeBug(true, version)) << version;
}

TEST(StartUp, ChaptersNotBuiltAreNamedOnceAndLeadBack) {
    TestGame t;
    t.game.start();
    const auto missing = t.game.chapters().unregistered();
    // A chapter's other-platform variant is a second module on the same row.
    const auto built = std::ranges::count_if(vg::routingTable, [](const vg::ChapterRoute& r) {
        return std::ranges::any_of(vg::chapterFactories(),
                                   [&r](const vg::ChapterFactory& f) { return f.module == r.module; });
    });
    EXPECT_EQ(missing.size(), vg::routingTable.size() - static_cast<size_t>(built));
    // With nothing missing there is no name to ask for, and front() on an empty list would be
    // undefined.
    if (missing.empty()) GTEST_SKIP() << "every chapter is built";
    const std::string name(missing.front());
    // The capture spans all four calls. The first may log its line, the repeat must stay quiet,
    // and so must "main" and "none", which lead to no chapter.
    testing::internal::CaptureStderr();
    EXPECT_EQ(t.game.moduleOrTree(name), nullptr);
    EXPECT_EQ(t.game.moduleOrTree(name), nullptr);
    EXPECT_EQ(t.game.moduleOrTree("main"), nullptr);
    EXPECT_EQ(t.game.moduleOrTree("none"), nullptr);
    const std::string log = testing::internal::GetCapturedStderr();
    // Counting line ends proves that the message came once, not merely that it came.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find(name + " is not built yet"), std::string::npos) << log;
}

TEST(StartUp, PulsesFollowTheFrameCounter) {
    TestGame t;
    t.game.start();
    t.game.vibrateHeavy();  // still frame 0: dropped
    // The frame counter is set by hand, so no frame runs between the pulses and the outcome
    // depends on the counter alone.
    t.game.time = 1;
    t.game.vibrateLight();
    // The second pulse within frame 1 is dropped, although it is of another strength. The one in
    // frame 2 is felt, which leaves "light" and "medium".
    t.game.vibrate();
    t.game.time = 2;
    t.game.vibrate();
    EXPECT_EQ(vgtest::felt(t.device.haptics), (std::vector<std::string>{"light", "medium"}));
}

// A module is registered in the chapter list or named as not built yet, never both and never neither, and
// each of the two lists names only modules of the routing table.
TEST(Routing, EveryRowNamesARegisteredModuleOrOneNotBuilt) {
    std::set<std::string_view> registered, notBuilt, routed;
    // insert() reports false for a name already in the set, which is how a double registration is
    // noticed.
    for (const vg::ChapterFactory& f : vg::chapterFactories())
        EXPECT_TRUE(registered.insert(f.module).second) << f.module << " is registered twice";
    for (std::string_view m : vg::modulesNotBuilt()) EXPECT_TRUE(notBuilt.insert(m).second) << m;
    for (const vg::ChapterRoute& r : vg::routingTable)
        for (std::string_view m : {r.module, r.androidModule}) {
            // An empty name stands for a row without an Android variant.
            if (m.empty()) continue;
            routed.insert(m);
            // Together the two checks demand exactly one of the lists: the first rules out
            // neither, the second rules out both.
            EXPECT_TRUE(registered.contains(m) || notBuilt.contains(m))
                << m << " is neither built nor listed";
            EXPECT_FALSE(registered.contains(m) && notBuilt.contains(m))
                << m << " is built and listed as not";
        }
    // The opposite direction: a module that is registered or listed but has no row could not be
    // reached by any chapter name.
    for (const auto* list : {&registered, &notBuilt})
        for (std::string_view m : *list) EXPECT_TRUE(routed.contains(m)) << m << " has no routing row";
}

TEST(Routing, EveryChapterNameHasItsRoute) {
    for (std::string_view name :
         {"pyramid", "food", "art", "skin", "calendar", "poem", "error", "gaming", "wobble", "chat",
          "flipbook", "airport", "milk", "movie", "knit", "tear", "comic"})
        EXPECT_NE(vg::Chapters::route(name), nullptr) << name;
    // The lookup takes exact chapter names, so a name outside the table gives null. The same holds
    // for "main" and "none", which the game uses as values without a chapter behind them.
    EXPECT_EQ(vg::Chapters::route("flag"), nullptr) << "no other name for the pyramid";
    EXPECT_EQ(vg::Chapters::route("skin")->module, "scenes.stars");
    EXPECT_EQ(vg::Chapters::route("movie")->androidModule, "scenes.movie_android");
    EXPECT_EQ(vg::Chapters::route("main"), nullptr);
    EXPECT_EQ(vg::Chapters::route("none"), nullptr);
    EXPECT_EQ(vg::Chapters::route("zodiac"), nullptr) << "an ending of the skin chapter, not a chapter";
}

}  // namespace
