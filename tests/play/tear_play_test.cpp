// tests/play/tear_play_test.cpp: the tear chapter played through its loop to the charger change and the end
// item, and held in its loop while the charger stays as it was.
#include <gtest/gtest.h>

#include "game/scenes/tear/tear.h"
#include "tests/play/chapter_play.h"

namespace vgtest {
namespace {

using vg::scenes::Tear;

struct TearPlay : ChapterPlay {
    Tear& tear() { return chapter<Tear>("tear"); }
    // Where the end item lies, near the bottom of the picture.
    std::string itemAt() const {
        return std::to_string(game._w) + " " + std::to_string(game._H - 0.163 * game._W);
    }
};

TEST(TearPlay, ChargingAfterAnUnpluggedStartEndsTheLoopAndTheItemEndsTheChapter) {
    TearPlay p;
    p.play("charger unplugged\n");
    p.enter("tear");
    EXPECT_EQ(p.game.gamePhase, "watering");
    p.play("wait 400\n");
    EXPECT_GE(p.tear().picture(), 71);
    EXPECT_LE(p.tear().picture(), 88);
    p.capture("tear-watering");

    // The item cannot be found while the loop runs.
    p.play("tap " + p.itemAt() + "\nwait 2\n");
    EXPECT_EQ(p.game.gamePhase, "watering");

    p.play("charger charging\nwait 1\n");
    EXPECT_EQ(p.game.gamePhase, "unplugged");
    p.play("wait 200\n");
    EXPECT_EQ(p.tear().picture(), 118);
    p.capture("tear-unplugged");

    // A touch far from the item finds nothing; on the item it ends the chapter.
    p.play("tap 20 20\nwait 1\n");
    EXPECT_EQ(p.game.gamePhase, "unplugged");
    p.play("tap " + p.itemAt() + "\nwait 10\n");
    // The window opens a unit up and left of the item.
    p.expectEnded("tear", {p.game._w - 1, p.game._H - 0.163 * p.game._W - 1});
    p.capture("tear-ended");
}

TEST(TearPlay, TheLoopRunsOnWhileTheChargerStays) {
    TearPlay p;
    p.play("charger unplugged\n");
    p.enter("tear");
    p.play("wait 600\ncharger unplugged\nwait 300\n");
    EXPECT_EQ(p.game.gamePhase, "watering");
    EXPECT_GE(p.tear().picture(), 71);
    EXPECT_LE(p.tear().picture(), 88);
}

TEST(TearPlay, AChangeDuringTheGlideJumpsToTheUnpluggedRunAndAChangeBackDoesNothing) {
    TearPlay p;
    p.play("charger charging\n");
    p.enter("tear");
    p.play("wait 8\ncharger full\nwait 1\n");
    EXPECT_EQ(p.game.gamePhase, "unplugged");
    EXPECT_GE(p.tear().picture(), 89);
    p.play("charger charging\nwait 300\n");
    EXPECT_EQ(p.game.gamePhase, "unplugged");
    EXPECT_EQ(p.tear().picture(), 118);
}

TEST(TearPlay, ATouchBegunInTheLoopCannotReleaseTheItemAfterTheUnplug) {
    TearPlay p;
    p.play("charger unplugged\n");
    p.enter("tear");
    p.play("wait 300\ntouch began 1 " + p.itemAt() + "\ncharger charging\nwait 5\ntouch ended 1 " +
           p.itemAt() + "\nwait 5\n");
    EXPECT_EQ(p.game.gamePhase, "unplugged");
}

// A phone that cannot tell its charger state unplugs when a finger rested on the plug and is lifted.
TEST(TearPlay, WithAnUnknownChargerAFingerOnThePlugUnplugs) {
    TearPlay p;
    p.enter("tear");
    const std::string plug = std::to_string(p.game._w) + " " + std::to_string(p.game._H - 10);
    p.play("wait 300\ntouch began 1 " + plug + "\nwait 20\n");
    EXPECT_GT(p.tear().detailFrame(), 1);
    EXPECT_EQ(p.game.gamePhase, "watering");
    p.play("touch ended 1 100 100\nwait 1\n");
    EXPECT_EQ(p.game.gamePhase, "unplugged");
}

TEST(TearPlay, WithAKnownChargerTheFingerOnThePlugDoesNotUnplug) {
    TearPlay p;
    p.play("charger unplugged\n");
    p.enter("tear");
    const std::string plug = std::to_string(p.game._w) + " " + std::to_string(p.game._H - 10);
    p.play("wait 300\ntouch began 1 " + plug + "\nwait 20\ntouch ended 1 " + plug + "\nwait 1\n");
    EXPECT_EQ(p.game.gamePhase, "watering");
}

}  // namespace
}  // namespace vgtest
