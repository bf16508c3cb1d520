// tests/play/art_run_test.cpp: the art chapter's loose cut-outs, the ball and the framed picture played
// through the verdigale executable from the intro's third set, aimed as a player aims who looks before each
// touch: the lines are chosen on a twin of the game, and the executable's own state files are checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/renderer.h"
#include "game/scenes/art/art.h"
#include "tests/play/art_hands.h"
#include "tests/play/art_road.h"
#include "tests/play/run_verdigale.h"
#include "tests/play/twin.h"

namespace vgtest {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using vg::scenes::Art;

bool listed(const json& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// One sitting in the art chapter: lines chosen on the twin, then played by the executable on a 1080 x 1920
// screen, which writes its state wherever the sitting marked one.
class ArtSitting {
public:
    explicit ArtSitting(const std::string& name) : run_(name) {
        pyramidPlayed(run_.data());
        fs::copy(run_.data(), run_.file("twin"), fs::copy_options::recursive);
        twin_.emplace(run_.file("twin"), run_.file("twin-tmp"), engine::DeviceOptions{});
        twin_->play(intoTheArt() + "wait 40\n");
    }

    Twin& twin() { return *twin_; }
    const Art& art() { return twin_->chapter<Art>("art"); }
    // Waits on the twin, a frame at a time, until the game is in `phase` (at most `frames`).
    void waitFor(const std::string& phase, int frames) {
        for (int f = 0; f < frames && twin_->game.gamePhase != phase; ++f) twin_->play("wait 1\n");
    }
    // The executable writes its state here, under `name`; or just before the last line played so far that
    // begins with `line`.
    void mark(const std::string& name) { marks_.emplace_back(twin_->script().size(), name); }
    void markBefore(const std::string& line, const std::string& name) {
        marks_.emplace_back(twin_->script().rfind("\n" + line) + 1, name);
    }

    bool play() const {
        std::string script = twin_->script();
        // From the last place back, so that each insertion leaves the places before it where they were.
        auto marks = marks_;
        std::stable_sort(marks.begin(), marks.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [at, name] : marks) script.insert(at, "state " + stateFile(name).string() + "\n");
        return run_.play(script, "--screen 1080x1920 --temp-dir " + run_.file("tmp").string());
    }
    json state(const std::string& name) const { return run_.json(stateFile(name)); }
    json art(const std::string& name) const { return state(name)["chapter"]["art"]; }
    json saved(const std::string& file) const { return run_.json(run_.data() / file); }
    fs::path temporary(const std::string& file) const { return run_.file("tmp") / file; }

private:
    fs::path stateFile(const std::string& name) const { return run_.file(name + ".json"); }

    VerdigaleRun run_;
    std::optional<Twin> twin_;
    std::vector<std::pair<size_t, std::string>> marks_;
};

engine::Point centreOf(const json& cutout) {
    return {cutout["x"], cutout["y"]};
}

TEST(ArtRun, CutOutsOneAndFourThrownAndThreeOnTheHintGoToTheGaming) {
    ArtSitting s("art_run_gaming");
    hands::ripApart(s.twin(), s.art());
    s.markBefore("touch ended", "ripped");
    s.mark("apart");
    const double w = s.twin().game._W, h = s.twin().game._H;
    hands::carry(s.twin(), s.art(), 1, {w / 2, h - 100});
    s.mark("hintShows");
    hands::carry(s.twin(), s.art(), 1, {5, h - 90});
    hands::carry(s.twin(), s.art(), 4, {w - 5, 200});
    s.mark("thrown");
    hands::turn(s.twin(), s.art(), 2, 20);
    s.mark("turned");
    const engine::Point three = s.art().cutoutOnScreen(3);
    const engine::Point hint = s.art().artGroup()->localToContent({0, 50});
    hands::carry(s.twin(), s.art(), 3, hint, 20);
    s.mark("handedOff");  // the eyes close over the art chapter
    s.twin().play("wait 20\n");
    s.mark("gaming");
    ASSERT_TRUE(s.play());

    // The ring over the painting's four corners, before the finger lifts.
    const json ripped = s.state("ripped");
    EXPECT_EQ(ripped["gamePhase"], "quadrix");
    EXPECT_GT(ripped["chapter"]["art"]["stamps"], 33);
    const json apart = s.state("apart");
    EXPECT_EQ(apart["gamePhase"], "sheets");
    EXPECT_EQ(apart["chapter"]["art"]["style"], "blobo");
    EXPECT_TRUE(listed(apart["js"]["endsPossible"], "calendar#"));
    ASSERT_EQ(apart["chapter"]["art"]["cutouts"].size(), 4u);
    EXPECT_TRUE(listed(s.state("hintShows")["js"]["endsPossible"], "calendar"));

    // The second finger turned cut-out 2 by 20 degrees; 1 and 4 are thrown away.
    const json turned = s.art("turned")["cutouts"];
    const double before = s.art("thrown")["cutouts"][1]["rotation"];
    EXPECT_NEAR(turned[1]["rotation"].get<double>() - before, 20, 0.01);
    EXPECT_FALSE(turned[0]["loose"]);
    EXPECT_FALSE(turned[3]["loose"]);
    // The executable played what the twin saw.
    EXPECT_NEAR(turned[2]["x"].get<double>(), three.x, 1e-6);
    EXPECT_NEAR(turned[2]["y"].get<double>(), three.y, 1e-6);

    EXPECT_EQ(s.state("gaming")["twig"], "gaming");
    const json stub = s.state("handedOff")["staffelStub"];
    ASSERT_EQ(stub.size(), 6u) << stub.dump();
    EXPECT_LT(std::hypot(stub[2].get<double>() - hint.x, stub[3].get<double>() - hint.y), 20) << stub.dump();
    EXPECT_NEAR(stub[4], 195.84, 1e-9);
    EXPECT_NEAR(stub[5], 69.12, 1e-9);
}

TEST(ArtRun, CutOutTwoThrownAndThreeOverFourOverOneGoToTheKnit) {
    ArtSitting s("art_run_knit");
    hands::ripApart(s.twin(), s.art());
    hands::stackTheColumn(s.twin(), s.art());
    s.twin().play("wait 5\n");
    s.mark("knit");
    ASSERT_TRUE(s.play());

    const json knit = s.state("knit");
    EXPECT_EQ(knit["twig"], "knit");
    const json stub = knit["staffelStub"];
    ASSERT_EQ(stub.size(), 9u) << stub.dump();
    EXPECT_NEAR(stub[0], stub[4], 20) << "cut-outs 1 and 4 in one column";
    EXPECT_NEAR(stub[2], stub[4], 20) << "cut-outs 3 and 4 in one column";
    EXPECT_LT(stub[3], stub[5]) << "3 above 4";
    EXPECT_LT(stub[5], stub[1]) << "4 above 1";
    EXPECT_NEAR(stub[6], 203.52, 1e-9);
    EXPECT_NEAR(stub[7], 69.12, 1e-9);
    EXPECT_NEAR(stub[8], 126.72, 1e-9);
}

TEST(ArtRun, TheBallRollsOffTheLaidCutOutsIntoTheHoleAndTheComicTakesThem) {
    ArtSitting s("art_run_comic");
    hands::rollIntoTheHole(s.twin(), s.art());
    s.mark("tapped");
    s.waitFor("lookComic", 400);
    s.mark("look");
    s.twin().play("wait 60\n");
    s.mark("comic");
    ASSERT_TRUE(s.play());

    const json tapped = s.art("tapped");
    EXPECT_EQ(tapped["style"], "snipwell");
    for (const json& c : tapped["cutouts"]) EXPECT_TRUE(c["loose"]) << c.dump();

    const json look = s.state("look");
    ASSERT_EQ(look["gamePhase"], "lookComic") << "the ball missed the hole: " << look["chapter"].dump();
    const json stub = look["staffelStub"];
    ASSERT_EQ(stub.size(), 13u) << stub.dump();
    const json laid = look["chapter"]["art"]["cutouts"];
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(stub[2 * i], laid[i]["x"], 1e-6) << i;
        EXPECT_NEAR(stub[2 * i + 1], laid[i]["y"], 1e-6) << i;
        EXPECT_NEAR(stub[8 + i], laid[i]["rotation"], 1e-6) << i;
        // Where the touches left them, before the ball was tapped.
        EXPECT_NEAR(centreOf(laid[i]).x, centreOf(tapped["cutouts"][i]).x, 2) << i;
    }
    EXPECT_NEAR(stub[12], 203.52, 1e-9);
    EXPECT_EQ(s.state("comic")["twig"], "comic");
}

TEST(ArtRun, TheBallFallenOutFramesThePictureWhosePulledStripsEndTheChapter) {
    ArtSitting s("art_run_shred");
    hands::ripApart(s.twin(), s.art());
    hands::layTheRamp(s.twin(), s.art(), -30);
    hands::tapTheBall(s.twin(), s.art());
    double lowest = 0;  // the ball's lowest place in the painting, until the picture is framed
    for (int f = 0; f < 600 && s.twin().game.gamePhase != "shred"; ++f) {
        lowest = std::max(lowest, s.art().ball()->y);
        s.twin().play("wait 1\n");
    }
    EXPECT_GT(lowest, s.twin().game._h + 50) << "the ball fell out below the screen";
    s.twin().play("wait 150\n");  // the frame comes to its place
    s.mark("framed");
    hands::pressTheSign(s.twin(), s.art());
    s.mark("sign");
    s.twin().play(hands::pullStrips(s.art(), s.twin().game._w));
    s.mark("pulled");
    s.twin().play(hands::releaseStrips(s.art(), s.twin().game._w));
    hands::pressThePushButton(s.twin(), s.art());
    s.mark("ended");
    ASSERT_TRUE(s.play());

    const json framed = s.state("framed");
    ASSERT_EQ(framed["gamePhase"], "shred");
    EXPECT_TRUE(listed(framed["js"]["endsPossible"], "comic#"));
    EXPECT_TRUE(listed(s.state("sign")["js"]["endsPossible"], "comic"));
    EXPECT_GT(s.art("pulled")["frame"]["uncovered"].get<double>(), 0.54);

    EXPECT_EQ(s.state("ended")["gamePhase"], "endScreen");
    EXPECT_TRUE(listed(s.saved("endsUnlocked.json"), "art"));
    const engine::Picture artwork = engine::loadPictureFile(s.temporary("artwork.png"));
    ASSERT_TRUE(artwork);
    EXPECT_EQ(artwork->width, 1080);
    EXPECT_EQ(artwork->height, 1920);
}

}  // namespace
}  // namespace vgtest
