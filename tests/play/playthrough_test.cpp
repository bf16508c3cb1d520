// tests/play/playthrough_test.cpp: the whole game played through the verdigale executable, from an empty data
// folder to every ending, in the order a player finds them, one sitting per ending: the game starts on the
// title, the player walks the intro into a chapter, plays it to its end screen, and leaves it for the tree,
// which is looked at before the game quits. Set VG_PLAY_CAPTURES to a folder to keep the tree's pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "game/main/tree/tree_data.h"
#include "tests/play/calendar_road.h"
#include "tests/play/chat_road.h"
#include "tests/play/intro_road.h"
#include "tests/play/run_verdigale.h"
#include "tests/play/skin_road.h"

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
    const char* options;
};
void PrintTo(const Platform& p, std::ostream* os) {
    *os << p.what;
}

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

    std::string options() const {
        return std::string("--screen 270x480 --clock 2024-05-01T08:00 --temp-dir ") +
               run_.file("tmp").string() + " " + platform_.options;
    }

private:
    // Every ending found is a blossom (but the main road's, which stays hidden until the final), and every
    // ending made possible whose own twig has not grown is a bud, locked when only teased, once the twig it
    // sits on has grown (a twig grows when its ending is found, or as the way to a later ending on it).
    static void expectTheTreeShows(const json& tree, const json& unlocked, const json& possible) {
        for (const std::string name : unlocked)
            EXPECT_TRUE(name == "main" || listed(tree["blossoms"], name)) << name << " " << tree["blossoms"];
        std::set<std::string> grown, buds, teased;
        for (const json& twig : tree["twigs"])
            if (twig["grown"]) grown.insert(twig["name"]);
        for (const json& bud : tree["buds"]) (bud["teasing"] ? teased : buds).insert(bud["name"]);
        for (std::string name : possible) {
            const bool teaser = name.ends_with('#');
            if (teaser) name.pop_back();
            if (name == "main" || grown.contains(name) || !grown.contains(parentTwig(name))) continue;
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

    // The skin again, all ten lines painted: the rubber stars pulled onto the scars one by one, each picked
    // up where the springs to the others left it, then the piercing.
    p.find("skin",
           road::intoTheSkin() + road::paintAllLines() + road::pullOntoScar({264, 233}, 2) +
               road::pullOntoScar({164, 176}, 4) + road::pullOntoScar({299, 480}, 3) +
               road::pullOntoScar({201, 319}, 5) + road::pullOntoScar({279, 359}, 1) +
               "wait 8\ntap 192 311\nwait 10\n",
           {});

    // The calendar from the window's set: its pad torn down to the red sheet.
    p.find("calendar", road::theCalendarsEnding(), {"chat"});

    // The chat from its spot beside the window: two texts, a photo, and the star key.
    const std::string opened = road::intoTheMessenger() + road::waitForTheMessages() + road::raiseKeyboard;
    const json keys = p.peek(opened)["chapter"]["chat"];
    const std::string typed = opened + road::typeAndSend(keys, {"hi", "yo"}) + road::photoAndSymbols(keys);
    const json star = p.peek(typed)["chapter"]["chat"]["starKey"];
    ASSERT_TRUE(star.is_array()) << "the star key on the second symbol page";
    p.find("chat", typed + "tap " + road::at(star[0], star[1]) + "\nwait 60\n",
           {"food", "poem", "airport", "wobble#"});

    // The milk from the skin: its rubber stars laid as the sign's triangle, the carton tilted and turned.
    p.find("milk",
           road::intoTheSkin() + road::paintAllLines() + road::intoTheMilk() + road::theMilksPhotoPressed(),
           {"movie"});

    // The tear from the inverted mountain, begun on an unplugged phone and ended by plugging it in.
    p.find("tear",
           "charger unplugged\n" + road::intoTheTear() +
               "wait 400\ncharger charging\nwait 200\ntap 192 619.4\nwait 10\n",
           {});
}

INSTANTIATE_TEST_SUITE_P(Platforms, PlayThrough,
                         testing::Values(Platform{"ios", ""}, Platform{"android", "--platform android"}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace vgtest
