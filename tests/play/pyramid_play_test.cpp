// tests/play/pyramid_play_test.cpp: the first chapter of every game played through: entered with the intro's
// hand-off, turned round through its days and seasons on a drawing game, and ended at the lit window.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/json_file.h"
#include "engine/render/renderer.h"
#include "game/main/end_screen/end_screen.h"
#include "game/main/tree/tree.h"
#include "tests/engine/render_fixture.h"
#include "tests/game/pyramid_player.h"

namespace {

namespace fs = std::filesystem;
using vgtest::PyramidPlayer;
using vgtest::TestGame;

bool holds(const fs::path& file, const std::string& name) {
    const auto list = engine::readJsonFile(file);
    if (!list || !list->is_array()) return false;
    return std::find(list->begin(), list->end(), name) != list->end();
}

// How much of a picture is neither black nor paper white: the drawn world.
double inkedShare(const engine::PictureData& p) {
    int inked = 0, total = 0;
    for (int y = 0; y < p.height; y += 8)
        for (int x = 0; x < p.width; x += 8, ++total) {
            const auto c = engine::testing::pixelAt(p, x, y);
            const int sum = c[0] + c[1] + c[2];
            if (sum > 60 && sum < 700) ++inked;
        }
    return static_cast<double>(inked) / total;
}

TEST(PyramidPlay, FromTheIntrosHandOffRoundTheWorldToTheWindowsEnding) {
    TestGame t(vgtest::iPhone(), {}, true);
    t.game.start();
    t.runtime.runFrames(10);
    PyramidPlayer player(t);
    player.enter(60.0);
    ASSERT_EQ(t.game.twig, "pyramid");
    // The intro left 0.6; the hand-over frame has eased it three times toward 1.
    EXPECT_NEAR(player.chapter().world().sun->xScale, 0.6124, 0.001) << "the sun stands as the intro left it";
    player.frames(60);

    // Between the first day and the second, the petals still falling.
    player.turnTo(5);
    // The paper grain is art we do not ship: its placeholder would hide the world it lies on.
    const auto& world = player.chapter().world();
    world.paper->isVisible = world.paperPlus->isVisible = false;
    const engine::Picture midCycle = t.runtime.capture();
    ASSERT_TRUE(midCycle);
    const fs::path shot = t.dir.path() / "pyramid_mid_cycle.png";
    ASSERT_TRUE(t.runtime.saveCapture(shot));
    const engine::Picture saved = engine::loadPictureFile(shot);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width, midCycle->width);
    EXPECT_GT(inkedShare(*midCycle), 0.5) << "the sky, the sand and the pyramid fill the screen";
    // Petals glow additively over the sky, so it shows its colour or a little brighter.
    const engine::Color sky = vg::scenes::shade(player.chapter().colors().shown.sky);
    const auto top = engine::testing::pixelAt(*midCycle, midCycle->width / 2, 4);
    const double want[3] = {sky.r * 255, sky.g * 255, sky.b * 255};
    for (int k = 0; k < 3; ++k) {
        EXPECT_GE(top[k], want[k] - 4) << "channel " << k;
        EXPECT_LE(top[k], want[k] + 40) << "channel " << k;
    }
    world.paper->isVisible = world.paperPlus->isVisible = true;

    const fs::path possible = t.documents / "endsPossible.json";
    player.turnTo(10.5);
    EXPECT_TRUE(player.chapter().world().specialStar->isVisible);
    EXPECT_TRUE(holds(possible, "skin")) << "the special star opens the skin ending";

    player.turnTo(15.8);
    const engine::Point window = player.chapter().windowOnScreen();
    player.tap(window.x, window.y);
    EXPECT_EQ(t.game.gamePhase, "nearEnd");
    player.frames(30);
    EXPECT_EQ(t.game.gamePhase, "endScreen");
    vg::EndScreen& end = t.game.endScreenPart();
    ASSERT_TRUE(end.exists());
    EXPECT_EQ(end.group()->x, t.game._w) << "the window opens at the centre";
    EXPECT_EQ(end.group()->y, t.game._h);
    EXPECT_TRUE(holds(possible, "art#")) << "the art ending is teased";
    // Under the end screen the world goes on; its picture is taken from it, then the end button shows.
    player.ms(4200);
    EXPECT_TRUE(fs::exists(t.documents / "pyramid.png"));
    EXPECT_TRUE(player.chapter().world().group);
    player.tap(end.group()->x + end.button()->x, end.group()->y + end.button()->y);
    player.ms(500);
    EXPECT_FALSE(player.chapter().world().group) << "the end button left the chapter for the tree";
    EXPECT_EQ(t.game.twig, "main");
    EXPECT_EQ(t.game.gamePhase, "tree");
    const nlohmann::json tree = t.game.tree().stateJson();
    EXPECT_NE(std::find(tree["blossoms"].begin(), tree["blossoms"].end(), "pyramid"), tree["blossoms"].end())
        << tree["blossoms"];
    const auto& buds = tree["buds"];
    EXPECT_NE(std::find_if(buds.begin(), buds.end(), [](const auto& bud) { return bud["name"] == "skin"; }),
              buds.end())
        << buds;
}

}  // namespace
