// game/misc/language_sets/it.cpp: the Italian texts.
#include "game/misc/language_sets/language_sets.h"

namespace vg::language_sets {

// Gathers the Italian texts in one LanguageSet that the caller receives by value and may change
// without affecting later calls. Italian has no entry in languageVoiceTable, and the credits
// follow from that: the voice page names a single voice, and creditsAdditionalData holds a
// translation credit in the three lines where the German, French, Spanish and Japanese sets credit
// a voice. Those three lines must still be there, since the block has a fixed shape whatever it
// says. The rest keeps the common layout of indexed poems and alerts, and of endings found by id.
LanguageSet italian() {
    // The type is spelled out for androidBugData because the field is an optional: a bare list of
    // seven strings matches no constructor of std::optional, while a finished vector converts to
    // it. Leaving the field out would give an empty optional, which keeps that alert in English,
    // whereas an empty vector would count as a translation with no entries. Its order is title,
    // message, content up, content down, show button, hide button, confirm. The paired labels
    // differ by little, "più in alto" against "più in basso", so a swap is easy to miss and would
    // still compile.
    return {
        .textDataMain =
            {
                "c’era una volta un albero",
                "dietro una finestra",
                "uno schermo restava sveglio",
                "hai abbassato lo sguardo",
                "e trovato una montagna#dentro il vetro",
                "l’hai toccata",
                "e hai tracciato la via",
                "poi hai alzato gli occhi",
                "le stelle erano inchiostro",
                "il mondo si è capovolto",
                "hai risalito il monte#fino all’inizio",
                "e ogni linea tracciata#è diventata un ramo.",
            },
        .textDataFinal =
            {
                "ora l’albero è pieno",
                "ogni ramo#ha trovato#la sua fine",
                "la finestra#è uno specchio",
                "lo schermo si sveglia rosso",
                "abbassi lo sguardo#e qualcuno ti guarda",
                "chiami",
                "nessuno risponde",
                "alzi gli occhi",
                "le stelle#si spengono",
                "la montagna#ti lascia andare",
                "",
                "addio",
            },
        .endTextData =
            {
                {"pyramid", {"Hai fatto girare il mondo", "finché una finestra si è accesa."}},
                {"art", {"Hai strappato il quadro", "e finalmente era finito."}},
                {"skin", {"Le stelle", "erano sotto la tua pelle", "da sempre."}},
                {"calendar", {"Hai strappato ogni giorno", "finché non ne è rimasto nessuno."}},
                {"chat", {"Qualcuno ti ascoltava", "per tutto il tempo."}},
                {"comic", {"Certe storie", "vivono solo nelle vignette."}},
                {"gaming", {"Hai vinto la partita", "usando solo il volume."}},
                {"food", {"Hai giocato con il cibo", "e nessuno ha detto niente."}},
                {"poem", {"Eri tu la poesia", "che continuavo a scrivere."}},
                {"airport", {"Ogni partenza", "è un arrivo da qualche parte."}},
                {"wobble", {"Tutto traballa", "se lo spingi abbastanza."}},
                {"knit", {"Hai sferruzzato l’inverno,", "punto dopo punto."}},
                {"zodiac", {"Hai trovato il tuo segno", "tra le stelle."}},
                {"tear", {"Anche le lacrime", "hanno bisogno di una pausa."}},
                {"milk", {"Cercasi:", "hai visto questa persona?"}},
                {"movie", {"Hai fermato il tempo", "proprio al momento giusto."}},
                {"error", {"Qualcosa è andato storto.", "Meravigliosamente."}},
                {"flipbook", {"In fondo a ogni pagina", "aspettava un albero."}},
            },
        .poemNameEnd = {"… eri tu la poesia", "che continuavo a scrivere."},
        .airportQuestionWord = "Dove",
        .foodQuestionWord = "Cosa",
        .poemQuestionWord = "Chi",
        .monthNameData = {"Gen", "Feb", "Mar", "Apr", "Mag", "Giu", "Lug", "Ago", "Set", "Ott", "Nov", "Dic"},
        .resetAlertData =
            {
                "Azzera i progressi",
                "Vuoi davvero azzerare i tuoi progressi?",
                "Azzera",
                "Annulla",
                "Azzera i progressi",
            },
        .startTextData = "INIZIA",
        .byTextData = "DI",
        .creditsTextData =
            {
                "Un gioco di\nOrvan Quelldorff",
                "Musica di\nTessel Marrow",
                "Musiche aggiuntive\nIlka Brandvold\nMeriel Oskarsdottir\nJuno Farrell",
                "Ringraziamenti speciali\nHedda Lunn\nPim van Royen\nla cartoleria all’angolo",
                "Voce\nSable Wren",
                "Grazie a tutti quelli\nche hanno provato il gioco",
                "E grazie a te\nper aver giocato",
            },
        .creditsAdditionalData = {"traduzione", "Livia Caramonte", "Enzo Baldaccini"},
        .closeAlertText = {"Esci", "Vuoi smettere di giocare?", "Chiudi il gioco", "Annulla"},
        .backTextData = "indietro",
        .androidBugData =
            std::vector<std::string>{
                "Impostazioni avanzate",
                "Riavvia il gioco per applicare le modifiche.",
                "Sposta il contenuto più in alto",
                "Sposta il contenuto più in basso",
                "Mostra il tasto indietro",
                "Nascondi il tasto indietro",
                "OK",
            },
    };
}

}  // namespace vg::language_sets
