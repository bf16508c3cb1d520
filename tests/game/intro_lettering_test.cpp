// tests/game/intro_lettering_test.cpp: the hand-lettered poem line, its rows, accents, fallback glyphs,
// underlines and the narrator's reading of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/text/utf8.h"
#include "tests/game/intro_fixture.h"
#include "tests/game/test_game.h"

namespace vgtest {
namespace {

using vg::LetterSprite;

// The intro with its first line replaced.
struct Lettered : IntroGame {
    // The line is replaced before the intro starts, because starting it lays out the letters of
    // the first set. The base class only prepares the game.
    explicit Lettered(const std::string& line, IntroGameOptions options = {})
        : IntroGame(std::move(options)) {
        game.textData["main"][0] = line;
        startIntro();
    }
    const std::vector<LetterSprite>& letters() { return intro().letterSprites(); }
    // Accents appear as empty strings, and the space and the "*" marker at the end of the line are
    // included.
    std::vector<std::string> keys() {
        std::vector<std::string> k;
        for (const auto& l : letters()) k.push_back(l.letter);
        return k;
    }
};

TEST(Lettering, BreakStartsALowerRowAndTheBlockRestsOnTheBaseline) {
    // The "#" only breaks the row and leaves no letter of its own.
    Lettered t("ab#c");
    ASSERT_EQ(t.keys(), (std::vector<std::string>{"a", "b", "c", " ", "*"}));
    const auto& l = t.letters();
    EXPECT_NEAR(l[2].node->y - l[1].node->y, 40, 2);
    EXPECT_NEAR(l[2].node->y, t.game.lineText->y, 8);  // the lower row lies on the baseline, give or take
    EXPECT_NEAR(l[0].node->y, t.game.lineText->y - 40, 8);
    ASSERT_EQ(t.intro().underlineMeshes().size(), 2u);
    // The table has two entries for each column of the underline, one for each vertex, and both
    // name the letter they follow. The upper row holds letters 0 and 1; the lower row holds 2 to
    // 4, with the space and the marker.
    EXPECT_EQ(t.intro().underlineMeshes()[0].connectionTable, (std::vector<int>{0, 0, 1, 1}));
    EXPECT_EQ(t.intro().underlineMeshes()[1].connectionTable, (std::vector<int>{2, 2, 3, 3, 4, 4}));
}

TEST(Lettering, AccentsAreLaidBeforeTheirLetter) {
    Lettered t("éç");
    ASSERT_EQ(t.keys(), (std::vector<std::string>{"", "e", "", "c", " ", "*"}));
    const auto& l = t.letters();
    EXPECT_EQ(l[0].frames, 8);
    // An accent leaves isSprite unset, which is neither true nor false, so code that reads the
    // value must test for it first.
    EXPECT_FALSE(l[0].isSprite.has_value());
    // y grows downwards, so -5 lifts the acute above its letter.
    EXPECT_EQ(l[0].yOffset, -5);
    EXPECT_DOUBLE_EQ(l[0].node->x, l[1].node->x);
    EXPECT_NEAR(l[1].node->y - l[0].node->y, 5, 2);
    EXPECT_EQ(l[2].yOffset, 0);  // the cedilla hangs at the letter's own height
    EXPECT_NEAR(l[3].node->y - l[2].node->y, 0, 2);
    const int acute = l[0].node.as<engine::Sprite>()->sheetFrame();
    // The eight frames of the acute take sheet frames 251 to 258, and any of them may be showing.
    EXPECT_GE(acute, 251);
    EXPECT_LE(acute, 258);
}

struct FallbackCase {
    const char* what;
    const char* line;
    std::vector<bool> drawn;  // isSprite of each letter, the marker's included
};

void PrintTo(const FallbackCase& c, std::ostream* os) {
    *os << c.what;
}

class Fallback : public ::testing::TestWithParam<FallbackCase> {};

// The space follows the line: one foreign letter among Latin ones leaves it drawn, but in a line
// wholly without glyphs it uses the system font too. The marker is drawn in each case. Reading
// isSprite with value() would throw for an accent, so the lines here have none.
TEST_P(Fallback, CharactersWithoutGlyphsUseSystemFonts) {
    Lettered t(GetParam().line);
    std::vector<bool> drawn;
    for (const auto& l : t.letters()) drawn.push_back(l.isSprite.value());
    EXPECT_EQ(drawn, GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Lettering, Fallback,
    ::testing::Values(FallbackCase{"latin line", "ab", {true, true, true, true}},
                      FallbackCase{"one letter in the middle", "a\u0436b", {true, false, true, true, true}},
                      FallbackCase{"a whole japanese line", "\u65e5\u672c", {false, false, false, true}}),
    nameOf<FallbackCase>);

TEST(Lettering, ThaiMarksJoinTheLetterBeforeThem) {
    IntroGame t;
    // The language has to be set before the intro starts, as the letters are laid out then.
    t.game.systemLanguage = "th";
    t.game.textData["main"][0] = "\u0e01\u0e34\u0e48\u0e02";  // KO KAI with SARA I and MAI EK, then KHO KHAI
    t.startIntro();
    const auto& l = t.intro().letterSprites();
    // Four characters give two letters, since both marks join the first one; the space and the
    // marker make it four.
    ASSERT_EQ(l.size(), 4u);
    auto first = l[0].node.as<engine::Text>();
    ASSERT_TRUE(first);
    EXPECT_NE(first->text().find("\u0e01\u0e34\u0e48"), std::string::npos);
    EXPECT_EQ(engine::utf8::length(first->text()), 7u);  // break, space, the joined three, space, break
}

TEST(Lettering, WideLineIsPulledInsideTheScreen) {
    Lettered t(std::string(60, 'w'));
    double widest = 0;
    // The distance is measured from the middle of the screen in half widths, so 1 is the edge.
    for (const auto& l : t.letters()) widest = std::max(widest, std::abs(t.game._w - l.node->x) / t.game._w);
    // A line that would reach m = 0.1 + widest beyond 1 keeps 1 - 0.1 / m of its spread: inside the screen.
    EXPECT_LT(widest, 1);
    EXPECT_GT(widest, 0.9);
    // Pulling the line in must keep the letters in reading order, without two at the same place.
    for (size_t k = 1; k < t.letters().size(); ++k)
        EXPECT_GT(t.letters()[k].node->x, t.letters()[k - 1].node->x);
}

TEST(Lettering, LastLineHasNoMarkerAndAShorterUnderline) {
    IntroGame t;
    t.startIntro();
    EXPECT_EQ(t.intro().letterSprites().back().letter, "*");
    t.goToSet(12);
    const auto& l = t.intro().letterSprites();
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l.back().letter, ".");
    const vg::Underline& last = t.intro().underlineMeshes().back();
    const double columns = static_cast<double>(last.connectionTable.size() / 2);
    // Neighbouring columns lie one mesh unit apart, so n columns span n - 1 units, scaled by
    // xScale: five columns span four. A row of one letter counts as two columns, or its underline
    // would have no width.
    const double width = last.mesh->xScale * (std::max(columns, 2.0) - 1);
    EXPECT_NEAR(last.mesh->x + width, l.back().node->x + 20, 1e-9);
}

TEST(Lettering, NoLineForAChapter) {
    IntroGame t;
    t.startIntro();
    // The first line is already up when the twig changes, so this also shows that writeText clears
    // the old letters and underlines when it has none to write.
    t.game.twig = "pyramid";
    EXPECT_FALSE(t.game.writeText());
    EXPECT_TRUE(t.intro().letterSprites().empty());
    EXPECT_TRUE(t.intro().underlineMeshes().empty());
}

TEST(Lettering, MarkerCyclesAndUnderlinesFollowTheLetters) {
    Lettered t("ab");
    auto marker = t.letters().back().node.as<engine::Sprite>();
    const int before = marker->frame();
    t.tick();
    // The marker has frames 1 to 23: 22 is followed by 23, and 23 by 1.
    EXPECT_EQ(marker->frame(), before % 23 + 1);
    const vg::Underline& u = t.intro().underlineMeshes().front();
    // The vertices come in pairs, upper then lower, and x counts columns: the pair at q = 2 lies
    // near x = 1, give or take the wobble of the stroke.
    for (size_t q = 0; q + 1 < u.connectionTable.size(); q += 2) {
        EXPECT_GT(u.mesh->vertices[q + 1].y, u.mesh->vertices[q].y);  // the stroke keeps its thickness
        EXPECT_NEAR(u.mesh->vertices[q].x, static_cast<double>(q) / 2, 0.2);
    }
}

std::vector<std::string> stems() {
    return {vg::intro_data::speakDataMain.begin(), vg::intro_data::speakDataMain.end()};
}

IntroGameOptions withVoices(const std::vector<std::string>& extra = {},
                            const std::string& voice = "en_girl") {
    IntroGameOptions o;
    for (const std::string& stem : stems())
        o.voiceFiles.push_back("audio/texts/" + voice + "/" + stem + ".m4a");
    for (const std::string& f : extra) o.voiceFiles.push_back(f);
    return o;
}

std::vector<std::string> played(IntroGame& t) {
    std::vector<std::string> files;
    for (const auto& r : t.audioRecord().history(30))
        if (r.action == engine::AudioRecord::Action::Play) files.push_back(r.file);
    return files;
}

TEST(Narration, EachSetIsSpokenOnTheVoiceChannelFromTheSpeakersFolder) {
    IntroGame t(withVoices({}, "fr_girl"));
    // The wait lets that choice happen first; otherwise it could replace the speaker set on the
    // next line.
    t.runtime.advanceMs(20);  // the narrator is chosen 10 ms after the start
    t.game.speakerType = "fr_girl";
    t.startIntro();
    for (int set = 1; set <= 12; ++set) {
        // The intro starts on set 1, so the first round moves nowhere and only waits for the line
        // to be spoken.
        t.goToSet(set);
        t.runtime.advanceMs(400);
        EXPECT_EQ(t.intro().spokenSet(), set);
    }
    std::vector<std::string> want;
    for (const std::string& stem : stems())
        want.push_back("audio/texts/" + t.game.speakerType + "/" + stem + ".m4a");
    EXPECT_EQ(played(t), want);
}

TEST(Narration, MovingOnBeforeALineIsSpokenSilencesTheRest) {
    IntroGame t(withVoices());
    t.startIntro();
    t.runtime.advanceMs(400);
    t.nextSet();
    // Neither call moves the clock, so set 2 is left before its delay has passed. A line is spoken
    // only if the one before it was, which is why set 6 stays silent and spokenSet remains 1.
    t.nextSet();  // set 2's line never started
    t.runtime.advanceMs(400);
    t.goToSet(6);
    t.runtime.advanceMs(400);
    EXPECT_EQ(played(t).size(), 1u);
    EXPECT_EQ(t.intro().spokenSet(), 1);
}

TEST(Narration, VariantsArePickedAmongTheFilesThatExist) {
    const std::string base = "audio/texts/en_girl/" + stems()[0];
    // Variants 2, 3 and 5 exist but 4 does not. The pick may be the plain file, 2 or 3; 5 lies
    // beyond the gap and must not be chosen.
    IntroGame t(withVoices({base + "2.m4a", base + "3.m4a", base + "5.m4a"}));
    t.startIntro();
    t.runtime.advanceMs(400);
    const auto files = played(t);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0] == base + ".m4a" || files[0] == base + "2.m4a" || files[0] == base + "3.m4a")
        << files[0];
}

}  // namespace
}  // namespace vgtest
