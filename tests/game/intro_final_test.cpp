// tests/game/intro_final_test.cpp: the final sequence: what opens it, its red start with the boom, the
// radio calls, glitch pictures under a finger, the star glitch, replayed strokes, the slowing zoom-out, black
// letters, the ink drop and the tree build that ends it all.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/io/json_file.h"
#include "engine/render/renderer.h"
#include "game/data/endings_data.h"
#include "game/data/music_data.h"
#include "game/main/intro/intro_final_data.h"
#include "tests/game/intro_fixture.h"

namespace vgtest {
namespace {

namespace fd = vg::intro_final_data;
using engine::BlendMode;
using engine::Point;

// The pixels take four bytes each, so a 4 by 4 picture needs 4 * 4 * 4 = 64. A failed ASSERT
// leaves only this helper; the calling test goes on.
void savePhoto(const fs::path& documents) {
    engine::PictureData face;
    face.width = face.height = 4;
    face.pixels.assign(4 * 4 * 4, 200);
    ASSERT_TRUE(engine::savePng(face, documents / "userphoto.png"));
}

// The final's sounds, so that the recording shows them played.
IntroGameOptions withSounds(IntroGameOptions o) {
    // The files must be listed before the game is made, because the fixture writes them into the
    // resources in its constructor.
    o.voiceFiles.push_back("audio/vol1/final_boom.m4a");
    for (std::string_view stem : fd::finalSoundData)
        o.voiceFiles.push_back("audio/texts/en_commander/" + std::string(stem) + ".m4a");
    return o;
}

// The intro over a tree that shows a blossom for each of the first `endings` endings.
struct FinalGame : IntroGame {
    // The record of endings and the photo are put in place before the tree is built and the intro
    // starts. The number of endings must not exceed the number of names, since it moves an
    // iterator through that list.
    explicit FinalGame(IntroGameOptions o = {}, size_t endings = 19, bool photo = false)
        : IntroGame(withSounds(std::move(o))) {
        const auto& names = vg::data::endingNames;
        game.js.endsUnlocked.assign(names.begin(), names.begin() + static_cast<long>(endings));
        if (photo) savePhoto(documents);
        game.makeTree();
        startIntro();
    }
    // The spots are kept as offsets from the point (_w, _h), while touches take stage coordinates,
    // so the two are added here.
    Point spot(size_t k) {
        const Point p = intro().finalSpots()[k];
        return {game._w + p.x, game._h + p.y};
    }
    // A dot on each place; each tap is checked a moment after it lifts.
    void tapAt(const std::vector<Point>& places) {
        // All taps are sent without time passing between them, and the single wait afterwards
        // covers the delayed check of every one.
        for (const Point& p : places) tap(p.x, p.y);
        runtime.advanceMs(200);
    }
    std::vector<Point> blossoms(size_t count) {
        std::vector<Point> places;
        for (size_t k = 0; k < count; ++k) places.push_back(spot(k));
        return places;
    }
    // This opens the final as a player does, by dots on all nineteen blossoms, so the tests that
    // use it also depend on the spots and the delayed check.
    void start() {
        tapAt(blossoms(19));
        ASSERT_TRUE(game.finalMode);
    }
    // The next set, shown past its transition pictures.
    void settledNextSet() {
        // nextSet ticks the beat by direct calls and leaves the runtime's clock alone. Delayed
        // work, such as a radio call, therefore does not run while the transition pictures are
        // passed.
        nextSet();
        while (intro().setTransition() != vg::intro_data::transition::steady) tick();
    }
    // The channel's history covers the whole life of the game, so the result grows through a test
    // and is compared as a whole, not call by call.
    std::vector<std::string> sfxPlayed() {
        std::vector<std::string> files;
        for (const auto& r : audioRecord().history(vg::data::sfxChannel))
            if (r.action == engine::AudioRecord::Action::Play) files.push_back(r.file);
        return files;
    }
    const vg::FinalProps& props() { return intro().finalProps(); }
    // Ticks the beat clock on until the last picture holds.
    void toMainEnd() {
        goToSet(12);
        // Here the clock is moved rather than the beat called directly, so the ticks come at the
        // pace the game sets itself. The limit is 2000 steps of 20 ms, 40 seconds of game time;
        // running out of it fails the assertion below.
        for (int k = 0; k < 2000 && game.gamePhase != "mainEnd"; ++k) runtime.advanceMs(20);
        ASSERT_EQ(game.gamePhase, "mainEnd");
    }
};

TEST(FinalStart, DrawingADotOnEveryBlossomOpensTheFinal) {
    FinalGame t;
    const std::vector<Point> all = t.blossoms(19);
    t.tapAt({all.begin(), all.end() - 1});
    EXPECT_FALSE(t.game.finalMode) << "eighteen dots leave one blossom open";
    // The eighteen earlier dots still count, so one more on the last blossom is enough, even in a
    // separate round of taps.
    t.tapAt({all.back()});
    EXPECT_TRUE(t.game.finalMode);
    EXPECT_EQ(t.game.gamePhase, "main_tree") << "the final keeps the running set";
}

TEST(FinalStart, WithEighteenEndingsTheSameDotsOpenNothing) {
    FinalGame all;
    // The places come from a second game with every ending, because with eighteen endings even the
    // first spot is left unset. Both games use the same phone, so the stage coordinates match.
    const std::vector<Point> places = all.blossoms(19);
    FinalGame t({}, 18);
    EXPECT_EQ(t.intro().finalSpots()[0].x, vg::intro_data::unsetSpot);
    t.tapAt(places);
    EXPECT_FALSE(t.game.finalMode);
}

struct RecordCase {
    const char* what;
    std::vector<std::string> unlocked;
    bool opens;
};

void PrintTo(const RecordCase& c, std::ostream* os) {
    *os << c.what;
}

class FinalRecord : public ::testing::TestWithParam<RecordCase> {};

// The final checks the record itself, whatever the spots said.
TEST_P(FinalRecord, OnlyEveryEndingFoundOpensIt) {
    // The game is built with all nineteen endings, so its spots are filled in. The record is
    // swapped only afterwards and startFinal is called directly, which leaves the record as the
    // only thing that can refuse.
    FinalGame t;
    t.game.js.endsUnlocked = GetParam().unlocked;
    t.intro().startFinal();
    EXPECT_EQ(t.game.finalMode, GetParam().opens);
}

std::vector<std::string> endings(size_t count) {
    return {vg::data::endingNames.begin(), vg::data::endingNames.begin() + static_cast<long>(count)};
}

// Eighteen different names and the first once more make a list of nineteen, the length of a full
// record. A check that only counted entries would open the final here.
std::vector<std::string> withRepeat() {
    auto names = endings(18);
    names.push_back(names.front());
    return names;
}

INSTANTIATE_TEST_SUITE_P(FinalStart, FinalRecord,
                         ::testing::Values(RecordCase{"every ending", endings(19), true},
                                           RecordCase{"eighteen endings", endings(18), false},
                                           RecordCase{"nineteen names with a repeat", withRepeat(), false}),
                         nameOf<RecordCase>);

TEST(FinalStart, WithoutAPhotoTheScreenTurnsRedAndTheBoomReplacesTheMusicAtOnce) {
    FinalGame t;
    t.runtime.advanceMs(100);  // no pulse on the intro's first frame, which the haptics hold back
    t.intro().startFinal();
    EXPECT_FALSE(t.props().finalCameraRect);
    const engine::Color bg = t.runtime.stage().background;
    EXPECT_EQ(bg.r, 0.85);
    EXPECT_EQ(bg.g, 0);
    ASSERT_TRUE(t.props().coverCache);
    EXPECT_EQ(t.props().coverCache->blendMode, BlendMode::Multiply);
    const auto& channel1 = t.audioRecord().history(1);
    // The search runs backwards to find the latest Play on the channel, as the music may have left
    // earlier ones there. Its result is compared with rend() before it is read.
    const auto boom = std::find_if(channel1.rbegin(), channel1.rend(), [](const engine::AudioRecord& r) {
        return r.action == engine::AudioRecord::Action::Play;
    });
    ASSERT_NE(boom, channel1.rend());
    EXPECT_EQ(boom->file, "audio/vol1/final_boom.m4a");
    EXPECT_EQ(t.intro().set(12).style, "FINAL/zoomout");
    // This is the number of the last zoom-out picture, the one that stays on screen at the end.
    EXPECT_EQ(t.intro().set(12).loopTo, 141);

    // The wait is long enough for the whole fade of the cover and for all three pulses, which grow
    // weaker from heavy to light.
    t.runtime.advanceMs(3100);
    EXPECT_TRUE(t.props().coverCache.removed()) << "the cover goes at the end of its fade";
    EXPECT_EQ(felt(t.device.haptics), (std::vector<std::string>{"heavy", "medium", "light"}));
}

TEST(FinalStart, ASavedPhotoBringsTheCameraAndTheRedFollowsAMomentLater) {
    // The photo in the documents folder is the only difference from the test before: it alone
    // decides whether a camera rectangle is made and whether the red comes at once or later.
    FinalGame t({}, 19, true);
    t.intro().startFinal();
    ASSERT_TRUE(t.props().finalCameraRect);
    EXPECT_TRUE(t.game.finalMode);
    EXPECT_TRUE(t.device.camera.running());
    EXPECT_EQ(t.props().finalCameraRect->width(), 384);
    EXPECT_EQ(t.props().finalCameraRect->height(), 512);
    EXPECT_EQ(t.runtime.stage().background.r, 0) << "the red waits for the camera";
    t.runtime.advanceMs(20);
    EXPECT_EQ(t.runtime.stage().background.r, 0.85);
}

TEST(FinalRadio, EachSetFromTheSecondBringsTheNextCallAndNoneFollowsTheTree) {
    FinalGame t;
    t.start();
    t.nextSet();
    ASSERT_EQ(t.intro().currentSet(), 2);
    // Entering the set plays nothing yet; the call comes after a delay that 720 ms is enough to
    // cover.
    EXPECT_TRUE(t.sfxPlayed().empty());
    t.runtime.advanceMs(720);
    const std::string first = "audio/texts/en_commander/" + std::string(fd::finalSoundData[0]) + ".m4a";
    EXPECT_EQ(t.sfxPlayed(), std::vector<std::string>{first});

    // Set 2 took the first entry of the list, so set n takes entry n - 2, counted from 0, until
    // the list runs out. The wait in each round lets a call start before the next set is asked
    // for.
    while (t.intro().currentSet() < 12) {
        t.nextSet();
        t.runtime.advanceMs(720);
    }
    std::vector<std::string> all;
    for (std::string_view stem : fd::finalSoundData)
        all.push_back("audio/texts/en_commander/" + std::string(stem) + ".m4a");
    EXPECT_EQ(t.sfxPlayed(), all) << "each call once, in order, and none for sets 10 to 12";

    // Leaving within a call's delay: the tree gets no call.
    FinalGame left;
    left.start();
    left.nextSet();
    left.game.makeTree();
    // The wait is longer than the 720 ms that were enough above, so a call still pending after the
    // tree was built would have been played by now.
    left.runtime.advanceMs(800);
    EXPECT_TRUE(left.sfxPlayed().empty());
}

struct Touching : FinalGame {
    using FinalGame::FinalGame;
    // The touch state is set directly and no event reaches the intro, so the finger rests on the
    // picture without drawing a dot. It stays down until a test clears touching.
    void press(double x, double y) {
        game.touching = true;
        game.touchOldX = x;
        game.touchOldY = y;
    }
};

TEST(FinalGlitch, AFingerInAStaticSetShowsGlitchPicturesFromTheFirstOfTheList) {
    Touching t;
    t.start();
    t.settledNextSet();
    ASSERT_EQ(t.game.gamePhase, "main_window");
    // The finger is near the top right of the stage, so corner 3 should be pulled strongly and
    // corner 1, the farthest away, hardly at all.
    t.press(t.game._W - 10, 10);
    t.tick();
    engine::Rect& image = *t.game.rotoImage;
    EXPECT_EQ(t.intro().rotoFrame(), 15);
    EXPECT_EQ(t.picture(), "tex/FINAL/window/15.png");
    EXPECT_EQ(image.blendMode, BlendMode::Normal);
    EXPECT_FALSE(t.game.grainFg->isVisible);
    EXPECT_EQ(t.game.rotoBg->fill.image.file, "tex/FINAL/window/15.png")
        << "the edge colour fills the screen";
    EXPECT_EQ(t.game.rotoBg->fill.x, 1000);
    EXPECT_GT(image.corners[3].x, 15) << "the top-right corner follows the finger";
    EXPECT_LT(image.corners[1].x, 8) << "the far corner hardly moves";

    t.game.touching = false;
    // A glitch may run on for some ticks after the finger lifts. The return of the Add blend mode
    // marks its end, and the assertion below fails if sixty ticks were not enough.
    for (int k = 0; k < 60 && image.blendMode != BlendMode::Add; ++k) t.tick();
    ASSERT_EQ(image.blendMode, BlendMode::Add);
    EXPECT_EQ(image.corners[3].x, 0);
    EXPECT_TRUE(t.game.grainFg->isVisible);
    EXPECT_EQ(t.game.rotoBg->fill.kind, engine::Paint::Kind::Color);
}

TEST(FinalGlitch, SuccessiveGlitchTicksCycleThroughThePicturesVariants) {
    // Only variant 1 exists beside the plain picture, so the cycle has two steps: 15.png,
    // 15_1.png, then the plain name again.
    Touching t({.pictureFiles = {"tex/FINAL/window/15_1.png"}});
    t.start();
    t.settledNextSet();
    t.press(t.game._w, t.game._h);
    t.tick();
    EXPECT_EQ(t.picture(), "tex/FINAL/window/15.png");
    t.tick();
    EXPECT_EQ(t.intro().rotoFrame(), 15.25) << "an opaque glitch holds and the counter creeps";
    EXPECT_EQ(t.picture(), "tex/FINAL/window/15_1.png");
    t.tick();
    // An underscore marks a variant here because the path of this set has none of its own; a
    // folder such as touch_phone would spoil the check.
    EXPECT_EQ(t.picture().find('_'), std::string::npos) << "no second variant: the cycle starts again";
}

struct CameraCase {
    const char* what;
    std::vector<std::string> pictures;
    bool shows;
};

void PrintTo(const CameraCase& c, std::ostream* os) {
    *os << c.what;
}

class FinalCamera : public ::testing::TestWithParam<CameraCase> {};

TEST_P(FinalCamera, TheWindowShowsTheCameraOnlyThroughItsPicturesMask) {
    // The saved photo is needed in both cases, as without it there is no camera rectangle to look
    // at. Only the mask file differs between them.
    Touching t({.pictureFiles = GetParam().pictures}, 19, true);
    t.start();
    t.settledNextSet();
    t.press(t.game._w, t.game._h);
    t.tick();
    ASSERT_EQ(t.picture(), "tex/FINAL/window/15.png");
    const engine::Rect& camera = *t.props().finalCameraRect;
    // Without a mask the camera is kept almost invisible at 0.01 instead of covering the picture
    // as a plain rectangle.
    EXPECT_EQ(camera.alpha, GetParam().shows ? 0.6 : 0.01);
    if (GetParam().shows) {
        ASSERT_TRUE(camera.mask);
        EXPECT_EQ(camera.mask->source.file, "tex/FINAL/window/15_mask.png");
        // The camera takes the scale of the picture, so that the hole in the mask stays over the
        // same part of it.
        EXPECT_EQ(camera.xScale, t.game.rotoImage->xScale);
    }
    // The handle is copied before the set changes, because the removal is checked on the object
    // itself and the final's own handle need not point to it any longer.
    const auto rect = t.props().finalCameraRect;
    t.nextSet();
    t.tick();
    EXPECT_TRUE(rect.removed()) << "the camera goes with the third set";
    EXPECT_FALSE(t.device.camera.running());
}

INSTANTIATE_TEST_SUITE_P(
    FinalGlitch, FinalCamera,
    ::testing::Values(CameraCase{"with the picture's mask", {"tex/FINAL/window/15_mask.png"}, true},
                      CameraCase{"without a mask", {}, false}),
    nameOf<CameraCase>);

struct StarCase {
    const char* what;
    bool sheets;
};

void PrintTo(const StarCase& c, std::ostream* os) {
    *os << c.what;
}

class FinalStars : public ::testing::TestWithParam<StarCase> {};

// A burst shows all five signs, opaque, for at least nine ticks; without the final's sheets the tick ends.
TEST_P(FinalStars, AFingerStartsABurstOfAllFiveSigns) {
    std::vector<std::string> sheets;
    if (GetParam().sheets)
        for (int k = 1; k <= 5; ++k) sheets.push_back("tex/FINAL/stars/" + std::to_string(k) + "_sheet.png");
    Touching t({.pictureFiles = sheets});
    t.start();
    t.goToSet(9);
    ASSERT_TRUE(t.props().rotoVignette);
    t.press(t.game._w, t.game._h);
    t.tick();
    const auto& stars = t.intro().setProps().starSprites;
    // The five sprites are there in both cases; without the sheets they merely stay hidden.
    ASSERT_EQ(stars.size(), 5u);
    if (!GetParam().sheets) {
        // A countdown of -1000 means that no burst is running. The remaining checks describe a
        // burst, so this case ends here.
        EXPECT_EQ(t.intro().setProps().countdown, -1000);
        EXPECT_FALSE(stars[3]->isVisible);
        return;
    }
    // The first tick already counts: the countdown reads 8 after it and 7 after the next.
    EXPECT_EQ(t.intro().setProps().countdown, 8);
    for (const auto& star : stars) {
        EXPECT_TRUE(star->isVisible);
        EXPECT_EQ(star->blendMode, BlendMode::Normal);
    }
    EXPECT_TRUE(t.props().rotoVignette->isVisible);
    EXPECT_FALSE(t.game.grainFg->isVisible);
    EXPECT_EQ(t.game.rotoGroup->indexOf(t.game.rotoBg.get()), 0);
    t.game.touching = false;
    t.tick();
    EXPECT_EQ(t.intro().setProps().countdown, 7) << "the burst runs on without the finger";
    EXPECT_TRUE(t.intro().setProps().starSprites[3]->isVisible);
}

INSTANTIATE_TEST_SUITE_P(FinalGlitch, FinalStars,
                         ::testing::Values(StarCase{"with the final's sheets", true},
                                           StarCase{"without them", false}),
                         nameOf<StarCase>);

TEST(FinalLetters, TurnBlackOverTheOpaquePicturesOfSomeSets) {
    Touching t;
    t.start();
    t.goToSet(6);
    ASSERT_EQ(t.game.gamePhase, "main_touch_phone");
    // The finger stays down through the whole test, so the letters change back because of the
    // picture shown at frame 13, not because the touch ended.
    t.press(t.game._w, t.game._h);
    while (t.intro().rotoFrame() < 9) t.tick();
    ASSERT_EQ(t.picture(), "tex/FINAL/touch_phone/9.png");
    const auto& letters = t.intro().letterSprites();
    ASSERT_FALSE(letters.empty());
    // Added light would not show on an opaque white picture, and multiplying by white changes
    // nothing. The blend mode and the fill colour therefore have to switch together: Multiply with
    // 0, Add with 1.
    EXPECT_EQ(letters.front().node->blendMode, BlendMode::Multiply);
    EXPECT_EQ(letters.back().node->fill.color.r, 0);
    while (t.intro().rotoFrame() < 13) t.tick();
    EXPECT_EQ(t.picture(), "tex/touch_phone/13.png");
    EXPECT_EQ(letters.front().node->blendMode, BlendMode::Add);
    EXPECT_EQ(letters.back().node->fill.color.r, 1);
}

TEST(FinalReplay, EachSavedSetOfThePhaseReturnsThenOnlyTheOnesThatOpenedAChapter) {
    FinalGame t;
    // Each entry holds the set's phase, whether its strokes opened a chapter, and the strokes. The
    // first and third belong to main_window; only the third opened a chapter.
    t.game.js.strokeProtocoll = {
        {"main_window", false, {{{100, 100}, {150, 150}, {200, 200}}}},
        {"main_berg_screen", false, {{{50, 50}, {60, 60}}}},
        {"main_window", true, {{{120, 300}}}},
    };
    t.start();
    t.nextSet();
    std::vector<int> cursors;
    bool drew = false;
    while (t.intro().rotoFrame() < 10) {
        t.tick();
        // The cursor is read on even frames from 4 on, which gives four readings: at frames 4, 6,
        // 8 and 10.
        if (t.intro().rotoFrame() >= 4 && static_cast<int>(t.intro().rotoFrame()) % 2 == 0)
            cursors.push_back(t.intro().finalProps().replayCursor);
        drew = drew || !t.game.startDots.empty();
    }
    // The cursor is the position of the replayed entry counted from 1. Entry 2 is passed over
    // because it belongs to another phase. After entry 3 the round is complete, and from then on
    // only chapter openers return, which leaves entry 3 again and again.
    EXPECT_EQ(cursors, (std::vector<int>{1, 3, 3, 3}));
    EXPECT_TRUE(t.intro().finalProps().replayChapterOnly);
    EXPECT_TRUE(drew);

    t.nextSet();  // display.5: nothing was ever drawn there
    while (t.intro().rotoFrame() < 8) t.tick();
    EXPECT_EQ(t.intro().finalProps().replayCursor, 0);
    EXPECT_TRUE(t.game.startDots.empty());
    EXPECT_TRUE(t.game.js.strokeProtocoll.size() == 3u) << "the final records nothing";
}

// The zoom-out's ticks slow from a fourteenth of a beat to a seventh and stay there through the end.
TEST(FinalZoomOut, TicksSlowAsThePictureGrowsSmaller) {
    FinalGame t;
    t.start();
    t.goToSet(12);
    // The picture counter serves as the measure of ticks, which works because it rises by one with
    // each tick of the zoom-out.
    auto ticksIn = [&](double ms) {
        const double from = t.intro().rotoFrame();
        t.runtime.advanceMs(ms);
        return t.intro().rotoFrame() - from;
    };
    // Each delay runs from the frame that fired the last tick: about 61 ms take four frames, 122 ms eight.
    const double early = ticksIn(1000);
    // Four frames at sixty a second last about 67 ms, so a second holds about 15 ticks; the bounds
    // leave room for the slowing and for where the measurement starts.
    EXPECT_GE(early, 14);
    EXPECT_LE(early, 17);
    while (t.game.gamePhase != "mainEnd") t.runtime.advanceMs(20);
    // The counter has already moved on to 142 while picture 141 is still shown.
    EXPECT_EQ(t.intro().rotoFrame(), 142);
    EXPECT_EQ(t.game.grainFg->alpha, 0);
    EXPECT_EQ(t.picture(), "tex/FINAL/zoomout/141.png");
    const double late = ticksIn(1000);
    // The counter keeps rising although the picture holds, so the pace can still be measured:
    // eight frames last about 133 ms, which gives 7 or 8 ticks a second.
    EXPECT_GE(late, 7) << "a seventh of a beat";
    EXPECT_LE(late, 9);
    EXPECT_EQ(t.game.rotoImage->y, t.game._H);
    for (const auto& l : t.intro().letterSprites()) EXPECT_FALSE(l.node->isVisible);
}

TEST(FinalEnd, ATouchOnTheLastPictureDropsInkThatOpensTheLastEndScreen) {
    FinalGame t;
    // The flag is cleared first, so that finding it set at the end proves that this run set it.
    t.game.js.finalEndUnlocked = false;
    t.start();
    t.toMainEnd();
    t.touch(engine::TouchPhase::Began, t.game._w, t.game._h);
    ASSERT_TRUE(t.props().inkDrop);
    ASSERT_TRUE(t.game.contrastBg);
    EXPECT_EQ(t.game.contrastBg->blendMode, BlendMode::Multiply);
    // A second touch while the ink is falling must not keep the end screen from opening.
    t.touch(engine::TouchPhase::Began, t.game._w, t.game._h + 50);
    t.runtime.advanceMs(650);
    EXPECT_EQ(t.game.gamePhase, "endScreen");
    EXPECT_TRUE(t.game.js.finalEndUnlocked);
    EXPECT_EQ(engine::readJsonFile(t.documents / "finalEndUnlocked.json"), nlohmann::json(true));
}

TEST(FinalEnd, LeavingDuringTheInkDropOpensNoEndScreenOverTheTree) {
    FinalGame t;
    t.game.js.finalEndUnlocked = false;
    t.start();
    t.toMainEnd();
    t.touch(engine::TouchPhase::Began, t.game._w, t.game._h);
    // The drop's handle is kept from before the tree build, so its removal can be checked
    // afterwards.
    const auto drop = t.props().inkDrop;
    t.game.makeTree();
    // This is longer than the 650 ms after which the end screen is open in the test above, so an
    // end screen still scheduled would have appeared.
    t.runtime.advanceMs(700);
    EXPECT_TRUE(drop.removed());
    EXPECT_EQ(t.game.gamePhase, "tree");
    EXPECT_FALSE(t.game.js.finalEndUnlocked);
}

TEST(FinalEnd, TheTreeBuildEndsTheFinalAndTakesItsPropsAway) {
    FinalGame t({}, 19, true);
    t.start();
    t.goToSet(9);
    const auto vignette = t.props().rotoVignette;
    ASSERT_TRUE(vignette);
    t.game.makeTree();
    EXPECT_FALSE(t.game.finalMode);
    EXPECT_EQ(t.runtime.stage().background.r, 0);
    EXPECT_TRUE(vignette.removed());
    EXPECT_FALSE(t.props().finalCameraRect);
    EXPECT_FALSE(t.device.camera.running());
    EXPECT_EQ(t.game.rotoGroup->xScale, 1);
    EXPECT_FALSE(t.game.rotoGroup->mask);
    EXPECT_TRUE(t.intro().setProps().starSprites.empty());
    // The next intro plays the ordinary sets again.
    t.startIntro();
    // The final had replaced the data of set 12 with its zoom-out; the ordinary style shows that
    // this change was undone.
    EXPECT_EQ(t.intro().set(12).style, "crumple");
}

}  // namespace
}  // namespace vgtest
