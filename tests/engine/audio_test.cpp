// Audio channels on the recording device: fades on the game's clock, replacing, seeking, missing files; and
// the mixer device and the decoder on real (generated) sound files.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/log.h"
#include "engine/audio/audio.h"
#include "engine/audio/decode.h"
#include "engine/audio/mixer_device.h"
#include "engine/audio/recording_device.h"
#include "tests/engine/sound_files.h"
#include "tests/engine/temp_folder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using vgtest::writeWav;

// Audio over a runtime that draws nothing, with a RecordingDevice as its output and three
// generated sounds in a folder of its own. Time passes only when a test advances rt_, so volumes
// and positions can be checked to the millisecond. The members are built in the order they are
// declared, and that order matters below.
class AudioTest : public ::testing::Test {
protected:
    // The sounds are 500, 2000 and 3000 ms long, the lengths the tests below count with. They are
    // written after audio_ is built, which works because a test loads them only later.
    AudioTest() : dir_(folder_.path()), rt_(options(dir_)), audio_(rt_, recording()) {
        writeWav(dir_ / "audio/half.wav", 500);
        writeWav(dir_ / "audio/two.wav", 2000);
        writeWav(dir_ / "audio/ambient.wav", 3000);
    }
    static RuntimeOptions options(const fs::path& dir) {
        RuntimeOptions o;
        o.render = false;
        o.paths = Paths::inFolder(dir, dir / "data");
        return o;
    }
    // Audio takes ownership of the device while rec_ keeps a plain pointer to it, so rec_ is good
    // only as long as audio_ lives.
    std::unique_ptr<AudioDevice> recording() {
        auto d = std::make_unique<RecordingDevice>();
        rec_ = d.get();
        return d;
    }
    // The device is asked for the runtime's present moment. The tests dereference the result
    // unchecked, so they call this only while the channel holds a sound.
    std::optional<double> position(int ch) const { return rec_->position(ch, rt_.msec()); }

    vgtest::TempFolder folder_;
    fs::path dir_;
    Runtime rt_;
    // Must stay above audio_: recording() fills it in while audio_ is being built, and declared
    // later its nullptr initialiser would wipe the pointer again.
    RecordingDevice* rec_ = nullptr;
    // Declared last and so destroyed first, while the runtime it was built on and the sound folder
    // still exist.
    Audio audio_;
};

}  // namespace

// The fade is linear: from 0 to 1 over 2000 ms it stands at 0.5 after 1000 ms. Time past its end
// changes nothing more.
TEST_F(AudioTest, FadeReachesItsVolumeAfterItsTime) {
    audio_.play(audio_.loadStream("audio/ambient.wav"), 32, true);
    audio_.setVolume(32, 0);
    audio_.fade(32, 1, 2000);
    rt_.advanceMs(1000);
    EXPECT_NEAR(audio_.volume(32), 0.5, 1e-9);
    rt_.advanceMs(1000);
    EXPECT_EQ(audio_.volume(32), 1);
    rt_.advanceMs(500);
    EXPECT_EQ(audio_.volume(32), 1);
    // The recording heard the volume rise step by step, the last step at 2000 ms.
    const auto& h = rec_->history(32);
    ASSERT_FALSE(h.empty());
    EXPECT_EQ(h.back().action, AudioRecord::Action::Volume);
    EXPECT_EQ(h.back().value, 1);
    EXPECT_NEAR(h.back().ms, 2000, 1e-6);
}

// Each case cuts into a fade from 1 to 0 at its half, when the volume is 0.5, and then waits until
// well past the moment the old fade would have reached 0. A new fade or volume wins with its own
// value, while play and stop leave the channel at the 0.5 it had.
TEST_F(AudioTest, LaterFadeOrSetCancelsTheRunningFade) {
    struct Case {
        const char* name;
        std::function<void(Audio&)> act;
        double expected;
    };
    const Case cases[] = {
        {"fade", [](Audio& a) { a.fade(7, 0.8, 250); }, 0.8},
        {"set", [](Audio& a) { a.setVolume(7, 0.3); }, 0.3},
        {"play", [](Audio& a) { a.play(a.loadSound("audio/two.wav"), 7, true); }, 0.5},
        {"stop", [](Audio& a) { a.stop(7); }, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share channel 7, so each round plays and sets the volume anew to clear what
        // the one before left.
        audio_.play(audio_.loadSound("audio/two.wav"), 7, true);
        audio_.setVolume(7, 1);
        audio_.fade(7, 0, 1000);
        rt_.advanceMs(500);
        c.act(audio_);
        rt_.advanceMs(1500);
        EXPECT_NEAR(audio_.volume(7), c.expected, 1e-9);
    }
}

TEST_F(AudioTest, FadeToZeroLeavesTheSoundRunning) {
    auto stem = audio_.loadSound("audio/two.wav");
    audio_.play(stem, 1, true);
    audio_.fade(1, 0, 100);
    rt_.advanceMs(1000);
    EXPECT_EQ(audio_.volume(1), 0);
    EXPECT_TRUE(audio_.isPlaying(1));
    EXPECT_TRUE(audio_.isPlaying(stem));
}

// The first sound is 100 ms into its 2000, so it would still be heard if the second play did not
// take the channel over.
TEST_F(AudioTest, LoopedPlayReplacesWhatPlayedOnTheChannel) {
    auto once = audio_.loadSound("audio/two.wav");
    auto loop = audio_.loadSound("audio/half.wav");
    audio_.play(once, 31);
    rt_.advanceMs(100);
    audio_.play(loop, 31, true);
    EXPECT_FALSE(audio_.isPlaying(once));
    EXPECT_TRUE(audio_.isPlaying(loop));
    rt_.advanceMs(5000);  // ten times the loop's length
    const ChannelState c = audio_.channel(31);
    EXPECT_EQ(c.file, "audio/half.wav");
    EXPECT_TRUE(c.looped);
    EXPECT_TRUE(c.playing);
    const auto& h = rec_->history(31);
    // Two plays make two records: the device is told of the replacement by the new play alone,
    // with no stop before it.
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[1].action, AudioRecord::Action::Play);
    EXPECT_EQ(h[1].file, "audio/half.wav");
    EXPECT_TRUE(h[1].looped);
}

// The 500 ms sound is still heard at 400 ms and over at 600 ms. The channel then forgets its file
// as well, not just its playing state.
TEST_F(AudioTest, SoundPlayedOnceEndsAfterItsLength) {
    auto s = audio_.loadSound("audio/half.wav");
    audio_.play(s, 10);
    rt_.advanceMs(400);
    EXPECT_TRUE(audio_.isPlaying(10));
    rt_.advanceMs(200);
    EXPECT_FALSE(audio_.isPlaying(10));
    EXPECT_FALSE(audio_.isPlaying(s));
    EXPECT_EQ(audio_.channel(10).file, "");
}

// A file that isn't there gives a null handle, and using that handle or its silent channel does
// nothing. The empty history shows that none of these calls left a record on the device.
TEST_F(AudioTest, MissingFilePlaysNothingAndRaisesNoError) {
    SoundHandle missing = audio_.loadSound("audio/vol1/L3_beginning.m4a");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.name(), "");
    EXPECT_NO_THROW({
        audio_.play(missing, 31, true);
        audio_.seek(31, 1000);
        audio_.pause(31);
        audio_.resume(31);
        audio_.dispose(missing);
    });
    rt_.runFrames(10);
    EXPECT_FALSE(audio_.isPlaying(31));
    EXPECT_FALSE(audio_.isPlaying(missing));
    EXPECT_TRUE(rec_->history(31).empty());
    EXPECT_EQ(rt_.errorCount(), 0);
    EXPECT_FALSE(audio_.resourceExists("audio/vol1/L3_beginning.m4a"));
    EXPECT_TRUE(audio_.resourceExists("audio/half.wav"));
}

// The game ships without its sounds: a start-up that asks for dozens gets one line about them, not dozens.
TEST_F(AudioTest, MissingFilesAreSummedUpInOneLogLineAFrame) {
    // Logging is a setting of the whole process, so it is put back before the checks.
    const bool wasLogging = engine::loggingOn();
    engine::setLogging(true);
    ::testing::internal::CaptureStderr();
    // Four requests name three different files, as a.wav is asked for twice, so the line says 3:
    // the first by name and 2 more.
    for (const char* name : {"audio/a.wav", "audio/b.m4a", "audio/a.wav", "audio/c.wav"})
        audio_.loadSound(name);
    // Three frames still print one line, so a file once reported isn't reported again. The next
    // missing file gets a line of its own that counts only itself, while missing() keeps all four.
    rt_.runFrames(3);
    audio_.loadStream("audio/d.m4a");
    rt_.runFrames(1);
    const std::string log = ::testing::internal::GetCapturedStderr();
    engine::setLogging(wasLogging);
    EXPECT_EQ(log,
              "_audio 3 sound files are missing and play as silence: audio/a.wav and 2 more\n"
              "_audio 1 sound file is missing and plays as silence: audio/d.m4a\n");
    EXPECT_EQ(audio_.missing(),
              (std::set<std::string>{"audio/a.wav", "audio/b.m4a", "audio/c.wav", "audio/d.m4a"}));
}

TEST_F(AudioTest, UndecodableFileGivesANullHandle) {
    // An ofstream makes no folders, so this relies on the audio folder already holding the
    // fixture's sounds.
    std::ofstream(dir_ / "audio/broken.wav") << "not a sound";
    EXPECT_FALSE(audio_.loadSound("audio/broken.wav"));
}

TEST_F(AudioTest, SeekLandsWhereAsked) {
    audio_.play(audio_.loadStream("audio/ambient.wav"), 32, true);
    rt_.advanceMs(100);
    audio_.seek(32, 1500);
    EXPECT_NEAR(*position(32), 1500, 1e-6);
    rt_.advanceMs(250);
    EXPECT_NEAR(*position(32), 1750, 1e-6);
    // A loop wraps past its end.
    audio_.seek(32, 3000 + 400);
    // The loop is 3000 ms long, so 3400 lands at 3400 - 3000 = 400.
    EXPECT_NEAR(*position(32), 400, 1e-6);
    audio_.rewind(32);
    EXPECT_NEAR(*position(32), 0, 1e-6);
    // Rewinding has no action of its own in the record; it is a seek to 0.
    EXPECT_EQ(rec_->history(32).back().action, AudioRecord::Action::Seek);
}

// The sound lasts 2000 ms and isn't looped, so 2500 doesn't wrap. It counts as ended at once,
// without the clock moving.
TEST_F(AudioTest, SeekPastTheEndOfASoundPlayedOnceEndsIt) {
    audio_.play(audio_.loadSound("audio/two.wav"), 3);
    audio_.seek(3, 2500);
    EXPECT_FALSE(audio_.isPlaying(3));
}

// A paused channel is not playing, yet it keeps its sound, and time passing doesn't use the sound
// up. After the seek to 1000, 500 ms of play lead to 1500.
TEST_F(AudioTest, PausedChannelKeepsItsPlaceAndSeeksWhilePaused) {
    audio_.play(audio_.loadSound("audio/two.wav"), 4);
    rt_.advanceMs(500);
    audio_.pause(4);
    EXPECT_FALSE(audio_.isPlaying(4));
    EXPECT_TRUE(audio_.channel(4).paused);
    rt_.advanceMs(5000);  // far beyond its length, but paused
    audio_.seek(4, 1000);
    EXPECT_NEAR(*position(4), 1000, 1e-6);
    audio_.resume(4);
    rt_.advanceMs(500);
    EXPECT_TRUE(audio_.isPlaying(4));
    EXPECT_NEAR(*position(4), 1500, 1e-6);
}

TEST_F(AudioTest, VolumesAreClampedAndUnknownChannelsIgnored) {
    audio_.setVolume(2, 1.5);
    EXPECT_EQ(audio_.volume(2), 1);
    audio_.setVolume(2, -0.2);
    EXPECT_EQ(audio_.volume(2), 0);
    // The target is clamped as well: the fade heads for 1, not 4, and has arrived when looked at
    // after 200 ms.
    audio_.fade(2, 4, 100);
    rt_.advanceMs(200);
    EXPECT_EQ(audio_.volume(2), 1);
    // NaN compares false with everything, so a plain range check may let it through. It has to be
    // ignored, leaving the volume at 1.
    audio_.setVolume(2, std::nan(""));
    EXPECT_EQ(audio_.volume(2), 1);
    auto s = audio_.loadSound("audio/half.wav");
    // Channels run from 1 to 32, so 0 and 33 are the nearest numbers outside. Setting a volume
    // there is dropped and reads back as 0.
    for (int ch : {0, 33, -1}) {
        audio_.play(s, ch);
        audio_.setVolume(ch, 0.5);
        EXPECT_FALSE(audio_.isPlaying(ch));
        EXPECT_EQ(audio_.volume(ch), 0);
    }
    EXPECT_FALSE(audio_.isPlaying(s));
}

// Copies of a handle share one sound, so disposing of it through one makes the others null too,
// even a const one, and silences every channel it played on.
TEST_F(AudioTest, DisposeStopsItsChannelsAndNullsEveryCopy) {
    auto s = audio_.loadSound("audio/two.wav");
    const SoundHandle copy = s;
    audio_.play(s, 5, true);
    audio_.play(s, 6, true);
    audio_.dispose(s);
    EXPECT_FALSE(s);
    EXPECT_FALSE(copy);
    EXPECT_FALSE(audio_.isPlaying(5));
    EXPECT_FALSE(audio_.isPlaying(6));
    audio_.play(copy, 5);
    EXPECT_FALSE(audio_.isPlaying(5));
}

TEST_F(AudioTest, OutputLevelReachesTheDevice) {
    audio_.setOutputLevel(0.25);
    EXPECT_EQ(rec_->masterGain(), 0.25);
    // The output level is held to at most 1, as channel volumes are.
    audio_.setOutputLevel(7);
    EXPECT_EQ(audio_.outputLevel(), 1);
}

TEST(AudioDecode, DecodesAndProbesAGeneratedFile) {
    const vgtest::TempFolder folder;
    const auto& dir = folder.path();
    writeWav(dir / "tone.wav", 1000, 8000);
    EXPECT_NEAR(*probeDurationMs(dir / "tone.wav"), 1000, 1);
    // One second at 44100 samples for each of 2 channels makes 88200 values in all.
    const auto pcm = decodeToPcm(dir / "tone.wav", 44100, 2);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->size(), 44100u * 2);  // every sample, also the last few hundred
    EXPECT_FALSE(probeDurationMs(dir / "none.m4a"));
}

TEST(MixerDevice, PlaysSeeksAndStopsUnderTheDummyDriver) {
    auto mixer = MixerDevice::open();
    // A machine without any audio driver skips the test instead of failing it.
    if (!mixer) GTEST_SKIP() << "no audio driver";
    const vgtest::TempFolder folder;
    const auto& dir = folder.path();
    writeWav(dir / "tone.wav", 1000, 8000);
    auto clip = mixer->load("tone.wav", dir / "tone.wav", false);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->durationMs, 1000, 1);
    mixer->play(4, clip, false, 0, 0);
    EXPECT_TRUE(mixer->busy(4, 0));
    mixer->seek(4, 900, 0);
    mixer->play(5, clip, true, 600, 0);
    mixer->setGain(5, 0.5, 0);
    EXPECT_TRUE(mixer->busy(5, 0));
    // Both channels are halted with sound left to play, the second one looping, so only the halt
    // can make them idle.
    mixer->halt(4, 0);
    mixer->halt(5, 0);
    EXPECT_FALSE(mixer->busy(4, 0));
    EXPECT_FALSE(mixer->busy(5, 0));
    EXPECT_FALSE(mixer->load("none.wav", dir / "none.wav", false));
}
