// game/misc/language_sets/no.cpp: the Norwegian (Bokmål) texts.
#include "game/misc/language_sets/language_sets.h"

namespace vg::language_sets {

// Fills a LanguageSet with the Norwegian wording and gives it to the caller by value, so each call
// makes its own set. The poems, the endings and the alerts all address the player as "du", and a
// new string should keep that voice. The two poems mirror each other: "du så ned" in the first
// returns as "du ser ned" in the second, with the tense moved from past to present. Ending keys
// such as "knit" are identifiers shared with the other languages, so only the text beside them is
// Norwegian.
LanguageSet norwegian() {
    // Two break marks are in use and they are not interchangeable. The poem lines hold a literal #
    // with no space around it, as in "og fant et fjell#inne i glasset", while the credits hold
    // real newline characters. In the credits the heading comes before the first \n and the names
    // follow, so the extra music entry with its three names makes four lines. resetAlertData has
    // the same text at index 0 and index 4, and both need the same edit. creditsAdditionalData
    // starts with the word for translation and then gives two names, the reverse of korean().
    return {
        .textDataMain =
            {
                "det var en gang et tre",
                "bak et vindu",
                "en skjerm holdt seg våken",
                "du så ned",
                "og fant et fjell#inne i glasset",
                "du rørte ved det",
                "og tegnet deg inn",
                "da så du opp",
                "stjernene var blekk",
                "verden snudde seg",
                "du gikk opp#dit der det begynte",
                "og hver strek du tegnet#ble en gren.",
            },
        .textDataFinal =
            {
                "nå er treet fullt",
                "hver gren#har funnet#sin slutt",
                "vinduet#er et speil",
                "skjermen våkner rød",
                "du ser ned#og noen ser tilbake",
                "du roper",
                "ingen svarer",
                "du ser opp",
                "stjernene#slukner",
                "fjellet#lar deg gå",
                "",
                "farvel",
            },
        .endTextData =
            {
                {"pyramid", {"Du snudde verden", "til et vindu lyste opp."}},
                {"art", {"Du rev bildet i stykker,", "og endelig var det ferdig."}},
                {"skin", {"Stjernene", "var under huden din", "hele tiden."}},
                {"calendar", {"Du rev av hver dag", "til det ikke var flere igjen."}},
                {"chat", {"Noen lyttet", "hele tiden."}},
                {"comic", {"Noen historier", "finnes bare i ruter."}},
                {"gaming", {"Du vant spillet", "med bare volumet."}},
                {"food", {"Du lekte med maten,", "og ingen stoppet deg."}},
                {"poem", {"Du var diktet", "jeg fortsatte å skrive."}},
                {"airport", {"Hver avgang", "er en ankomst et sted."}},
                {"wobble", {"Alt vakler", "om du bare dytter lenge nok."}},
                {"knit", {"Du strikket vinteren,", "maske for maske."}},
                {"zodiac", {"Du fant stjernetegnet ditt", "blant stjernene."}},
                {"tear", {"Selv tårer", "trenger en pause."}},
                {"milk", {"Savnet:", "har du sett denne personen?"}},
                {"movie", {"Du stoppet tiden", "akkurat i rett øyeblikk."}},
                {"error", {"Noe gikk galt.", "Vakkert."}},
                {"flipbook", {"Dypt inne i hver side", "ventet et tre."}},
            },
        .poemNameEnd = {"… du var diktet", "jeg fortsatte å skrive."},
        .airportQuestionWord = "Hvor",
        .foodQuestionWord = "Hva",
        .poemQuestionWord = "Hvem",
        .monthNameData = {"Jan", "Feb", "Mar", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Des"},
        .resetAlertData =
            {
                "Tilbakestill fremgang",
                "Vil du virkelig tilbakestille fremgangen din?",
                "Tilbakestill",
                "Avbryt",
                "Tilbakestill fremgang",
            },
        .startTextData = "START",
        .byTextData = "AV",
        .creditsTextData =
            {
                "Et spill av\nOrvan Quelldorff",
                "Musikk av\nTessel Marrow",
                "Ekstra musikk\nIlka Brandvold\nMeriel Oskarsdottir\nJuno Farrell",
                "Spesiell takk til\nHedda Lunn\nPim van Royen\npapirbutikken på hjørnet",
                "Stemme\nSable Wren",
                "Takk til alle\nsom testet spillet",
                "Og takk til deg\nfor at du spilte",
            },
        .creditsAdditionalData = {"oversettelse", "Synnøve Brekkestad", "Eirik Holtan"},
        .closeAlertText = {"Avslutt", "Vil du slutte å spille?", "Lukk spillet", "Avbryt"},
        .backTextData = "tilbake",
    };
}

}  // namespace vg::language_sets
