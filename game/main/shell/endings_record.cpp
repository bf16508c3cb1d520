// game/main/shell/endings_record.cpp: how endings become possible, teased and unlocked, each change saved to
// its file at once, and the reset and unlock-everything alerts.
#include "game/main/shell/endings_record.h"

#include <algorithm>

#include "engine/device/services.h"
#include "engine/io/json_file.h"
#include "game/data/endings_data.h"
#include "game/data/settings.h"
#include "game/main/shell/game.h"

namespace vg {

namespace {

bool listed(const std::vector<std::string>& list, const std::string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

}  // namespace

void EndingsRecord::pushToCloud() const {
    if (cloudPush_) cloudPush_();
}

// Chapters call this every frame while a condition holds, so the file is written only when the list changes.
void EndingsRecord::makeEndPossible(const std::string& name, bool teaser) {
    std::vector<std::string>& possible = game_.js.endsPossible;
    const std::string teaserEntry = name + "#";
    if (teaser) {
        if (listed(possible, name) || listed(possible, teaserEntry)) return;
        possible.push_back(teaserEntry);
        game_.saveProgress(ProgressField::EndsPossible);
        pushToCloud();
        return;
    }
    if (listed(possible, name)) return;
    possible.push_back(name);
    const auto teased = std::find(possible.begin(), possible.end(), teaserEntry);
    const bool replacesTeaser = teased != possible.end();
    if (replacesTeaser) possible.erase(teased);
    game_.saveProgress(ProgressField::EndsPossible);
    // An open entry alone waits for the next push, which carries the whole list.
    if (replacesTeaser) pushToCloud();
}

void EndingsRecord::unlockEnd(const std::string& name) {
    std::vector<std::string>& unlocked = game_.js.endsUnlocked;
    // "final" names a bud only; its completion is `finalEndUnlocked`.
    if (!data::isEndingName(name) || listed(unlocked, name)) return;
    // "main" comes under the spotlight only as the first ending found.
    game_.freshEnding = name == "main" && !unlocked.empty() ? "" : name;
    unlocked.push_back(name);
    game_.saveProgress(ProgressField::EndsUnlocked);
    pushToCloud();
}

void EndingsRecord::askResetProgress() {
    const auto& t = game_.resetAlertData;
    if (t.size() < 4) return;
    game_.device().alerts.show(t[0], t[1], {t[2], t[3]}, [this](int button) {
        if (button == 1) resetProgress();
    });
}

void EndingsRecord::askUnlockEverything() {
    const auto& t = game_.unlockEverythingAlertData;
    if (t.size() < 4) return;
    game_.device().alerts.show(t[0], t[1], {t[2], t[3]}, [this](int button) {
        if (button == 1) unlockEverything();
    });
}

void EndingsRecord::releaseResetLabel(double framesHeld) {
    if (framesHeld > unlockEverythingAfterFrames)
        askUnlockEverything();
    else
        askResetProgress();
}

// The settings of voice and display stay, and so do the end pictures and the cloud store.
void EndingsRecord::resetProgress() {
    ProgressRecord& js = game_.js;
    js.strokeProtocoll.clear();
    js.finalEndUnlocked = false;
    js.chatProtocoll.clear();
    js.endsUnlocked.clear();
    js.endsPossible = ProgressRecord{}.endsPossible;
    for (ProgressField field :
         {ProgressField::StrokeProtocoll, ProgressField::FinalEndUnlocked, ProgressField::ChatProtocoll,
          ProgressField::EndsUnlocked, ProgressField::EndsPossible})
        game_.saveProgress(field);
    // Read back as no saved language: the next start follows the device again.
    engine::writeJsonFile(game_.documents() / data::chosenSystemLanguageFile, nullptr);
    game_.startStuff(true);
    game_.makeTree();
}

// The whole list becomes the endings in table order, so nothing stray or repeated survives.
void EndingsRecord::unlockEverything() {
    ProgressRecord& js = game_.js;
    js.endsUnlocked.assign(data::endingNames.begin(), data::endingNames.end());
    js.finalEndUnlocked = true;
    game_.startStuff(true);
    game_.makeTree();
    for (ProgressField field :
         {ProgressField::EndsUnlocked, ProgressField::EndsPossible, ProgressField::FinalEndUnlocked})
        game_.saveProgress(field);
}

}  // namespace vg
