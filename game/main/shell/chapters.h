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
    {.twig = "pyramid", .module = "scenes.pyramid"},
    {.twig = "food", .module = "scenes.food", .gyro = true, .accelerometer = true},
    {.twig = "art", .module = "scenes.art", .collision = true},
    {.twig = "skin", .module = "scenes.stars", .gyro = true},
    {.twig = "calendar", .module = "scenes.calendar", .gyro = true, .shake = true},
    {.twig = "poem", .module = "scenes.poem"},
    {.twig = "error", .module = "scenes.error", .gyro = true},
    {.twig = "gaming", .module = "scenes.gaming", .gyro = true, .collision = true},
    {.twig = "wobble", .module = "scenes.wobble"},
    {.twig = "chat", .module = "scenes.chat"},
    {.twig = "flipbook", .module = "scenes.flipbook"},
    {.twig = "airport", .module = "scenes.airport"},
    {.twig = "milk", .module = "scenes.milk", .gyro = true, .accelerometer = true},
    {.twig = "movie",
     .module = "scenes.movie",
     .androidModule = "scenes.movie_android",
     .accelerometer = true},
    {.twig = "knit", .module = "scenes.knit", .gyro = true},
    {.twig = "tear", .module = "scenes.tear"},
    {.twig = "comic", .module = "scenes.comic", .gyro = true},
}};

struct ChapterFactory {
    std::string_view module;
    std::function<std::unique_ptr<SceneModule>(ChapterContext&)> make;
};

// Every chapter module that is built; chapter_list.cpp holds the list.
std::span<const ChapterFactory> chapterFactories();
// The modules of the routing table that are not built yet, beside the list in chapter_list.cpp: a module is
// either registered there or named here, which the registry's tests check.
std::span<const std::string_view> modulesNotBuilt();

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
