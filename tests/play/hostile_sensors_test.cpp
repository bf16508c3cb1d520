// tests/play/hostile_sensors_test.cpp: sensor readings no phone sends (the largest doubles, stalls of hours)
// through every chapter that reads sensors, then a drag: the chapter plays on with nothing but finite values.
#include <cmath>

#include "game/scenes/milk/milk.h"
#include "game/scenes/stars/stars.h"
#include "tests/play/chapter_play.h"

namespace vgtest {
namespace {

struct HostileCase {
    const char* what;
    const char* chapter;  // "main": the tree
    std::string readings;
};

void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.what;
}

class HostileSensors : public testing::TestWithParam<HostileCase> {};

// The largest finite reading and its negative, on every axis, with and without a stall's deltaTime.
std::string extremes() {
    return "gyro 1e308 1e308 1e308\n"
           "gyro -1.7e308 1e308 -1e308 1e308\n"
           "gyro 1e308 0 0 0\n"
           "accel 1e308 -1e308 1e308 shake\n"
           "accel -1.7e308 1.7e308 -1.7e308\n"
           "accel 0 -1 0\n"
           "gyro 5e-324 -5e-324 0 5e-324\n";
}

TEST_P(HostileSensors, LeaveTheChapterPlayingWithFiniteValues) {
    const HostileCase& c = GetParam();
    ChapterPlay p;
    if (std::string(c.chapter) != "main") p.enter(c.chapter);
    const std::string centre = std::to_string(p.game._w) + " " + std::to_string(p.game._h);
    // The skin's fourth star, so the drag paints a stroke whose rubber line follows the finger.
    const std::string star = std::to_string(p.game._w - 96) + " " + std::to_string(p.game._h - 144);
    p.play(c.readings + "drag " + star + " " + centre + " 12\n" + c.readings + "wait 30\n" +
           "touch began 1 " + centre + "\n" + c.readings + "touch moved 1 " + star + "\n" + c.readings +
           "touch ended 1 " + star + "\nwait 30\n");
    EXPECT_EQ(p.runtime.errorCount(), 0);
    EXPECT_EQ(p.game.twig, c.chapter) << "still playing";
    if (auto* milk = dynamic_cast<vg::scenes::Milk*>(p.game.chapters().module(p.game.twig))) {
        EXPECT_TRUE(std::isfinite(milk->yaw()));
        EXPECT_TRUE(std::isfinite(milk->pitch()));
    }
    p.capture(std::string("hostile_") + c.chapter);
}

INSTANTIATE_TEST_SUITE_P(Chapters, HostileSensors,
                         testing::Values(HostileCase{"skin painting", "skin", extremes()},
                                         HostileCase{"milk carton", "milk", extremes()},
                                         HostileCase{"calendar pages", "calendar", extremes()},
                                         HostileCase{"tree bones", "main", extremes()},
                                         HostileCase{"skin under a stream of top readings", "skin",
                                                     extremes() + extremes() +
                                                         "gyro 35 35 35\ngyro -35 -35 -35 0.1\n"}));

}  // namespace
}  // namespace vgtest
