// tests/game/content_test.cpp: the content tables hold together, and every named font is drawn by an
// installed family that has the characters its texts show.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <map>
#include <memory>
#include <set>

#include "engine/text/fonts.h"
#include "game/data/content.h"
#include "game/data/font_data.h"
#include "game/data/music_data.h"

namespace {

TEST(Content, EveryStemPlaysOnTheChannelOfItsNameAndMovieIsSilent) {
    const vg::Content c = vg::makeContent(false);
    ASSERT_EQ(c.musicListData.size(), 20u);
    EXPECT_EQ(c.musicListData.front(), "main");
    EXPECT_EQ(c.musicListData.back(), "calendarSecond");
    // Channels count from 1 and the list from 0, so channel 3 is entry 2. The sample holds both
    // ends and some between: a stem inserted or removed in the middle shifts the later ones and
    // fails here.
    const std::map<std::string, int> channels{
        {"main", 1},   {"art", 3},    {"comic", 6}, {"pyramid", 8},
        {"movie", 15}, {"error", 16}, {"knit", 19}, {"calendarSecond", 20}};
    for (const auto& [name, channel] : channels) EXPECT_EQ(c.musicListData[channel - 1], name);
    // The movie keeps its place in the list, and so its channel number, but has no music row. The
    // loop below checks the other direction: each music row must name a stem of the list.
    EXPECT_EQ(vg::data::musicRow("movie"), nullptr);
    for (const auto& row : vg::data::musicData)
        EXPECT_NE(std::find(c.musicListData.begin(), c.musicListData.end(), row.name), c.musicListData.end())
            << row.name;
    // Counts the rows without a start twig; each true adds 1.
    int preloaded = 0;
    for (const auto& row : vg::data::musicData) preloaded += row.startTwig.empty();
    EXPECT_EQ(preloaded, 14);
}

TEST(Content, AlertsReadCorrectly) {
    const vg::Content c = vg::makeContent(false);
    EXPECT_EQ(c.unlockEverythingAlertData[0], "Unlock Everything?");
    EXPECT_EQ(c.resetAlertData.size(), 5u);
    EXPECT_EQ(c.androidBugData.size(), 7u);
    EXPECT_EQ(c.creditsTextData.size(), 7u);
    EXPECT_EQ(c.creditsAdditionalData.back(), "");
    // The text must open with the single ellipsis character and a space, not with three full
    // stops.
    EXPECT_TRUE(c.poemNameEnd[0].starts_with("\u2026 "));
}

// The family and the file fontconfig picks for a pattern, and whether that file holds every character given.
struct Match {
    std::string family, file;
    // Starts false, so a pattern that matches nothing also counts as not covering its characters.
    bool covers = false;
};

// Asks fontconfig itself, independently of the game's font library, so the two answers can be
// compared. An empty character list asks just for the family and file.
Match match(std::string_view pattern, const std::vector<FcChar32>& chars) {
    // FcNameParse needs a terminated string, which a string_view does not promise; the temporary
    // copy lives until the call is done. The pointer frees the pattern on each way out.
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> p(
        FcNameParse(reinterpret_cast<const FcChar8*>(std::string(pattern).c_str())), FcPatternDestroy);
    // Fontconfig requires both substitutions before FcFontMatch; without them the configuration's
    // aliases and the default values would be missing from the pattern.
    FcConfigSubstitute(nullptr, p.get(), FcMatchPattern);
    FcDefaultSubstitute(p.get());
    FcResult result;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> m(FcFontMatch(nullptr, p.get(), &result),
                                                              FcPatternDestroy);
    Match out;
    if (!m) return out;
    // The strings belong to the matched pattern and are freed with it, so they are copied into the
    // result.
    FcChar8* s = nullptr;
    if (FcPatternGetString(m.get(), FC_FAMILY, 0, &s) == FcResultMatch)
        out.family = reinterpret_cast<char*>(s);
    if (FcPatternGetString(m.get(), FC_FILE, 0, &s) == FcResultMatch) out.file = reinterpret_cast<char*>(s);
    FcCharSet* set = nullptr;
    // First records whether the match has a character set at all. The && below then stops before
    // FcCharSetHasChar could be handed a null set.
    out.covers = FcPatternGetCharSet(m.get(), FC_CHARSET, 0, &set) == FcResultMatch;
    for (FcChar32 c : chars) out.covers = out.covers && FcCharSetHasChar(set, c);
    return out;
}

// Cuts the pattern at its first colon, where its properties begin. Without a colon find gives npos
// and the whole pattern is the family.
std::string_view familyOf(std::string_view pattern) {
    return pattern.substr(0, pattern.find(':'));
}

TEST(FontFamilies, EveryNameIsDrawnByItsOwnFamilyWithTheCharactersItsTextsShow) {
    ASSERT_TRUE(FcInit());
    constexpr FcChar32 enSpace = 0x2002, flag = 0x2691, note = 0x266A, cross = 0x2715, dot = 0x25CF;
    // Keyed by the address of the font entry, so the lookup below needs the very same objects and
    // not equal copies. Fonts not listed here are checked for the letter A.
    const std::map<const vg::data::FontName*, std::vector<FcChar32>> needs{
        {&vg::data::serifReg, {enSpace}},                // the START headline
        {&vg::data::classicistFont, {enSpace}},          // its pressed look
        {&vg::data::sansDemi, {enSpace}},                // the author line
        {&vg::data::monoFontBold, {flag, note, cross}},  // the language flag and its alert's cancel mark
        {&vg::data::monoFont, {dot}},                    // the flipbook's force label
    };
    // A repeated name would overwrite its earlier pattern and leave the map smaller than the
    // table, which the size check catches.
    std::map<std::string_view, std::string_view> patternOf;
    for (const auto& [name, pattern] : vg::data::fontFamilyData) patternOf[name] = pattern;
    EXPECT_EQ(patternOf.size(), vg::data::fontFamilyData.size()) << "a name twice";
    engine::FontLibrary fonts(engine::Paths{});
    vg::registerFontFamilies(fonts);
    std::vector<const vg::data::FontName*> all(vg::data::fontTable.begin(), vg::data::fontTable.end());
    // Added by hand to the table's fonts, so that its two names go through the same checks.
    all.push_back(&vg::data::sansRounded);
    for (const vg::data::FontName* font : all) {
        for (std::string_view name : {font->ios, font->android}) {
            // Has to come before the lookup: operator[] would insert an empty pattern for an
            // unknown name.
            ASSERT_TRUE(patternOf.contains(name)) << name << " has no family";
            const std::string_view pattern = patternOf[name];
            const auto it = needs.find(font);
            const Match m = match(pattern, it == needs.end() ? std::vector<FcChar32>{'A'} : it->second);
            // Fontconfig nearly always returns some font, so a missing family shows up as a
            // different name and not as a failed match.
            EXPECT_EQ(m.family, familyOf(pattern)) << name << " falls back to another family";
            EXPECT_TRUE(m.covers) << name << " (" << m.file << ") lacks a character its texts show";
            // The game's library must come to the same file as fontconfig, or the characters
            // checked above would belong to another face than the one drawn.
            EXPECT_EQ(fonts.resolve(std::string(name)), m.file)
                << name << " as the game's text objects find it";
        }
    }
    // The Android faces differ where the phone's are one.
    EXPECT_NE(match(patternOf[vg::data::serifBold.android], {}).file,
              match(patternOf[vg::data::serifDemi.android], {}).file);
    // Bold and regular must be two files, or the bold text would look no different.
    EXPECT_NE(match(patternOf[vg::data::monoFontBold.ios], {}).file,
              match(patternOf[vg::data::monoFont.ios], {}).file);
}

}  // namespace
