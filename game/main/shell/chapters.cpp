// game/main/shell/chapters.cpp: loading the chapter modules and routing `twig` to them.
#include "game/main/shell/chapters.h"

#include <algorithm>

namespace vg {

// Walks the routing table rather than the factories, so modules are constructed in table order
// whatever order the factories come in. A route without a matching factory is skipped, and
// module() then returns null for it. On Android "movie" looks for "scenes.movie_android", yet is
// still stored under "movie".
void Chapters::load(ChapterContext& context, bool android, std::span<const ChapterFactory> factories) {
    for (const ChapterRoute& r : routingTable) {
        const std::string_view name = android && !r.androidModule.empty() ? r.androidModule : r.module;
        const auto f = std::find_if(factories.begin(), factories.end(),
                                    [&](const ChapterFactory& c) { return c.module == name; });
        // The map key is a view into the constexpr table, whose strings last for the whole run, so
        // it cannot dangle.
        if (f != factories.end()) modules_[r.twig] = f->make(context);
    }
}

const ChapterRoute* Chapters::route(std::string_view twig) {
    const auto r = std::find_if(routingTable.begin(), routingTable.end(),
                                [&](const ChapterRoute& c) { return c.twig == twig; });
    // The pointer leads into the static table, so callers may keep it.
    return r == routingTable.end() ? nullptr : &*r;
}

SceneModule* Chapters::module(std::string_view twig) const {
    const ChapterRoute* r = route(twig);
    if (!r) return nullptr;
    const auto m = modules_.find(r->twig);
    return m == modules_.end() ? nullptr : m->second.get();
}

std::vector<std::string_view> Chapters::unregistered() const {
    std::vector<std::string_view> names;
    for (const ChapterRoute& r : routingTable)
        if (!modules_.contains(r.twig)) names.push_back(r.twig);
    return names;
}

}  // namespace vg
