// game/main/chapter_list.cpp: the chapter modules the game is built with, one line per module, e.g.
//   {"scenes.tear", [](Game& g) { return std::make_unique<scenes::Tear>(g); }},
#include "game/main/chapters.h"
#include "game/scenes/flipbook.h"
#include "game/scenes/milk.h"
#include "game/scenes/pyramid.h"
#include "game/scenes/stars.h"
#include "game/scenes/tear.h"

namespace vg {

std::span<const ChapterFactory> chapterFactories() {
    static const std::vector<ChapterFactory> list{
        {"scenes.pyramid", [](Game& g) { return std::make_unique<scenes::Pyramid>(g); }},
        {"scenes.stars", [](Game& g) { return std::make_unique<scenes::Stars>(g); }},
        {"scenes.flipbook", [](Game& g) { return std::make_unique<scenes::Flipbook>(g); }},
        {"scenes.milk", [](Game& g) { return std::make_unique<scenes::Milk>(g); }},
        {"scenes.tear", [](Game& g) { return std::make_unique<scenes::Tear>(g); }},
    };
    return list;
}

}  // namespace vg
