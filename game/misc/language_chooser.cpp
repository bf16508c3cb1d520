// game/misc/language_chooser.cpp: choosing the language set from the device's language and putting its texts
// in place.
#include "game/misc/language_chooser.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "game/data/content.h"
#include "game/misc/language_sets/language_sets.h"
#include "game/misc/thai_language_data.h"

namespace vg {

namespace {

// A device's language code is turned into a set code, the set code into a built set of texts, and
// that set is copied into the game's content. The script test on full locales matters only for a
// bare "zh", where the code alone cannot tell the two Chinese sets apart. English has no builder:
// its code yields no set, and applying it leaves the texts already in place. The codes returned by
// the choice and the keys of the builder table must therefore stay in step.
std::string lowered(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes outside ASCII.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A locale names the traditional script by its script subtag ("zh-Hant-TW", "zh_TW_#Hant") or, without one,
// by a region that writes it: Taiwan, Hong Kong and Macau.
bool namesTraditionalScript(std::string_view locale) {
    const std::string tag = lowered(locale);
    // Three states are kept: no script seen, traditional, or simplified. This lets a script subtag
    // win over the region wherever it stands in the tag.
    std::optional<bool> traditionalScript;
    bool traditionalRegion = false;
    size_t start = 0;
    // "zh_TW_#Hant" splits into "zh", "tw", an empty piece and "hant"; empty pieces match nothing.
    // At the last piece `end` is capped to the length, so start passes it and the loop ends.
    while (start <= tag.size()) {
        const size_t end = std::min(tag.find_first_of("-_#@.", start), tag.size());
        const std::string_view subtag = std::string_view(tag).substr(start, end - start);
        if (subtag == "hant") traditionalScript = true;
        if (subtag == "hans") traditionalScript = false;
        if (subtag == "tw" || subtag == "hk" || subtag == "mo") traditionalRegion = true;
        start = end + 1;
    }
    // "zh-Hans-HK" is false because the script decides, "zh-HK" is true by its region, and an
    // empty locale is false.
    return traditionalScript.value_or(traditionalRegion);
}

// Every code that picks a set, beside German and traditional Chinese, which come first.
constexpr std::pair<std::string_view, std::string_view> setOfCode[] = {
    {"zh", "zh-hans"}, {"cn", "zh-hans"}, {"zh-hans", "zh-hans"}, {"nl", "nl"}, {"it", "it"}, {"fr", "fr"},
    {"ko", "ko"},      {"no", "no"},      {"nb", "no"},           {"ru", "ru"}, {"pt", "pt"}, {"es", "es"},
    {"sv", "sv"},      {"th", "th"},      {"tr", "tr"},           {"vi", "vi"}, {"ja", "ja"},
};

LanguageSet thai() {
    // A local copy whose members are moved out one by one, so no member may be read again after
    // its move.
    ThaiTexts t = thaiTexts();
    LanguageSet s;
    s.textDataMain = std::move(t.textDataMain);
    s.textDataFinal = std::move(t.textDataFinal);
    // These texts are copied, not moved, since the elements of an initializer list are const. The
    // keys are the ending names under which applyLanguage stores the lines.
    s.endTextData = {
        {"pyramid", t.endTextDataPyramid}, {"art", t.endTextDataArt},
        {"skin", t.endTextDataSkin},       {"calendar", t.endTextDataCalendar},
        {"chat", t.endTextDataChat},       {"comic", t.endTextDataComic},
        {"gaming", t.endTextDataGaming},   {"food", t.endTextDataFood},
        {"poem", t.endTextDataPoem},       {"airport", t.endTextDataAirport},
        {"wobble", t.endTextDataWobble},   {"knit", t.endTextDataKnit},
        {"zodiac", t.endTextDataZodiac},   {"tear", t.endTextDataTear},
        {"milk", t.endTextDataMilk},       {"movie", t.endTextDataMovie},
        {"error", t.endTextDataError},     {"flipbook", t.endTextDataFlipbook},
    };
    // The alternative poem text does not belong to the endings' map; it travels in its own field.
    s.poemNameEnd = std::move(t.endTextDataPoemAlternative);
    s.airportQuestionWord = std::move(t.airportQuestionWord);
    s.foodQuestionWord = std::move(t.foodQuestionWord);
    s.poemQuestionWord = std::move(t.poemQuestionWord);
    s.monthNameData = std::move(t.monthNameData);
    s.resetAlertData = std::move(t.resetAlertData);
    s.startTextData = std::move(t.startTextData);
    s.byTextData = std::move(t.byTextData);
    s.creditsTextData = std::move(t.creditsTextData);
    s.creditsAdditionalData = std::move(t.creditsAdditionalData);
    s.closeAlertText = std::move(t.closeAlertText);
    s.backTextData = std::move(t.backTextData);
    return s;
}

// Functions are stored rather than finished sets, so only the chosen language is built. Each key
// must be spelled exactly as languageSetFor returns it.
constexpr std::pair<std::string_view, LanguageSet (*)()> setBuilders[] = {
    {"de", language_sets::german},
    {"zh-hant", language_sets::traditionalChinese},
    {"zh-hans", language_sets::simplifiedChinese},
    {"nl", language_sets::dutch},
    {"it", language_sets::italian},
    {"fr", language_sets::french},
    {"ko", language_sets::korean},
    {"no", language_sets::norwegian},
    {"ru", language_sets::russian},
    {"pt", language_sets::portuguese},
    {"es", language_sets::spanish},
    {"sv", language_sets::swedish},
    {"th", thai},
    {"tr", language_sets::turkish},
    {"vi", language_sets::vietnamese},
    {"ja", language_sets::japanese},
};

}  // namespace

std::vector<LanguageAlert> ownLanguageAlertData() {
    // The row is kept by value, because the object returned by thaiTexts() is gone after this
    // statement. It needs at least four entries, as at() throws on a shorter one.
    const std::vector<std::string> thaiRow = thaiTexts().otherLanguageAlertData;
    return {
        {"English language", "Please restart the game to play in English.", "Okay", "✕"},
        {"Deutsche Sprache", "Bitte starte das Spiel neu, um auf Deutsch zu spielen.", "Okay", "✕"},
        {"Langue française", "Veuillez redémarrer le jeu pour jouer en français.", "D’accord", "✕"},
        {"Idioma español", "Reinicia el juego para jugar en español.", "Aceptar", "✕"},
        {"繁體中文", "請重新啟動遊戲，以繁體中文遊玩。", "好", "✕"},
        {"简体中文", "请重新启动游戏，以简体中文游玩。", "好", "✕"},
        {"日本語", "日本語で遊ぶには、ゲームを再起動してください。", "OK", "✕"},
        {"한국어", "한국어로 플레이하려면 게임을 다시 시작해 주세요.", "확인", "✕"},
        {"Русский язык", "Перезапустите игру, чтобы играть на русском языке.", "Хорошо", "✕"},
        {"Língua portuguesa", "Reinicie o jogo para jogar em português.", "OK", "✕"},
        {"Lingua italiana", "Riavvia il gioco per giocare in italiano.", "OK", "✕"},
        {"Nederlandse taal", "Start het spel opnieuw om in het Nederlands te spelen.", "Oké", "✕"},
        {"Norsk språk", "Start spillet på nytt for å spille på norsk.", "OK", "✕"},
        {"Svenska", "Starta om spelet för att spela på svenska.", "OK", "✕"},
        {thaiRow.at(0), thaiRow.at(1), thaiRow.at(2), thaiRow.at(3)},
        {"Türkçe", "Türkçe oynamak için lütfen oyunu yeniden başlatın.", "Tamam", "✕"},
        {"Tiếng Việt", "Vui lòng khởi động lại trò chơi để chơi bằng tiếng Việt.", "Đồng ý", "✕"},
    };
}

// Tests a single code point by a linear search, so a string has to be decoded and passed one
// character at a time.
bool isThaiRadical(char32_t character) {
    return std::find(thaiRadicalTable.begin(), thaiRadicalTable.end(), character) != thaiRadicalTable.end();
}

std::string_view languageSetFor(std::string_view code, std::string_view uiLanguage,
                                std::string_view androidLocale, bool android) {
    // Codes are compared whole and with case, here and below, so they must arrive in lower case
    // and without a region.
    if (code == "de") return "de";
    // Either locale is enough to make the device traditional, but the Android one counts only on
    // Android. The region test ignores the language, so "en-HK" passes it too; the result is used
    // only together with the code "zh".
    const bool traditionalDevice =
        namesTraditionalScript(uiLanguage) || (android && namesTraditionalScript(androidLocale));
    // This must come before the table, which maps a bare "zh" to the simplified set. Code "zh"
    // with locale "zh-TW" ends here, while "zh" with "zh-CN" falls through to "zh-hans".
    if (code == "zh-hant" || (code == "zh" && traditionalDevice)) return "zh-hant";
    for (const auto& [from, set] : setOfCode)
        if (code == from) return set;
    // Unlisted codes, "en" itself and an empty code all end here.
    return "en";
}

// The set is built anew on each call. "en" and unknown codes match no row and give nullopt, which
// callers must check before use.
std::optional<LanguageSet> languageSet(std::string_view setCode) {
    for (const auto& [code, build] : setBuilders)
        if (code == setCode) return build();
    return std::nullopt;
}

void applyLanguage(const LanguageSet& set, Content& content, std::vector<std::string>& textDataMain,
                   std::vector<std::string>& textDataFinal) {
    textDataMain = set.textDataMain;
    // Has to be filled before the "main" ending below, which reads its twelfth entry; at(11)
    // throws if the set has fewer, with part of the texts already replaced.
    textDataFinal = set.textDataFinal;
    // Only endings named in the set are overwritten, and others keep their lines. "main" is
    // written after this loop, so an entry for it in the set would not last.
    for (const auto& [ending, lines] : set.endTextData) content.endTextData[ending] = lines;
    // The final's closing word is also the main ending's sentence, so the game ends on one text.
    content.endTextData["main"] = {textDataFinal.at(11)};
    content.poemNameEnd = set.poemNameEnd;
    content.airportQuestionWord = set.airportQuestionWord;
    content.foodQuestionWord = set.foodQuestionWord;
    content.poemQuestionWord = set.poemQuestionWord;
    content.monthNameData = set.monthNameData;
    content.resetAlertData = set.resetAlertData;
    content.startTextData = set.startTextData;
    content.byTextData = set.byTextData;
    content.creditsTextData = set.creditsTextData;
    content.creditsAdditionalData = set.creditsAdditionalData;
    content.closeAlertText = set.closeAlertText;
    content.backTextData = set.backTextData;
    // A set without this text leaves the content's present one standing.
    if (set.androidBugData) content.androidBugData = *set.androidBugData;
}

// Without a set for the code, nothing is touched. Passing "en" after another language therefore
// does not bring the earlier texts back.
void applyLanguage(std::string_view setCode, Content& content, std::vector<std::string>& textDataMain,
                   std::vector<std::string>& textDataFinal) {
    if (std::optional<LanguageSet> set = languageSet(setCode))
        applyLanguage(*set, content, textDataMain, textDataFinal);
}

}  // namespace vg
