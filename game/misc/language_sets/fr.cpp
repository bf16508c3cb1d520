// game/misc/language_sets/fr.cpp: the French texts.
#include "game/misc/language_sets/language_sets.h"

namespace vg::language_sets {

// Returns the French texts as one self-contained LanguageSet, made from literals on each call and
// handed over by value. Rows are already chosen here: sentences are cut into vector elements, poem
// lines at "#" and credits pages at "\n", so a longer translation needs its breaks placed by hand.
// French puts a space before a colon and a question mark, and these texts write it as a no-break
// space so that the mark cannot be wrapped onto a row of its own. Alerts are lists read by
// position, where swapping two entries would put a label on the wrong button.
LanguageSet french() {
    return {
        .textDataMain =
            {
                "il était un arbre",
                "derrière une fenêtre",
                "un écran veillait",
                "tu as baissé les yeux",
                "et trouvé une montagne#au fond du verre",
                "tu l’as touchée",
                "et tracé ton chemin",
                "puis tu as levé les yeux",
                "les étoiles étaient d’encre",
                "le monde s’est renversé",
                "tu as grimpé#jusqu’au commencement",
                "et chaque ligne tracée#est devenue une branche.",
            },
        .textDataFinal =
            {
                "l’arbre est complet",
                "chaque branche#a trouvé#sa fin",
                "la fenêtre#est un miroir",
                "l’écran s’éveille en rouge",
                "tu baisses les yeux#et quelqu’un te regarde",
                "tu appelles",
                "personne ne répond",
                "tu lèves les yeux",
                "les étoiles#s’éteignent",
                "la montagne#te laisse partir",
                "",
                "adieu",
            },
        .endTextData =
            {
                {"pyramid", {"Tu as fait tourner le monde", "jusqu’à ce qu’une fenêtre s’allume."}},
                {"art", {"Tu as déchiré le tableau,", "et enfin il était fini."}},
                {"skin", {"Les étoiles étaient", "sous ta peau", "depuis toujours."}},
                {"calendar", {"Tu as arraché chaque jour", "jusqu’au dernier."}},
                {"chat", {"Quelqu’un t’écoutait", "depuis le début."}},
                {"comic", {"Certaines histoires", "ne vivent qu’en cases."}},
                {"gaming", {"Tu as gagné la partie", "rien qu’avec le volume."}},
                {"food", {"Tu as joué avec la nourriture,", "et personne n’a rien dit."}},
                {"poem", {"Tu étais le poème", "que je continuais d’écrire."}},
                {"airport", {"Chaque départ", "est une arrivée quelque part."}},
                {"wobble", {"Tout finit par vaciller", "si on le pousse assez longtemps."}},
                {"knit", {"Tu as tricoté l’hiver,", "maille après maille."}},
                {"zodiac", {"Tu as trouvé ton signe", "parmi les étoiles."}},
                {"tear", {"Même les larmes", "ont besoin d’une pause."}},
                {"milk", {"Avis de recherche\u00a0:", "avez-vous vu cette personne\u00a0?"}},
                {"movie", {"Tu as arrêté le temps", "juste au bon moment."}},
                {"error", {"Une erreur est survenue.", "Magnifiquement."}},
                {"flipbook", {"Au fond de chaque page", "un arbre attendait."}},
            },
        .poemNameEnd = {"… tu étais le poème", "que je continuais d’écrire."},
        .airportQuestionWord = "Où",
        .foodQuestionWord = "Quoi",
        .poemQuestionWord = "Qui",
        .monthNameData = {"Janv", "Févr", "Mars", "Avr", "Mai", "Juin", "Juil", "Août", "Sept", "Oct", "Nov",
                          "Déc"},
        .resetAlertData =
            {
                "Réinitialiser la progression",
                "Voulez-vous vraiment réinitialiser votre progression\u00a0?",
                "Réinitialiser",
                "Annuler",
                "Réinitialiser",
            },
        .startTextData = "JOUER",
        .byTextData = "PAR",
        .creditsTextData =
            {
                "Un jeu créé par\nOrvan Quelldorff",
                "Musique de\nTessel Marrow",
                "Musique additionnelle\nIlka Brandvold\nMeriel Oskarsdottir\nJuno Farrell",
                "Remerciements\nHedda Lunn\nPim van Royen\nla papeterie du coin",
                "Voix\nOdile Sarrazin\nSable Wren",
                "Merci à tous ceux\nqui ont testé le jeu",
                "Et merci à toi\nd’avoir joué",
            },
        .creditsAdditionalData = {"voix", "Odile Sarrazin", ""},
        .closeAlertText = {"Quitter", "Voulez-vous arrêter de jouer\u00a0?", "Quitter le jeu", "Annuler"},
        .backTextData = "retour",
        .androidBugData =
            std::vector<std::string>{
                "Paramètres avancés",
                "Veuillez redémarrer le jeu pour appliquer vos modifications.",
                "Placer le contenu plus haut",
                "Placer le contenu plus bas",
                "Afficher le bouton retour",
                "Masquer le bouton retour",
                "OK",
            },
    };
}

}  // namespace vg::language_sets
