// tests/game/chapter_support.h: what a chapter's tests share: a stub chapter that stands for one, a touch
// event at a point, and loading modules of one's own in place of the game's.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/input/events.h"
#include "game/main/shell/chapters.h"
#include "game/main/shell/scene_module.h"

namespace vgtest {

// A touch of the primary finger at (x, y), as the touch router passes it on.
inline engine::TouchEvent touchAt(engine::TouchPhase phase, double x, double y) {
    engine::TouchEvent e;
    e.phase = phase;
    e.x = x;
    e.y = y;
    return e;
}

// Stands for a chapter: entering it keeps `twig`, leaving it goes back to the tree, and it draws nothing.
class StubChapter : public vg::SceneModule {
public:
    explicit StubChapter(vg::ChapterContext& game) : game_(game) {}
    void start() override {}
    void eachFrame() override {}
    void touch(const engine::TouchEvent&) override {}
    void blink() override {
        destroy();
        game_.makeTree();
    }
    void destroy() override {}

protected:
    vg::ChapterContext& game_;
};

// A stub chapter for each module name, to load in place of the game's own.
inline std::vector<vg::ChapterFactory> stubFactories(std::span<const std::string_view> modules) {
    std::vector<vg::ChapterFactory> list;
    for (std::string_view module : modules)
        list.push_back({module, [](vg::ChapterContext& c) { return std::make_unique<StubChapter>(c); }});
    return list;
}

}  // namespace vgtest
