// game/data/content.h: the content tables of one run: fixed at load for the platform, with the texts in the
// running language (the language module replaces the English ones).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {
class FontLibrary;
}

namespace vg {

struct Content {
    bool useOriginalVoice = false;

    std::string finalFolderName, budsFolderName, skinFolderName;
    double baseW = 0;
    std::string m4a;
    std::string speakerType;
    std::string foodToWobbleMode;

    std::string sansRegular, sansDemi, sansBold, sansRounded, serifDemi, serifBold, serifReg, textFont,
        classicistFont, monoFont, monoFontBold;
    std::vector<std::string> fontTable;

    std::string startTextData, byTextData, backTextData;
    std::string airportQuestionWord, foodQuestionWord, poemQuestionWord;
    std::vector<std::string> monthNameData;
    std::vector<std::string> poemNameEnd;
    std::vector<std::string> creditsTextData, creditsAdditionalData;
    std::vector<std::string> substituteWhoWithEnglishWhoList;
    std::vector<std::string> resetAlertData, unlockEverythingAlertData, closeAlertText, androidBugData;
    // The intro's poem lines by style ("main", "final"): 12 lines each, "#" breaking a line inside it.
    std::map<std::string, std::vector<std::string>> textData;
    // Each ending's sentence, one text per line.
    std::map<std::string, std::vector<std::string>> endTextData;

    std::vector<std::string> musicListData;
};

// The English tables with the platform's folders, audio extension and font names.
Content makeContent(bool android);

// Tells the font library which family on this system draws each of the game's font names.
void registerFontFamilies(engine::FontLibrary& fonts);

}  // namespace vg
