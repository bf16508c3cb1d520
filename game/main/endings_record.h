// game/main/endings_record.h: the endings record: possible and unlocked endings, teasers, and the reset
// alerts.
#pragma once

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

private:
    Game& game_;
};

}  // namespace vg
