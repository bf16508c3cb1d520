// engine/app/script.cpp: parsing and running replay scripts, and the state report.
#include "engine/app/script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/io/json_file.h"

namespace engine {

namespace {

// Turns script text into a list of checked commands and then plays them against the runtime in
// order. Text read by readScript goes to parseScript, which finds each line's verb in a table,
// checks the number of words and then their values, and gives back either the whole list or one
// error. ScriptRunner walks that list: input commands inject an event and run frames so the game
// sees it, while the rest call a hook or write a file. Starting points of touches are kept between
// commands, and the report's producers are called when a report is built.
struct VerbShape {
    std::string_view verb;
    size_t minArgs, maxArgs;
};

// Counts leave out the verb itself and include both ends. checkArgs reads the required words
// without testing that they exist, so lowering a minimum here needs a test there. A new verb also
// needs a branch in ScriptRunner::run, or it parses and then does nothing.
constexpr VerbShape verbs[] = {
    {"wait", 1, 1},  {"touch", 4, 5},   {"tap", 2, 2},    {"drag", 5, 5},    {"accel", 3, 4},
    {"gyro", 3, 4},  {"key", 1, 2},     {"resume", 0, 0}, {"charger", 1, 1}, {"volume", 1, 1},
    {"alert", 1, 2}, {"capture", 1, 1}, {"state", 1, 1},  {"enter", 1, 1},
};

// Any number a sensor could be made to report, "nan" and "inf" among them: the runtime's sanitizer, not the
// script, decides what of it the game sees.
std::optional<double> reading(const std::string& s) {
    double v = 0;
    const auto* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    // The whole word must be used up: "12px" stops at the p and is refused. An empty word or one
    // beyond the range of a double comes back as an error code.
    if (ec != std::errc() || p != end) return std::nullopt;
    return v;
}

// Unlike reading(), refuses "nan" and "inf", which from_chars accepts as words; coordinates, touch
// force and volume go through here.
std::optional<double> number(const std::string& s) {
    double v = 0;
    const auto* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    if (ec != std::errc() || p != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

// "3.0" is refused because parsing stops at the dot, and a value too large for int is an error
// rather than a wrapped number.
std::optional<int> integer(const std::string& s) {
    int v = 0;
    const auto* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    if (ec != std::errc() || p != end) return std::nullopt;
    return v;
}

std::optional<TouchPhase> touchPhase(const std::string& s) {
    if (s == "began") return TouchPhase::Began;
    if (s == "moved") return TouchPhase::Moved;
    if (s == "ended") return TouchPhase::Ended;
    if (s == "cancelled") return TouchPhase::Cancelled;
    return std::nullopt;
}

// Checks the arguments of one command; returns the reason it is bad, or "".
std::string checkArgs(const ScriptCommand& c) {
    // Checks words from `from` up to but not including `to`, cut to the words present, so an
    // optional word is checked only when given: a touch with four words has 2 and 3 checked, one
    // with five also 4.
    auto allNumbers = [&](size_t from, size_t to, auto parse) {
        for (size_t i = from; i < std::min(to, c.args.size()); ++i)
            if (!parse(c.args[i])) return "'" + c.args[i] + "' is not a number";
        // Both returns must deduce the same type, so a bare "" would not compile here.
        return std::string{};
    };
    auto allFinite = [&](size_t from, size_t to) { return allNumbers(from, to, number); };
    const std::string& v = c.verb;
    if (v == "wait") {
        auto n = integer(c.args[0]);
        // Zero passes. A count too large for int fails to parse, so it gets this message and not
        // the one about the limit.
        if (!n || *n < 0) return "wait needs a whole number of frames";
        return *n <= maxScriptFrames ? ""
                                     : "wait is limited to " + std::to_string(maxScriptFrames) + " frames";
    }
    if (v == "touch") {
        if (!touchPhase(c.args[0])) return "touch phase must be began, moved, ended or cancelled";
        if (!integer(c.args[1])) return "touch id must be a whole number";
        return allFinite(2, 5);
    }
    if (v == "tap") return allFinite(0, 2);
    if (v == "drag") {
        if (auto bad = allFinite(0, 4); !bad.empty()) return bad;
        auto n = integer(c.args[4]);
        // With no steps the drag would jump from its start to its end without a single Moved
        // event.
        if (!n || *n < 1) return "drag needs a step count of 1 or more";
        return *n <= maxScriptFrames ? ""
                                     : "drag is limited to " + std::to_string(maxScriptFrames) + " steps";
    }
    if (v == "accel") {
        if (auto bad = allNumbers(0, 3, reading); !bad.empty()) return bad;
        return c.args.size() == 4 && c.args[3] != "shake" ? "accel's fourth word can only be 'shake'" : "";
    }
    if (v == "gyro") return allNumbers(0, 4, reading);
    if (v == "key") {
        if (!isKeyName(c.args[0]))
            return "unknown key '" + c.args[0] + "'; keys are " + std::string(keyNamesHelp);
        return c.args.size() == 2 && c.args[1] != "down" && c.args[1] != "up" ? "key phase is down or up"
                                                                              : "";
    }
    if (v == "charger") {
        const auto& s = c.args[0];
        return s == "charging" || s == "unplugged" || s == "full" || s == "unknown"
                   ? ""
                   : "charger state is charging, unplugged, full or unknown";
    }
    if (v == "volume") {
        auto n = number(c.args[0]);
        return n && *n >= 0 && *n <= 1 ? "" : "volume is a level from 0 to 1";
    }
    if (v == "alert") {
        auto n = integer(c.args[0]);
        if (!n || *n < 1 || *n > 3) return "alert answers with button 1, 2 or 3";
        return c.args.size() == 2 && c.args[1] != "if-open" ? "alert's second word can only be 'if-open'"
                                                            : "";
    }
    // Verbs with no rule beyond their word count end here. The file or scene named by capture,
    // state and enter can only be judged when the command runs, so those failures come from
    // ScriptRunner::run.
    return "";
}

}  // namespace

// parseScript counts lines from 1, which leaves 0 free for the errors of readScript.
std::string ScriptError::message() const {
    return line > 0 ? file + ":" + std::to_string(line) + ": " + reason : file + ": " + reason;
}

std::variant<std::string, ScriptError> readScript(const std::string& file) {
    auto fail = [&](std::string reason) { return ScriptError{file, 0, std::move(reason)}; };
    std::error_code ec;
    // Tested before opening, since on Linux a folder can open as a stream and fail only at the
    // read. With the error code a missing path does not throw; the open below reports it.
    if (std::filesystem::is_directory(file, ec)) return fail("is a folder, not a script");
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot be read");
    // Read in pieces up to one byte past the limit, so an endless source (a device, a pipe) ends too.
    std::string text;
    char piece[65536];
    // The last, short piece sets the stream's fail state, so the loop goes by the bytes received
    // instead. A text of exactly the limit is followed by one more read, which tells it from a
    // longer one; the text can therefore pass the limit by up to one piece.
    while (text.size() <= maxScriptBytes && in.read(piece, sizeof piece).gcount() > 0)
        text.append(piece, static_cast<std::size_t>(in.gcount()));
    // Reaching the end sets only the eof and fail bits, so bad() singles out a real read error.
    if (in.bad()) return fail("cannot be read");
    if (text.size() > maxScriptBytes)
        return fail("is longer than " + std::to_string(maxScriptBytes) + " bytes, the limit of a script");
    return text;
}

std::variant<std::vector<ScriptCommand>, ScriptError> parseScript(const std::string& text,
                                                                  const std::string& file) {
    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // A # cuts the line wherever it stands. There is no quoting, so an argument can hold
        // neither a # nor a space.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        ScriptCommand c;
        c.line = lineNo;
        // Blank and comment-only lines are skipped but already counted, so errors name the line as
        // an editor shows it. Reading by words also drops the carriage return of a Windows line
        // ending.
        if (!(words >> c.verb)) continue;
        for (std::string w; words >> w;) c.args.push_back(w);
        const VerbShape* shape = nullptr;
        for (const auto& s : verbs)
            if (s.verb == c.verb) shape = &s;
        if (!shape) return ScriptError{file, lineNo, "unknown command '" + c.verb + "'"};
        // Must come before checkArgs, which indexes the required words directly.
        if (c.args.size() < shape->minArgs || c.args.size() > shape->maxArgs)
            return ScriptError{file, lineNo, "wrong number of arguments for '" + c.verb + "'"};
        if (auto bad = checkArgs(c); !bad.empty()) return ScriptError{file, lineNo, bad};
        out.push_back(std::move(c));
    }
    return out;
}

// Keeps the function, not a value, so whatever the producer captures must stay alive as long as
// reports are built.
void StateReport::add(const std::string& key, std::function<nlohmann::json()> producer) {
    parts_.emplace_back(key, std::move(producer));
}

nlohmann::json StateReport::build(const Runtime& runtime) const {
    nlohmann::json j;
    j["frame"] = runtime.frame();
    j["msec"] = runtime.msec();
    // Parts go in after the two clock values, in the order they were added; a repeated key
    // replaces the earlier value, "frame" and "msec" included.
    for (const auto& [key, producer] : parts_) j[key] = producer();
    return j;
}

bool StateReport::write(const Runtime& runtime, const std::filesystem::path& file) const {
    return writeJsonFile(file, build(runtime));
}

// The runtime and the report are held by reference and must outlive the runner.
ScriptRunner::ScriptRunner(Runtime& runtime, ScriptHooks hooks, const StateReport& report)
    : rt_(runtime), hooks_(std::move(hooks)), report_(report) {}

void ScriptRunner::touch(TouchPhase phase, int id, double x, double y, std::optional<double> force) {
    if (phase == TouchPhase::Began) starts_[id] = {x, y};
    // A touch that never began uses its present position as its start. After a began at (10, 20),
    // a move to (30, 20) still carries the start (10, 20).
    const auto start = starts_.count(id) ? starts_[id] : std::pair{x, y};
    rt_.inject(TouchEvent{id, phase, x, y, start.first, start.second, force});
    // Dropped only after the event is sent, so the final event still has its start and a later
    // touch may reuse the id.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) starts_.erase(id);
}

std::optional<ScriptError> ScriptRunner::run(const std::vector<ScriptCommand>& commands,
                                             const std::string& file) {
    // Dereferenced without a test, because parseScript has passed these words through the same
    // parsers. A command list built another way must meet the same rules.
    auto num = [](const std::string& s) { return *number(s); };
    auto sensor = [](const std::string& s) { return *reading(s); };
    for (const auto& c : commands) {
        // A stopped runtime ends the script without an error. This is tested between commands
        // only, so a drag under way still goes through its remaining steps.
        if (rt_.stopped()) break;
        const auto& a = c.args;
        auto fail = [&](std::string reason) { return ScriptError{file, c.line, std::move(reason)}; };
        if (c.verb == "wait") {
            rt_.runFrames(*integer(a[0]));
        } else if (c.verb == "touch") {
            std::optional<double> force;
            if (a.size() == 5) force = num(a[4]);
            touch(*touchPhase(a[0]), *integer(a[1]), num(a[2]), num(a[3]), force);
            rt_.runFrames(1);
        } else if (c.verb == "tap") {
            // tap and drag both use touch id 1, so a script that holds its own touch 1 across them
            // loses that touch's start.
            touch(TouchPhase::Began, 1, num(a[0]), num(a[1]), std::nullopt);
            rt_.runFrames(1);
            touch(TouchPhase::Ended, 1, num(a[0]), num(a[1]), std::nullopt);
            rt_.runFrames(1);
        } else if (c.verb == "drag") {
            const double x1 = num(a[0]), y1 = num(a[1]), x2 = num(a[2]), y2 = num(a[3]);
            const int steps = *integer(a[4]);
            touch(TouchPhase::Began, 1, x1, y1, std::nullopt);
            rt_.runFrames(1);
            for (int i = 1; i <= steps; ++i) {
                // The cast avoids integer division. From x 0 to 100 in 4 steps the moves land on
                // 25, 50, 75 and 100; with the began and the ended the drag takes 6 frames.
                const double t = static_cast<double>(i) / steps;
                touch(TouchPhase::Moved, 1, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, std::nullopt);
                rt_.runFrames(1);
            }
            touch(TouchPhase::Ended, 1, x2, y2, std::nullopt);
            rt_.runFrames(1);
        } else if (c.verb == "accel") {
            AccelerometerEvent e;
            e.xGravity = e.xInstant = sensor(a[0]);
            e.yGravity = e.yInstant = sensor(a[1]);
            e.zGravity = e.zInstant = sensor(a[2]);
            // The count is enough, as checkArgs lets only "shake" be the fourth word.
            e.isShake = a.size() == 4;
            e.deltaTime = Runtime::frameMs / 1000;
            rt_.inject(e);
            rt_.runFrames(1);
        } else if (c.verb == "gyro") {
            // A fourth word sets the event's time step; without it the step is one frame.
            GyroscopeEvent e{sensor(a[0]), sensor(a[1]), sensor(a[2]),
                             a.size() == 4 ? sensor(a[3]) : Runtime::frameMs / 1000};
            rt_.inject(e);
            rt_.runFrames(1);
        } else if (c.verb == "key") {
            const bool up = a.size() == 2 && a[1] == "up";
            rt_.inject(KeyEvent{a[0], up ? KeyPhase::Up : KeyPhase::Down});
            // Without a phase the key goes down for one frame and up for the next. With "down" it
            // stays down until the script sends the "up".
            if (a.size() == 1) {
                rt_.runFrames(1);
                rt_.inject(KeyEvent{a[0], KeyPhase::Up});
            }
            rt_.runFrames(1);
        } else if (c.verb == "resume") {
            rt_.inject(ResumeEvent{});
            rt_.runFrames(1);
        } else if (c.verb == "charger") {
            // Calling an empty std::function throws, so each hook is tested first. Charger and
            // volume run no frames themselves.
            if (!hooks_.charger) return fail("this build has no charger to set");
            hooks_.charger(a[0]);
        } else if (c.verb == "volume") {
            if (!hooks_.volume) return fail("this build has no hardware volume to set");
            hooks_.volume(num(a[0]));
        } else if (c.verb == "alert") {
            const bool answered = hooks_.alert && hooks_.alert(*integer(a[0]));
            // A second word can only be "if-open", which makes a missing alert no error. The frame
            // below runs either way, so the script's timing does not depend on the alert.
            if (!answered && a.size() == 1) return fail("no alert is open to answer");
            rt_.runFrames(1);
        } else if (c.verb == "enter") {
            if (!hooks_.enter || !hooks_.enter(a[0])) return fail("cannot enter '" + a[0] + "' from here");
        } else if (c.verb == "capture") {
            if (!rt_.saveCapture(a[0])) return fail("could not save the capture '" + a[0] + "'");
        } else if (c.verb == "state") {
            if (!report_.write(rt_, a[0])) return fail("could not write the state '" + a[0] + "'");
        }
    }
    return std::nullopt;
}

}  // namespace engine
