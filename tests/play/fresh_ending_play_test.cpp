// Back on the tree after an ending: the new twig grows under the spotlight and its blossom opens. Set
// VG_PLAY_CAPTURES to a folder to keep the three pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game/main/tree/tree.h"
#include "tests/game/test_game.h"

TEST(FreshEndingPlay, TheNewTwigGrowsUnderTheSpotlightAndItsBlossomOpens) {
    vgtest::TestGame t(vgtest::iPhone(), {}, true);
    vg::Game& g = t.game;
    g.start();
    t.runtime.runFrames(250);
    g.titleMode = false;
    g.unlockEnd("main");  // the intro's last set did this; without it the first twig grows unlit
    g.unlockEnd("tear");
    ASSERT_EQ(g.freshEnding, "tear");
    g.makeTree();

    const char* keep = std::getenv("VG_PLAY_CAPTURES");
    double lastGrowth = -1, lastOpening = -1, litWhileGrowing = 0;
    for (int shot : {150, 240, 360}) {
        t.runtime.runFrames(shot - static_cast<int>(g.time));
        const auto state = g.tree().stateJson();
        const double growth = state["growth"].value("tear", 0.0);
        const double opening = state["opening"]["blossoms"].value("tear", 0.0);
        EXPECT_GE(growth, lastGrowth) << "at " << shot;
        EXPECT_GE(opening, lastOpening) << "at " << shot;
        const double light = g.spotlightFg->isVisible ? g.spotlightFg->alpha : 0.0;
        if (growth > 0 && growth < 1) litWhileGrowing = light;
        lastGrowth = growth;
        lastOpening = opening;
        if (keep)
            t.runtime.saveCapture(std::filesystem::path(keep) / ("fresh_" + std::to_string(shot) + ".png"));
    }
    EXPECT_DOUBLE_EQ(lastGrowth, 1.0) << "grown by the third picture";
    EXPECT_GT(lastOpening, 0.5) << "the blossom has opened";
    EXPECT_GT(litWhileGrowing, 0.5) << "the spotlight is on while the twig grows";
    EXPECT_LT(g.spotlightFg->isVisible ? g.spotlightFg->alpha : 0.0, 0.05)
        << "and has closed once it bloomed";
}
