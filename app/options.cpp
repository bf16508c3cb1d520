// app/options.cpp: command-line parsing.
#include "app/options.h"

#include <charconv>
#include <functional>
#include <map>

#include "engine/app/script.h"
#include "engine/device/clock.h"

namespace vgapp {

namespace {

// Accepts only a string that is a number from end to end: "12x" stops at the x and fails, as do an
// empty string, a leading space or plus sign, and a value too large for long long. After "12x" out
// already holds 12, so callers must check the result before using it.
bool toInt(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

// Kept in step with parseOptions by hand: an option added to the table there shows up here only
// when its line is written.
std::string usage() {
    return "usage: verdigale [options]\n"
           "  --headless             offscreen, virtual clock, as fast as it goes, no audio device\n"
           "  --frames N             run N frames (headless), then write --capture and --state\n"
           "  --script FILE          replay a script of commands (see README)\n"
           "  --state FILE           write the game's state as JSON at the end\n"
           "  --capture FILE         save the last frame as PNG at the end\n"
           "  --data-dir DIR         documents directory (progress, settings, end pictures)\n"
           "  --temp-dir DIR         temporary directory\n"
           "  --assets DIR           resource directory (tex/, audio/, misc/)\n"
           "  --screen WxH           simulated device screen in pixels (default 1080x1920)\n"
           "  --platform ios|android platform flavour (default ios)\n"
           "  --environment device|simulator  (default device)\n"
           "  --model NAME           device model (\"iPad\" selects the tablet layout)\n"
           "  --hardware-id ID       the device's hardware identifier, for example iPhone10,3\n"
           "  --device-name NAME     the name the owner gave the device\n"
           "  --locale CODE          device locale, for example de_DE\n"
           "  --seed N               seed of the random source\n"
           "  --clock YYYY-MM-DDTHH:MM  fixes the local date and time at the start of the run\n"
           "  --watchdog MS          a frame that works longer than MS ms of processor time ends the run (exit 3)\n"
           "  --help                 this text\n";
}

// Walks argv once; flags are handled in the loop, options with a value through a table of setters.
// A repeated option overwrites the earlier value. The first bad argument ends the parse, even
// after --help. A value must be its own argument, so "--frames=5" is an unknown option.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    using Setter = std::function<bool(const std::string&)>;
    // The setter keeps a reference to the member of o itself, so the table must not outlive o. Any
    // text is taken, even an empty one.
    auto text = [](std::string& field) -> Setter {
        return [&field](const std::string& v) {
            field = v;
            return true;
        };
    };
    const std::map<std::string, Setter> withValue = {
        {"--frames",
         [&](const std::string& v) {
             long long n = 0;
             // Negative counts are refused because -1 in Options means not given; 0 is valid and
             // distinct from it.
             if (!toInt(v, n) || n < 0 || n > engine::maxScriptFrames) return false;
             o.frames = static_cast<int>(n);
             return true;
         }},
        {"--script", text(o.script)},
        {"--state", text(o.state)},
        {"--capture", text(o.capture)},
        {"--data-dir", text(o.dataDir)},
        {"--temp-dir", text(o.tempDir)},
        {"--assets", text(o.assets)},
        {"--screen",
         [&](const std::string& v) {
             // Splits at the first x: "1080x1920" gives 1080 and 1920, while "1080x" and
             // "10x20x30" fail because their second part is not a whole number.
             const auto x = v.find('x');
             long long w = 0, h = 0;
             if (x == std::string::npos || !toInt(v.substr(0, x), w) || !toInt(v.substr(x + 1), h))
                 return false;
             // Tested while still long long, before the casts to int could cut off a large value;
             // 16 and 8192 themselves pass.
             if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
             o.screenWidth = static_cast<int>(w);
             o.screenHeight = static_cast<int>(h);
             return true;
         }},
        {"--platform",
         [&](const std::string& v) { return (v == "ios" || v == "android") && (o.platform = v, true); }},
        {"--environment",
         [&](const std::string& v) {
             // The comma assigns only when the comparison holds, so a refused value leaves the
             // field as it was.
             return (v == "device" || v == "simulator") && (o.environment = v, true);
         }},
        {"--model", text(o.model)},
        {"--hardware-id", text(o.hardwareId)},
        {"--device-name", text(o.deviceName)},
        {"--locale", text(o.locale)},
        {"--clock", [&](const std::string& v) { return engine::parseDateTime(v) && (o.clock = v, true); }},
        {"--watchdog",
         [&](const std::string& v) {
             long long n = 0;
             if (!toInt(v, n) || n < 0 || n > 3'600'000) return false;
             o.watchdogMs = static_cast<double>(n);
             return true;
         }},
        {"--seed",
         [&](const std::string& v) {
             long long n = 0;
             // A negative seed would wrap round to a huge unsigned number.
             if (!toInt(v, n) || n < 0) return false;
             o.seed = static_cast<std::uint64_t>(n);
             return true;
         }},
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (auto it = withValue.find(arg); it != withValue.end()) {
            // The next argument is taken as the value whatever it looks like: "--state --headless"
            // names the state file "--headless" and does not turn on headless mode.
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            // The increment steps onto the value, so argv[i] in the message below is the value and
            // the loop resumes after it.
            if (!it->second(argv[++i])) {
                error = "bad value for " + arg + ": '" + argv[i] + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace vgapp
