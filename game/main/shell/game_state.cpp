// game/main/shell/game_state.cpp: the shared state as the script harness reports it.
#include <type_traits>
#include <variant>

#include "engine/app/script.h"
#include "engine/video/video.h"
#include "game/main/intro/intro.h"
#include "game/main/settings/settings_page.h"
#include "game/main/shell/game.h"
#include "game/main/tree/tree.h"

namespace vg {

// Registers one named reader for each shared value, so a report shows the game as it is when a
// reader runs, not as it was at registration. The readers capture `this`, so the Game must outlive
// their use. Tree, intro, settings page and videos are reached through their pointers only at that
// moment. Values that can be absent are reported as null.
void Game::addState(engine::StateReport& report) const {
    report.add("twig", [this] { return nlohmann::json(twig); });
    report.add("gamePhase", [this] { return nlohmann::json(gamePhase); });
    report.add("gamePhaseWas", [this] { return nlohmann::json(gamePhaseWas); });
    report.add("time", [this] { return nlohmann::json(time); });
    report.add("twigTime", [this] { return nlohmann::json(twigTime); });
    report.add("phaseTime", [this] { return nlohmann::json(phaseTime); });
    // The variant is visited so that the report carries the bare value of whichever alternative is
    // held.
    report.add("staffelStub", [this] {
        return std::visit(
            [](const auto& v) {
                // The choice is made at compile time for each alternative, so the empty state
                // gives null and is never put through the value conversion.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
                    return nlohmann::json();
                else
                    return nlohmann::json(v);
            },
            staffelStub);
    });
    // The running chapter's own state, under its name.
    report.add("chapter", [this] {
        // The module is looked up anew at each reading, so the entry follows `twig`. With "poem"
        // running and a module for it, the result is an object with the single key "poem"; without
        // a module it is null.
        const SceneModule* module = chapters_.module(twig);
        return module ? nlohmann::json{{twig, module->stateJson()}} : nlohmann::json(nullptr);
    });
    // Uses the same field conversions as the saves, so the strokes look here as they do in their
    // file.
    report.add("js", [this] { return toJson(js); });
    report.add("tree", [this] { return tree_->stateJson(); });
    report.add("intro", [this] { return intro_->stateJson(); });
    report.add("creditsPage", [this] { return nlohmann::json(settingsPage_->creditsPage()); });
    report.add("systemLanguage", [this] { return nlohmann::json(systemLanguage); });
    report.add("speakerType", [this] { return nlohmann::json(speakerType); });
    report.add("userName", [this] { return nlohmann::json(userName); });
    report.add("userNameClean", [this] { return nlohmann::json(userNameClean); });
    report.add("userNameSoundsLike", [this] { return nlohmann::json(userNameSoundsLike); });
    // Three answers are possible: true, false, and null while nothing is set.
    report.add("userNameIsMale",
               [this] { return userNameIsMale ? nlohmann::json(*userNameIsMale) : nlohmann::json(); });
    report.add("nameListByLetters", [this] { return nlohmann::json(nameListByLetters); });
    report.add("useOriginalVoice", [this] { return nlohmann::json(useOriginalVoice); });
    report.add("settingsSlide", [this] { return nlohmann::json(settingsSlide); });
    report.add("settingsSlideDir", [this] { return nlohmann::json(settingsSlideDir); });
    report.add("_W", [this] { return nlohmann::json(_W); });
    report.add("_H", [this] { return nlohmann::json(_H); });
    report.add("videos", [this] { return nlohmann::json(videos_->count()); });
}

}  // namespace vg
