// game/misc/language_sets/sv.cpp: the Swedish texts.
#include "game/misc/language_sets/language_sets.h"

namespace vg::language_sets {

// Produces the Swedish set by initialising the returned object directly from literals, so the
// caller owns the result and there is nothing to set up first. Two poems carry the story, the
// first in the past ("du tittade ner") and the second in the present ("du tittar ner"), and they
// share their window, screen, mountain and stars. A change of noun in one therefore has to be
// carried into the other. The remaining texts are endings listed under English keys and unlabelled
// lists for the interface, whose strings must stay in their slots.
LanguageSet swedish() {
    // Punctuation belongs to the piece it ends. "knit" is split as "Du stickade vintern," and
    // "maska för maska.", so a split at another place must take the comma along. "skin" is split
    // in three where the other endings here are split in two. In the poems only the twelfth line
    // of the first closes with a full stop. poemNameEnd repeats the two "poem" pieces, with an
    // ellipsis and a small d because it continues a sentence. Capitals are part of the data too:
    // the start text is typed as "STARTA" and the back text as "tillbaka".
    return {
        .textDataMain =
            {
                "det var en gång ett träd",
                "bakom ett fönster",
                "en skärm höll sig vaken",
                "du tittade ner",
                "och fann ett berg#inuti glaset",
                "du rörde vid det",
                "och ritade dig in",
                "sedan tittade du upp",
                "stjärnorna var bläck",
                "världen vände sig",
                "du gick uppför#dit där det började",
                "och varje linje du drog#blev en gren.",
            },
        .textDataFinal =
            {
                "nu är trädet fullt",
                "varje gren#har hittat#sitt slut",
                "fönstret#är en spegel",
                "skärmen vaknar röd",
                "du tittar ner#och någon tittar tillbaka",
                "du ropar",
                "ingen svarar",
                "du tittar upp",
                "stjärnorna#slocknar",
                "berget#låter dig gå",
                "",
                "farväl",
            },
        .endTextData =
            {
                {"pyramid", {"Du vände på världen", "tills ett fönster lyste upp."}},
                {"art", {"Du rev sönder tavlan,", "och äntligen var den klar."}},
                {"skin", {"Stjärnorna", "fanns under din hud", "hela tiden."}},
                {"calendar", {"Du rev av varje dag", "tills inga fanns kvar."}},
                {"chat", {"Någon lyssnade", "hela tiden."}},
                {"comic", {"Vissa berättelser", "finns bara i rutor."}},
                {"gaming", {"Du vann spelet", "med bara volymen."}},
                {"food", {"Du lekte med maten,", "och ingen stoppade dig."}},
                {"poem", {"Du var dikten", "som jag fortsatte skriva."}},
                {"airport", {"Varje avgång", "är en ankomst någonstans."}},
                {"wobble", {"Allt vinglar", "om man bara knuffar länge nog."}},
                {"knit", {"Du stickade vintern,", "maska för maska."}},
                {"zodiac", {"Du hittade ditt stjärntecken", "bland stjärnorna."}},
                {"tear", {"Även tårar", "behöver en paus."}},
                {"milk", {"Saknad:", "har du sett den här personen?"}},
                {"movie", {"Du stoppade tiden", "precis i rätt ögonblick."}},
                {"error", {"Något gick fel.", "Vackert."}},
                {"flipbook", {"Djupt inne i varje sida", "väntade ett träd."}},
            },
        .poemNameEnd = {"… du var dikten", "som jag fortsatte skriva."},
        .airportQuestionWord = "Var",
        .foodQuestionWord = "Vad",
        .poemQuestionWord = "Vem",
        .monthNameData = {"Jan", "Feb", "Mar", "Apr", "Maj", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dec"},
        .resetAlertData =
            {
                "Återställ framsteg",
                "Vill du verkligen återställa dina framsteg?",
                "Återställ",
                "Avbryt",
                "Återställ framsteg",
            },
        .startTextData = "STARTA",
        .byTextData = "AV",
        .creditsTextData =
            {
                "Ett spel av\nOrvan Quelldorff",
                "Musik av\nTessel Marrow",
                "Ytterligare musik\nIlka Brandvold\nMeriel Oskarsdottir\nJuno Farrell",
                "Särskilt tack till\nHedda Lunn\nPim van Royen\npappersbutiken på hörnet",
                "Röst\nSable Wren",
                "Tack till alla\nsom testade spelet",
                "Och tack till dig\nför att du spelade",
            },
        .creditsAdditionalData = {"översättning", "Ingrid Vallenholm", "Mattias Ekenlund"},
        .closeAlertText = {"Avsluta", "Vill du sluta spela?", "Stäng spelet", "Avbryt"},
        .backTextData = "tillbaka",
    };
}

}  // namespace vg::language_sets
