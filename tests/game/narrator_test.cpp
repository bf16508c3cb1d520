// tests/game/narrator_test.cpp: the narrator voice, the poem ending's name sentence, the spaced START text
// and the checks on the stored settings.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/data/narrator.h"
#include "game/data/settings.h"

namespace {

using nlohmann::json;

// Feeds fixed inputs to functions in vg::data and compares their results, with no running game
// behind them. The voice and poem tests start from what is known of the player: a gender that may
// be unset and a spoken form that may be empty. The settings tests pass stored JSON, or no value,
// and pin which values count and which give nothing or off. The tests share no state, so their
// order does not matter.
TEST(Narrator, VoiceByLanguageSettingAndGuessedGender) {
    // The language's own voice is used unless the original is asked for or, as with ko and pl, the
    // expected voice is English anyway. Only de and the English pair depend on gender, and an
    // unset gender takes the girl: ko with {} gives en_girl.
    struct Case {
        const char* language;
        bool useOriginalVoice;
        std::optional<bool> male;
        const char* voice;
    } cases[] = {
        {"de", false, true, "de_boy"},     {"de", false, false, "de_girl"},
        {"de", false, {}, "de_girl"},      {"de", true, true, "en_boy"},
        {"de", true, {}, "en_girl"},       {"fr", false, true, "fr_girl"},
        {"fr", false, false, "fr_girl"},   {"es", false, true, "es_boy"},
        {"es", false, false, "es_boy"},    {"es", false, {}, "es_boy"},
        {"ja", false, true, "ja_girl"},    {"zh", false, true, "zh_girl"},
        {"zh-hant", false, {}, "zh_girl"}, {"zh-hans", false, true, "zh_girl"},
        {"zh-hans", true, true, "en_boy"}, {"ko", false, true, "en_boy"},
        {"ko", false, {}, "en_girl"},      {"en", false, false, "en_girl"},
        {"pl", false, true, "en_boy"},     {"fr", true, false, "en_girl"},
        {"es", true, true, "en_boy"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vg::data::chooseSpeakerType(c.language, c.useOriginalVoice, c.male), c.voice)
            << c.language << " original " << c.useOriginalVoice << " male " << testing::PrintToString(c.male);
}

TEST(Narrator, PoemSentenceTakesAKnownName) {
    const std::vector<std::string> twoLines{"\u2026 line one", "line two"};
    EXPECT_EQ(vg::data::poemNameSentence("Mira", false, "", twoLines),
              (std::vector<std::string>{"Mira\u2026 line one", "line two"}));
    // A spoken form suffices when the gender is unset, just as a gender sufficed above without a
    // spoken form. The name joins the ellipsis with no space between.
    EXPECT_EQ(vg::data::poemNameSentence("Jonas", std::nullopt, "jonas", {"\u2026 one line"}),
              (std::vector<std::string>{"Jonas\u2026 one line"}));
    EXPECT_EQ(vg::data::poemNameSentence("", std::nullopt, "", twoLines), std::nullopt);
    EXPECT_EQ(vg::data::poemNameSentence("Kim", std::nullopt, "", twoLines), std::nullopt)
        << "a name in neither list and with no recording is not known";
}

TEST(StartText, EveryCharacterIsFollowedByAnEnSpace) {
    EXPECT_EQ(vg::data::spacedStartText("START"), "S\u2002T\u2002A\u2002R\u2002T\u2002");
    EXPECT_EQ(vg::data::spacedStartText("\u958b\u59cb"), "\u958b\u2002\u59cb\u2002");
    // Counting goes by character, not byte, and the ordinary space gets its own en space too.
    EXPECT_EQ(vg::data::spacedStartText("B\u1eaft \u0111\u1ea7u"),
              "B\u2002\u1eaf\u2002t\u2002 \u2002\u0111\u2002\u1ea7\u2002u\u2002");
    EXPECT_EQ(vg::data::spacedStartText(""), "");
}

TEST(Settings, SavedLanguageMustBeAChoosableCode) {
    EXPECT_EQ(vg::data::savedLanguage(json("de")), "de");
    EXPECT_EQ(vg::data::savedLanguage(json("zh-hant")), "zh-hant");
    for (const json& bad : {json(nullptr), json(""), json("pl"), json("DE"), json(42), json::array({"de"}),
                            json::object({{"de", true}})})
        EXPECT_EQ(vg::data::savedLanguage(bad), std::nullopt) << bad.dump();
    EXPECT_EQ(vg::data::savedLanguage(std::nullopt), std::nullopt);
}

TEST(Settings, NarratorSettingIsOnForAnythingButFalse) {
    EXPECT_FALSE(vg::data::narratorSetting(std::nullopt));
    EXPECT_FALSE(vg::data::narratorSetting(json(nullptr)));
    EXPECT_FALSE(vg::data::narratorSetting(json(false)));
    EXPECT_TRUE(vg::data::narratorSetting(json(true)));
    // Only a missing value, null and false mean off, so 0 and "no" count as on.
    EXPECT_TRUE(vg::data::narratorSetting(json(0)));
    EXPECT_TRUE(vg::data::narratorSetting(json("no")));
}

TEST(Settings, StoredFlagsAreBooleansOnly) {
    EXPECT_EQ(vg::data::storedFlag(json(true)), true);
    EXPECT_EQ(vg::data::storedFlag(json(false)), false);
    // A number is not converted: 1 gives no value, not true.
    EXPECT_EQ(vg::data::storedFlag(json(1)), std::nullopt);
    EXPECT_EQ(vg::data::storedFlag(std::nullopt), std::nullopt);
}

}  // namespace
