// game/main/chapter_list.cpp: the chapter modules the game is built with, one line per module, e.g.
//   {"scenes.tear", [](Game& g) { return std::make_unique<scenes::Tear>(g); }},
#include "game/main/chapters.h"
#include "game/scenes/stars.h"

namespace vg {

std::span<const ChapterFactory> chapterFactories() {
    static const std::vector<ChapterFactory> list{
        {"scenes.stars", [](Game& g) { return std::make_unique<scenes::Stars>(g); }},
    };
    return list;
}

}  // namespace vg
