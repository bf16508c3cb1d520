// tests/play/chapter_lifecycle_test.cpp: every registered chapter, left by the menu at its start, in the
// middle of a touch and while its entrance still runs, leaves nothing behind on the stage, and nothing it
// scheduled runs on afterwards; and three chapters left in the middle of their play do the same.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "game/main/shell/chapters.h"
#include "tests/play/chapter_play.h"

namespace vgtest {
namespace {

struct LeftCase {
    const char* what;
    std::string chapter;
    std::string (*script)(const vg::Game&);  // play up to the moment the player leaves
};

void PrintTo(const LeftCase& c, std::ostream* os) {
    *os << c.what;
}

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

enum class Moment { AtStart, MidTouch, MidEntrance };

struct LeavingCase {
    std::string twig;
    Moment moment;
};

const char* nameOf(Moment m) {
    switch (m) {
        case Moment::AtStart:
            return "AtStart";
        case Moment::MidTouch:
            return "MidTouch";
        case Moment::MidEntrance:
            return "MidEntrance";
    }
    return "";
}

void PrintTo(const LeavingCase& c, std::ostream* os) {
    *os << c.twig << " left " << nameOf(c.moment);
}

// Every chapter the game is built with, by its routing row, at each moment: a new chapter is covered by its
// registration alone.
std::vector<LeavingCase> registeredChapters() {
    std::vector<LeavingCase> cases;
    for (const vg::ChapterRoute& r : vg::routingTable)
        for (const vg::ChapterFactory& f : vg::chapterFactories())
            if (f.module == r.module)
                for (Moment m : {Moment::AtStart, Moment::MidTouch, Moment::MidEntrance})
                    // The error chapter is switched into at once, without the blink: it has no entrance.
                    if (m != Moment::MidEntrance || r.twig != "error")
                        cases.push_back({std::string(r.twig), m});
    return cases;
}

class RegisteredChapter : public testing::TestWithParam<LeavingCase> {};

TEST_P(RegisteredChapter, LeftByTheMenuLeavesNothingBehind) {
    const LeavingCase& c = GetParam();
    ChapterPlay p;
    p.play("wait 2\n");
    const size_t before = p.runtime.stage().numChildren();
    // Every road into a chapter comes from the intro or another chapter, which show the menu button.
    p.game.changeMenuBtn(true);
    const std::string corner = "tap 10 10\n";
    if (c.moment == Moment::MidEntrance) {
        p.game.switchScene(c.twig);
        for (int frame = 0; frame < 120 && p.game.twig != c.twig; ++frame) p.runtime.runFrames(1);
        ASSERT_EQ(p.game.twig, c.twig);
        ASSERT_TRUE(p.game.blinkBg->isVisible) << "the eyes are still opening";
        // What the menu's release runs, while the entrance still holds the menu back.
        p.game.closeEyes(250, [&p] { p.game.mainBlink(); });
    } else {
        p.enter(c.twig);
        p.play("wait 40\n");
        if (c.moment == Moment::MidTouch)
            p.play("touch began 1 " + std::to_string(p.game._w) + " " + std::to_string(p.game._h) +
                   "\ntouch moved 1 " + std::to_string(p.game._w + 30) + " " +
                   std::to_string(p.game._h + 40) + "\nwait 35\ntouch began 2 10 10\ntouch ended 2 10 10\n");
        else
            p.play(corner);
    }
    for (int frame = 0; frame < 120 && p.game.twig != "main"; ++frame) p.runtime.runFrames(1);
    EXPECT_EQ(p.game.twig, "main");
    if (c.moment == Moment::MidTouch) p.play("touch ended 1 " + std::to_string(p.game._w) + " 300\n");
    EXPECT_EQ(p.runtime.stage().numChildren(), before);
    p.play("wait 120\n");
    EXPECT_EQ(p.runtime.stage().numChildren(), before);
    EXPECT_EQ(p.runtime.errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Chapters, RegisteredChapter, testing::ValuesIn(registeredChapters()),
                         [](const testing::TestParamInfo<LeavingCase>& info) {
                             return info.param.twig + nameOf(info.param.moment);
                         });

}  // namespace
}  // namespace vgtest
