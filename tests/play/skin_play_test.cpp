// tests/play/skin_play_test.cpp: the skin chapter played as a player would, drawn offscreen: the zodiac
// road (four lines, the sky turned with the phone, the final star) and the rubber-star road to the piercing.
// Set VG_CAPTURE_DIR to keep the pictures it takes.
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/render/renderer.h"
#include "game/main/end_screen/end_screen.h"
#include "game/scenes/stars/stars_data.h"
#include "tests/game/skin_driver.h"

namespace vgtest {
namespace {

using engine::Point;
using engine::TouchPhase;
namespace sd = vg::scenes::stars_data;

// Saves what the screen shows and tells how many different colours it has.
size_t capture(SkinDriver& d, const std::string& name) {
    const engine::Picture p = d.t.runtime.capture();
    fs::path folder = d.t.dir / "captures";
    if (const char* keep = std::getenv("VG_CAPTURE_DIR")) folder = keep;
    fs::create_directories(folder);
    EXPECT_TRUE(engine::savePng(*p, folder / (name + ".png")));
    std::set<std::uint32_t> colours;
    for (size_t i = 0; i + 3 < p->pixels.size(); i += 4 * 97)
        colours.insert(p->pixels[i] | p->pixels[i + 1] << 8 | p->pixels[i + 2] << 16);
    return colours.size();
}

TEST(SkinPlay, FourRightLinesOpenTheSkyWhoseFinalStarEndsWithZodiac) {
    SkinDriver d(true);
    d.enter();
    EXPECT_EQ(d.t.game.gamePhase, "paintStars");
    d.paint(13, 16);
    d.paint(1, 15);
    d.paint(14, 1);
    d.frames(40);
    EXPECT_GT(capture(d, "skin_three_lines"), 8u);
    d.paint(16, 14);
    ASSERT_TRUE(d.framesUntil([&] { return d.t.game.gamePhase == "rotateStars"; }, 30));

    // Turn the phone: 1.68 radians to the left and 0.58 toward the player bring the sign near.
    for (int i = 0; i < 60; ++i) {
        d.gyro(0.576, -1.6755, 0.1);
        d.frames();
    }
    d.frames(90);
    EXPECT_GT(d.stars->skyCloseness(), 0.9);
    EXPECT_GT(capture(d, "zodiac_sky"), 8u);
    const auto& f = *d.stars->finalStar();
    ASSERT_GT(f.sprite->alpha, 0.9);
    d.touch(TouchPhase::Began, f.sprite->x + 5, f.sprite->y - 5);
    d.frames(10);
    d.touch(TouchPhase::Ended, f.sprite->x + 5, f.sprite->y - 5);
    EXPECT_EQ(d.t.game.gamePhase, "endScreen");
    EXPECT_EQ(d.t.game.endScreenPart().targetTexts(), d.t.game.endTextData.at("zodiac"));
    d.frames(3);
    EXPECT_EQ(d.t.runtime.errorCount(), 0);
}

TEST(SkinPlay, AllTenLinesAndRubberStarsOnScarsEndWithSkin) {
    SkinDriver d(true);
    const int treeJoints = d.t.game.physics.jointCount();
    d.enter();
    paintAllLines(d);
    ASSERT_EQ(d.t.game.gamePhase, "flummi");
    d.frames(30);
    EXPECT_GT(capture(d, "skin_ten_lines"), 8u);

    // Each star pulled by the finger onto a scar near it, so that no other scar catches it on the way.
    const std::vector<std::pair<int, int>> starOnScar{{14, 2}, {15, 4}, {13, 3}, {1, 5}, {16, 1}};
    for (auto [star, scar] : starOnScar) {
        const Point to{d.centre().x + sd::scarOffsets[scar - 1].x,
                       d.centre().y + sd::scarOffsets[scar - 1].y};
        d.drag({d.star(star), to}, false, 4);
        // The springs to the other stars hold it back: pull on past the scar until the scar takes it.
        for (int frame = 0; frame < 60 && d.stars->scars()[scar - 1].connectedTo != star; ++frame) {
            const Point lag = d.star(star);
            d.touch(TouchPhase::Moved, to.x + 1.5 * (to.x - lag.x), to.y + 1.5 * (to.y - lag.y));
            d.frames();
        }
        d.touch(TouchPhase::Ended, d.finger.x, d.finger.y);
        d.frames(12);
        EXPECT_EQ(d.stars->scars()[scar - 1].connectedTo, star) << "star " << star;
    }
    d.frames(8);
    const auto piercing = d.stars->piercing();
    ASSERT_TRUE(piercing->isVisible) << "any shape but the sign's brings the piercing";
    EXPECT_GT(capture(d, "rubber_stars_piercing"), 8u);
    d.touch(TouchPhase::Began, piercing->x, piercing->y + 10);
    d.frames(8);
    d.touch(TouchPhase::Ended, piercing->x, piercing->y + 10);
    EXPECT_EQ(d.t.game.gamePhase, "endScreen");
    EXPECT_EQ(d.t.game.endScreenPart().targetTexts(), d.t.game.endTextData.at("skin"));
    d.frames(30);
    EXPECT_GT(capture(d, "skin_end_screen"), 8u);
    d.stars->destroy();
    EXPECT_EQ(d.t.game.physics.jointCount(), treeJoints) << "no spring or pin outlives the chapter";
    EXPECT_EQ(d.t.runtime.errorCount(), 0);
}

}  // namespace
}  // namespace vgtest
