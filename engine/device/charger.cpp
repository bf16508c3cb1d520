// engine/device/charger.cpp: the power supply as the operating system reports it, asked at most once a second
// since a chapter reads the state every frame.
#include "engine/device/charger.h"

#include <SDL_power.h>

#include "engine/app/log.h"

namespace engine {

namespace {

std::string readPowerSupply() {
    switch (SDL_GetPowerInfo(nullptr, nullptr)) {
        case SDL_POWERSTATE_CHARGING:
            return "charging";
        case SDL_POWERSTATE_CHARGED:
            return "full";
        case SDL_POWERSTATE_ON_BATTERY:
            return "unplugged";
        // A machine without a battery has no charger to plug in or out.
        case SDL_POWERSTATE_NO_BATTERY:
        case SDL_POWERSTATE_UNKNOWN:
            break;
    }
    return "unknown";
}

}  // namespace

bool Charger::valid(const std::string& state) {
    return state == "charging" || state == "unplugged" || state == "full" || state == "unknown";
}

std::string Charger::state() {
    if (setByScript_) return *setByScript_;
    if (!readSystem_) return lastRead_;
    const auto now = std::chrono::steady_clock::now();
    if (!readAt_ || now - *readAt_ >= std::chrono::seconds(1)) {
        lastRead_ = readPowerSupply();
        readAt_ = now;
    }
    return lastRead_;
}

bool Charger::set(const std::string& state) {
    if (!valid(state)) {
        logError("charger", "no such state '" + state + "'");
        return false;
    }
    setByScript_ = state;
    return true;
}

}  // namespace engine
