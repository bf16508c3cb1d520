// game/misc/language_sets/es.cpp: the Spanish texts.
#include "game/misc/language_sets/language_sets.h"

namespace vg::language_sets {

// Assembles the Spanish texts into a single LanguageSet value with no input, no shared state and
// no failure path of its own beyond running out of memory. The poems and alerts are positional
// lists, while the ending sentences are keyed by id, so moving a row within the ending map is
// harmless but moving one within a list changes where it appears. The set holds 18 endings and
// leaves out "main", whose sentence is taken from the last line of textDataFinal, here "adiós".
// Changing that line therefore changes two places in the game.
LanguageSet spanish() {
    // The poem ending exists twice: endTextData has it as a full sentence starting "Tú eras el
    // poema", and poemNameEnd has it as a continuation starting "… tú eras el poema", in lower
    // case because a name comes before it. A rewording has to touch both. In creditsAdditionalData
    // the voice's name is split over the second and third lines, so neither of them is empty here.
    // The fifth resetAlertData entry is a separate label that happens to equal the title, so
    // editing the title does not change it. Month names go from index 0, "Ene", to index 11,
    // "Dic".
    return {
        .textDataMain =
            {
                "había una vez un árbol",
                "detrás de una ventana",
                "una pantalla en vela",
                "bajaste la mirada",
                "y hallaste una montaña#dentro del cristal",
                "la tocaste",
                "y entraste dibujando",
                "luego alzaste la vista",
                "las estrellas eran tinta",
                "el mundo se dio la vuelta",
                "subiste#hasta donde todo empezó",
                "y cada línea que trazaste#se volvió una rama.",
            },
        .textDataFinal =
            {
                "el árbol ya está lleno",
                "cada rama#ha encontrado#su final",
                "la ventana#es un espejo",
                "la pantalla despierta roja",
                "bajas la mirada#y alguien te la devuelve",
                "llamas",
                "nadie responde",
                "alzas la vista",
                "las estrellas#se apagan",
                "la montaña#te deja ir",
                "",
                "adiós",
            },
        .endTextData =
            {
                {"pyramid", {"Giraste el mundo", "hasta que se encendió una ventana."}},
                {"art", {"Rompiste el cuadro en pedazos", "y por fin quedó terminado."}},
                {"skin", {"Las estrellas", "siempre estuvieron", "bajo tu piel."}},
                {"calendar", {"Arrancaste cada día", "hasta que no quedó ninguno."}},
                {"chat", {"Alguien te escuchaba", "todo el tiempo."}},
                {"comic", {"Algunas historias", "solo caben en viñetas."}},
                {"gaming", {"Ganaste la partida", "solo con el volumen."}},
                {"food", {"Jugaste con la comida", "y nadie te lo impidió."}},
                {"poem", {"Tú eras el poema", "que yo seguía escribiendo."}},
                {"airport", {"Cada salida", "es una llegada en algún lugar."}},
                {"wobble", {"Todo se tambalea", "si lo empujas lo suficiente."}},
                {"knit", {"Tejiste el invierno", "punto a punto."}},
                {"zodiac", {"Encontraste tu signo", "entre las estrellas."}},
                {"tear", {"Hasta las lágrimas", "necesitan un descanso."}},
                {"milk", {"Se busca:", "¿has visto a esta persona?"}},
                {"movie", {"Detuviste el tiempo", "justo en el momento preciso."}},
                {"error", {"Algo salió mal.", "Maravillosamente."}},
                {"flipbook", {"En lo más hondo de cada página", "esperaba un árbol."}},
            },
        .poemNameEnd = {"… tú eras el poema", "que yo seguía escribiendo."},
        .airportQuestionWord = "Dónde",
        .foodQuestionWord = "Qué",
        .poemQuestionWord = "Quién",
        .monthNameData = {"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"},
        .resetAlertData =
            {
                "Restablecer progreso",
                "¿Seguro que quieres borrar tu progreso?",
                "Restablecer",
                "Cancelar",
                "Restablecer progreso",
            },
        .startTextData = "JUGAR",
        .byTextData = "POR",
        .creditsTextData =
            {
                "Un juego de\nOrvan Quelldorff",
                "Música de\nTessel Marrow",
                "Música adicional\nIlka Brandvold\nMeriel Oskarsdottir\nJuno Farrell",
                "Agradecimientos especiales\nHedda Lunn\nPim van Royen\nla papelería de la esquina",
                "Voces\nJoaquín Ferrer Albarracín\nSable Wren",
                "Gracias a todas las personas\nque probaron el juego",
                "Y gracias a ti\npor jugar",
            },
        .creditsAdditionalData = {"voz", "Joaquín", "Ferrer Albarracín"},
        .closeAlertText = {"Salir", "¿Quieres dejar de jugar?", "Cerrar juego", "Cancelar"},
        .backTextData = "atrás",
        .androidBugData =
            std::vector<std::string>{
                "Ajustes avanzados",
                "Reinicia el juego para aplicar los cambios.",
                "Subir el contenido",
                "Bajar el contenido",
                "Mostrar botón atrás",
                "Ocultar botón atrás",
                "Aceptar",
            },
    };
}

}  // namespace vg::language_sets
