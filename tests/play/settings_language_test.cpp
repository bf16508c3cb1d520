// The settings page as a player uses it: a drag on the tree's top corner opens it, the language button steps
// to German, closing asks to restart, and the next start speaks German.
#include <gtest/gtest.h>

#include "tests/play/run_verdigale.h"

TEST(SettingsPlay, ACornerDragOpensThePageAndAChosenLanguageHoldsFromTheNextStart) {
    const vgtest::VerdigaleRun run("settings_language");
    const std::string script =
        "wait 250\n"
        "tap 192 340\n"  // the title tap
        "wait 90\n"
        "drag 374 20 374 60 10\n"  // the top-right corner pulls the page down
        "wait 100\n"
        "tap 140 241\nwait 5\n"  // the language button: English, then German
        "tap 140 241\nwait 5\n"
        "tap 374 662\nwait 5\n"  // the bottom-right corner closes the page and asks
        "alert 1\n"              // "Okay"
        "wait 80\n";
    ASSERT_TRUE(run.play(script, "--state " + run.file("first.json").string()));
    const auto first = run.json(run.file("first.json"));
    EXPECT_EQ(first["systemLanguage"], "en") << "the running game keeps its language";
    ASSERT_EQ(first["alerts"].size(), 1u);
    EXPECT_EQ(first["alerts"][0]["title"], "Deutsche Sprache");
    EXPECT_EQ(first["alerts"][0]["answer"], 1);
    EXPECT_EQ(run.json(run.data() / "chosenSystemLanguage.json"), "de");
    EXPECT_EQ(run.json(run.data() / "useOriginalVoice.json"), false);

    ASSERT_TRUE(run.play("wait 3\n", "--state " + run.file("next.json").string()));
    const auto next = run.json(run.file("next.json"));
    EXPECT_EQ(next["systemLanguage"], "de");
    EXPECT_EQ(next["speakerType"], "de_girl");
}
