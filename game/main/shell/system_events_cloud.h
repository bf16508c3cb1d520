// game/main/shell/system_events_cloud.h: the endings' sync with the player's cloud store. A read brings the
// store's endings into the local progress, a save brings the local ones into the store; both keep the union.
#pragma once

#include <string>

#include "game/main/shell/progress.h"

namespace engine {
class CloudStore;
}

namespace vg {

// What the sync needs of the running game's progress.
class CloudProgress {
public:
    virtual ~CloudProgress() = default;
    virtual const ProgressRecord& progress() const = 0;
    virtual void unlockEnd(const std::string& name) = 0;
    virtual void makeEndPossible(const std::string& name, bool teaser) = 0;
    // Dismantles the tree and builds it again from the merged progress.
    virtual void rebuild() = 0;
};

// Hands every store entry the local progress lacks to the endings record, in the store's order, and rebuilds
// once when the progress changed. Entries the record would not keep, and a key whose value does not decode
// as a list, are skipped. True when the local progress changed.
bool readFromCloud(const engine::CloudStore& store, CloudProgress& local);

// Appends to each key's list the local entries it lacks and writes the keys that grew, "endsUnlocked" first.
// A value that does not decode is never overwritten: it may hold another device's endings.
void saveToCloud(engine::CloudStore& store, const ProgressRecord& local);

}  // namespace vg
