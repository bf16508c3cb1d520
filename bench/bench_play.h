// bench/bench_play.h: what the benchmarks that drive a whole game share: the device pointed at the bench's
// own data folder, and script text played through the harness as the executable would play it.
#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "engine/app/script.h"
#include "engine/device/services.h"

namespace vgbench {

inline engine::DeviceOptions withDataDir(engine::DeviceOptions device, const std::filesystem::path& dir) {
    device.dataDir = dir;
    return device;
}

// False when the text does not parse or one of its lines fails.
inline bool playScript(engine::ScriptRunner& runner, const std::string& script) {
    auto parsed = engine::parseScript(script, "bench");
    auto* commands = std::get_if<std::vector<engine::ScriptCommand>>(&parsed);
    return commands && !runner.run(*commands, "bench");
}

}  // namespace vgbench
