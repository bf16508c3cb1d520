// game/main/endings_record.h: the endings record: possible and unlocked endings, teasers, and the reset
// alerts.
#pragma once

#include <functional>
#include <string>

namespace vg {

class Game;

class EndingsRecord {
public:
    explicit EndingsRecord(Game& game) : game_(game) {}

    void makeEndPossible(const std::string& name, bool teaser = false);
    void unlockEnd(const std::string& name);
    void askResetProgress();
    void askUnlockEverything();

    // The cloud sync asks for every new ending and teaser once it is installed; until then none is pushed.
    void installCloudPush(std::function<void()> push) { cloudPush_ = std::move(push); }

private:
    Game& game_;
    std::function<void()> cloudPush_;
};

}  // namespace vg
