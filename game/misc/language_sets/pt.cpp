// game/misc/language_sets/pt.cpp: the Portuguese texts.
#include "game/misc/language_sets/language_sets.h"

namespace vg::language_sets {

// Assembles the Portuguese texts in one return statement, with nothing computed and nothing
// remembered afterwards. The wording follows Brazilian usage, with "você" for the player and
// "tela" for the screen, so later strings should not slip into European forms. The longer texts
// are two poems of twelve lines each, where the second answers the first: "você olhou para baixo"
// becomes "você olha para baixo". The rest is a table of endings under English keys and a group of
// short interface strings. Those keys match the other languages exactly and must not be
// translated.
LanguageSet portuguese() {
    // In both poems the # marks fall in the same entries as in the other languages: the fifth,
    // eleventh and twelfth of the first, and two in the second entry of the last poem. A reworded
    // line should keep its marks. "O quê" has its accent because the word stands alone; inside a
    // sentence it would be "que". The month list runs from index 0, so "Fev" is at 1, "Set" at 8
    // and "Dez" at 11. closeAlertText reads as heading, question, confirming button and cancelling
    // button, and swapping the last two would put each label on the opposite choice.
    return {
        .textDataMain =
            {
                "era uma vez uma árvore",
                "atrás de uma janela",
                "uma tela ficou acordada",
                "você olhou para baixo",
                "e encontrou uma montanha#dentro do vidro",
                "você tocou nela",
                "e entrou desenhando",
                "depois olhou para cima",
                "as estrelas eram tinta",
                "o mundo se virou",
                "você subiu#até onde tudo começou",
                "e cada linha que traçou#virou um galho.",
            },
        .textDataFinal =
            {
                "a árvore está cheia",
                "cada galho#encontrou#o seu fim",
                "a janela#é um espelho",
                "a tela acorda vermelha",
                "você olha para baixo#e alguém olha de volta",
                "você chama",
                "ninguém responde",
                "você olha para cima",
                "as estrelas#se apagam",
                "a montanha#deixa você ir",
                "",
                "adeus",
            },
        .endTextData =
            {
                {"pyramid", {"Você girou o mundo", "até uma janela se acender."}},
                {"art", {"Você rasgou o quadro", "e enfim ele ficou pronto."}},
                {"skin", {"As estrelas", "sempre estiveram", "sob a sua pele."}},
                {"calendar", {"Você arrancou cada dia", "até não sobrar nenhum."}},
                {"chat", {"Alguém estava ouvindo", "o tempo todo."}},
                {"comic", {"Certas histórias", "só fazem sentido em quadrinhos."}},
                {"gaming", {"Você venceu o jogo", "só com o volume."}},
                {"food", {"Você brincou com a comida", "e ninguém impediu."}},
                {"poem", {"Você era o poema", "que eu continuava a escrever."}},
                {"airport", {"Toda partida", "é uma chegada em algum lugar."}},
                {"wobble", {"Tudo balança", "se você empurrar o bastante."}},
                {"knit", {"Você tricotou o inverno,", "ponto por ponto."}},
                {"zodiac", {"Você encontrou o seu signo", "entre as estrelas."}},
                {"tear", {"Até as lágrimas", "precisam de uma pausa."}},
                {"milk", {"Procura-se:", "você viu esta pessoa?"}},
                {"movie", {"Você parou o tempo", "no momento exato."}},
                {"error", {"Algo deu errado.", "Lindamente."}},
                {"flipbook", {"No fundo de cada página", "uma árvore esperava."}},
            },
        .poemNameEnd = {"… você era o poema", "que eu continuava a escrever."},
        .airportQuestionWord = "Onde",
        .foodQuestionWord = "O quê",
        .poemQuestionWord = "Quem",
        .monthNameData = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"},
        .resetAlertData =
            {
                "Redefinir progresso",
                "Deseja mesmo apagar o seu progresso?",
                "Redefinir",
                "Cancelar",
                "Redefinir progresso",
            },
        .startTextData = "JOGAR",
        .byTextData = "POR",
        .creditsTextData =
            {
                "Um jogo de\nOrvan Quelldorff",
                "Música de\nTessel Marrow",
                "Músicas adicionais\nIlka Brandvold\nMeriel Oskarsdottir\nJuno Farrell",
                "Agradecimentos especiais\nHedda Lunn\nPim van Royen\na papelaria da esquina",
                "Narração\nSable Wren",
                "Obrigado a todos\nque testaram o jogo",
                "E obrigado a você\npor jogar",
            },
        .creditsAdditionalData = {"tradução", "Bruna Salgueiro", "Tiago Meirelles"},
        .closeAlertText = {"Sair", "Deseja parar de jogar?", "Fechar o jogo", "Cancelar"},
        .backTextData = "voltar",
    };
}

}  // namespace vg::language_sets
