// Replay scripts: parsing, errors with their line, and the events a script injects.
#include <gtest/gtest.h>

#include "engine/app/script.h"
#include "engine/input/sanitize.h"

using namespace engine;

namespace {

// Gives the message of a script that fails to parse and an empty string for one that parses, so a
// bad line accepted by mistake shows up as a mismatch with the wanted text.
std::string parseError(const std::string& text) {
    auto r = parseScript(text, "s.txt");
    auto* e = std::get_if<ScriptError>(&r);
    return e ? e->message() : "";
}

// With rendering off the runtime still runs its frames, clock and events, which is what these
// tests look at.
RuntimeOptions logicOnly() {
    RuntimeOptions o;
    o.render = false;
    return o;
}

}  // namespace

TEST(ScriptParse, AcceptsEveryCommandAndComments) {
    auto r = parseScript(
        "# a whole run\n"
        "wait 3\n"
        "touch began 1 10 20 0.5  # with force\n"
        "tap 5 5\n"
        "drag 0 0 10 10 4\n"
        "accel 0 -1 0 shake\n"
        "gyro 0.1 0 0 0.02\n"
        "key back\n"
        "resume\n"
        "charger charging\n"
        "volume 0.5\n"
        "alert 2\n"
        "alert 1 if-open\n"
        "capture out.png\n"
        "state s.json\n"
        "enter food\n"
        "\n",
        "s.txt");
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(r));
    const auto& cmds = std::get<std::vector<ScriptCommand>>(r);
    ASSERT_EQ(cmds.size(), 15u);
    EXPECT_EQ(cmds[1].verb, "touch");
    EXPECT_EQ(cmds[1].line, 3);
    EXPECT_EQ(cmds[1].args.size(), 5u);
}

// Each text holds one mistake, and the whole message is compared. Cases with a good first line
// check that the line number moves on. The key list is taken from the engine's own constant, so
// adding a key does not break these cases.
TEST(ScriptParse, BadLinesNameFileLineAndReason) {
    struct Case {
        std::string text, want;
    } cases[] = {
        {"wait 1\nfly 2\n", "s.txt:2: unknown command 'fly'"},
        {"wait\n", "s.txt:1: wrong number of arguments for 'wait'"},
        {"wait -3\n", "s.txt:1: wait needs a whole number of frames"},
        {"touch pressed 1 0 0\n", "s.txt:1: touch phase must be began, moved, ended or cancelled"},
        {"tap 1 x\n", "s.txt:1: 'x' is not a number"},
        {"tap 1 nan\n", "s.txt:1: 'nan' is not a number"},
        {"drag 0 0 1 1 0\n", "s.txt:1: drag needs a step count of 1 or more"},
        {"charger maybe\n", "s.txt:1: charger state is charging, unplugged, full or unknown"},
        {"volume 2\n", "s.txt:1: volume is a level from 0 to 1"},
        {"alert 4\n", "s.txt:1: alert answers with button 1, 2 or 3"},
        {"alert 1 maybe\n", "s.txt:1: alert's second word can only be 'if-open'"},
        {"touch began 1 inf 0\n", "s.txt:1: 'inf' is not a number"},
        {"gyro 0 0 0x1\n", "s.txt:1: '0x1' is not a number"},
        {"enter\n", "s.txt:1: wrong number of arguments for 'enter'"},
        {"wait 1\nkey escape\n",
         "s.txt:2: unknown key 'escape'; keys are " + std::string(engine::keyNamesHelp)},
        {"key B\n", "s.txt:1: unknown key 'B'; keys are " + std::string(engine::keyNamesHelp)},
        {"key back sideways\n", "s.txt:1: key phase is down or up"},
    };
    for (const auto& c : cases) EXPECT_EQ(parseError(c.text), c.want) << c.text;
}

TEST(ScriptRun, InjectsTouchesWithStartsAndRunsFrames) {
    Runtime rt(logicOnly());
    std::vector<TouchEvent> seen;
    rt.addEventListener([&](const Event& e) {
        if (auto* t = std::get_if<TouchEvent>(&e)) seen.push_back(*t);
    });
    // std::get throws if the parse gave an error instead of commands, so a mistake in the script
    // text fails the test here.
    auto cmds = std::get<std::vector<ScriptCommand>>(parseScript("drag 10 20 30 40 2\nwait 5\n", "s"));
    StateReport report;
    ScriptRunner runner(rt, {}, report);
    // run returns an error or nothing, so false means the script went through to its end.
    EXPECT_FALSE(runner.run(cmds, "s"));
    // A drag of 2 steps is one began, two moves and one ended. The first move is halfway, 10 + (30
    // - 10) / 2 = 20, and the later events keep the x the drag began at, 10.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    EXPECT_EQ(seen[1].phase, TouchPhase::Moved);
    EXPECT_DOUBLE_EQ(seen[1].x, 20);
    EXPECT_DOUBLE_EQ(seen[2].xStart, 10);
    EXPECT_EQ(seen[3].phase, TouchPhase::Ended);
    EXPECT_FALSE(seen[0].pressure.has_value());
    // Each of the drag's four events takes a frame of its own, then the wait adds five.
    EXPECT_EQ(rt.frame(), 4u + 5u);
}

TEST(ScriptRun, DeviceLinesNeedTheirHooks) {
    Runtime rt(logicOnly());
    StateReport report;
    std::string charger;
    // Only the charger hook is set. The alert hook stays empty, which the runner reports just as
    // it would an alert that is not open.
    ScriptRunner withHooks(rt, {.charger = [&](const std::string& s) { charger = s; }}, report);
    EXPECT_FALSE(
        withHooks.run(std::get<std::vector<ScriptCommand>>(parseScript("charger full\n", "s")), "s"));
    EXPECT_EQ(charger, "full");
    auto err =
        withHooks.run(std::get<std::vector<ScriptCommand>>(parseScript("wait 1\nalert 1\n", "s")), "s");
    ASSERT_TRUE(err);
    EXPECT_EQ(err->message(), "s:2: no alert is open to answer");
}

// A sensor can be made to report anything; what of it reaches the game is the runtime's sanitizer's call.
TEST(ScriptRun, SensorLinesCarryNonFiniteReadingsToTheSanitizer) {
    Runtime rt(logicOnly());
    std::vector<GyroscopeEvent> gyros;
    int accels = 0;
    rt.addEventListener([&](const Event& e) {
        if (auto* g = std::get_if<GyroscopeEvent>(&e)) gyros.push_back(*g);
        // Adds 1 for an accelerometer event and 0 for any other.
        accels += std::holds_alternative<AccelerometerEvent>(e);
    });
    // The sensor commands parse nan and inf, which tap and touch refuse as not numbers. A single
    // non-finite value drops the whole reading, while finite but huge ones are clamped, keeping
    // their sign.
    auto cmds = std::get<std::vector<ScriptCommand>>(
        parseScript("gyro nan 0 0\ngyro 0 inf 0\naccel -inf 0 nan shake\ngyro 1e308 -1e308 0 1e308\n", "s"));
    StateReport report;
    ScriptRunner runner(rt, {}, report);
    EXPECT_FALSE(runner.run(cmds, "s"));
    EXPECT_EQ(rt.frame(), 4u);  // each line is a frame, whether its reading was kept or not
    EXPECT_EQ(accels, 0);
    ASSERT_EQ(gyros.size(), 1u);  // only the finite one, held to the sensor's range
    EXPECT_DOUBLE_EQ(gyros[0].xRotation, maxRotationRate);
    EXPECT_DOUBLE_EQ(gyros[0].yRotation, -maxRotationRate);
    EXPECT_DOUBLE_EQ(gyros[0].deltaTime, maxSensorDeltaTime);
}

TEST(ScriptRun, AlertIfOpenAndEnterAskTheirHooks) {
    Runtime rt(logicOnly());
    StateReport report;
    std::vector<std::string> entered;
    // The alert hook answers false for no open alert, and the enter hook accepts food alone; it
    // notes the name before deciding, so refused scenes are recorded too.
    ScriptHooks hooks{.alert = [](int) { return false; },
                      .enter =
                          [&](const std::string& scene) {
                              entered.push_back(scene);
                              return scene == "food";
                          }};
    ScriptRunner runner(rt, hooks, report);
    auto run = [&](const std::string& text) {
        return runner.run(std::get<std::vector<ScriptCommand>>(parseScript(text, "s")), "s");
    };
    // Without if-open the same false from the hook would end the script with an error.
    EXPECT_FALSE(run("alert 2 if-open\n"));  // none open: the script goes on, a frame later
    EXPECT_EQ(rt.frame(), 1u);
    EXPECT_FALSE(run("enter food\n"));
    auto err = run("wait 1\nenter tree\n");
    ASSERT_TRUE(err);
    EXPECT_EQ(err->message(), "s:2: cannot enter 'tree' from here");
    EXPECT_EQ(entered, (std::vector<std::string>{"food", "tree"}));

    ScriptRunner withoutHooks(rt, {}, report);
    // A missing enter hook is an error as well, so a script cannot pass over a scene change that
    // nothing carries out.
    EXPECT_TRUE(
        withoutHooks.run(std::get<std::vector<ScriptCommand>>(parseScript("enter food\n", "s")), "s"));
}

TEST(StateReport, HoldsFrameClockAndParts) {
    Runtime rt(logicOnly());
    rt.runFrames(6);
    StateReport report;
    // What the function returns is stored under the part's name, at the top level beside frame and
    // msec.
    report.add("twig", [] { return nlohmann::json("none"); });
    auto j = report.build(rt);
    EXPECT_EQ(j["frame"], 6);
    // Six frames at 60 a second are 6 * 1000 / 60 = 100 ms on the virtual clock.
    EXPECT_DOUBLE_EQ(j["msec"].get<double>(), 100.0);
    EXPECT_EQ(j["twig"], "none");
}
