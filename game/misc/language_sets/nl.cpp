// game/misc/language_sets/nl.cpp: the Dutch texts.
#include "game/misc/language_sets/language_sets.h"

namespace vg::language_sets {

// Returns the Dutch texts as a single freshly built set. There is no logic to run, so what matters
// is which string sits in which slot. The first poem is told in the past tense ("je keek omlaag")
// and the second takes up the same images in the present ("je kijkt op"), so rewording one calls
// for a look at the other. The endings pair an English key with the pieces of a sentence, and the
// key stays untranslated to match the other languages. Alerts, months and credits are unlabelled
// lists in which position alone tells a heading from a button.
LanguageSet dutch() {
    // The "skin" ending has three pieces while the others here have two, so the piece count is not
    // fixed. poemNameEnd is the "poem" ending again with "… " in front and a small j; a change to
    // one belongs in both. Months count from index 0: "Mrt" is at 2 and "Okt" at 9. androidBugData
    // is the one field that spells out its type, a vector of seven strings: a heading, a restart
    // notice, two pairs of opposites (hoger and lager, tonen and verbergen) and the button text.
    // Sets that leave the field out, such as korean(), get its default value.
    return {
        .textDataMain =
            {
                "er was eens een boom",
                "achter een raam",
                "een scherm bleef wakker",
                "je keek omlaag",
                "en vond een berg#in het glas",
                "je raakte hem aan",
                "en tekende je naar binnen",
                "toen keek je op",
                "de sterren waren inkt",
                "de wereld draaide om",
                "je liep omhoog#naar waar het begon",
                "en elke lijn die je trok#werd een tak.",
            },
        .textDataFinal =
            {
                "nu is de boom vol",
                "elke tak#heeft zijn einde#gevonden",
                "het raam#is een spiegel",
                "het scherm ontwaakt rood",
                "je kijkt omlaag#en iemand kijkt terug",
                "je roept",
                "niemand antwoordt",
                "je kijkt op",
                "de sterren#doven uit",
                "de berg#laat je gaan",
                "",
                "vaarwel",
            },
        .endTextData =
            {
                {"pyramid", {"Je draaide de wereld rond", "tot er een raam oplichtte."}},
                {"art", {"Je scheurde het schilderij kapot", "en eindelijk was het af."}},
                {"skin", {"De sterren", "zaten al die tijd", "onder je huid."}},
                {"calendar", {"Je scheurde elke dag eraf", "tot er geen meer over was."}},
                {"chat", {"Er luisterde iemand mee,", "de hele tijd."}},
                {"comic", {"Sommige verhalen", "bestaan alleen in plaatjes."}},
                {"gaming", {"Je won het spel", "met alleen het volume."}},
                {"food", {"Je speelde met je eten", "en niemand hield je tegen."}},
                {"poem", {"Jij was het gedicht", "dat ik bleef schrijven."}},
                {"airport", {"Elk vertrek", "is ergens een aankomst."}},
                {"wobble", {"Alles wiebelt", "als je maar lang genoeg duwt."}},
                {"knit", {"Je breide de winter,", "steek voor steek."}},
                {"zodiac", {"Je vond je sterrenbeeld", "tussen de sterren."}},
                {"tear", {"Zelfs tranen", "hebben een pauze nodig."}},
                {"milk", {"Vermist:", "wie heeft deze persoon gezien?"}},
                {"movie", {"Je zette de tijd stil,", "precies op het juiste moment."}},
                {"error", {"Er ging iets mis.", "Prachtig."}},
                {"flipbook", {"Diep in elke bladzijde", "wachtte een boom."}},
            },
        .poemNameEnd = {"… jij was het gedicht", "dat ik bleef schrijven."},
        .airportQuestionWord = "Waar",
        .foodQuestionWord = "Wat",
        .poemQuestionWord = "Wie",
        .monthNameData = {"Jan", "Feb", "Mrt", "Apr", "Mei", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dec"},
        .resetAlertData =
            {
                "Voortgang wissen",
                "Wil je je voortgang echt wissen?",
                "Wissen",
                "Annuleren",
                "Voortgang wissen",
            },
        .startTextData = "START",
        .byTextData = "DOOR",
        .creditsTextData =
            {
                "Een spel van\nOrvan Quelldorff",
                "Muziek van\nTessel Marrow",
                "Extra muziek\nIlka Brandvold\nMeriel Oskarsdottir\nJuno Farrell",
                "Speciale dank aan\nHedda Lunn\nPim van Royen\nde papierwinkel op de hoek",
                "Stem\nSable Wren",
                "Dank aan iedereen\ndie het spel heeft getest",
                "En bedankt\nvoor het spelen",
            },
        .creditsAdditionalData = {"vertaling", "Femke Roodhart", "Joris Altena"},
        .closeAlertText = {"Afsluiten", "Wil je stoppen met spelen?", "Spel afsluiten", "Annuleren"},
        .backTextData = "terug",
        .androidBugData =
            std::vector<std::string>{
                "Geavanceerde instellingen",
                "Start het spel opnieuw om je wijzigingen toe te passen.",
                "Inhoud hoger zetten",
                "Inhoud lager zetten",
                "Terugknop tonen",
                "Terugknop verbergen",
                "Oké",
            },
    };
}

}  // namespace vg::language_sets
