// engine/app/log.h: short tagged log lines on standard error, switchable as the game asks.
#pragma once

#include <string_view>

namespace engine {

void setLogging(bool on);
bool loggingOn();
// A line such as "_switchScene pyramid"; dropped while logging is off.
void log(std::string_view tag, std::string_view message = {});
// Errors and warnings always reach standard error.
void logError(std::string_view where, std::string_view message);

}  // namespace engine
