// game/main/shell/chapters.h: the chapter modules, loaded once at start-up in the routing table's order, and
// the routing from `twig` to the module that runs.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/main/shell/scene_module.h"

namespace vg {

// Which events beyond start, frame, touch and blink reach the chapter.
struct ChapterRoute {
    std::string_view twig;
    std::string_view module;         // the module loaded for it
    std::string_view androidModule;  // the Android variant, where there is one
    bool gyro = false, accelerometer = false, shake = false, collision = false;
};

// Also the load order of the modules.
inline constexpr std::array<ChapterRoute, 17> routingTable{{
    {"pyramid", "scenes.pyramid", "", false, false, false, false},
    {"food", "scenes.food", "", true, true, false, false},
    {"art", "scenes.art", "", false, false, false, true},
    {"skin", "scenes.stars", "", true, false, false, false},
    {"calendar", "scenes.calendar", "", true, false, true, false},
    {"poem", "scenes.poem", "", false, false, false, false},
    {"error", "scenes.error", "", true, false, false, false},
    {"gaming", "scenes.gaming", "", true, false, false, true},
    {"wobble", "scenes.wobble", "", false, false, false, false},
    {"chat", "scenes.chat", "", false, false, false, false},
    {"flipbook", "scenes.flipbook", "", false, false, false, false},
    {"airport", "scenes.airport", "", false, false, false, false},
    {"milk", "scenes.milk", "", true, true, false, false},
    {"movie", "scenes.movie", "scenes.movie_android", false, true, false, false},
    {"knit", "scenes.knit", "", true, false, false, false},
    {"tear", "scenes.tear", "", false, false, false, false},
    {"comic", "scenes.comic", "", true, false, false, false},
}};

struct ChapterFactory {
    std::string_view module;
    std::function<std::unique_ptr<SceneModule>(ChapterContext&)> make;
};

// Every chapter module that is built; chapter_list.cpp holds the list.
std::span<const ChapterFactory> chapterFactories();

class Chapters {
public:
    // Constructing a module runs its load-time work (a key listener, the player's name...).
    void load(ChapterContext& context, bool android, std::span<const ChapterFactory> factories);

    // The route of a chapter name; nothing for "main", "none" and unknown names.
    static const ChapterRoute* route(std::string_view twig);
    // The loaded module of a chapter, or nothing.
    SceneModule* module(std::string_view twig) const;
    // Chapters of the routing table whose module is not built yet, in load order.
    std::vector<std::string_view> unregistered() const;
    // True the first time it is asked about a name, so a missing chapter is reported once.
    bool firstMention(std::string_view twig) { return mentioned_.insert(std::string(twig)).second; }

private:
    std::map<std::string_view, std::unique_ptr<SceneModule>> modules_;
    std::set<std::string, std::less<>> mentioned_;
};

}  // namespace vg
