// Video views: a clip made here with FFmpeg's encoder, its frames numbered by colour, played, paused and
// sought on the runtime's clock, ending once; drawn translucent in a scaled group; and the placeholder of a
// missing or damaged clip, whose clock runs 20 seconds to its end.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/video/video.h"
#include "tests/engine/clip_maker.h"
#include "tests/engine/render_fixture.h"
#include "tests/engine/temp_folder.h"

namespace engine::testing {
namespace {

// Twenty frames at ten a second: frame k shows from k/10 s, and the clip lasts 2 s.
class VideoTest : public ::testing::Test {
protected:
    VideoTest() : runtime_(options()), videos_(runtime_, nullptr) {
        std::filesystem::create_directories(folder_ / "res" / "tex" / "movie");
        madeClip_ = vgtest::writeNumberedClip(folder_ / "res" / "tex" / "movie" / "numbers.mp4", 20, 10);
    }
    RuntimeOptions options() {
        RuntimeOptions o;
        o.render = false;
        o.paths = Paths::inFolder(folder_ / "res", folder_ / "data");
        return o;
    }
    static int shownFrame(const VideoView& v) {
        const Picture& p = v.node()->fill.image.picture;
        return vgtest::frameOf(&p->pixels[(p->height / 2 * p->width + p->width / 2) * 4]);
    }

    vgtest::TempFolder folder_;
    Runtime runtime_;
    Videos videos_;
    bool madeClip_ = false;
};

TEST_F(VideoTest, PlayPauseSeekTimesAndOneEndEvent) {
    ASSERT_TRUE(madeClip_);
    VideoView v = videos_.make(runtime_.root(), "tex/movie/numbers.mp4", 100, 100, 80, 80);
    ASSERT_FALSE(v.isPlaceholder());
    EXPECT_NEAR(v.totalTime(), 2.0, 1e-6);
    EXPECT_EQ(v.currentTime(), 0);
    EXPECT_EQ(shownFrame(v), 0);
    int ends = 0;
    v.setOnEnd([&] { ++ends; });

    v.play();
    runtime_.runFrames(33);  // 0.55 s
    EXPECT_NEAR(v.currentTime(), 0.55, 1e-6);
    EXPECT_EQ(shownFrame(v), 5);
    v.pause();
    runtime_.runFrames(30);
    EXPECT_NEAR(v.currentTime(), 0.55, 1e-6);
    EXPECT_FALSE(v.isPlaying());

    v.seek(1.5);
    EXPECT_EQ(shownFrame(v), 15);
    v.seek(0.25);  // back, across a keyframe
    EXPECT_EQ(shownFrame(v), 2);
    EXPECT_NEAR(v.currentTime(), 0.25, 1e-9);
    v.seek(99);
    EXPECT_NEAR(v.currentTime(), 2.0, 1e-9);

    v.seek(1.8);
    v.play();
    runtime_.runFrames(11);  // 1.983 s: not yet at the end
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(shownFrame(v), 19);
    runtime_.runFrames(30);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(v.isPlaying());
    EXPECT_NEAR(v.currentTime(), 2.0, 1e-9);

    // Played again from its end, it starts over and ends once more.
    v.play();
    runtime_.runFrames(1);
    EXPECT_EQ(shownFrame(v), 0);
    runtime_.runFrames(130);
    EXPECT_EQ(ends, 2);
}

TEST_F(VideoTest, AMissingOrDamagedClipIsAPlaceholderThatEndsAtTwentySeconds) {
    std::ofstream(folder_ / "res" / "tex" / "movie" / "broken.mp4") << "not a clip at all";
    for (const char* file : {"tex/movie/absent.mp4", "tex/movie/broken.mp4"}) {
        VideoView v = videos_.make(runtime_.root(), file, 100, 100, 80, 60);
        EXPECT_TRUE(v.isPlaceholder()) << file;
        EXPECT_EQ(v.totalTime(), 20) << file;
        const Picture& p = v.node()->fill.image.picture;
        ASSERT_TRUE(p && p->width > 0) << file;
        int ends = 0;
        v.setOnEnd([&] { ++ends; });
        v.play();
        runtime_.advanceMs(19'900);
        EXPECT_EQ(ends, 0) << file;
        EXPECT_GT(v.currentTime(), 19.8) << file;
        runtime_.advanceMs(200);
        EXPECT_EQ(ends, 1) << file;
        v.removeSelf();
    }
}

TEST_F(VideoTest, RemovalInsideItsOwnEndEventAndWithItsGroupIsSafe) {
    ASSERT_TRUE(madeClip_);
    auto group = newGroup(runtime_.root());
    VideoView a = videos_.make(group, "tex/movie/numbers.mp4", 0, 0, 40, 40);
    VideoView b = videos_.make(runtime_.root(), "tex/movie/numbers.mp4", 0, 0, 40, 40);
    b.setOnEnd([&] {
        b.removeSelf();
        b.removeSelf();
        b.play();
    });
    a.play();
    b.play();
    EXPECT_EQ(videos_.count(), 2);
    group->removeSelf();  // takes a's node with it
    runtime_.runFrames(130);
    EXPECT_TRUE(a.removed());
    EXPECT_TRUE(b.removed());
    EXPECT_EQ(videos_.count(), 0);
    EXPECT_EQ(b.currentTime(), 0);
    EXPECT_TRUE(b.node().removed());
}

class VideoDrawTest : public RenderTest {};

TEST_F(VideoDrawTest, HalfTransparentInAScaledGroup) {
    vgtest::TempFolder clips;
    std::filesystem::create_directories(clips / "res");
    ASSERT_TRUE(vgtest::writeNumberedClip(clips / "res" / "numbers.mp4", 20, 10));
    Runtime rt(optionsFor(clips.path()));
    Videos videos(rt, nullptr);
    rt.stage().background = {0, 0, 0, 1};
    auto group = newGroup(rt.root());
    group->x = 50;
    group->y = 50;
    group->xScale = group->yScale = 2;
    VideoView v = videos.make(group, "numbers.mp4", 0, 0, 20, 20);  // 40 x 40 pixels on screen
    v.node()->alpha = 0.5;
    v.seek(1.0);
    rt.runFrames(1);
    const Picture f = rt.renderer()->readFrame();
    const Color c = vgtest::frameColour(10);
    const Rgba half{static_cast<int>(c.r * 255 / 2), static_cast<int>(c.g * 255 / 2),
                    static_cast<int>(c.b * 255 / 2), 255};
    EXPECT_TRUE(near(pixelAt(*f, 50, 50), half, 5));
    EXPECT_TRUE(near(pixelAt(*f, 33, 67), half, 5)) << "the scale doubles the view";
    EXPECT_TRUE(near(pixelAt(*f, 25, 50), {0, 0, 0, 255}, 2));
    v.node()->isVisible = false;
    rt.runFrames(1);
    EXPECT_TRUE(near(pixelAt(*rt.renderer()->readFrame(), 50, 50), {0, 0, 0, 255}, 2));
}

}  // namespace
}  // namespace engine::testing
