// game/misc/language_set.h: the texts one language puts in place of the English ones, in the English tables'
// shapes (poem lines with "#" breaks, ending sentences broken into lines, alert entries in button order).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vg {

struct LanguageSet {
    std::vector<std::string> textDataMain;   // the intro's 12 poem lines
    std::vector<std::string> textDataFinal;  // the final's 12 lines; line 11 is empty, line 12 ends the game
    // The 18 chapter endings' sentences, 1 to 3 lines each. The main ending's sentence is not here: it is
    // always the final's last line.
    std::map<std::string, std::vector<std::string>> endTextData;
    std::vector<std::string> poemNameEnd;  // follows the player's name directly, so it opens with an ellipsis
    std::string airportQuestionWord, foodQuestionWord, poemQuestionWord;
    std::vector<std::string> monthNameData;    // 12
    std::vector<std::string> resetAlertData;   // title, message, confirm, cancel, the credits page's label
    std::string startTextData, byTextData;     // START unspaced; the author line's first word, "" where none
    std::vector<std::string> creditsTextData;  // 7 pages
    std::vector<std::string> creditsAdditionalData;  // 3 lines of the credits page's voice block
    std::vector<std::string> closeAlertText;         // title, message, quit, cancel
    std::string backTextData;
    // Only some languages translate the Android settings alert; the others keep it English.
    std::optional<std::vector<std::string>> androidBugData;
};

}  // namespace vg
