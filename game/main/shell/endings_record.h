// game/main/shell/endings_record.h: the endings record: possible and unlocked endings, teasers, the ending
// unlocked since the last tree build, and the two alerts of the credits page.
#pragma once

#include <functional>
#include <string>

namespace vg {

class Game;

class EndingsRecord {
public:
    explicit EndingsRecord(Game& game) : game_(game) {}

    // Reveals an ending as an open bud, or as a locked teaser; an open entry replaces its teaser.
    void makeEndPossible(const std::string& name, bool teaser = false);
    void unlockEnd(const std::string& name);
    // "Reset progress" on a short press, and the hidden unlock-everything on a long one.
    void askResetProgress();
    void askUnlockEverything();
    // The credits page's reset label, released after being held that many frames.
    void releaseResetLabel(double framesHeld);

    // The cloud sync asks for every new ending and teaser once it is installed; until then none is pushed.
    void installCloudPush(std::function<void()> push) { cloudPush_ = std::move(push); }

    // A press held longer than this (5 s) opens the unlock-everything alert instead.
    static constexpr double unlockEverythingAfterFrames = 300;

private:
    void pushToCloud() const;
    void resetProgress();
    void unlockEverything();

    Game& game_;
    std::function<void()> cloudPush_;
};

}  // namespace vg
