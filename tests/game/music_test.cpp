// tests/game/music_test.cpp: the stems preloaded at start-up, switchMusic's fades by the stem table and its
// special rows, the effects and their batch release, and the game's own volume display.
#include <gtest/gtest.h>

#include "engine/device/services.h"
#include "game/data/music_data.h"
#include "game/main/shell/music.h"
#include "tests/engine/sound_files.h"
#include "tests/game/shell_fixture.h"

namespace {

using vgtest::InIntro;
constexpr double frame = engine::Runtime::frameMs;

// Every sound the game may load, under each platform's extension (the content decides, not the name).
struct SoundFolder {
    // The files are written in the constructor body, when the temporary folder below already
    // exists. The number given to writeWav is the length in milliseconds, which the release test
    // relies on for the spray.
    SoundFolder() {
        for (const char* ext : {".wav", ".m4a", ".ogg"}) {
            for (const auto& row : vg::data::musicData)
                vgtest::writeWav(res / ("audio/vol1/" + std::string(row.stem) + ext), 1000);
            vgtest::writeWav(res / (std::string("audio/ambient") + ext), 1000);
            vgtest::writeWav(res / (std::string("audio/vol1/L3_beginning") + ext), 1000);
            vgtest::writeWav(res / (std::string("audio/spray") + ext), 500);
        }
    }
    vgtest::TempFolder res;
};

// The order of the bases matters: the folder is filled before InIntro starts the game, which
// preloads from it, and it is removed only after the game is gone.
struct WithSounds : SoundFolder, InIntro {
    explicit WithSounds(const engine::DeviceOptions& device = vgtest::iPhone())
        : InIntro(device, res.path()) {}
};

TEST(MusicLoad, PreloadsTheFourteenStemsTheAmbientAndTheBeginning) {
    WithSounds s;
    const vg::Music& music = s.game.music();
    std::vector<std::string> names;
    // The stems come out in alphabetical order of their names, which is the order of the expected
    // list.
    for (const auto& [name, sound] : music.musicStems) {
        names.push_back(name);
        EXPECT_TRUE(sound) << name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"art", "calendar", "calendarSecond", "chat", "comic",
                                               "flipbook", "gaming", "knit", "main", "milk", "pyramid",
                                               "skin", "tear", "zodiac"}));
    EXPECT_EQ(music.musicStems.at("main").name(), "audio/vol1/L3_goodloop.wav");
    EXPECT_EQ(music.musicStems.at("comic").name(), "audio/vol1/Corlane_game_L36_water3_Drums.m4a");
    EXPECT_EQ(music.ambientStream.name(), "audio/ambient.m4a");
    EXPECT_EQ(music.beginningSound.name(), "audio/vol1/L3_beginning.m4a");
    // Loaded silent, the ambient rises over two seconds from the start-up's tree build on.
    EXPECT_TRUE(s.t.audio.isPlaying(vg::Music::ambientChannel));
    // The rise is linear from 0 at time 0, so after 500 ms the volume would be 0.25.
    EXPECT_NEAR(s.t.audio.volume(vg::Music::ambientChannel), s.t.runtime.msec() / 2000, 1e-9);
}

// The main stem is a .wav on the phone, unlike the .m4a comic stem; on Android it is an .ogg.
TEST(MusicLoad, AndroidPlaysEveryStemInItsOwnFormat) {
    WithSounds s(vgtest::androidPhone());
    EXPECT_EQ(s.game.music().musicStems.at("main").name(), "audio/vol1/L3_goodloop.ogg");
}

struct Fade {
    int channel;
    double volume;
    double ms;
};

// One call of switchMusic with its setting and result. A level left out is not the same as 0: some
// rows choose their own target when none is given.
struct SwitchCase {
    const char* what;
    bool android;
    const char* twig;
    const char* name;
    std::optional<double> level;
    std::vector<int> audible;  // channels at 0.6 before; the others are silent
    std::vector<Fade> fades;   // every other channel keeps its volume
    std::vector<int> started;  // stems loaded and looped by this call
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.what;
}

class SwitchMusic : public testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchMusic, FadesTheChannelsAsTheTableSays) {
    const SwitchCase& c = GetParam();
    WithSounds s(c.android ? vgtest::androidPhone() : vgtest::iPhone());
    engine::Audio& audio = s.t.audio;
    // Read back after setting, this is the reference for the channels that must not move.
    std::map<int, double> before;
    for (int ch = 1; ch <= 20; ++ch) {
        const bool audible = std::find(c.audible.begin(), c.audible.end(), ch) != c.audible.end();
        audio.setVolume(ch, audible ? 0.6 : 0);
        before[ch] = audio.volume(ch);
    }
    // The chapter and the stem are given separately because they can differ: calendarSecond is
    // played while the chapter is calendar.
    s.game.twig = c.twig;
    const double t0 = s.t.runtime.msec();
    s.game.switchMusic(c.name, c.level);

    for (int ch : c.started) {
        EXPECT_TRUE(audio.channel(ch).playing) << ch;
        EXPECT_TRUE(audio.channel(ch).looped) << ch;
    }
    // The first fade's length stands for the whole case, so the fades of one row must share it. A
    // row without fades is watched for 100 ms to show that nothing moves.
    const double ms = c.fades.empty() ? 100 : c.fades.front().ms;
    // Runs only while the next frame still falls at least a millisecond before the end, so no
    // channel may have reached its target yet. This needs targets that differ from the starting
    // 0.6 or 0. The two frames after the loop carry the fade past its end.
    while (s.t.runtime.msec() + frame < t0 + ms - 1) {
        s.t.runtime.runFrames(1);
        for (const Fade& f : c.fades)
            EXPECT_NE(audio.volume(f.channel), f.volume) << "channel " << f.channel << " arrived early";
    }
    s.t.runtime.runFrames(2);
    for (const Fade& f : c.fades) {
        EXPECT_DOUBLE_EQ(audio.volume(f.channel), f.volume) << "channel " << f.channel;
        // What is left in the map afterwards are the channels without a fade, which are then
        // compared with their old volume.
        before.erase(f.channel);
    }
    for (const auto& [ch, volume] : before) EXPECT_DOUBLE_EQ(audio.volume(ch), volume) << "channel " << ch;
}

// A level treats the other audible channels differently by row: wobble at 0.2 brings them to 1 -
// 0.2 = 0.8, skin at 0.5 lifts them to 1, and error silences them. Silent channels stay silent and
// are not listed. Food also starts channel 7, but leaves it at 0, so it has no fade. Pyramid and
// art leave channel 1 at its 0.6.
INSTANTIATE_TEST_SUITE_P(
    Rows, SwitchMusic,
    testing::Values(
        SwitchCase{
            "pyramid fades in over the intro", false, "pyramid", "pyramid", {}, {1}, {{8, 1, 2500}}, {}},
        SwitchCase{"food starts its stem and the silent wobble",
                   false,
                   "food",
                   "food",
                   {},
                   {1},
                   {{4, 1, 400}, {1, 0, 400}},
                   {4, 7}},
        SwitchCase{"wobble with a level shares the rest",
                   false,
                   "wobble",
                   "wobble",
                   0.2,
                   {1, 4},
                   {{7, 0.2, 800}, {1, 0.8, 800}, {4, 0.8, 800}},
                   {}},
        SwitchCase{"skin with a level lifts the others",
                   false,
                   "skin",
                   "skin",
                   0.5,
                   {1},
                   {{5, 0.5, 300}, {1, 1.0, 300}},
                   {}},
        SwitchCase{"art plays at half", false, "art", "art", {}, {1}, {{3, 0.5, 400}}, {}},
        SwitchCase{"calendarSecond with the page leaves the calendar alone",
                   false,
                   "calendar",
                   "calendarSecond",
                   0.5,
                   {1, 2},
                   {{20, 0.5, 1000}},
                   {}},
        SwitchCase{"error with a level silences the rest",
                   false,
                   "error",
                   "error",
                   0.2,
                   {1},
                   {{16, 0.2, 100}, {1, 0, 100}},
                   {16}},
        SwitchCase{
            "error without a level", false, "error", "error", {}, {1}, {{16, 1, 100}, {1, 0, 100}}, {16}},
        SwitchCase{"gaming on Android follows the hardware level",
                   true,
                   "gaming",
                   "gaming",
                   {},
                   {1},
                   {{14, 0.75, 20}, {1, 0, 20}},
                   {}},
        SwitchCase{"gaming on the phone", false, "gaming", "gaming", {}, {1}, {{14, 1, 20}, {1, 0, 20}}, {}},
        SwitchCase{"movie has no row and changes nothing", false, "movie", "movie", {}, {1}, {}, {}}),
    vgtest::nameOf<SwitchCase>);

// The pyramid's fade on channel 8 would last 2500 ms. After 500 ms the calendar takes over and
// sends that channel to 0.
TEST(SwitchMusic, ANewFadeOnAChannelReplacesTheRunningOne) {
    WithSounds s;
    s.introMusic();
    s.game.twig = "pyramid";
    s.game.switchMusic("pyramid");
    s.runFor(500);
    s.game.twig = "calendar";
    s.game.switchMusic("calendar");
    // One frame more than the fade's length, so that its last step has surely run.
    s.runFor(1000 + frame);
    EXPECT_DOUBLE_EQ(s.t.audio.volume(8), 0);
    // By now over 3000 ms have passed since the first call, beyond the end of the pyramid's own
    // fade; had it kept running, the channel would stand at 1.
    s.runFor(1500);
    EXPECT_DOUBLE_EQ(s.t.audio.volume(8), 0) << "the pyramid's fade to 1 came back";
    EXPECT_DOUBLE_EQ(s.t.audio.volume(2), 1);
}

// The channel is turned down first, so the final volume of 1 can only come from playing the
// effect. Without a channel argument the sound goes to 31; the second call loops on 12 and leaves
// 31 as it was.
TEST(PlaySoundEffect, ReplacesWhatPlaysOnTheChannelAtFullVolume) {
    WithSounds s;
    engine::Audio& audio = s.t.audio;
    audio.setVolume(vg::Music::sfxChannel, 0.2);
    s.game.playSoundEffect("spray");
    s.game.playSoundEffect("spray", true, 12);
    EXPECT_EQ(audio.channel(31).file, "audio/spray.m4a");
    EXPECT_FALSE(audio.channel(31).looped);
    EXPECT_DOUBLE_EQ(audio.volume(31), 1);
    EXPECT_TRUE(audio.channel(12).looped);
    EXPECT_EQ(s.game.music().sfxHandles.size(), 2u) << "every play loads anew";
}

// Until gamingVolumeF has a value the effect plays at 1. Afterwards it counts only while the
// chapter is gaming: under art the volume is 1 again, although the 0.3 is still stored.
TEST(PlaySoundEffect, OnAndroidTheGamingChapterKeepsItsLevel) {
    WithSounds s(vgtest::androidPhone());
    s.game.twig = "gaming";
    s.game.playSoundEffect("spray");
    EXPECT_DOUBLE_EQ(s.t.audio.volume(31), 1);
    s.game.gamingVolumeF = 0.3;
    s.game.playSoundEffect("spray");
    EXPECT_DOUBLE_EQ(s.t.audio.volume(31), 0.3);
    s.game.twig = "art";
    s.game.playSoundEffect("spray");
    EXPECT_DOUBLE_EQ(s.t.audio.volume(31), 1);
}

TEST(SoundHandles, AreReleasedEverySixtyFramesOnceTheirChannelIsQuiet) {
    WithSounds s;
    vg::Game& g = s.game;
    // Starting ten frames before the next multiple of 60 leaves the spray still sounding when the
    // first release comes round.
    s.runUntil([&] { return static_cast<long long>(g.time) % 60 == 50; });
    g.playSoundEffect("spray");            // 500 ms on the effects channel
    g.playSoundEffect("spray", true, 12);  // a chapter's loop
    // The release at the multiple of 60 has just run. It goes by the channel, so a handle still
    // being heard must survive it.
    s.runUntil([&] { return static_cast<long long>(g.time) % 60 == 1; });
    EXPECT_EQ(g.music().sfxHandles.size(), 2u) << "the effects channel still played";
    // The spray has ended long before this frame, yet its handle waits: handles are freed in
    // batches and not at the end of a sound.
    s.runUntil([&] { return static_cast<long long>(g.time) % 60 == 59; });
    EXPECT_EQ(g.music().sfxHandles.size(), 2u);
    // This frame reaches the multiple of 60, and the batch takes the one handle whose channel is
    // quiet.
    s.t.runtime.runFrames(1);
    ASSERT_EQ(g.music().sfxHandles.size(), 1u) << "the spent effect went, the loop on channel 12 stays";
    EXPECT_TRUE(g.music().sfxHandles.front());
    EXPECT_TRUE(s.t.audio.channel(12).playing);
}

TEST(VolumeDisplay, SlidesInForAChangeAndOutASecondLater) {
    WithSounds s;
    vg::Game& g = s.game;
    const vg::VolumeDisplay& v = g.volumeDisplay;
    s.t.device.volume.set(0.4);
    // The change is noticed within one frame; the slide then needs the next 220 ms to reach full
    // opacity and y 0.
    s.t.runtime.runFrames(1);
    EXPECT_DOUBLE_EQ(g.oldVolume, 0.4);
    EXPECT_TRUE(v.group->isVisible);
    s.runFor(220);
    EXPECT_DOUBLE_EQ(v.group->alpha, 1);
    EXPECT_DOUBLE_EQ(v.group->y, 0);
    EXPECT_DOUBLE_EQ(v.bar->xScale, 0.4);
    // About 920 ms after the first change, so the display is still up when the second one arrives.
    s.runFor(700);
    s.t.device.volume.set(0.5);  // a new change within the second keeps it up
    // The first change is now some 1820 ms old. The display stays only because the second change
    // started the wait of one second again.
    s.runFor(900);
    EXPECT_DOUBLE_EQ(v.group->alpha, 1);
    EXPECT_DOUBLE_EQ(v.bar->xScale, 0.5);
    // About 1400 ms after the last change: the second is over and the slide out has finished,
    // leaving the group hidden above its place at y -17.
    s.runFor(500);
    EXPECT_FALSE(v.group->isVisible);
    EXPECT_DOUBLE_EQ(v.group->alpha, v.setAlphaTo);
    EXPECT_DOUBLE_EQ(v.group->y, -17);
}

// A setting in which the game must not show its own volume display.
struct QuietCase {
    const char* what;
    bool android;
    bool preventVolumeBug;
    const char* twig;
};

void PrintTo(const QuietCase& c, std::ostream* os) {
    *os << c.what;
}

class VolumeDisplayStaysAway : public testing::TestWithParam<QuietCase> {};

TEST_P(VolumeDisplayStaysAway, WhereTheSystemOrAChapterShowsTheLevel) {
    const QuietCase& c = GetParam();
    WithSounds s(c.android ? vgtest::androidPhone() : vgtest::iPhone());
    // Written only when the case asks for it, so the other cases run with the value the game chose
    // at start-up.
    if (c.preventVolumeBug) s.game.preventVolumeBug = true;
    s.game.twig = c.twig;
    s.t.device.volume.set(0.2);
    s.runFor(100);
    // Either being invisible or having no opacity is enough to count as away.
    EXPECT_FALSE(s.game.volumeDisplay.group->isVisible && s.game.volumeDisplay.group->alpha > 0);
    // The level is still recorded while the display stays away.
    EXPECT_DOUBLE_EQ(s.game.oldVolume, 0.2);
}

INSTANTIATE_TEST_SUITE_P(Cases, VolumeDisplayStaysAway,
                         testing::Values(QuietCase{"gaming keeps its own", false, false, "gaming"},
                                         QuietCase{"movie keeps its own", false, false, "movie"},
                                         QuietCase{"android shows the system's", true, false, "main"},
                                         QuietCase{"older phone systems show theirs", false, true, "main"}),
                         vgtest::nameOf<QuietCase>);

}  // namespace
