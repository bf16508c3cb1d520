// engine/app/script.h: replay scripts (one command a line) and the state report they write.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/runtime.h"

namespace engine {

struct ScriptCommand {
    int line = 0;
    std::string verb;  // wait, touch, tap, drag, accel, gyro, key, resume, charger, volume, alert,
                       // capture, state, enter
    std::vector<std::string> args;  // as written
};

struct ScriptError {
    std::string file;
    int line = 0;
    std::string reason;
    std::string message() const;  // "file:line: reason", or "file: reason" for the file as a whole
};

// The most frames one command may run (a wait, a drag's steps): as many as a whole run may ask for.
inline constexpr int maxScriptFrames = 100'000'000;
// Far more than any script a person or a tool writes for one run, and little enough to hold in memory.
inline constexpr std::size_t maxScriptBytes = std::size_t{16} << 20;

// The text of a script file (or of a pipe); an error for a folder, a file that cannot be read, or text longer
// than maxScriptBytes.
std::variant<std::string, ScriptError> readScript(const std::string& file);

// Parses a whole script; the first bad line is an error, so nothing runs from a broken script.
std::variant<std::vector<ScriptCommand>, ScriptError> parseScript(const std::string& text,
                                                                  const std::string& file);

// What a script can do beyond injecting events: the device's own state, the alerts it answers.
struct ScriptHooks {
    std::function<void(const std::string&)> charger;  // "charging", "unplugged", "full", "unknown"
    std::function<void(double)> volume;               // hardware output level 0..1
    std::function<bool(int)> alert;                   // answers the oldest open alert with a 1-based button
    // Starts a scene by name as a hand-off from the scene before would (the game's chapters, from the tree):
    // false where that cannot happen now.
    std::function<bool(const std::string&)> enter;
};

// Named parts of the state report, each produced when a report is written.
class StateReport {
public:
    void add(const std::string& key, std::function<nlohmann::json()> producer);
    nlohmann::json build(const Runtime& runtime) const;
    bool write(const Runtime& runtime, const std::filesystem::path& file) const;

private:
    std::vector<std::pair<std::string, std::function<nlohmann::json()>>> parts_;
};

// Runs parsed commands against the runtime's virtual clock.
class ScriptRunner {
public:
    ScriptRunner(Runtime& runtime, ScriptHooks hooks, const StateReport& report);
    // Returns an error for a command that cannot act (an alert with none open, a capture that fails). Stops
    // before the next command once the runtime has stopped (Runtime::stopped).
    std::optional<ScriptError> run(const std::vector<ScriptCommand>& commands, const std::string& file);

private:
    void touch(TouchPhase phase, int id, double x, double y, std::optional<double> force);
    Runtime& rt_;
    ScriptHooks hooks_;
    const StateReport& report_;
    std::map<int, std::pair<double, double>> starts_;  // where each scripted touch began
};

}  // namespace engine
