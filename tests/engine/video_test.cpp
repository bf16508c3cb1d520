// Video views: a clip made here with FFmpeg's encoder, its frames numbered by colour, played, paused and
// sought on the runtime's clock, ending once; drawn translucent in a scaled group; and the placeholder of a
// missing or damaged clip, whose clock runs 20 seconds to its end; and a clip's sound on a free channel of
// its own.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>

#include "engine/audio/audio.h"
#include "engine/audio/recording_device.h"
#include "engine/video/video.h"
#include "tests/engine/clip_maker.h"
#include "tests/engine/render_fixture.h"
#include "tests/engine/sound_files.h"
#include "tests/engine/temp_folder.h"

namespace engine::testing {
namespace {

// Twenty frames at ten a second: frame k shows from k/10 s, and the clip lasts 2 s.
class VideoTest : public ::testing::Test {
protected:
    // The clip is written after the runtime is built but before a test makes its first view.
    VideoTest() : runtime_(options()), videos_(runtime_, nullptr) {
        std::filesystem::create_directories(folder_ / "res" / "tex" / "movie");
        madeClip_ = vgtest::writeNumberedClip(folder_ / "res" / "tex" / "movie" / "numbers.mp4", 20, 10);
    }
    // Runs while `runtime_` is being initialised, so it may use only members declared before it.
    // Rendering is off because these tests read the node's picture directly.
    RuntimeOptions options() {
        RuntimeOptions o;
        o.render = false;
        o.paths = Paths::inFolder(folder_ / "res", folder_ / "data");
        return o;
    }
    // Reads the centre pixel at four bytes each, with rows taken as tightly packed: in a 64 x 64
    // picture that is (32 * 64 + 32) * 4 = byte 8320.
    static int shownFrame(const VideoView& v) {
        const Picture& p = v.node()->fill.image.picture;
        return vgtest::frameOf(&p->pixels[(p->height / 2 * p->width + p->width / 2) * 4]);
    }

    // Must stay the first member: `options()` reads it to build `runtime_`, and being destroyed
    // last it outlives everything that uses its files.
    vgtest::TempFolder folder_;
    Runtime runtime_;
    Videos videos_;
    // Kept for the tests to check, since gtest's ASSERT macros can't be used in a constructor.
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
    // 33 frames at 60 a second are 0.55 s, which at ten pictures a second falls within frame 5.
    runtime_.runFrames(33);  // 0.55 s
    EXPECT_NEAR(v.currentTime(), 0.55, 1e-6);
    EXPECT_EQ(shownFrame(v), 5);
    v.pause();
    runtime_.runFrames(30);
    EXPECT_NEAR(v.currentTime(), 0.55, 1e-6);
    EXPECT_FALSE(v.isPlaying());

    // A seek changes the picture at once, even while paused and with no runtime frame in between.
    v.seek(1.5);
    EXPECT_EQ(shownFrame(v), 15);
    v.seek(0.25);  // back, across a keyframe
    EXPECT_EQ(shownFrame(v), 2);
    EXPECT_NEAR(v.currentTime(), 0.25, 1e-9);
    // A target past the end is cut to the clip's length.
    v.seek(99);
    EXPECT_NEAR(v.currentTime(), 2.0, 1e-9);

    v.seek(1.8);
    v.play();
    runtime_.runFrames(11);  // 1.983 s: not yet at the end
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(shownFrame(v), 19);
    // These frames run almost half a second past the end, so a repeated end event would show in
    // the count.
    runtime_.runFrames(30);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(v.isPlaying());
    EXPECT_NEAR(v.currentTime(), 2.0, 1e-9);

    // Played again from its end, it starts over and ends once more.
    v.play();
    runtime_.runFrames(1);
    EXPECT_EQ(shownFrame(v), 0);
    // With the frame before, 131 frames make about 2.18 s, enough to pass the 2 s end once.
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
        // 19.9 s stays just short of the end, and the next 200 ms cross it at 20 s.
        runtime_.advanceMs(19'900);
        EXPECT_EQ(ends, 0) << file;
        EXPECT_GT(v.currentTime(), 19.8) << file;
        runtime_.advanceMs(200);
        EXPECT_EQ(ends, 1) << file;
        // The callback refers to this pass's `ends`, so the view goes before that variable does.
        v.removeSelf();
    }
}

TEST_F(VideoTest, RemovalInsideItsOwnEndEventAndWithItsGroupIsSafe) {
    ASSERT_TRUE(madeClip_);
    auto group = newGroup(runtime_.root());
    VideoView a = videos_.make(group, "tex/movie/numbers.mp4", 0, 0, 40, 40);
    VideoView b = videos_.make(runtime_.root(), "tex/movie/numbers.mp4", 0, 0, 40, 40);
    // The callback removes its own view while the end event is running; the second removal and the
    // `play()` after it must have no effect.
    b.setOnEnd([&] {
        b.removeSelf();
        b.removeSelf();
        b.play();
    });
    a.play();
    b.play();
    EXPECT_EQ(videos_.count(), 2);
    group->removeSelf();  // takes a's node with it
    // 130 frames are about 2.17 s, so b reaches its end and runs its callback, while a is already
    // gone with its group.
    runtime_.runFrames(130);
    EXPECT_TRUE(a.removed());
    EXPECT_TRUE(b.removed());
    EXPECT_EQ(videos_.count(), 0);
    // The handle of a removed view can still be asked, and reports time 0.
    EXPECT_EQ(b.currentTime(), 0);
    EXPECT_TRUE(b.node().removed());
}

// A clip with a sound track, among other sounds on the channels around the ones clips may take.
class VideoSoundTest : public VideoTest {
protected:
    static constexpr const char* clip = "tex/movie/sounding.mp4";

    // The base fixture has already built `runtime_`, which both new members need. The `&&` keeps
    // an earlier failure to write the silent clip from being overwritten.
    VideoSoundTest() : audio_(runtime_, recording()), sounding_(runtime_, &audio_) {
        madeClip_ = madeClip_ && vgtest::writeNumberedClip(folder_ / "res" / clip, 20, 10, 64, 64, true);
        vgtest::writeWav(folder_ / "res" / "audio" / "loop.wav", 1000);
    }
    // Ownership passes to the caller; `rec_` is only a borrowed pointer for reading what the
    // device recorded.
    std::unique_ptr<AudioDevice> recording() {
        auto d = std::make_unique<RecordingDevice>();
        rec_ = d.get();
        return d;
    }
    // Channels playing something else, looped, so they stay busy.
    void occupy(std::initializer_list<int> channels) {
        for (int ch : channels) audio_.play(audio_.loadSound("audio/loop.wav"), ch, true);
    }
    // The channels that hold the clip's sound.
    std::vector<int> clipChannels() const {
        std::vector<int> out;
        for (int ch = Audio::firstChannel; ch <= Audio::lastChannel; ++ch)
            if (audio_.channel(ch).file == clip) out.push_back(ch);
        return out;
    }
    // A channel counts as busy while it names a file, so a paused one is included.
    std::vector<int> busyChannels() const {
        std::vector<int> out;
        for (int ch = Audio::firstChannel; ch <= Audio::lastChannel; ++ch)
            if (!audio_.channel(ch).file.empty()) out.push_back(ch);
        return out;
    }
    // With no position to report it gives -1, which fails the comparisons instead of reading an
    // empty optional.
    double positionMs(int ch) const { return rec_->position(ch, runtime_.msec()).value_or(-1); }

    // Must be declared before `audio_`: `recording()` sets it while `audio_` is being initialised,
    // and a later declaration would reset it to null afterwards.
    RecordingDevice* rec_ = nullptr;
    Audio audio_;
    Videos sounding_;
};

TEST_F(VideoSoundTest, PlaysOnTheFirstFreeClipChannelAndFollowsPauseAndSeek) {
    ASSERT_TRUE(madeClip_);
    // 20 and 30 lie just outside the clip channels 21 to 29, and 21 and 22 are taken, so 23 is the
    // first one free.
    occupy({20, 21, 22, 30});
    VideoView v = sounding_.make(runtime_.root(), clip, 100, 100, 80, 80);
    ASSERT_FALSE(v.isPlaceholder());
    EXPECT_TRUE(clipChannels().empty()) << "a view made paused is silent";

    v.play();
    ASSERT_EQ(clipChannels(), std::vector<int>{23});
    runtime_.runFrames(30);
    EXPECT_TRUE(audio_.isPlaying(23));
    EXPECT_NEAR(positionMs(23), 500, 1);

    v.pause();
    runtime_.runFrames(30);
    EXPECT_TRUE(audio_.channel(23).paused);
    EXPECT_NEAR(positionMs(23), 500, 1);
    // The sound was held at 500 ms; playing again must start from the new place, not from there.
    v.seek(1.2);
    v.play();
    EXPECT_TRUE(audio_.isPlaying(23));
    EXPECT_NEAR(positionMs(23), 1200, 1);
    // Resuming reuses channel 23 and leaves no second channel holding the sound.
    EXPECT_EQ(busyChannels(), (std::vector<int>{20, 21, 22, 23, 30}));
}

// One way for a view to go; `how` labels the case and also supplies its test name.
struct SoundEnd {
    const char* how;
    std::function<void(VideoView&)> remove;
};

void PrintTo(const SoundEnd& c, std::ostream* os) {
    *os << c.how;
}

// `VideoSoundTest` already derives from `::testing::Test`, so only the parameter interface is
// added; `TestWithParam` would bring in a second `Test` base.
class VideoSoundEnd : public VideoSoundTest, public ::testing::WithParamInterface<SoundEnd> {};

TEST_P(VideoSoundEnd, StopsWithTheViewAndLeavesTheOtherChannels) {
    ASSERT_TRUE(madeClip_);
    occupy({21, 29});
    auto group = newGroup(runtime_.root());
    VideoView v = sounding_.make(group, clip, 0, 0, 40, 40);
    v.play();
    runtime_.runFrames(10);
    ASSERT_EQ(clipChannels(), std::vector<int>{22});

    GetParam().remove(v);
    // Gives a removal made through the node or its group one frame to reach the view and its
    // sound.
    runtime_.runFrames(1);
    EXPECT_TRUE(v.removed());
    EXPECT_TRUE(clipChannels().empty());
    EXPECT_EQ(busyChannels(), (std::vector<int>{21, 29}));
    EXPECT_TRUE(audio_.isPlaying(21));
    EXPECT_TRUE(audio_.isPlaying(29));
    ASSERT_FALSE(rec_->history(22).empty());
    EXPECT_EQ(rec_->history(22).back().action, AudioRecord::Action::Stop);
    // The removal came one frame before now, so the stop may be stamped up to a frame on either
    // side of it, but no later than now.
    EXPECT_NEAR(rec_->history(22).back().ms, runtime_.msec() - Runtime::frameMs, Runtime::frameMs + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Video, VideoSoundEnd,
    ::testing::Values(SoundEnd{"removeSelf", [](VideoView& v) { v.removeSelf(); }},
                      SoundEnd{"its node removed", [](VideoView& v) { v.node()->removeSelf(); }},
                      SoundEnd{"its group removed", [](VideoView& v) { v.node()->parent()->removeSelf(); }},
                      SoundEnd{"paused, then removed",
                               [](VideoView& v) {
                                   // Here the sound is held rather than playing when the view
                                   // goes, and its channel must still be freed.
                                   v.pause();
                                   v.removeSelf();
                               }}),
    [](const auto& info) {
        std::string name = info.param.how;
        // Test names can't hold spaces or commas, so "paused, then removed" becomes
        // "pausedthenremoved". The cast is needed because `isalnum` is undefined for negative char
        // values.
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });

TEST_F(VideoSoundTest, WithEveryClipChannelBusyTheClipPlaysSilent) {
    ASSERT_TRUE(madeClip_);
    occupy({21, 22, 23, 24, 25, 26, 27, 28, 29});
    VideoView v = sounding_.make(runtime_.root(), clip, 0, 0, 40, 40);
    v.play();
    runtime_.runFrames(30);
    EXPECT_NEAR(v.currentTime(), 0.5, 1e-6);
    EXPECT_TRUE(clipChannels().empty());
    EXPECT_EQ(busyChannels(), (std::vector<int>{21, 22, 23, 24, 25, 26, 27, 28, 29}));
    // The single record is the loop's own start: the clip neither stopped nor replaced another
    // sound to get a channel.
    for (int ch = 21; ch <= 29; ++ch) EXPECT_EQ(rec_->history(ch).size(), 1u) << "channel " << ch;
}

// Two views of one clip: each sound has a channel of its own, even once the first has ended and freed its
// channel for the second.
TEST_F(VideoSoundTest, ViewsOfOneClipNeverShareAChannel) {
    ASSERT_TRUE(madeClip_);
    VideoView a = sounding_.make(runtime_.root(), clip, 0, 0, 40, 40);
    VideoView b = sounding_.make(runtime_.root(), clip, 0, 0, 40, 40);
    a.play();
    // 150 frames are 2.5 s, past the clip's 2 s, so channel 21 is free again.
    runtime_.runFrames(150);  // a's picture and sound have ended
    ASSERT_FALSE(a.isPlaying());
    ASSERT_TRUE(clipChannels().empty());

    b.play();
    runtime_.runFrames(30);
    ASSERT_EQ(clipChannels(), std::vector<int>{21});
    // a once used 21, but b holds it now, so a must take 22 rather than return to its old channel.
    a.play();  // from its end: again from the start
    EXPECT_EQ(clipChannels(), (std::vector<int>{21, 22}));
    EXPECT_NEAR(positionMs(21), 500, 1) << "b's sound goes on where it was";
    EXPECT_NEAR(positionMs(22), 0, 1);
    a.removeSelf();
    // Checked without running a frame: `removeSelf()` frees the channel at once, and only a's.
    EXPECT_EQ(clipChannels(), std::vector<int>{21});
    EXPECT_TRUE(audio_.isPlaying(21));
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
    // The 20-unit view, centred on (50, 50), now covers 30 to 70 instead of 40 to 60. So (33, 67)
    // is inside only if the scale applies, and (25, 50) is outside either way.
    group->xScale = group->yScale = 2;
    VideoView v = videos.make(group, "numbers.mp4", 0, 0, 20, 20);  // 40 x 40 pixels on screen
    v.node()->alpha = 0.5;
    v.seek(1.0);
    rt.runFrames(1);
    const Picture f = rt.renderer()->readFrame();
    const Color c = vgtest::frameColour(10);
    // Half alpha over opaque black halves each colour of frame 10, shown at 1.0 s, while the
    // result stays opaque. The tolerance of 5 leaves room for video compression and rounding.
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
