// game/misc/thai_language_data.h: the Thai texts, under the keys by which the Thai language set takes them.
#pragma once

#include <string>
#include <vector>

namespace vg {

struct ThaiTexts {
    std::vector<std::string> textDataMain, textDataFinal;
    std::vector<std::string> endTextDataPyramid, endTextDataArt, endTextDataSkin, endTextDataCalendar,
        endTextDataChat, endTextDataComic, endTextDataGaming, endTextDataFood, endTextDataPoem,
        endTextDataAirport, endTextDataWobble, endTextDataKnit, endTextDataZodiac, endTextDataTear,
        endTextDataMilk, endTextDataMovie, endTextDataError, endTextDataFlipbook;
    std::vector<std::string> endTextDataPoemAlternative;  // the poem ending's name sentence
    std::string airportQuestionWord, foodQuestionWord, poemQuestionWord;
    std::vector<std::string> monthNameData;
    std::vector<std::string> resetAlertData;
    std::string startTextData, byTextData;
    std::vector<std::string> creditsTextData, creditsAdditionalData;
    std::vector<std::string> otherLanguageAlertData;  // the Thai row of the language alert
    std::vector<std::string> closeAlertText;
    std::string backTextData;
};

ThaiTexts thaiTexts();

}  // namespace vg
