// game/misc/language_sets/en.cpp: the English poem and ending sentences.
#include "game/misc/language_sets/en.h"

namespace vg::language_sets::english {

// Supplies the English wording as three independent tables, built anew on each call: two poems in
// playing order and a map from ending id to its sentence. The poems are addressed by index and
// break rows at "#", so "you walked up#to where it began" is one entry with two rows. The
// sentences are addressed by id and hold one vector element per row.
std::vector<std::string> textDataMain() {
    return {
        "once there was a tree",
        "behind a window",
        "a screen stayed awake",
        "you looked down",
        "and found a mountain#inside the glass",
        "you touched it",
        "and drew your way in",
        "then you looked up",
        "the stars were ink",
        "the world turned over",
        "you walked up#to where it began",
        "and every line you drew#became a branch.",
    };
}

// The empty string at index 10 is a real entry that keeps "goodbye" at index 11. Removing it would
// leave 11 lines and shift the closing word.
std::vector<std::string> textDataFinal() {
    return {
        "the tree is full now",
        "every branch#has found#its ending",
        "the window#is a mirror",
        "the screen wakes red",
        "you look down#and someone looks back",
        "you call out",
        "nobody answers",
        "you look up",
        "the stars#are going out",
        "the mountain#lets you go",
        "",
        "goodbye",
    };
}

// The ids are the keys that the translated sets repeat, so renaming one here means renaming it in
// each set. The map sorts by key, so the order written here is lost, and a duplicate id would
// leave just one sentence.
std::map<std::string, std::vector<std::string>> endTextData() {
    return {
        {"main", {"Every ending", "was a beginning."}},
        {"pyramid", {"You turned the world", "until a window lit up."}},
        {"art", {"You tore the picture apart,", "and at last it was finished."}},
        {"skin", {"The stars were", "under your skin", "all along."}},
        {"calendar", {"You tore off every day", "until none were left."}},
        {"chat", {"Someone was listening", "the whole time."}},
        {"comic", {"Some stories", "only live in panels."}},
        {"gaming", {"You won the game", "with nothing but the volume."}},
        {"food", {"You played with your food,", "and nobody stopped you."}},
        {"poem", {"You were the poem", "I kept on writing."}},
        {"airport", {"Every departure", "is an arrival somewhere."}},
        {"wobble", {"Everything wobbles", "if you push it long enough."}},
        {"knit", {"You knitted the winter,", "stitch by stitch."}},
        {"zodiac", {"You found your sign", "among the stars."}},
        {"tear", {"Even tears", "need a break."}},
        {"milk", {"Missing:", "have you seen this person?"}},
        {"movie", {"You stopped time", "at just the right moment."}},
        {"error", {"Something went wrong.", "Beautifully."}},
        {"flipbook", {"Deep inside every page", "a tree was waiting."}},
    };
}

}  // namespace vg::language_sets::english
