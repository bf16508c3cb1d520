// game/main/shell/chapter_list.cpp: the chapter modules the game is built with, one line per module, e.g.
//   {"scenes.tear", [](ChapterContext& c) { return std::make_unique<scenes::Tear>(c); }},
// and the modules of the routing table still to be written; registering a module takes it off that list.
#include "game/main/shell/chapters.h"
#include "game/scenes/airport/airport.h"
#include "game/scenes/art/art.h"
#include "game/scenes/calendar/calendar.h"
#include "game/scenes/chat/chat.h"
#include "game/scenes/comic/comic.h"
#include "game/scenes/error/error.h"
#include "game/scenes/flipbook/flipbook.h"
#include "game/scenes/food/food.h"
#include "game/scenes/gaming/gaming.h"
#include "game/scenes/knit/knit.h"
#include "game/scenes/milk/milk.h"
#include "game/scenes/movie/movie.h"
#include "game/scenes/poem/poem.h"
#include "game/scenes/pyramid/pyramid.h"
#include "game/scenes/stars/stars.h"
#include "game/scenes/tear/tear.h"
#include "game/scenes/wobble/wobble.h"

namespace vg {

std::span<const ChapterFactory> chapterFactories() {
    static const std::vector<ChapterFactory> list{
        {"scenes.pyramid", [](ChapterContext& c) { return std::make_unique<scenes::Pyramid>(c); }},
        {"scenes.food", [](ChapterContext& c) { return std::make_unique<scenes::Food>(c); }},
        {"scenes.art", [](ChapterContext& c) { return std::make_unique<scenes::Art>(c); }},
        {"scenes.calendar", [](ChapterContext& c) { return std::make_unique<scenes::Calendar>(c); }},
        {"scenes.stars", [](ChapterContext& c) { return std::make_unique<scenes::Stars>(c); }},
        {"scenes.wobble", [](ChapterContext& c) { return std::make_unique<scenes::Wobble>(c); }},
        {"scenes.chat", [](ChapterContext& c) { return std::make_unique<scenes::Chat>(c); }},
        {"scenes.flipbook", [](ChapterContext& c) { return std::make_unique<scenes::Flipbook>(c); }},
        {"scenes.milk", [](ChapterContext& c) { return std::make_unique<scenes::Milk>(c); }},
        {"scenes.gaming", [](ChapterContext& c) { return std::make_unique<scenes::Gaming>(c); }},
        {"scenes.movie",
         [](ChapterContext& c) { return std::make_unique<scenes::Movie>(c, scenes::Movie::Build::Ios); }},
        {"scenes.movie_android",
         [](ChapterContext& c) { return std::make_unique<scenes::Movie>(c, scenes::Movie::Build::Android); }},
        {"scenes.poem", [](ChapterContext& c) { return std::make_unique<scenes::Poem>(c); }},
        {"scenes.tear", [](ChapterContext& c) { return std::make_unique<scenes::Tear>(c); }},
        {"scenes.comic", [](ChapterContext& c) { return std::make_unique<scenes::Comic>(c); }},
        {"scenes.knit", [](ChapterContext& c) { return std::make_unique<scenes::Knit>(c); }},
        {"scenes.airport", [](ChapterContext& c) { return std::make_unique<scenes::Airport>(c); }},
        {"scenes.error", [](ChapterContext& c) { return std::make_unique<scenes::Error>(c); }},
    };
    return list;
}

std::span<const std::string_view> modulesNotBuilt() {
    // Every chapter of the routing table is built. A routed module written later but not registered yet is named
    // here, in a list of one name a line, so that registering it takes off its own line and nothing else.
    return {};
}

}  // namespace vg
