// game/main/settings/settings_page.cpp: the corner gestures that slide the page, and the language
// confirmation as it closes.
#include "game/main/settings/settings_page.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/app/log.h"
#include "engine/device/services.h"
#include "engine/io/json_file.h"
#include "game/data/language_data.h"
#include "game/data/settings.h"
#include "game/main/settings/settings_page_data.h"
#include "game/main/shell/game.h"
#include "game/main/shell/names.h"
#include "game/main/title/title_screen.h"
#include "game/misc/engine/math.h"
#include "game/misc/language_chooser.h"

namespace vg {

namespace sp = settings_page_data;

namespace {

// Turns touches in the right-hand corners into opening or closing the settings page. A drag moves
// treeGroup and sets settingsDragging; on release, settleThen brings the tree to its end position,
// and only then does openSettings clear that flag and set settingsSlideDir. Opening raises the
// page's parts, while closing goes through confirmLanguage, which asks about a changed choice and
// saves it once confirmed.
bool inTopRight(const Game& game, double x, double y) {
    return x > game._W - sp::cornerSize && y < sp::cornerSize;
}
bool inBottomRight(const Game& game, double x, double y) {
    return x > game._W - sp::cornerSize && y > game._H - sp::cornerSize;
}

// Once a second finger is down, neither drags nor releases count for the page.
bool isSolePrimary(const Game& game, const engine::TouchEvent& event) {
    return game.touchId.size() == 1 && game.touchId.front() == event.id;
}

// A drag's pull against the resistance; only a pull in the opening (or closing) direction moves the tree.
double pulled(double d) {
    // The max keeps a negative distance out of rubberBand when the finger moves the wrong way.
    return d * rubberBand(std::max(d, 0.0), sp::dragReach);
}

}  // namespace

// The settling tween's callback holds this page's pointer, so it must not outlive the page.
SettingsPage::~SettingsPage() {
    settle_.cancel();
    if (const auto text = creditsText()) game_.runtime().tweens().cancel(text.get());
}

// The result tells whether the page used the event. A release counts only if its touch began in
// the present phase.
bool SettingsPage::touch(const engine::TouchEvent& event) {
    if (game_.twig != twig::main || game_.gamePhase != phase::tree || !isSolePrimary(game_, event))
        return false;
    if (event.phase == engine::TouchPhase::Moved) return dragCorner(event);
    if (event.phase == engine::TouchPhase::Ended && game_.touchStartAtGamePhase == game_.gamePhase)
        return releaseCorner(event);
    return false;
}

bool SettingsPage::dragCorner(const engine::TouchEvent& event) {
    const double d = event.y - event.yStart;
    double y = 0;
    if (inTopRight(game_, event.xStart, event.yStart) && game_.time > sp::openAfterTime &&
        game_.settingsSlide == 0) {
        // The corner where the finger went down decides the gesture, wherever it is now. Opening
        // moves the tree down from 0, closing moves it up from _H, each by dragReach at most.
        y = cut(pulled(d), 0, sp::dragReach);
    } else if (inBottomRight(game_, event.xStart, event.yStart) && game_.settingsSlide > 0) {
        y = game_._H - cut(pulled(-d), 0, sp::dragReach);
    } else {
        return false;
    }
    // A settling tween still running would pull against the finger and could call openSettings in
    // mid-drag.
    settle_.cancel();
    game_.settingsDragging = true;
    game_.treeGroup->y = y;
    return true;
}

bool SettingsPage::releaseCorner(const engine::TouchEvent& event) {
    const bool tappedTop =
        inTopRight(game_, event.xStart, event.yStart) && inTopRight(game_, event.x, event.y);
    const bool tappedBottom =
        inBottomRight(game_, event.xStart, event.yStart) && inBottomRight(game_, event.x, event.y);
    // A tap must start and end in the corner, but a drag may end anywhere. Before opening, the
    // tree goes back to 0, and before closing to _H.
    if ((tappedTop || game_.settingsDragging) && game_.settingsSlide == 0 && game_.time > sp::openAfterTime) {
        settleThen(0, true);
    } else if ((tappedBottom && game_.settingsSlide > 0) || game_.settingsDragging) {
        settleThen(game_._H, false);
    } else {
        return false;
    }
    return true;
}

void SettingsPage::settleThen(double y, bool open) {
    // Within one unit there is nothing to animate, so a plain tap acts at once.
    if (std::abs(game_.treeGroup->y - y) <= 1) {
        openSettings(open);
        return;
    }
    engine::TweenOptions options;
    options.time = sp::settleMs;
    options.easing = engine::Easing::InOutQuad;
    options.onComplete = [this, open](engine::Ref<engine::Node>) { openSettings(open); };
    settle_ = game_.runtime().tweens().to(game_.treeGroup, {{engine::Prop::Y, y}}, options);
}

void SettingsPage::openSettings(bool open) {
    game_.settingsDragging = false;
    // While freshEnding is not empty, a request to open takes the closing path too.
    if (open && game_.freshEnding.empty()) {
        game_.settingsSlideDir = 1;
        raisePage();
        return;
    }
    game_.settingsSlideDir = -1;
    confirmLanguage();
}

void SettingsPage::raisePage() {
    const TitleScreen::Page& page = game_.titleScreen().page();
    std::vector<engine::Ref<engine::Node>> parts{page.picture};
    parts.insert(parts.end(), page.lines.begin(), page.lines.end());
    parts.insert(parts.end(), {page.blob1, page.blob2});
    // Each part goes in front of those before it, so the picture ends up lowest and the blobs on
    // top.
    for (const auto& part : parts)
        if (part.alive()) part->toFront();
}

void SettingsPage::confirmLanguage() {
    const LanguageFlag& flag = std::as_const(game_.titleScreen()).languageFlag();
    const auto& codes = data::languageTable;
    // languageNum counts from 1, so 1 picks codes[0], and 0 or a number past the table ends here.
    // The open flag prevents a second alert over the first.
    if (languageAlertOpen_ || flag.languageNum < 1 || flag.languageNum > static_cast<int>(codes.size()))
        return;
    const std::string code(codes[flag.languageNum - 1]);
    const bool voice = flag.originalVoice;
    // Two codes that show the same texts ("no" on an "nb" device) are the same language to the player.
    const engine::Locale& locale = game_.device().info.locale;
    const auto setOf = [&](std::string_view c) {
        return languageSetFor(c, locale.uiLanguage, locale.identifier, game_.android);
    };
    if (setOf(code) == setOf(game_.systemLanguage) && voice == game_.useOriginalVoice) return;

    // The alert table needs a row for each language, in the same order as languageTable, since
    // at() throws on a missing one.
    const LanguageAlert alert = ownLanguageAlertData().at(flag.languageNum - 1);
    languageAlertOpen_ = true;
    // The code and voice are captured by value because the answer comes later, when the flag may
    // hold something else.
    game_.device().alerts.show(
        alert.title, alert.message, {alert.confirm, alert.cancel}, [this, code, voice](int button) {
            languageAlertOpen_ = false;
            // Button 1 is the confirming one, listed first; any other answer puts the flag back.
            if (button != 1) {
                resetLanguageFlag();
                return;
            }
            // The texts and the narrator follow the choice from the next start.
            game_.useOriginalVoice = voice;
            const auto& documents = game_.documents();
            // The voice file is written only if the language file was.
            if (!engine::writeJsonFile(documents / data::chosenSystemLanguageFile, code) ||
                !engine::writeJsonFile(documents / data::useOriginalVoiceFile, voice))
                engine::logError("settings", "the language choice was not saved");
        });
}

// The stored choice and the text on the page are reset together; if the text is gone, only the
// choice is.
void SettingsPage::resetLanguageFlag() {
    game_.titleScreen().languageFlag() = {};
    const auto& text = game_.titleScreen().page().flag;
    if (!text.alive()) return;
    text->setText(std::string(sp::flagText));
    text->xScale = text->yScale = sp::flagScale;
}

}  // namespace vg
