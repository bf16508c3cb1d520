// tests/play/playthrough_test.cpp: the whole game played through the verdigale executable, from an empty data
// folder to every ending, in the order a player finds them, one sitting per ending: the game starts on the
// title, the player walks the intro into a chapter, plays it to its end screen, and leaves it for the tree,
// which is looked at before the game quits. A last sitting plays the final, its end screen and the credits.
// Set VG_PLAY_CAPTURES to a folder to keep the tree's pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/main/tree/tree_data.h"
#include "tests/play/airport_steps.h"
#include "tests/play/art_hands.h"
#include "tests/play/art_road.h"
#include "tests/play/calendar_road.h"
#include "tests/play/chat_road.h"
#include "tests/play/comic_steps.h"
#include "tests/play/error_steps.h"
#include "tests/play/final_road.h"
#include "tests/play/flipbook_steps.h"
#include "tests/play/food_steps.h"
#include "tests/play/gaming_steps.h"
#include "tests/play/intro_road.h"
#include "tests/play/knit_steps.h"
#include "tests/play/movie_road.h"
#include "tests/play/poem_steps.h"
#include "tests/play/pyramid_steps.h"
#include "tests/play/run_verdigale.h"
#include "tests/play/skin_road.h"
#include "tests/play/twin.h"
#include "tests/play/wobble_steps.h"

namespace vgtest {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The end button shows 2500 ms after the end screen opens, under the window; the tree then grows the new twig
// and opens its blossom.
const std::string leaveTheEndScreen = "wait 300\ntap 192 546.5\nwait 400\n";

bool listed(const json& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

struct Platform {
    const char* what;
    bool android;
};
void PrintTo(const Platform& p, std::ostream* os) {
    *os << p.what;
}

// The calendar's pages and the airport's board show the days from here.
constexpr const char* clock = "2024-05-01T08:00";

// A player's progress over sittings on one data folder, checked after every ending.
class Player {
public:
    explicit Player(const Platform& platform)
        : platform_(platform), run_(std::string("playthrough_") + platform.what) {}

    // Starts the game on the data folder as it stands, plays `script` from the title, which must reach
    // `ending`'s end screen, and leaves it for the tree. Then `ending` and `alsoFound` must be recorded,
    // `opened` must be among the possible endings, and the tree must show what the record holds.
    void find(const std::string& ending, const std::string& script, const std::vector<std::string>& opened,
              const std::vector<std::string>& alsoFound = {}) {
        SCOPED_TRACE(ending);
        ++sittings_;
        const fs::path ended = run_.file(ending + "-ended.json"), tree = run_.file(ending + "-tree.json");
        ASSERT_TRUE(run_.play(script + "state " + ended.string() + "\n" + leaveTheEndScreen + "state " +
                                  tree.string() + "\ncapture " + picture(ending).string() + "\n",
                              options()));
        const json end = run_.json(ended);
        EXPECT_EQ(end["gamePhase"], "endScreen");

        const json unlocked = run_.json(run_.data() / "endsUnlocked.json");
        EXPECT_TRUE(listed(unlocked, ending)) << unlocked.dump();
        found_.push_back(ending);
        found_.insert(found_.end(), alsoFound.begin(), alsoFound.end());
        for (const std::string& name : found_) EXPECT_TRUE(listed(unlocked, name)) << name << " was kept";

        const json possible = run_.json(run_.data() / "endsPossible.json");
        for (const std::string& name : opened) EXPECT_TRUE(listed(possible, name)) << possible.dump();

        const json state = run_.json(tree);
        EXPECT_EQ(state["gamePhase"], "tree");
        expectTheTreeShows(state["tree"], unlocked, possible);
    }

    // The last sitting, once every ending is found: a dot on each blossom of the intro's tree set opens the
    // final, whose ink drop ends on the main road's end screen; its end button leads through the credits
    // back to the tree, where the main road's blossom shows at last and the final's bud is gone.
    void finish() {
        SCOPED_TRACE("final");
        ++sittings_;
        const json spots = peek(road::titleToIntro())["intro"]["finalSpots"];
        ASSERT_EQ(spots.size(), 19u) << "one place on each blossom";
        const fs::path ending = run_.file("final-ended.json"), credits = run_.file("final-credits.json"),
                       tree = run_.file("final-tree.json");
        road::FinalLooks look;
        look.ending = ending.string();
        look.credits = credits.string();
        ASSERT_TRUE(run_.play(road::titleToIntro() + road::dotsOn(spots) + road::throughTheFinal(look) +
                                  "state " + tree.string() + "\ncapture " + picture("final").string() + "\n",
                              options()));
        EXPECT_EQ(run_.json(ending)["gamePhase"], "endScreen");
        EXPECT_EQ(run_.json(run_.data() / "finalEndUnlocked.json"), true);
        EXPECT_EQ(run_.json(credits)["creditsPage"], 1) << "the credits follow the end screen";

        const json unlocked = run_.json(run_.data() / "endsUnlocked.json");
        EXPECT_EQ(unlocked.size(), 19u) << unlocked.dump();
        for (const std::string& name : found_) EXPECT_TRUE(listed(unlocked, name)) << name << " was kept";
        const json state = run_.json(tree);
        EXPECT_EQ(state["gamePhase"], "tree");
        EXPECT_FALSE(state["intro"]["finalMode"]);
        EXPECT_EQ(state["creditsPage"], 0);
        expectTheTreeShows(state["tree"], unlocked, run_.json(run_.data() / "endsPossible.json"), true);
    }

    // The lines a player plays in one sitting who looks at the screen before each touch: `decide` plays them
    // on a twin of the game started on a copy of the data folder as it stands, after the lines of `opening`.
    std::string choose(const std::string& opening, const std::function<void(Twin&)>& decide) const {
        const fs::path copy = run_.file("twin");
        fs::remove_all(copy);
        fs::copy(run_.data(), copy, fs::copy_options::recursive);
        std::string script;
        {
            Twin twin(copy, run_.file("twin-tmp"), device());
            twin.play(opening);
            decide(twin);
            EXPECT_EQ(twin.game.gamePhase, "endScreen") << "the twin's play did not reach the end screen";
            script = twin.script();
        }
        fs::remove_all(copy);
        fs::remove_all(run_.file("twin-tmp"));
        return script;
    }

    // What the screen shows after `script`, played on a copy of the data folder as it stands: a player
    // looking before the next touch, for the chapters whose buttons lie where their report says.
    json peek(const std::string& script) const {
        const fs::path copy = run_.file("peek"), probe = run_.file("peek.json");
        fs::remove_all(copy);
        fs::copy(run_.data(), copy, fs::copy_options::recursive);
        const bool played =
            run_.play(script + "state " + probe.string() + "\n", options() + " --data-dir " + copy.string());
        fs::remove_all(copy);
        return played ? run_.json(probe) : json{};
    }

    // A quarter-size phone screen keeps the drawing cheap; the content is the phone's 384 units across.
    std::string options() const {
        return std::string("--screen 270x480 --clock ") + clock + " --temp-dir " + run_.file("tmp").string() +
               (platform_.android ? " --platform android" : "");
    }
    engine::DeviceOptions device() const {
        engine::DeviceOptions d;
        d.platform = platform_.android ? "android" : "ios";
        d.screenWidth = 270;
        d.screenHeight = 480;
        d.clock = engine::parseDateTime(clock);
        return d;
    }

private:
    // Every ending found is a blossom (but the main road's, which stays hidden until the final is done), and
    // every ending made possible whose own twig has not grown is a bud, locked when only teased, once the
    // twig it sits on has grown (a twig grows when its ending is found, or as the way to a later ending on
    // it). The final's bud goes once the final is done.
    static void expectTheTreeShows(const json& tree, const json& unlocked, const json& possible,
                                   bool finalDone = false) {
        for (const std::string name : unlocked)
            EXPECT_TRUE((name == "main" && !finalDone) || listed(tree["blossoms"], name))
                << name << " " << tree["blossoms"];
        std::set<std::string> grown, buds, teased;
        for (const json& twig : tree["twigs"])
            if (twig["grown"]) grown.insert(twig["name"]);
        for (const json& bud : tree["buds"]) (bud["teasing"] ? teased : buds).insert(bud["name"]);
        if (finalDone) {
            EXPECT_FALSE(buds.contains("final") || teased.contains("final")) << tree["buds"];
        }
        for (std::string name : possible) {
            const bool teaser = name.ends_with('#');
            if (teaser) name.pop_back();
            if (name == "main" || (name == "final" && finalDone) || grown.contains(name) ||
                !grown.contains(parentTwig(name)))
                continue;
            EXPECT_TRUE((teaser ? teased : buds).contains(name))
                << name << (teaser ? " teased" : "") << " " << tree["buds"];
        }
    }
    static std::string parentTwig(const std::string& name) {
        for (const auto& row : vg::tree_data::connectTwigData)
            if (row.child == name) return std::string(row.parent);
        return "";
    }

    // Into VG_PLAY_CAPTURES when it is set, to be looked at, else beside the run's other files.
    fs::path picture(const std::string& ending) const {
        const std::string name = "playthrough-" + std::string(platform_.what) + "-" +
                                 (sittings_ < 10 ? "0" : "") + std::to_string(sittings_) + "-" + ending +
                                 ".png";
        const char* keep = std::getenv("VG_PLAY_CAPTURES");
        if (!keep) return run_.file(name);
        fs::create_directories(keep);
        return fs::path(keep) / name;
    }

    Platform platform_;
    VerdigaleRun run_;
    std::vector<std::string> found_;
    int sittings_ = 0;
};

std::string theMovie(bool android) {
    using namespace movie_road;
    const MovieScreen screen;
    MovieScript s(intoTheArt() + ripTheMargins());
    (android ? pauseAndroid : pauseIos)(s, screen, false, {});
    s.wait(34).accel(0, -1).wait(60).accel(0.7, -0.7).wait(150);
    s.touch("began", screen.corner).touch("ended", screen.corner).wait(10);
    return s.text();
}

class PlayThrough : public testing::TestWithParam<Platform> {};

TEST_P(PlayThrough, FromAnEmptyDataFolderToEveryEnding) {
    Player p(GetParam());

    // The main road: through the intro into the pyramid, its world turned on to the house's lit window. The
    // tree that follows finds a blossom on a grown twig and records the main road's ending too.
    p.find("pyramid", road::intoThePyramid() + road::turnThePyramid(80) + "wait 120\ntap 192 341\nwait 60\n",
           {"skin", "art"}, {"main"});
    if (HasFailure()) return;

    // The skin from the intro's star set: the sign painted and the sky turned to its final star, which
    // shines there once the sky stands still.
    p.find("zodiac",
           road::intoTheSkin() + road::paintTheSign() + road::turnTheSky() + "tap 180 100\nwait 10\n",
           {"tear"});

    // The tear from the inverted mountain, begun on an unplugged phone and ended by plugging it in.
    p.find("tear",
           "charger unplugged\n" + road::intoTheTear() +
               "wait 400\ncharger charging\nwait 200\ntap 192 619.4\nwait 10\n",
           {});

    // The skin again, all ten lines painted: the rubber stars pulled onto the scars one by one, each picked
    // up where the springs to the others left it, then the piercing.
    p.find("skin",
           road::intoTheSkin() + road::paintAllLines() + road::pullOntoScar({264, 233}, 2) +
               road::pullOntoScar({164, 176}, 4) + road::pullOntoScar({299, 480}, 3) +
               road::pullOntoScar({201, 319}, 5) + road::pullOntoScar({279, 359}, 1) +
               "wait 8\ntap 192 311\nwait 10\n",
           {});

    // The art from the intro's third set: the painting ripped apart, the ball tapped and flown through the
    // styles until it rests and the picture is framed; the sign pressed, the strips pulled out past half, and
    // the push button at the frame's centre.
    p.find("art",
           p.choose(intoTheArt() + "wait 40\n",
                    [](Twin& t) {
                        const auto& art = t.chapter<vg::scenes::Art>("art");
                        hands::ripApart(t, art);
                        hands::tapTheBall(t, art);
                        for (int f = 0; f < 600 && t.game.gamePhase != "shred"; ++f) t.play("wait 1\n");
                        t.play("wait 150\n");  // the frame comes to its place
                        hands::pressTheSign(t, art);
                        t.play(hands::pullStrips(art, t.game._w) + hands::releaseStrips(art, t.game._w));
                        hands::pressThePushButton(t, art);
                    }),
           {"comic"});

    // The calendar from the window's set: its pad torn down to the red sheet.
    p.find("calendar", road::theCalendarsEnding(), {"chat"});

    // The chat from its spot beside the window: two texts, a photo, and the star key.
    const std::string opened = road::intoTheMessenger() + road::waitForTheMessages() + road::raiseKeyboard;
    const json keys = p.peek(opened)["chapter"]["chat"];
    const std::string typed = opened + road::typeAndSend(keys, {"hi", "yo"}) + road::photoAndSymbols(keys);
    const json star = p.peek(typed)["chapter"]["chat"]["starKey"];
    ASSERT_TRUE(star.is_array()) << "the star key on the second symbol page";
    p.find("chat", typed + "tap " + at(star[0], star[1]) + "\nwait 60\n",
           {"food", "poem", "airport", "wobble#"});

    // The airport from the calendar: thirteen pages torn off and a shake on the page that asks where; the
    // board rubbed into its picture, and the odd flap pressed.
    p.find("airport",
           p.choose(road::intoTheCalendar() + road::tearPages(13) + "accel 0 -1 0 shake\nwait 60\n",
                    [](Twin& t) {
                        AirportSteps<Twin> board{t};
                        t.play("wait 150\n");
                        board.rubPicture();
                        t.play("wait 150\n");
                        board.pressTheOddFlap();
                    }),
           {});

    // The poem from the calendar's ninth page, the one that asks who: the rows painted until the house shows,
    // its lit corner pressed, the yellow page rubbed out to the milk's bud, and the "*" pressed.
    p.find("poem",
           p.choose(road::intoTheCalendar() + road::tearPages(9) + "accel 0 -1 0 shake\nwait 40\n",
                    [](Twin& t) {
                        PoemSteps<Twin> poem{t};
                        poem.uncoverHouse();
                        t.play("wait 60\n");
                        poem.pressLitCorner();
                        poem.rubEverything();
                        poem.pressStar();
                        t.play("wait 10\n");
                    }),
           {"milk"});

    // The milk from the skin: its rubber stars laid as the sign's triangle, the carton tilted and turned.
    p.find("milk",
           road::intoTheSkin() + road::paintAllLines() + road::intoTheMilk() + road::theMilksPhotoPressed(),
           {"movie"});

    // The movie from the art's hidden margins, its placeholder clips running 20 s each: the clips paused in
    // their windows, the star stage, the phone leant until the asterisk rests in the big panel's corner.
    p.find("movie", theMovie(GetParam().android), {"error"});

    // The food from the calendar's fourth page: the asterisk's kernel popped, the pudding pressed into the
    // champagne, the label turned to its button, the milkshake made and its cherry pressed.
    const std::string intoTheFood =
        road::intoTheCalendar() + road::tearPages(4) + "accel 0 -1 0 shake\nwait 60\n";
    p.find("food",
           p.choose(intoTheFood,
                    [](Twin& t) {
                        FoodSteps<Twin> food{t};
                        food.intoShake();
                        t.play("wait 30\n");
                        food.makeTheMilkshake();
                        food.pressTheCherry();
                        t.play("wait 10\n");
                    }),
           {"knit", "zodiac"});

    // The wobble from the food's popcorn, pinched to a third: the dot chosen and zoomed into, the disc
    // stroked to its dead point, the asterisk stirred home among the circles and pressed.
    p.find(
        "wobble",
        p.choose(intoTheFood + "touch began 1 0 341\ntouch began 2 300 341\nwait 1\ntouch moved 1 200 341\n"
                               "touch ended 1 200 341\ntouch ended 2 300 341\nwait 30\n",
                 [](Twin& t) {
                     ASSERT_EQ(t.game.twig, "wobble") << "the pinch did not lead into the wobble";
                     WobbleSteps<Twin> wobble{t};
                     wobble.intoSpiral();
                     wobble.stirTheAsteriskHome();
                     for (int press = 0; press < 5 && t.game.gamePhase == "circles"; ++press) {
                         wobble.pressTheAsterisk();
                         t.play("wait 60\n");
                     }
                 }),
        {});

    // The error from the food's champagne: jolted until the cork pops, held upside down until it has poured
    // out; then the alert of the chat's texts, the arm swept round and the hub.
    p.find("error",
           p.choose(intoTheFood,
                    [](Twin& t) {
                        FoodSteps<Twin> food{t};
                        food.intoWine();
                        food.pourIntoTheError();
                        ErrorSteps<Twin>{t}.playToTheEnding();
                    }),
           {"flipbook"});

    // The flipbook from the pyramid: the world turned to 6, where it snaps, and a finger drawn down that
    // looks into the pyramid; the book flipped to its deepest page by force where the screen senses it
    // (the iPhone's), by five fingers where it does not, and the gull on the cube's floor pressed.
    p.find("flipbook",
           p.choose(road::intoThePyramid(),
                    [](Twin& t) {
                        PyramidSteps<Twin> pyramid{t};
                        pyramid.turnTo(6);
                        pyramid.tiltIntoTheFlipbook("1");
                        FlipbookSteps<Twin> book{t};
                        book.flipToTheFinalTree();
                        book.pressTheGull();
                    }),
           {"final"});

    // The gaming from the art's cut-outs: 1 and 4 thrown off the screen's edges and 3 laid on the calendar's
    // hint; then pong, tetris, asteroids and the rocket with the volume buttons, and the end star.
    p.find("gaming",
           p.choose(intoTheArt() + "wait 40\nvolume 0\nwait 1\n",
                    [](Twin& t) {
                        const auto& art = t.chapter<vg::scenes::Art>("art");
                        hands::ripApart(t, art);
                        hands::carry(t, art, 1, {5, t.game._H - 90});
                        hands::carry(t, art, 4, {t.game._W - 5, 200});
                        hands::carry(t, art, 3, art.artGroup()->localToContent({0, 50}), 20);
                        for (int f = 0; f < 120 && t.game.twig != "gaming"; ++f) t.play("wait 1\n");
                        GamingSteps<Twin>{t}.reach(GamingSteps<Twin>::Stage::EndScreen);
                    }),
           {});

    // The knit from the art's cut-outs: 1, 4 and 3 laid into a column, the phone twisted until the snow has
    // brought the star, and the star pressed.
    p.find("knit",
           p.choose(intoTheArt() + "wait 40\n",
                    [](Twin& t) {
                        const auto& art = t.chapter<vg::scenes::Art>("art");
                        hands::ripApart(t, art);
                        hands::stackTheColumn(t, art);
                        for (int f = 0; f < 120 && t.game.twig != "knit"; ++f) t.play("wait 1\n");
                        ASSERT_EQ(t.game.twig, "knit") << "the column did not become the snowman";
                        KnitSteps<Twin> knit{t};
                        knit.twistToTheStar();
                        knit.pressTheStar();
                    }),
           {});

    // The comic from the art: the cut-outs laid as a ramp under the ball's start, the ball tapped and rolled
    // off them into the hole; the view turned by the finger to the asterisk's side and the asterisk pressed.
    p.find("comic",
           p.choose(intoTheArt() + "wait 40\n",
                    [](Twin& t) {
                        const auto& art = t.chapter<vg::scenes::Art>("art");
                        hands::rollIntoTheHole(t, art);
                        for (int f = 0; f < 400 && t.game.twig != "comic"; ++f) t.play("wait 1\n");
                        ASSERT_EQ(t.game.twig, "comic") << "the ball did not roll into the hole";
                        ComicSteps<Twin> comic{t};
                        t.play("wait 120\n");  // every panel flies in
                        comic.turnToTheAsterisk();
                        comic.pressTheAsterisk();
                        comic.letGo();
                    }),
           {});

    // With every ending found, the final from the intro's tree set, its end screen and the credits.
    p.finish();
}

INSTANTIATE_TEST_SUITE_P(Platforms, PlayThrough,
                         testing::Values(Platform{"ios", false}, Platform{"android", true}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace vgtest
