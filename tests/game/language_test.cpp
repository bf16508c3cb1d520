// The language choice, the Thai mark table, the START spacing, the replacement of the English texts and the
// shape of every translated set and name table.
#include <gtest/gtest.h>

#include <unicode/uchar.h>

#include <algorithm>
#include <set>

#include "engine/text/utf8.h"
#include "game/data/content.h"
#include "game/data/language_data.h"
#include "game/data/narrator.h"
#include "game/misc/language_chooser.h"
#include "game/misc/language_sets/en.h"
#include "game/misc/name_lists.h"

using namespace vg;
namespace english = vg::language_sets::english;

namespace {

// Skips the table's first entry, English, because the tests compare the rest against it. Callers
// dereference languageSet(code) unchecked, so each later code in the table needs a set of its own.
std::vector<std::string_view> translatedCodes() {
    return {data::languageTable.begin() + 1, data::languageTable.end()};
}

// Compares whole codes, so "zh" does not match "zh-hans"; a list has to name both Chinese sets to
// cover them.
bool isOneOf(std::string_view code, std::initializer_list<std::string_view> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Decodes to code points before testing, since a capital such as É or a Cyrillic letter takes
// several bytes in UTF-8 and a test byte by byte would miss it. Empty text has no upper case.
bool hasUpperCase(std::string_view text) {
    const std::vector<char32_t> points = engine::utf8::codePoints(text);
    return std::any_of(points.begin(), points.end(),
                       [](char32_t c) { return u_isupper(static_cast<UChar32>(c)); });
}

// Gives one part more than there are separators and keeps empty parts: "a\n\nb" yields "a", "" and
// "b", and empty text yields one empty part. The separator must not be empty, or start would never
// advance.
std::vector<std::string> split(const std::string& text, std::string_view separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
        parts.push_back(text.substr(start, at - start));
    // The tail is pushed even when it is empty, so a text that ends on a separator counts one more
    // part.
    parts.push_back(text.substr(start));
    return parts;
}

// '#' is the break mark inside a poem line. The count lets a translation be held to the same
// breaks as the English line.
size_t breaks(std::string_view line) {
    return std::count(line.begin(), line.end(), '#');
}

// One run's English tables as the content module defines them, with the intro's poem lines beside them.
struct EnglishGame {
    Content content = makeContent(false);
    std::vector<std::string> textDataMain = english::textDataMain();
    std::vector<std::string> textDataFinal = english::textDataFinal();

    // Runs after the member initialisers, so it replaces whatever endings makeContent() put into
    // content.
    EnglishGame() { content.endTextData = english::endTextData(); }
};

// Builds a fresh English game for each call, so one language is never applied on top of another.
// It takes a set code; a device code such as "pl" has to go through languageSetFor() first.
EnglishGame localised(std::string_view setCode) {
    EnglishGame game;
    applyLanguage(setCode, game.content, game.textDataMain, game.textDataFinal);
    return game;
}

}  // namespace

// For the bare code "zh" the script in uiLanguage decides first, whatever its case. Failing that,
// the Android locale does, where a script tag outranks the region: zh_HK gives zh-hant but
// zh_HK_#Hans gives zh-hans. A code that already names a script ignores the device, and a code
// without a set falls back to "en".
TEST(LanguageChoice, DeviceAndSavedCodesPickTheirSet) {
    struct Case {
        std::string_view code, uiLanguage, androidLocale;
        // Decides whether androidLocale counts: the same "zh", "zh", "zh_TW" gives zh-hant when
        // this is true and zh-hans when it is false.
        bool android;
        std::string_view set;
    } cases[] = {
        {"de", "de-DE", "de_DE", false, "de"},
        {"zh", "zh-Hant-TW", "", false, "zh-hant"},
        {"zh", "ZH-HANT", "", false, "zh-hant"},
        {"zh", "zh-hAnT-HK", "", true, "zh-hant"},
        {"zh", "zh-Hans-CN", "", false, "zh-hans"},
        {"zh", "zh", "zh_TW", true, "zh-hant"},
        {"zh", "zh", "ZH_tw", true, "zh-hant"},
        {"zh", "zh", "zh_HK", true, "zh-hant"},
        {"zh", "zh", "zh_MO", true, "zh-hant"},
        {"zh", "zh", "zh_CN_#Hant", true, "zh-hant"},
        {"zh", "zh", "zh_HK_#Hans", true, "zh-hans"},
        {"zh", "zh", "zh_TW", false, "zh-hans"},
        {"zh", "zh", "zh_CN", true, "zh-hans"},
        {"zh-hans", "zh-Hant-TW", "zh_TW", true, "zh-hans"},
        {"zh-hant", "en-US", "en_US", false, "zh-hant"},
        {"cn", "", "", false, "zh-hans"},
        {"nb", "nb-NO", "nb_NO", true, "no"},
        {"pl", "pl-PL", "pl_PL", false, "en"},
        {"en", "en-US", "", false, "en"},
        {"", "", "", false, "en"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(languageSetFor(c.code, c.uiLanguage, c.androidLocale, c.android), c.set)
            << c.code << " / " << c.uiLanguage << " / " << c.androidLocale;
    // Each listed code must map to itself without help from the device, so the table can hold set
    // codes but no aliases: "nb" would come back as "no" and fail.
    for (std::string_view code : data::languageTable) EXPECT_EQ(languageSetFor(code, "", "", false), code);
}

TEST(LanguageChoice, SettingsPageComparesSetsNotCodes) {
    // Resolves both codes against the same device language before comparing. Comparing the raw
    // codes would take "no" and "nb" for different languages although both use the set "no".
    auto sameSet = [](std::string_view chosen, std::string_view running, std::string_view ui) {
        return languageSetFor(chosen, ui, "", false) == languageSetFor(running, ui, "", false);
    };
    EXPECT_TRUE(sameSet("no", "nb", "nb-NO"));
    EXPECT_TRUE(sameSet("zh-hant", "zh", "zh-Hant-TW"));
    EXPECT_TRUE(sameSet("zh-hans", "zh", "zh-Hans-CN"));
    // On this device the running "zh" resolves to zh-hant, so choosing zh-hans is a real change of
    // language.
    EXPECT_FALSE(sameSet("zh-hans", "zh", "zh-Hant-TW"));
    EXPECT_FALSE(sameSet("de", "en", "en-US"));
}

TEST(ThaiRadicalTable, HoldsEveryCombiningMarkAndSaraAm) {
    // The samples sit at the edges of the ranges. 0E31 and 0E33 are marks while their neighbours
    // 0E30 and 0E32 below are not, so one continuous range cannot pass; 0E46 and 0E4F likewise
    // bound the run from 0E47 to 0E4E.
    for (char32_t mark : {0x0E31, 0x0E33, 0x0E34, 0x0E38, 0x0E3A, 0x0E47, 0x0E48, 0x0E4A, 0x0E4C, 0x0E4E})
        EXPECT_TRUE(isThaiRadical(mark)) << std::hex << static_cast<uint32_t>(mark);
    // Consonants, vowels written on the line and the repetition mark stand on their own.
    for (char32_t letter : {0x0E01, 0x0E23, 0x0E30, 0x0E32, 0x0E40, 0x0E46, 0x0E4F, 0x0041})
        EXPECT_FALSE(isThaiRadical(letter)) << std::hex << static_cast<uint32_t>(letter);
}

TEST(StartSpacing, TranslatedHeadlinesSpaceLikeTheEnglishOne) {
    const std::string en = "\u2002";
    EXPECT_EQ(data::spacedStartText(languageSet("de")->startTextData), data::spacedStartText("START"));
    // An en space follows each character, including the last.
    EXPECT_EQ(data::spacedStartText(languageSet("ja")->startTextData), "開" + en + "始" + en);
}

// Polish has no set, so languageSetFor() turns "pl" into "en", and applying "en" must change
// nothing.
TEST(ApplyLanguage, EnglishLeavesEveryTableAsItIs) {
    const EnglishGame english;
    const EnglishGame polish = localised(languageSetFor("pl", "pl-PL", "pl_PL", false));
    EXPECT_EQ(polish.textDataMain, english.textDataMain);
    EXPECT_EQ(polish.textDataFinal, english.textDataFinal);
    EXPECT_EQ(polish.content.endTextData, english.content.endTextData);
    EXPECT_EQ(polish.content.resetAlertData, english.content.resetAlertData);
    EXPECT_EQ(polish.content.startTextData, "START");
}

// Inequality with the English value shows that a text was replaced; it would also flag a
// translation that happens to equal the English. The shape of the texts is checked in the
// LanguageSets tests.
TEST(ApplyLanguage, EveryListedTextIsReplacedAndMainEndsOnTheFinalsLastLine) {
    const EnglishGame english;
    for (std::string_view code : translatedCodes()) {
        const EnglishGame t = localised(code);
        const Content& c = t.content;
        EXPECT_NE(t.textDataMain, english.textDataMain) << code;
        EXPECT_NE(t.textDataFinal, english.textDataFinal) << code;
        // Walks the English endings, "main" among them, so at() throws if applying a language
        // drops one.
        for (const auto& [name, lines] : english.content.endTextData)
            EXPECT_NE(c.endTextData.at(name), lines) << code << " " << name;
        // The translated sets carry no "main" ending of their own, so applyLanguage() has to build
        // it as a single line from the twelfth final line.
        EXPECT_EQ(c.endTextData.at("main"), std::vector<std::string>{t.textDataFinal.at(11)}) << code;
        EXPECT_NE(c.poemNameEnd, english.content.poemNameEnd) << code;
        EXPECT_NE(c.poemQuestionWord, english.content.poemQuestionWord) << code;
        EXPECT_NE(c.monthNameData, english.content.monthNameData) << code;
        EXPECT_NE(c.resetAlertData, english.content.resetAlertData) << code;
        EXPECT_NE(c.creditsTextData, english.content.creditsTextData) << code;
        EXPECT_NE(c.closeAlertText, english.content.closeAlertText) << code;
        EXPECT_NE(c.backTextData, english.content.backTextData) << code;
        // These two are not part of a translation and must come through unchanged.
        EXPECT_EQ(c.unlockEverythingAlertData, english.content.unlockEverythingAlertData) << code;
        EXPECT_EQ(c.fontTable, english.content.fontTable) << code;
    }
}

TEST(ApplyLanguage, KoreanReplacesItsAlertsButNotTheAndroidSettings) {
    const Content english = EnglishGame().content;
    const Content korean = localised("ko").content;
    EXPECT_EQ(korean.byTextData, "");
    EXPECT_NE(korean.resetAlertData, english.resetAlertData);
    // The Korean set has no androidBugData, and an absent value leaves the English alert standing.
    EXPECT_EQ(korean.androidBugData, english.androidBugData);
    EXPECT_NE(korean.closeAlertText[3], english.closeAlertText[3]) << "the settings alert's cancel button";
}

TEST(ApplyLanguage, FrenchResetLabelIsTheConfirmButton) {
    const Content french = localised("fr").content;
    // Entry 4 is the label and entry 2 the confirm button. French differs here from the other
    // sets, whose label comes from entry 0.
    EXPECT_EQ(french.resetAlertData[4], french.resetAlertData[2]);
    EXPECT_NE(french.resetAlertData[4], french.resetAlertData[0]);
    EXPECT_NE(french.androidBugData, EnglishGame().content.androidBugData);
}

TEST(LanguageSets, PoemLinesKeepTheEnglishForm) {
    struct Poem {
        std::string_view code;
        std::vector<std::string> main, final;
    };
    const Poem english{"en", english::textDataMain(), english::textDataFinal()};
    // English goes first in the list, so it has to meet the same rules on length, case and empty
    // lines as the translations.
    std::vector<Poem> poems{english};
    for (std::string_view code : translatedCodes())
        poems.push_back({code, languageSet(code)->textDataMain, languageSet(code)->textDataFinal});
    for (const Poem& poem : poems) {
        // The two size checks must stop the test, because the loop below indexes both lists up to
        // 11 unchecked.
        ASSERT_EQ(poem.main.size(), 12u) << poem.code;
        ASSERT_EQ(poem.final.size(), 12u) << poem.code;
        for (size_t i = 0; i < 12; ++i) {
            for (const std::string* line : {&poem.main[i], &poem.final[i]}) {
                EXPECT_FALSE(hasUpperCase(*line)) << poem.code << " " << *line;
                EXPECT_EQ(line->find('*'), std::string::npos)
                    << "the marker is the lettering's own: " << *line;
            }
            // Breaks are compared line by line, so moving a '#' from one line to the next fails
            // even if the total stays the same.
            EXPECT_EQ(breaks(poem.main[i]), breaks(english.main[i])) << poem.code << " main " << i + 1;
            EXPECT_EQ(breaks(poem.final[i]), breaks(english.final[i])) << poem.code << " final " << i + 1;
            // The eleventh final line is empty in each language, and it is the only one that may
            // be.
            EXPECT_EQ(poem.final[i].empty(), i == 10) << poem.code << " final " << i + 1;
            EXPECT_FALSE(poem.main[i].empty()) << poem.code << " main " << i + 1;
        }
        // Thai writes no full stop.
        if (poem.code != "th") {
            const std::string& last = poem.main[11];
            EXPECT_TRUE(last.ends_with(".") || last.ends_with("。")) << poem.code << " " << last;
        }
    }
}

TEST(LanguageSets, EveryChapterEndingHasASentenceOfOneToThreeLines) {
    const std::set<std::string> chapterEndings{"pyramid", "art",  "skin", "calendar", "chat",   "comic",
                                               "gaming",  "food", "poem", "airport",  "wobble", "knit",
                                               "zodiac",  "tear", "milk", "movie",    "error",  "flipbook"};
    // The keys are views, so they must point at text that outlives the map; the literal "en" does.
    std::map<std::string_view, std::map<std::string, std::vector<std::string>>> sentences{
        {"en", english::endTextData()}};
    for (std::string_view code : translatedCodes()) sentences[code] = languageSet(code)->endTextData;
    for (const auto& [code, endings] : sentences) {
        std::set<std::string> names;
        for (const auto& [name, lines] : endings) {
            names.insert(name);
            EXPECT_GE(lines.size(), 1u) << code << " " << name;
            EXPECT_LE(lines.size(), 3u) << code << " " << name;
            for (const std::string& line : lines) EXPECT_FALSE(line.empty()) << code << " " << name;
        }
        // English alone keeps a main-ending sentence apart from the final's closing word.
        EXPECT_EQ(names.erase("main"), code == "en" ? 1u : 0u) << code;
        // "main" has just been erased, so the English names compare with the same list as the
        // others. Set equality catches both a missing ending and a misspelt or surplus one.
        EXPECT_EQ(names, chapterEndings) << code;
    }
}

TEST(LanguageSets, ScreenAndAlertTextsTakeTheirSetsShape) {
    for (std::string_view code : translatedCodes()) {
        const LanguageSet s = *languageSet(code);
        const bool chineseOrThai = isOneOf(code, {"zh-hant", "zh-hans", "th"});
        // Must stop the test on failure, since entry 0 is read next.
        ASSERT_EQ(s.poemNameEnd.size(), chineseOrThai ? 1u : 2u) << code;
        EXPECT_TRUE(s.poemNameEnd[0].starts_with("…")) << code << " follows the player's name";

        for (const std::string* word : {&s.airportQuestionWord, &s.foodQuestionWord, &s.poemQuestionWord,
                                        &s.startTextData, &s.backTextData})
            EXPECT_FALSE(word->empty()) << code;
        EXPECT_EQ(s.byTextData.empty(), isOneOf(code, {"ko", "ru", "tr", "vi"})) << code;

        // The set drops duplicates, so twelve here means twelve different names. The size check
        // that follows is still needed: thirteen names with one repeated would pass this line.
        EXPECT_EQ(std::set<std::string>(s.monthNameData.begin(), s.monthNameData.end()).size(), 12u) << code;
        EXPECT_EQ(s.monthNameData.size(), 12u) << code;
        EXPECT_EQ(s.closeAlertText.size(), 4u) << code;

        ASSERT_EQ(s.resetAlertData.size(), 5u) << code;
        // The label repeats entry 0 as written, except that German puts it in lower case and
        // French takes entry 2.
        const std::string expectedLabel = code == "de"   ? engine::utf8::lower(s.resetAlertData[0])
                                          : code == "fr" ? s.resetAlertData[2]
                                                         : s.resetAlertData[0];
        EXPECT_EQ(s.resetAlertData[4], expectedLabel) << code;

        ASSERT_EQ(s.creditsTextData.size(), 7u) << code;
        for (const std::string& page : s.creditsTextData) {
            // Outer line breaks count too: a Thai page framed as "\nA\n" splits into three parts,
            // so a framed page has room for four lines of text within the limit of six.
            const size_t lines = split(page, "\n").size();
            EXPECT_GE(lines, 1u) << code;
            EXPECT_LE(lines, 6u) << code << " " << page;
        }
        ASSERT_EQ(s.creditsAdditionalData.size(), 3u) << code;
        const bool oneName = isOneOf(code, {"de", "zh-hant", "zh-hans", "fr", "ja"});
        EXPECT_EQ(s.creditsAdditionalData[2].empty(), oneName) << code;

        const bool translatesAndroidAlert = isOneOf(code, {"de", "nl", "it", "fr", "ru", "es", "ja"});
        EXPECT_EQ(s.androidBugData.has_value(), translatesAndroidAlert) << code;
        // A set without the alert gets seven empty strings as a substitute and passes; a set that
        // has one must supply exactly seven texts.
        EXPECT_EQ(s.androidBugData.value_or(std::vector<std::string>(7)).size(), 7u) << code;
    }
}

TEST(LanguageSets, ThaiLinesOpenWithALineBreak) {
    const LanguageSet thai = *languageSet("th");
    for (const auto& [name, lines] : thai.endTextData)
        for (const std::string& line : lines) EXPECT_TRUE(line.starts_with("\n")) << name;
    EXPECT_TRUE(thai.textDataFinal[11].starts_with("\n"));
    // The break arrives here through the twelfth final line, which applyLanguage() uses as the
    // main ending.
    EXPECT_TRUE(localised("th").content.endTextData.at("main")[0].starts_with("\n"));

    for (size_t page = 0; page < 7; ++page) {
        const std::string& text = thai.creditsTextData[page];
        // The fourth page alone has no outer line breaks; the other six need one at each end.
        const bool framed = page != 3;
        EXPECT_EQ(text.starts_with("\n"), framed) << "page " << page + 1;
        EXPECT_EQ(text.ends_with("\n"), framed) << "page " << page + 1;
    }

    const std::string& start = thai.startTextData;
    ASSERT_TRUE(start.starts_with("\n") && start.ends_with("\n"));
    // Removes the one-byte line break at either end, then cuts at the en spaces. Two en spaces
    // inside the headline make the three groups expected below.
    const std::vector<std::string> groups = split(start.substr(1, start.size() - 2), "\u2002");
    ASSERT_EQ(groups.size(), 3u);
    for (const std::string& group : groups) {
        const std::vector<char32_t> points = engine::utf8::codePoints(group);
        // Guards both front() and begin() + 1 below. A group of a single base letter still passes,
        // since no marks are left to check.
        ASSERT_FALSE(points.empty());
        EXPECT_FALSE(isThaiRadical(points.front())) << "a group begins with its base letter";
        EXPECT_TRUE(std::all_of(points.begin() + 1, points.end(), isThaiRadical))
            << "and holds only its marks";
    }
}

TEST(OwnLanguageAlert, OneRowPerCodeEachWithTheCrossAsCancel) {
    const std::vector<LanguageAlert> rows = ownLanguageAlertData();
    // Rows are read by position below, so there has to be one for each code in the table; row 0 is
    // English and row 14 Thai.
    ASSERT_EQ(rows.size(), data::languageTable.size());
    EXPECT_EQ(rows[0].title, "English language");
    EXPECT_EQ(rows[0].message, "Please restart the game to play in English.");
    EXPECT_EQ(rows[0].confirm, "Okay");
    EXPECT_EQ(rows[14].title, "ภาษาไทย");
    for (const LanguageAlert& row : rows) {
        EXPECT_FALSE(row.title.empty() || row.message.empty() || row.confirm.empty());
        EXPECT_EQ(row.cancel, "✕");
    }
}

TEST(NameTables, RowsOfWrittenFormsWithTheSpokenFormFirst) {
    for (const NameTable& table : {nameListDE(), nameListFR(), nameListES()}) {
        EXPECT_GE(table.size(), 40u);
        // Starts anew for each table, so two languages may share a name but one table may not
        // repeat it.
        std::set<std::string> spoken;
        for (const std::vector<std::string>& row : table) {
            ASSERT_FALSE(row.empty());
            // insert() reports false for a name already present. Lower-casing first makes two
            // spellings that differ only in case collide.
            EXPECT_TRUE(spoken.insert(engine::utf8::lower(row[0])).second)
                << row[0] << " names one recording only";
            for (const std::string& form : row) {
                EXPECT_FALSE(form.empty());
                // Rejects a form that contains even one of these characters, so a hyphenated,
                // spaced or numbered name cannot be a written form.
                EXPECT_EQ(form.find_first_of(" -'0123456789"), std::string::npos) << form;
                // Tests the first code point rather than the first byte, so a name that begins
                // with an accented capital passes.
                EXPECT_TRUE(u_isupper(static_cast<UChar32>(engine::utf8::codePoints(form).front()))) << form;
            }
        }
    }
    EXPECT_EQ(nameListDE().front().size(), 2u) << "the first row holds two written forms of one name";
}
