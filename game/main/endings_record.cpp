// game/main/endings_record.cpp: a stand-in until the EndingsRecord component is built: just enough for the
// game to run.
#include "game/main/endings_record.h"

namespace vg {

void EndingsRecord::makeEndPossible(const std::string&, bool) {}
void EndingsRecord::unlockEnd(const std::string&) {}
void EndingsRecord::askResetProgress() {}
void EndingsRecord::askUnlockEverything() {}

}  // namespace vg
