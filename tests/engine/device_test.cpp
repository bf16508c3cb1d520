// Device services: what the device tells about itself, volume, charger, haptics, alerts, links, the cloud
// store, the camera, and a headless script that answers an alert and plugs the charger in.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/audio/recording_device.h"
#include "engine/device/services.h"
#include "engine/render/renderer.h"
#include "tests/engine/sound_files.h"
#include "tests/engine/temp_folder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// With rendering off, tests that need only the logic run without drawing. All paths lie in the
// given folder, with its data subfolder for the data.
RuntimeOptions logicOnly(const fs::path& dir) {
    RuntimeOptions o;
    o.render = false;
    o.paths = Paths::inFolder(dir, dir / "data");
    return o;
}

// A headless game's device: the recording audio, the generated camera, alerts left to the script.
class DeviceTest : public ::testing::Test {
protected:
    // Calling member functions in this list is fine because of the declaration order: options()
    // reads dir_, and recording() sets rec_, both initialised before they are needed.
    DeviceTest()
        : dir_(folder_.path()),
          rt_(logicOnly(dir_)),
          audio_(rt_, recording()),
          device_(options(), rt_, audio_) {}
    DeviceOptions options() const {
        DeviceOptions o;
        o.headless = true;
        o.dataDir = dir_;
        return o;
    }
    // The device belongs to audio_ afterwards; rec_ only looks at it.
    std::unique_ptr<AudioDevice> recording() {
        auto d = std::make_unique<RecordingDevice>();
        rec_ = d.get();
        return d;
    }

    vgtest::TempFolder folder_;
    fs::path dir_;
    Runtime rt_;
    // Has to come before audio_, or its nullptr would overwrite the pointer that recording() has
    // just stored.
    RecordingDevice* rec_ = nullptr;
    Audio audio_;
    // Built from rt_ and audio_, so it stays below them and is destroyed before them.
    DeviceServices device_;
};

}  // namespace

// An encoding after a dot and a variant after an @ are dropped, and both _ and - separate the
// parts. "zh-Hant_HK" gives the language zh, the interface language zh-Hant-HK and the identifier
// zh_HK, which leaves the script out. Chinese without a script gets one from its region: Hant for
// TW, Hans for CN. C, POSIX and an empty text fall back to American English.
TEST(DeviceInfo, LocalesInEveryFormSystemsWriteThem) {
    struct Case {
        const char* text;
        const char *language, *ui, *identifier;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "de", "de-DE", "de_DE"},
        {"zh_TW", "zh", "zh-Hant-TW", "zh_TW"},
        {"zh_CN.GB2312", "zh", "zh-Hans-CN", "zh_CN"},
        {"zh-Hant_HK", "zh", "zh-Hant-HK", "zh_HK"},
        {"zh-hans", "zh", "zh-Hans", "zh"},
        {"pt-BR", "pt", "pt-BR", "pt_BR"},
        {"nb_NO@euro", "nb", "nb-NO", "nb_NO"},
        {"es-419", "es", "es-419", "es_419"},
        {"C.UTF-8", "en", "en-US", "en_US"},
        {"POSIX", "en", "en-US", "en_US"},
        {"", "en", "en-US", "en_US"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Locale l = parseLocale(c.text);
        EXPECT_EQ(l.language, c.language);
        EXPECT_EQ(l.uiLanguage, c.ui);
        EXPECT_EQ(l.identifier, c.identifier);
    }
}

// Only the first word of the owner's name is used, after any leading spaces, and joined with a
// curly apostrophe. Without an owner the bare model name remains.
TEST(DeviceInfo, NamedAfterItsOwnerAsAPhoneIs) {
    EXPECT_EQ(ownerDeviceName("Anna Berg", "iPhone"), "Anna\u2019s iPhone");
    EXPECT_EQ(ownerDeviceName("  Jo", "iPad"), "Jo\u2019s iPad");
    EXPECT_EQ(ownerDeviceName("", "iPhone"), "iPhone");
    DeviceOptions o;
    EXPECT_FALSE(makeDeviceInfo(o).deviceName.empty());
    // A name given in the options is taken as it is, here with its straight apostrophe.
    o.deviceName = "Quentin's iPhone";
    EXPECT_EQ(makeDeviceInfo(o).deviceName, "Quentin's iPhone");
}

TEST(DeviceInfo, FromTheCommandLineWithDefaultsPerPlatform) {
    DeviceOptions o;
    o.locale = "fr_FR";
    DeviceInfo phone = makeDeviceInfo(o);
    EXPECT_EQ(phone.platformName, "iPhone OS");
    EXPECT_EQ(phone.model, "iPhone");
    EXPECT_EQ(phone.hardwareId, "iPhone14,5");
    EXPECT_EQ(phone.environment, "device");
    EXPECT_EQ(phone.locale.language, "fr");
    // The width in inches is pixels divided by the model's density: 1080 / 460 is about 2.35 here,
    // and 1536 / 264 about 5.82 for the tablet below.
    EXPECT_NEAR(phone.widthInches, 1080 / 460.0, 1e-9);
    EXPECT_EQ(phone.safeArea.top, 0);  // 9:16 has no notch

    o.model = "iPad";
    o.screenWidth = 1536, o.screenHeight = 2048;
    o.environment = "simulator";
    const DeviceInfo tablet = makeDeviceInfo(o);
    EXPECT_EQ(tablet.hardwareId, "iPad13,18");
    EXPECT_TRUE(tablet.simulator());
    EXPECT_NEAR(tablet.widthInches, 1536 / 264.0, 1e-9);

    // Resetting the options brings the iPhone back as the model. The screen is now much taller
    // than 9:16 for its width, and that shape is what yields a safe area at the top.
    o = {};
    o.screenWidth = 1170, o.screenHeight = 2532;
    EXPECT_GT(makeDeviceInfo(o).safeArea.top, 100);  // a notch
    // The same tall screen on Android has no safe area at the top, so the shape alone doesn't
    // decide it.
    o.platform = "android";
    const DeviceInfo android = makeDeviceInfo(o);
    EXPECT_TRUE(android.android());
    EXPECT_EQ(android.platformName, "Android");
    EXPECT_EQ(android.safeArea.top, 0);
}

// The keys move in sixteenths: 0.5 is 8/16, and one press up makes 9/16. Each level set is passed
// on to the audio output and from there to the device.
TEST_F(DeviceTest, HardwareVolumeStepsClampsAndDrivesTheOutput) {
    device_.volume.set(0.5);
    EXPECT_EQ(audio_.outputLevel(), 0.5);
    EXPECT_EQ(rec_->masterGain(), 0.5);
    device_.volume.press(+1);
    EXPECT_DOUBLE_EQ(device_.volume.level(), 9.0 / 16);
    device_.volume.set(0.53);  // between two steps, as a game may set it
    // 0.53 lies at 8.48 sixteenths. The press starts from the whole step, 8, and goes one down to
    // 7/16, rather than taking a sixteenth off 0.53.
    device_.volume.press(-1);
    EXPECT_DOUBLE_EQ(device_.volume.level(), 7.0 / 16);
    device_.volume.press(-100);
    EXPECT_EQ(device_.volume.level(), 0);
    device_.volume.set(2);
    EXPECT_EQ(device_.volume.level(), 1);
    // NaN is ignored and the level stays at 1, where the clamped 2 had put it.
    device_.volume.set(std::nan(""));
    EXPECT_EQ(device_.volume.level(), 1);
    device_.volume.setOverlayHidden(true);
    EXPECT_TRUE(device_.volume.overlayHidden());
}

TEST_F(DeviceTest, ChargerIsUnknownUntilTheScriptPlugsItIn) {
    EXPECT_EQ(device_.charger.state(), "unknown");
    EXPECT_TRUE(device_.charger.set("charging"));
    EXPECT_EQ(device_.charger.state(), "charging");
    // A state it doesn't know is refused with false, and the last good one stays.
    EXPECT_FALSE(device_.charger.set("on fire"));
    EXPECT_EQ(device_.charger.state(), "charging");
}

TEST_F(DeviceTest, HapticsAreRecordedWithTheirFrameAndFeltOnTheController) {
    std::vector<std::pair<double, int>> felt;
    // Stands in for the controller: it notes the strength and length of each rumble it is asked
    // for.
    device_.haptics.setRumble([&](double strength, int ms) { felt.emplace_back(strength, ms); });
    rt_.runFrames(3);
    device_.haptics.pulse(Pulse::Heavy);
    rt_.runFrames(1);
    device_.haptics.pulse(Pulse::Light);
    device_.haptics.vibrate(500);
    device_.haptics.vibrate(std::nan(""));
    const auto& r = device_.haptics.record();
    // Four calls leave three records, since a vibration of NaN length is neither recorded nor
    // felt.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].kind, "heavy");
    // The record carries the number of frames run when the pulse came: 3 here, and 4 for the pulse
    // after one more frame.
    EXPECT_EQ(r[0].frame, 3u);
    EXPECT_EQ(r[1].kind, "light");
    EXPECT_EQ(r[1].frame, 4u);
    EXPECT_EQ(r[2].kind, "vibrate");
    EXPECT_EQ(r[2].ms, 500);
    ASSERT_EQ(felt.size(), 3u);
    EXPECT_GT(felt[0].first, felt[1].first);
}

// Alerts queue up: only the oldest unanswered one can be answered, and its callback waits for the
// next frame. Buttons count from 1. Here button 2 of the first gives 2, button 3 of the second
// gives 10 + 3 = 13, and button 1 of the third gives 100 + 1 = 101.
TEST_F(DeviceTest, AlertsAnswerBetweenFramesWithThePressedButton) {
    std::vector<int> answers;
    device_.alerts.show("Exit", "Do you want to quit playing?", {"Close game", "Cancel"},
                        [&](int b) { answers.push_back(b); });
    // This callback opens a further alert while it runs, which the queue has to allow.
    device_.alerts.show("Many", "", {"1", "2", "3", "4"}, [&](int b) {
        answers.push_back(10 + b);
        device_.alerts.show("Then", "", {}, [&](int c) { answers.push_back(100 + c); });
    });
    EXPECT_FALSE(device_.alerts.answer(3));  // the first has two buttons
    EXPECT_TRUE(device_.alerts.answer(2));
    EXPECT_TRUE(answers.empty());  // never inside the answer itself
    rt_.runFrames(1);
    EXPECT_EQ(answers, std::vector<int>{2});
    EXPECT_TRUE(device_.alerts.answer(3));
    rt_.runFrames(1);
    EXPECT_TRUE(device_.alerts.answer(1));
    rt_.runFrames(1);
    EXPECT_EQ(answers, (std::vector<int>{2, 13, 101}));
    EXPECT_FALSE(device_.alerts.answer(1));  // none open
    const auto& r = device_.alerts.record();
    ASSERT_EQ(r.size(), 3u);
    // Four buttons were asked for and three are kept.
    EXPECT_EQ(r[1].buttons.size(), 3u);
    // An alert without buttons gets an OK, or nothing could answer it.
    EXPECT_EQ(r[2].buttons, std::vector<std::string>{"OK"});
}

// The scheme decides, in upper or lower case. A link with nothing after its scheme, with a line
// break inside or with no scheme is refused too.
TEST_F(DeviceTest, OnlyWebAndMailLinksLeaveTheGame) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.org/privacy", true}, {"HTTP://example.org", true},
        {"mailto:hello@example.org", true},    {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},        {"https:", false},
        {"https://a.org/\nrm", false},         {"example.org", false},
    };
    for (const auto& c : cases) EXPECT_EQ(device_.links.open(c.url), c.opens) << c.url;
    // Just the three links that opened are recorded; the refused ones leave no trace here.
    EXPECT_EQ(device_.links.record().size(), 3u);
}

// Two stores on one file play two devices. Each must see what the other wrote, and setting one key
// must keep the keys the other has set, so a store can't simply write out what it read earlier.
// Values are plain strings to the store, even when they hold JSON.
TEST_F(DeviceTest, TwoDevicesShareTheCloudStore) {
    CloudStore other(device_.cloud.file());
    device_.cloud.set("endsUnlocked", R"(["pyramid"])");
    other.set("endsPossible", R"(["main","skin"])");
    EXPECT_EQ(other.get("endsUnlocked"), std::optional<std::string>(R"(["pyramid"])"));
    EXPECT_EQ(device_.cloud.get("endsPossible"), std::optional<std::string>(R"(["main","skin"])"));
    EXPECT_EQ(device_.cloud.get("nothing"), std::nullopt);
    // Signed out, a store reads nothing and its writes are dropped, so the other device still
    // finds the old value at the end.
    other.setSignedIn(false);
    EXPECT_EQ(other.get("endsUnlocked"), std::nullopt);
    other.set("endsUnlocked", "[]");
    EXPECT_EQ(device_.cloud.get("endsUnlocked"), std::optional<std::string>(R"(["pyramid"])"));
}

TEST_F(DeviceTest, UnreadableCloudFileIsKeptAside) {
    std::ofstream(device_.cloud.file()) << "{ half a store";
    EXPECT_EQ(device_.cloud.get("endsUnlocked"), std::nullopt);
    // Reading alone has already moved the damaged file away, before anything is written.
    EXPECT_FALSE(fs::exists(device_.cloud.file()));
    // The += adds to the file name itself, where / would have named something inside it.
    EXPECT_TRUE(fs::exists(fs::path(device_.cloud.file()) += ".damaged-1"));
    device_.cloud.set("endsUnlocked", "[]");
    EXPECT_EQ(device_.cloud.get("endsUnlocked"), std::optional<std::string>("[]"));
}

TEST_F(DeviceTest, CloudFileNestedTooDeepIsKeptAsideUnread) {
    // The text is valid JSON with its brackets balanced, so only its depth of 100000 speaks
    // against it. The wanted key comes first, so finding nothing shows that the file is refused as
    // a whole and not read up to the deep part.
    std::string deep = R"({"endsUnlocked":"[\"skin\"]","other":)";
    deep += std::string(100000, '[') + std::string(100000, ']') + "}";
    std::ofstream(device_.cloud.file()) << deep;
    EXPECT_EQ(device_.cloud.get("endsUnlocked"), std::nullopt);
    device_.cloud.set("endsUnlocked", "[]");
    EXPECT_EQ(device_.cloud.get("endsUnlocked"), std::optional<std::string>("[]"));
    std::ifstream aside(fs::path(device_.cloud.file()) += ".damaged-1");
    // The file put aside holds exactly the bytes it had, so nothing of the player's data is lost.
    // The empty braces are the iterator that marks the end of the stream.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), deep);
}

TEST_F(DeviceTest, GeneratedCameraShowsALivePicture) {
    Camera& cam = device_.camera;
    ASSERT_TRUE(cam.available());
    // The picture is one shared object that the camera updates in place. The fill holds the same
    // one, so what is painted with it follows the camera without being set again.
    const Picture live = cam.picture();
    EXPECT_EQ(cam.fill().image.picture, live);
    rt_.runFrames(1);
    EXPECT_EQ(live->version, 0u);  // off until started
    ASSERT_TRUE(cam.start());
    rt_.runFrames(1);
    // Pixels and version are kept by value, because live itself will have moved on 30 frames
    // later.
    const auto first = live->pixels;
    const auto version = live->version;
    rt_.runFrames(30);
    EXPECT_GT(live->version, version);
    EXPECT_NE(live->pixels, first);
    EXPECT_TRUE(cam.save(dir_ / "userphoto.png"));
    EXPECT_TRUE(loadPictureFile(dir_ / "userphoto.png"));
    cam.stop();
    // A camera without a source reports itself unavailable and fails to start, so callers need no
    // check for null.
    EXPECT_FALSE(Camera(nullptr).available());
    EXPECT_FALSE(Camera(nullptr).start());
}

TEST_F(DeviceTest, HeadlessScriptAnswersAnAlertAndPlugsTheChargerIn) {
    int pressed = 0;
    device_.alerts.show("Exit", "Do you want to quit playing?", {"Close game", "Cancel"},
                        [&](int b) { pressed = b; });
    device_.haptics.pulse(Pulse::Medium);
    StateReport report;
    // Registers what the report will contain; the values are read when the script's state command
    // writes the file.
    addDeviceState(report, device_, audio_);
    const auto stateFile = dir_ / "state.json";
    // The wait matters: an alert's callback runs with a later frame, so without it the state could
    // be written before the answer had arrived.
    auto parsed =
        parseScript("charger charging\nalert 2\nwait 2\nstate " + stateFile.string() + "\n", "run.txt");
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(parsed));
    ScriptRunner runner(rt_, scriptHooks(device_), report);
    const auto error = runner.run(std::get<std::vector<ScriptCommand>>(parsed), "run.txt");
    ASSERT_FALSE(error) << error->message();
    EXPECT_EQ(pressed, 2);

    std::ifstream in(stateFile);
    const auto state = nlohmann::json::parse(in);
    EXPECT_EQ(state["charger"], "charging");
    ASSERT_EQ(state["alerts"].size(), 1u);
    EXPECT_EQ(state["alerts"][0]["answer"], 2);
    // The answer counts from 1 and the JSON array from 0, so button 2 is at index 1.
    EXPECT_EQ(state["alerts"][0]["buttons"][1], "Cancel");
    EXPECT_EQ(state["haptics"][0]["kind"], "medium");
    // All 32 channels are listed under their numbers as text, with a null file where nothing
    // plays.
    EXPECT_EQ(state["channels"].size(), 32u);
    EXPECT_TRUE(state["channels"]["32"]["file"].is_null());
    EXPECT_EQ(state["volume"]["level"], device_.volume.level());

    // A second answer finds no alert open, and the script says where.
    auto again = parseScript("alert 1\n", "again.txt");
    const auto second = runner.run(std::get<std::vector<ScriptCommand>>(again), "again.txt");
    // A command that fails ends the run with an error carrying its line in the script.
    ASSERT_TRUE(second);
    EXPECT_EQ(second->line, 1);
}

TEST_F(DeviceTest, StateShowsWhatEachChannelPlays) {
    vgtest::writeWav(dir_ / "audio/beep.wav", 300);
    // Set up before anything plays, so the values below can only come from the moment of build().
    StateReport report;
    addDeviceState(report, device_, audio_);
    audio_.play(audio_.loadSound("audio/beep.wav"), 3, true);
    audio_.play(audio_.loadSound("audio/beep.wav"), 4);
    audio_.setVolume(4, 0.25);
    rt_.advanceMs(500);  // channel 4's sound has ended, channel 3's loops on
    const auto state = report.build(rt_);
    EXPECT_EQ(
        state["channels"]["3"],
        (nlohmann::json{{"file", "audio/beep.wav"}, {"looped", true}, {"volume", 1.0}, {"playing", true}}));
    // The 300 ms sound is over after 500 ms, so file and playing are cleared. The volume belongs
    // to the channel and stays at 0.25.
    EXPECT_EQ(state["channels"]["4"],
              (nlohmann::json{{"file", nullptr}, {"looped", false}, {"volume", 0.25}, {"playing", false}}));
}
