// tests/play/milk_play_test.cpp: the milk carton turned by the phone's tilt and turn until its photo face
// shows, tilted far enough to open the movie ending, and pressed on the photo to its ending; once with the
// player's photo in the documents and once without.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "game/scenes/milk/milk.h"
#include "tests/engine/render_fixture.h"
#include "tests/play/chapter_play.h"

namespace vgtest {
namespace {

using engine::testing::pixelAt;
using testing::Contains;
using testing::Not;
using vg::scenes::Milk;

struct MilkPlay : ChapterPlay {
    Milk& milk() { return chapter<Milk>("milk"); }
    std::string photo(double dx = 0) {
        const engine::Point c = milk().photoCentre();
        return std::to_string(c.x + dx) + " " + std::to_string(c.y);
    }
    // Tilts the carton down far enough for the movie, then turns its back with the photo toward the player.
    void turnToThePhoto() {
        play("wait 100\n");
        // Only teased at the start, where the carton leans back.
        EXPECT_THAT(game.js.endsPossible, Contains("movie#"));
        EXPECT_THAT(game.js.endsPossible, Not(Contains("movie")));
        play("accel 0 0.5 -0.87\n");
        EXPECT_LT(milk().pitch(), -0.2);
        EXPECT_THAT(game.js.endsPossible, Contains("movie"));
        EXPECT_THAT(game.js.endsPossible, Not(Contains("movie#")));
        play("accel 0 0 -1\n");
        EXPECT_NEAR(milk().pitch(), 0, 1e-9);
        play(turnAboutY(2.5 * 90 / 1.7));  // 2.5 quarter turns at 1.7 per 90 degrees
        play("wait 12\n");
        EXPECT_NEAR(milk().yaw(), 2, 1e-5);
    }
};

TEST(MilkPlay, TiltedAndTurnedToThePhotoWithoutAPhotoOfThePlayer) {
    MilkPlay p;
    p.enter("milk");
    EXPECT_DOUBLE_EQ(p.milk().originF(), 1);
    EXPECT_LT(p.milk().face(1).dotProduct, 0);  // face-on, whatever the phone's attitude
    p.capture("milk-face-on");

    p.turnToThePhoto();
    EXPECT_TRUE(p.milk().face(17).image->isVisible);
    // A screen facing down leaves the tilt as it was.
    p.play("accel 0 0.5 0.87\n");
    EXPECT_NEAR(p.milk().pitch(), 0, 1e-9);
    p.capture("milk-photo-stand-in");

    // A press that slides away ends nothing.
    p.play("touch began 1 " + p.photo() + "\ntouch moved 1 " + p.photo(10) + "\ntouch ended 1 " +
           p.photo(10) + "\nwait 1\n");
    EXPECT_EQ(p.game.gamePhase, "milk");
    p.play("touch began 1 " + p.photo() + "\n");
    EXPECT_TRUE(p.milk().pressed());
    p.play("touch ended 1 " + p.photo() + "\nwait 5\n");
    p.expectEnded("milk", p.milk().photoCentre());
}

TEST(MilkPlay, ThePlayersPhotoShowsGreyedAndTintedOnThePhotoFace) {
    MilkPlay p;
    engine::PictureData red;
    red.width = 300;
    red.height = 400;
    red.pixels.assign(300 * 400 * 4, 0);
    for (size_t i = 0; i < red.pixels.size(); i += 4) red.pixels[i] = red.pixels[i + 3] = 255;
    ASSERT_TRUE(engine::savePng(red, p.documents / "userphoto.png"));

    p.enter("milk");
    p.turnToThePhoto();
    ASSERT_TRUE(p.milk().face(17).image->isVisible);
    p.capture("milk-photo");
    // The print's grain mask is art we do not ship, and the back's print covers the photo's frame with a
    // placeholder; without the two the photo shows as it is printed.
    p.milk().imageGroup()->mask.reset();
    const engine::Picture screen =
        p.runtime.renderer()->captureScreenWithout(p.runtime.stage(), {p.milk().face(3).image.get()});
    ASSERT_TRUE(screen);
    ASSERT_TRUE(engine::savePng(*screen, p.capture("milk-photo").parent_path() / "milk-photo-face.png"));
    const double scale = screen->width / p.game._W;
    const engine::Point c = p.milk().photoCentre();
    const engine::testing::Rgba colour =
        pixelAt(*screen, static_cast<int>(c.x * scale), static_cast<int>(c.y * scale));
    // Red through the blue tint: no longer red, and blue before green before red.
    EXPECT_GT(colour[2], colour[1]);
    EXPECT_GT(colour[1], colour[0]);

    p.play("tap " + p.photo() + "\nwait 5\n");
    p.expectEnded("milk", p.milk().photoCentre());
}

TEST(MilkPlay, UnderTheEndScreenTheCartonStandsStill) {
    MilkPlay p;
    p.enter("milk");
    p.turnToThePhoto();
    p.play("tap " + p.photo() + "\nwait 1\n");
    ASSERT_EQ(p.game.gamePhase, "endScreen");
    const double before = p.milk().face(17).dotProduct;
    p.play("gyro 0 1 0 1\nwait 12\n");
    EXPECT_EQ(p.milk().face(17).dotProduct, before);
    EXPECT_GT(p.milk().yaw(), 2);  // the turn is kept, not shown
}

}  // namespace
}  // namespace vgtest
