// tests/game/airport_test.cpp: the departure board's rules on their own: the hand-off it accepts as its
// starting scale, the symbols' frames on the sheet, and the clicks of its turns beside the music stems.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "game/data/music_data.h"
#include "game/scenes/airport/airport.h"
#include "game/scenes/airport/airport_data.h"
#include "tests/engine/sound_files.h"
#include "tests/game/shell_fixture.h"

namespace vgtest {
namespace {

using vg::scenes::Airport;
namespace ad = vg::scenes::airport_data;

struct StubCase {
    const char* what;
    vg::StaffelStub stub;
    double percent;
};
void PrintTo(const StubCase& c, std::ostream* os) {
    *os << c.what;
}

class AirportStartScale : public testing::TestWithParam<StubCase> {};

TEST_P(AirportStartScale, TakesOnlyAPageWidthItCouldHaveBeenHanded) {
    EXPECT_EQ(Airport::startPercent(GetParam().stub), GetParam().percent);
}

INSTANTIATE_TEST_SUITE_P(
    Airport, AirportStartScale,
    testing::Values(StubCase{"a phone's page", 219.0, 219}, StubCase{"a tablet's page", 255.0, 255},
                    StubCase{"unset", vg::StaffelStub{}, 300}, StubCase{"the smallest", 50.0, 50},
                    StubCase{"the largest", 1000.0, 1000}, StubCase{"too small", 49.0, 300},
                    StubCase{"too large", 1001.0, 300}, StubCase{"negative", -219.0, 300},
                    StubCase{"not a number", std::numeric_limits<double>::quiet_NaN(), 300},
                    StubCase{"a list", std::vector<double>{219, 219}, 300}),
    nameOf<StubCase>);

// The sheet's rows alternate ten top halves with their ten bottom halves.
TEST(AirportSheet, EverySymbolHasItsTopAndBottomFrame) {
    struct Row {
        int symbol, top, bottom;
    };
    for (const Row& r : {Row{1, 1, 11}, Row{10, 10, 20}, Row{11, 21, 31}, Row{27, 47, 57}, Row{31, 61, 71},
                         Row{41, 81, 91}, Row{49, 89, 99}, Row{50, 90, 100}}) {
        EXPECT_EQ(ad::apTopFrames(r.symbol), r.top) << r.symbol;
        EXPECT_EQ(ad::apBottomFrames(r.symbol), r.bottom) << r.symbol;
    }
}

// Every stem and every click as a real sound, so that a channel's sound can be seen to stop.
struct SoundFolder {
    SoundFolder() {
        for (const auto& row : vg::data::musicData)
            for (const char* ext : {".wav", ".m4a"})
                writeWav(res / ("audio/vol1/" + std::string(row.stem) + ext), 60000);
        for (int n = 1; n <= ad::clickSounds; ++n)
            writeWav(res / ("audio/click" + std::to_string(n) + ".m4a"), 50);
    }
    TempFolder res;
};

struct BoardWithSounds : SoundFolder, InIntro {
    BoardWithSounds() : InIntro(iPhone(), res.path()) {}
};

// The clicks share no channel with the music: the stems the intro started still play on the tree after the
// board, where the music comes back up.
TEST(AirportClicks, LeaveTheMusicStemsPlaying) {
    BoardWithSounds s;
    s.game.startStuff();
    s.runFor(500);
    std::vector<int> stems;
    for (int channel = 1; channel <= 20; ++channel)
        if (s.t.audio.isPlaying(channel)) stems.push_back(channel);
    ASSERT_GE(stems.size(), 10u);
    s.game.switchScene("airport");
    s.runUntil([&] { return s.game.twig == "airport"; });
    // Every cell turns to its first symbol, 30 clicks on their own channels.
    s.runFor(2500);
    s.game.mainBlink();
    ASSERT_EQ(s.game.gamePhase, "tree");
    for (int channel : stems) EXPECT_TRUE(s.t.audio.isPlaying(channel)) << channel;
}

}  // namespace
}  // namespace vgtest
