// game/data/content.cpp: filling one run's content tables from the data files.
#include "game/data/content.h"

#include <span>
#include <string_view>

#include "engine/text/fonts.h"
#include "game/data/endings_data.h"
#include "game/data/font_data.h"
#include "game/data/music_data.h"
#include "game/data/platform_data.h"
#include "game/data/text_data.h"
#include "game/misc/language_sets/en.h"

namespace vg {

namespace {

// Builds the Content tables for a run by copying constant data into strings and vectors that the
// Content owns. makeContent picks folders and font names by platform and fills in the English
// texts, while registerFontFamilies separately tells the font library what to draw those names
// with. Both read the same set of font names, so a name added to one table needs its entry in the
// other.
std::vector<std::string> texts(std::span<const std::string_view> list) {
    return {list.begin(), list.end()};
}

}  // namespace

Content makeContent(bool android) {
    namespace en = data::english;
    Content c;
    const data::PlatformFolders& folders = android ? data::androidFolders : data::iosFolders;
    c.finalFolderName = folders.finalFolderName;
    c.budsFolderName = folders.budsFolderName;
    c.skinFolderName = folders.skinFolderName;
    c.m4a = folders.m4a;
    c.baseW = data::baseW;
    c.speakerType = data::firstSpeaker;
    c.foodToWobbleMode = data::foodToWobbleMode;

    auto font = [android](const data::FontName& f) { return std::string(android ? f.android : f.ios); };
    c.sansRegular = font(data::sansRegular);
    c.sansDemi = font(data::sansDemi);
    c.sansBold = font(data::sansBold);
    c.sansRounded = font(data::sansRounded);
    c.serifDemi = font(data::serifDemi);
    c.serifBold = font(data::serifBold);
    c.serifReg = font(data::serifReg);
    c.textFont = font(data::textFont);
    c.classicistFont = font(data::classicistFont);
    c.monoFont = font(data::monoFont);
    c.monoFontBold = font(data::monoFontBold);
    // Names that coincide are kept, so positions match data::fontTable on both platforms: on
    // Android the second and third entries are both "RobotoCondensed-Bold".
    for (const data::FontName* f : data::fontTable) c.fontTable.push_back(font(*f));

    c.startTextData = en::startTextData;
    c.byTextData = en::byTextData;
    c.backTextData = en::backTextData;
    c.airportQuestionWord = en::airportQuestionWord;
    c.foodQuestionWord = en::foodQuestionWord;
    c.poemQuestionWord = en::poemQuestionWord;
    c.monthNameData = texts(en::monthNameData);
    c.poemNameEnd = texts(en::poemNameEnd);
    c.creditsTextData = texts(en::creditsTextData);
    c.creditsAdditionalData = texts(en::creditsAdditionalData);
    c.substituteWhoWithEnglishWhoList = texts(en::substituteWhoWithEnglishWhoList);
    c.resetAlertData = texts(en::resetAlertData);
    c.unlockEverythingAlertData = texts(en::unlockEverythingAlertData);
    c.closeAlertText = texts(en::closeAlertText);
    c.androidBugData = texts(en::androidBugData);

    c.musicListData = texts(data::endingNames);
    // Must follow the endings, because a stem's channel is its place in this list: after the 19
    // endings this one is the twentieth.
    c.musicListData.emplace_back(data::musicListExtra);
    c.textData["main"] = language_sets::english::textDataMain();
    c.textData["final"] = language_sets::english::textDataFinal();
    c.endTextData = language_sets::english::endTextData();
    return c;
}

void registerFontFamilies(engine::FontLibrary& fonts) {
    // The table holds the iOS and the Android names together, so one call serves either flavour
    // without knowing which was passed to makeContent.
    for (const auto& [name, pattern] : data::fontFamilyData)
        fonts.alias(std::string(name), std::string(pattern));
}

}  // namespace vg
