// tests/fuzz/fuzz_script.cpp: a replay script file read and parsed as `--script` reads it.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "engine/app/script.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

vgfuzz::ScratchFolder scratch;

// The whole string must be used up: "12" passes, "12a" stops early at the "a", an empty string is
// an error, and so is a value beyond the range of int.
bool wholeNumber(const std::string& s) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size();
}

// from_chars also accepts "inf" and "nan" as numbers, hence the extra isfinite test.
bool finiteNumber(const std::string& s) {
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(v);
}

// The runner takes a parsed command's numbers without a second look: the parser must have checked them all.
void expectRunnable(const engine::ScriptCommand& c) {
    const auto& a = c.args;
    // Checks the half-open range from..to but stops at the last argument, so an optional one may
    // be absent. The argument count therefore needs its own test beside each call.
    auto numbers = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to && i < a.size(); ++i)
            if (!finiteNumber(a[i])) return false;
        return true;
    };
    // A touch with four arguments has a[2] and a[3] checked, and a fifth is checked only when
    // present; a[0] is not looked at. Verbs outside this chain pass unchecked.
    if (c.verb == "wait")
        vgfuzz::expect(a.size() == 1 && wholeNumber(a[0]), "wait runs a whole number of frames");
    else if (c.verb == "touch")
        vgfuzz::expect(a.size() >= 4 && wholeNumber(a[1]) && numbers(2, 5), "touch has an id and numbers");
    else if (c.verb == "tap")
        vgfuzz::expect(a.size() == 2 && numbers(0, 2), "tap has two numbers");
    else if (c.verb == "drag")
        vgfuzz::expect(a.size() == 5 && numbers(0, 4) && wholeNumber(a[4]), "drag has numbers and steps");
    else if (c.verb == "accel" || c.verb == "gyro")
        vgfuzz::expect(a.size() >= 3 && numbers(0, c.verb == "gyro" ? 4 : 3), "a reading has three numbers");
    else if (c.verb == "volume")
        vgfuzz::expect(a.size() == 1 && finiteNumber(a[0]), "volume has a number");
    else if (c.verb == "alert")
        vgfuzz::expect(a.size() == 1 && wholeNumber(a[0]), "alert has a button number");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string file = (scratch.fresh() / "run.txt").string();
    vgfuzz::writeBytes(file, bytes);
    const auto text = engine::readScript(file);
    // Compared byte for byte, so line endings and null bytes must survive the reading. When this
    // fails the run stops, which is why the std::get below can rely on the text being there.
    vgfuzz::expect(std::holds_alternative<std::string>(text) && std::get<std::string>(text) == bytes,
                   "a script file is read as it is");

    const auto parsed = engine::parseScript(std::get<std::string>(text), file);
    if (const auto* commands = std::get_if<std::vector<engine::ScriptCommand>>(&parsed)) {
        // Starting at 0 makes the first command's line at least 1. The strict comparison allows
        // gaps, as in 1, 2, 5, but not two commands on one line.
        int line = 0;
        for (const auto& c : *commands) {
            vgfuzz::expect(c.line > line, "commands keep their line order");
            line = c.line;
            expectRunnable(c);
        }
    } else {
        // The variant has two outcomes here, so whatever is not a command list must be an error a
        // user can locate in the script.
        const auto& error = std::get<engine::ScriptError>(parsed);
        vgfuzz::expect(error.line >= 1 && !error.reason.empty(), "an error names its line and reason");
    }
    return 0;
}
