// engine/app/log.cpp: log output.
#include "engine/app/log.h"

#include <cstdio>

namespace engine {

namespace {
// Writes tagged lines to standard error, with one process-wide switch that silences log() but not
// logError().
bool logging = true;
}

void setLogging(bool on) {
    logging = on;
}
bool loggingOn() {
    return logging;
}

void log(std::string_view tag, std::string_view message) {
    if (!logging) return;
    // A string_view need not end in a null, so each is printed by its length, which %.*s takes as
    // an int.
    std::fprintf(stderr, "%.*s %.*s\n", static_cast<int>(tag.size()), tag.data(),
                 static_cast<int>(message.size()), message.data());
}

void logError(std::string_view where, std::string_view message) {
    std::fprintf(stderr, "error in %.*s: %.*s\n", static_cast<int>(where.size()), where.data(),
                 static_cast<int>(message.size()), message.data());
}

}  // namespace engine
