// game/misc/language_sets/de.cpp: the German texts.
#include "game/misc/language_sets/language_sets.h"

namespace vg::language_sets {

// Builds the whole German text set as one LanguageSet and returns it by value, so each call makes
// fresh strings that belong to the caller and no state is kept between calls. Two conventions for
// line breaks run through it: poem lines carry "#", while a credits page carries "\n". Ending
// sentences use neither, because each line is its own vector element. The vectors are read by
// position, and their lengths are part of the contract although the compiler checks none of them.
// The ending map is found by key, and its keys stay the untranslated ids that the English table
// uses.
LanguageSet german() {
    // Designated initializers must follow the declaration order of LanguageSet, so a new field has
    // to be placed here where the struct has it. A field left out still compiles and becomes an
    // empty string or vector. The "#" count of each poem line matches the English line at the same
    // index: "und fandest einen berg#im glas" gives two rows, and "jeder zweig#hat sein
    // ende#gefunden" gives three. The empty eleventh line of textDataFinal must stay, or
    // "lebewohl" would move from index 11 to index 10. The empty last entry of
    // creditsAdditionalData likewise keeps that block at three lines.
    return {
        .textDataMain =
            {
                "es war einmal ein baum",
                "hinter einem fenster",
                "ein bildschirm blieb wach",
                "du sahst hinunter",
                "und fandest einen berg#im glas",
                "du berührtest ihn",
                "und maltest dich hinein",
                "dann sahst du auf",
                "die sterne waren tinte",
                "die welt stand kopf",
                "du stiegst hinauf#dorthin, wo es begann",
                "und jede linie, die du zogst,#wurde zum zweig.",
            },
        .textDataFinal =
            {
                "jetzt ist der baum voll",
                "jeder zweig#hat sein ende#gefunden",
                "das fenster#ist ein spiegel",
                "der bildschirm erwacht rot",
                "du siehst hinunter#und jemand sieht zurück",
                "du rufst",
                "niemand antwortet",
                "du siehst auf",
                "die sterne#verlöschen",
                "der berg#lässt dich gehen",
                "",
                "lebewohl",
            },
        .endTextData =
            {
                {"pyramid", {"Du hast die Welt gedreht,", "bis ein Fenster aufleuchtete."}},
                {"art", {"Du hast das Bild zerrissen,", "und endlich war es fertig."}},
                {"skin", {"Die Sterne waren", "die ganze Zeit", "unter deiner Haut."}},
                {"calendar", {"Du hast jeden Tag abgerissen,", "bis keiner mehr übrig war."}},
                {"chat", {"Jemand hat", "die ganze Zeit zugehört."}},
                {"comic", {"Manche Geschichten", "gibt es nur in Panels."}},
                {"gaming", {"Du hast das Spiel gewonnen –", "nur mit der Lautstärke."}},
                {"food", {"Du hast mit dem Essen gespielt,", "und niemand hat dich aufgehalten."}},
                {"poem", {"Du warst das Gedicht,", "an dem ich weiterschrieb."}},
                {"airport", {"Jeder Abflug", "ist irgendwo eine Ankunft."}},
                {"wobble", {"Alles wackelt,", "wenn man nur lange genug schubst."}},
                {"knit", {"Du hast den Winter gestrickt,", "Masche für Masche."}},
                {"zodiac", {"Du hast dein Sternzeichen", "am Himmel gefunden."}},
                {"tear", {"Auch Tränen", "brauchen mal eine Pause."}},
                {"milk", {"Vermisst:", "Wer hat diese Person gesehen?"}},
                {"movie", {"Du hast die Zeit angehalten,", "genau im richtigen Moment."}},
                {"error", {"Etwas ist schiefgelaufen.", "Wunderschön."}},
                {"flipbook", {"Tief in jeder Seite", "wartete ein Baum."}},
            },
        .poemNameEnd = {"… du warst das Gedicht,", "an dem ich weiterschrieb."},
        .airportQuestionWord = "Wo",
        .foodQuestionWord = "Was",
        .poemQuestionWord = "Wer",
        .monthNameData = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"},
        .resetAlertData =
            {
                "Fortschritt zurücksetzen",
                "Möchtest du deinen Fortschritt wirklich zurücksetzen?",
                "Zurücksetzen",
                "Abbrechen",
                "fortschritt zurücksetzen",
            },
        .startTextData = "START",
        .byTextData = "VON",
        .creditsTextData =
            {
                "Ein Spiel von\nOrvan Quelldorff",
                "Musik von\nTessel Marrow",
                "Zusätzliche Musik\nIlka Brandvold\nMeriel Oskarsdottir\nJuno Farrell",
                "Besonderer Dank an\nHedda Lunn\nPim van Royen\nden Papierladen an der Ecke",
                "Stimmen\nLotte Wendrich\nSable Wren",
                "Danke an alle,\ndie das Spiel getestet haben",
                "Und danke dir\nfürs Spielen",
            },
        .creditsAdditionalData = {"sprecherin", "Lotte Wendrich", ""},
        .closeAlertText = {"Beenden", "Möchtest du das Spiel beenden?", "Spiel beenden", "Abbrechen"},
        .backTextData = "zurück",
        .androidBugData =
            std::vector<std::string>{
                "Erweiterte Einstellungen",
                "Bitte starte das Spiel neu, damit die Änderungen wirksam werden.",
                "Inhalt höher setzen",
                "Inhalt tiefer setzen",
                "Zurück-Taste anzeigen",
                "Zurück-Taste ausblenden",
                "Okay",
            },
    };
}

}  // namespace vg::language_sets
