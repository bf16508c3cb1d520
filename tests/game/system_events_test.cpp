// tests/game/system_events_test.cpp: the application's return to the foreground and the back key with its
// three outcomes and the exit alert.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/data/endings_data.h"
#include "game/main/shell/system_events.h"
#include "tests/game/test_game.h"

namespace {

using vg::BackAction;
using vg::ResumeAction;

// One row of the resume table. The text in `what` labels a failure through PrintTo and also
// becomes the test's name through nameOf, where spaces and punctuation drop out. Two rows of one
// suite must therefore still differ in their letters and digits, because GoogleTest rejects
// duplicate names.
struct ResumeCase {
    const char* what;
    bool android;
    const char* twig;
    const char* gamePhase;
    ResumeAction expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const ResumeCase& c, std::ostream* os) {
    *os << c.what;
}

class Resume : public testing::TestWithParam<ResumeCase> {};

// The decision is a plain function of platform, chapter and phase, so the table calls it directly
// and needs no running game.
TEST_P(Resume, ActsOnlyOnAndroidAndOnlyWhereTheMomentIsLost) {
    const ResumeCase& c = GetParam();
    EXPECT_EQ(vg::resumeAction(c.android, c.twig, c.gamePhase), c.expected);
}

// The rows come in contrasting pairs. "rotatePopup" closes while "rotate" in the same chapter runs
// on, so matching the chapter alone would fail. The two phone rows repeat the first two Android
// rows with the platform flag turned, and both must give Nothing.
INSTANTIATE_TEST_SUITE_P(
    SystemEvents, Resume,
    testing::Values(
        ResumeCase{"end of the intro returns to the tree", true, "main", "mainEnd", ResumeAction::BackToTree},
        ResumeCase{"the tree is rebuilt", true, "main", "tree", ResumeAction::RebuildTree},
        ResumeCase{"the error chapter's popup closes", true, "error", "rotatePopup",
                   ResumeAction::BackToTree},
        ResumeCase{"the art chapter's shredding closes", true, "art", "shred", ResumeAction::BackToTree},
        ResumeCase{"another phase of a closing chapter runs on", true, "error", "rotate",
                   ResumeAction::Nothing},
        ResumeCase{"a chapter runs on", true, "pyramid", "pyramid", ResumeAction::Nothing},
        ResumeCase{"the intro runs on", true, "main", "set3", ResumeAction::Nothing},
        ResumeCase{"a phone leaves the tree alone", false, "main", "tree", ResumeAction::Nothing},
        ResumeCase{"a phone leaves the end of the intro alone", false, "main", "mainEnd",
                   ResumeAction::Nothing}),
    vgtest::nameOf<ResumeCase>);

TEST(SystemEvents, ResumeForgetsEveryFingerOnEveryPlatform) {
    for (const auto& device : {vgtest::iPhone(), vgtest::androidPhone()}) {
        vgtest::TestGame t(device);
        t.game.start();
        // The finger state is written by hand with no touch event behind it, so no later end can
        // clear it. An empty list after the next frame is therefore the work of the resume event.
        t.game.touchId = {1, 2};
        t.game.touching = true;
        t.runtime.inject(engine::ResumeEvent{});
        t.runtime.runFrames(1);
        EXPECT_TRUE(t.game.touchId.empty());
        EXPECT_FALSE(t.game.touching);
    }
}

// The rows fix the order of the tests: the veil beats everything, then the visible menu button,
// then the page, and the quit question is what remains. With the menu shown and a slide of 67 the
// result is still BackToTree, and a slide of 1 already counts as a page in view.
TEST(SystemEvents, TheBackKeyActsInItsOrder) {
    struct Case {
        const char* what;
        bool menu, veil;
        double slide;
        BackAction expected;
    };
    for (const Case& c : {
             Case{"in a chapter or the intro, back to the tree", true, false, 0, BackAction::BackToTree},
             Case{"the menu button wins over an open page", true, false, 67, BackAction::BackToTree},
             Case{"on the tree with the page in view, close it", false, false, 1, BackAction::CloseSettings},
             Case{"on the tree with the page closed, ask to quit", false, false, 0, BackAction::AskToQuit},
             Case{"while the eyes close, nothing", true, true, 0, BackAction::Nothing},
             Case{"while the eyes close on the tree, no exit alert", false, true, 0, BackAction::Nothing},
         }) {
        EXPECT_EQ(vg::backAction(c.menu, c.veil, c.slide), c.expected) << c.what;
    }
}

class BackKey : public testing::Test {
protected:
    // Puts the game into the state where the key would ask to quit. The menu button and the veil
    // are both hidden, since either would answer the key before the page or the alert is
    // considered. Tests then change just the condition they are about.
    void SetUp() override {
        t.game.start();
        t.game.menuBtn.sprite->isVisible = false;
        t.game.blinkBg->isVisible = false;
    }
    // Sends one phase of one key and runs the frame in which the game handles it. No release
    // follows a press, so a test that needs one must ask for KeyPhase::Up itself.
    void press(const std::string& key, engine::KeyPhase phase = engine::KeyPhase::Down) {
        t.runtime.inject(engine::KeyEvent{key, phase});
        t.runtime.runFrames(1);
    }
    const std::vector<engine::AlertRecord>& alerts() const { return t.device.alerts.record(); }
    vgtest::TestGame t;
};

TEST_F(BackKey, OnTheTreeAsksWhetherToQuitAndTheFirstButtonQuits) {
    press("back");
    // The count is asserted, not expected, because the lines below index the first record and must
    // not run on an empty list.
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0].title, "Exit");
    EXPECT_EQ(alerts()[0].message, "Do you want to quit playing?");
    EXPECT_EQ(alerts()[0].buttons, (std::vector<std::string>{"Close game", "Cancel"}));
    // The first alert is still unanswered here, so a second press must not stack another one on
    // top.
    press("back");
    EXPECT_EQ(alerts().size(), 1u) << "one exit alert at a time";
    // Answers count from 1 in the order of the button list: 1 is "Close game" and 2 is "Cancel".
    // The result is read after one more frame.
    ASSERT_TRUE(t.device.alerts.answer(1));
    t.runtime.runFrames(1);
    EXPECT_TRUE(t.device.quitRequested());
}

// Guards the release of the one-alert rule: once the alert is answered, even by Cancel, the next
// press must be able to open a second one.
TEST_F(BackKey, CancelKeepsTheGameAndTheNextPressAsksAgain) {
    press("back");
    ASSERT_TRUE(t.device.alerts.answer(2));
    t.runtime.runFrames(1);
    EXPECT_FALSE(t.device.quitRequested());
    press("back");
    EXPECT_EQ(alerts().size(), 2u);
}

TEST_F(BackKey, TheKeyBActsLikeItAndOtherKeysAndReleasesAreLeftAlone) {
    press("b");
    EXPECT_EQ(alerts().size(), 1u);
    for (const char* other : {"volumeUp", "left", "space", "r"}) press(other);
    press("back", engine::KeyPhase::Up);
    EXPECT_EQ(alerts().size(), 1u);
}

TEST_F(BackKey, WithThePageInViewClosesIt) {
    // A slide of 30 out of 67 with direction 1 is a page halfway through opening, still held by a
    // finger. The key has to turn the direction to -1 and also drop the drag. The slide itself
    // then closes over the following frames, which is why the test checks the direction and not
    // the position.
    t.game.settingsSlide = 30;
    t.game.settingsSlideDir = 1;
    t.game.settingsDragging = true;
    press("back");
    EXPECT_EQ(t.game.settingsSlideDir, -1);
    EXPECT_FALSE(t.game.settingsDragging);
    EXPECT_TRUE(alerts().empty());
}

TEST_F(BackKey, WhileTheEyesCloseAskNothing) {
    // Apart from the veil this is the state in which the key would ask to quit, so the missing
    // alert is due to the veil alone.
    t.game.blinkBg->isVisible = true;
    press("back");
    EXPECT_TRUE(alerts().empty());
}

}  // namespace

namespace {

// `acts` is the expected answer for both keys at once: whether a screenshot file appears and
// whether the final opens.
struct DeveloperCase {
    const char* what;
    const char* environment;
    bool acts;
};

void PrintTo(const DeveloperCase& c, std::ostream* os) {
    *os << c.what;
}

class DeveloperKeys : public testing::TestWithParam<DeveloperCase> {};

// The desktop preview's keys: "s" saves a screenshot beside the progress, "p" opens the final at once.
TEST_P(DeveloperKeys, ExistOnlyInTheDesktopPreview) {
    engine::DeviceOptions device = vgtest::iPhone();
    device.environment = GetParam().environment;
    vgtest::TestGame t(device);
    t.game.start();
    // Every ending is recorded as unlocked in both cases, which leaves the environment as the one
    // difference between them.
    t.game.js.endsUnlocked.assign(vg::data::endingNames.begin(), vg::data::endingNames.end());
    t.runtime.runFrames(5);
    for (const char* key : {"s", "p"}) {
        t.runtime.inject(engine::KeyEvent{key, engine::KeyPhase::Down});
        t.runtime.runFrames(1);
    }
    const auto files = vgtest::filesIn(t.documents);
    // filesIn gives paths relative to the documents folder, so the prefix matches a screenshot
    // lying directly in that folder and not one in a subfolder.
    const bool shot = std::any_of(files.begin(), files.end(),
                                  [](const std::string& f) { return f.starts_with("screenshot_"); });
    EXPECT_EQ(shot, GetParam().acts);
    EXPECT_EQ(t.game.finalMode, GetParam().acts);
}

INSTANTIATE_TEST_SUITE_P(SystemEvents, DeveloperKeys,
                         testing::Values(DeveloperCase{"the desktop preview", "simulator", true},
                                         DeveloperCase{"a device", "device", false}));

}  // namespace
