// tests/play/chapter_lifecycle_test.cpp: each of the three chapters left through the eyelid blink in the
// middle of play leaves nothing behind on the stage, and nothing it scheduled runs on afterwards.
#include <gtest/gtest.h>

#include "tests/play/chapter_play.h"

namespace vgtest {
namespace {

struct LeftCase {
    const char* what;
    std::string chapter;
    std::string (*script)(const vg::Game&);  // play up to the moment the player leaves
};

class ChapterLeft : public testing::TestWithParam<LeftCase> {};

TEST_P(ChapterLeft, LeavesNothingBehind) {
    ChapterPlay p;
    p.play("wait 2\n");
    const size_t before = p.runtime.stage().numChildren();
    p.enter(GetParam().chapter);
    p.play(GetParam().script(p.game));
    p.game.mainBlink();
    EXPECT_EQ(p.runtime.stage().numChildren(), before);
    p.play("wait 120\n");
    EXPECT_EQ(p.runtime.stage().numChildren(), before);
    EXPECT_EQ(p.runtime.errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Chapters, ChapterLeft,
    testing::Values(LeftCase{"flipbook mid flip", "flipbook",
                             [](const vg::Game&) {
                                 return std::string(
                                     "touch began 1 100 100\ntouch began 2 200 200\nwait 20\n");
                             }},
                    // The item's second picture is still due when the eyes close.
                    LeftCase{
                        "tear with the item pressed", "tear",
                        [](const vg::Game& g) {
                            return "charger unplugged\nwait 1\ncharger charging\nwait 2\ntouch began 1 " +
                                   std::to_string(g._w) + " " + std::to_string(g._H - 0.163 * g._W) + "\n";
                        }},
                    LeftCase{"milk during the intro turn", "milk",
                             [](const vg::Game&) { return std::string("wait 40\n"); }}),
    nameOf<LeftCase>);

}  // namespace
}  // namespace vgtest
