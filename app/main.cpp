// app/main.cpp: the verdigale executable: options, window or offscreen surface, the loop, replay scripts.
#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/options.h"
#include "engine/app/allocator.h"
#include "engine/app/runtime.h"
#include "engine/app/script.h"
#include "engine/audio/audio.h"
#include "engine/device/services.h"
#include "engine/input/desktop_input.h"
#include "engine/io/files.h"
#include "engine/io/run_folder.h"
#include "engine/render/renderer.h"
#include "engine/render/surface.h"
#include "game/config/config.h"
#include "game/main/shell/game.h"

namespace fs = std::filesystem;

namespace {

fs::path findAssets(const vgapp::Options& o, const char* argv0) {
    if (!o.assets.empty()) return o.assets;
    const fs::path besideExe = fs::absolute(argv0).parent_path() / "assets";
    if (fs::is_directory(besideExe)) return besideExe;
    return VG_SOURCE_ASSETS;
}

// The command line's folders win; without them, documents go under the XDG data directory and temporary
// files into this run's own folder.
engine::Paths makePaths(const vgapp::Options& o, const fs::path& assets, const engine::RunFolder* run) {
    if (o.dataDir.empty()) return engine::Paths::defaults(assets, run ? run->path() : fs::path(o.tempDir));
    return engine::Paths::inFolder(assets, o.dataDir, o.tempDir);
}

engine::DeviceOptions deviceOptions(const vgapp::Options& o, const engine::Paths& paths) {
    engine::DeviceOptions d;
    d.platform = o.platform;
    d.environment = o.environment;
    d.model = o.model;
    d.hardwareId = o.hardwareId;
    d.deviceName = o.deviceName;
    d.locale = o.locale;
    d.screenWidth = o.screenWidth;
    d.screenHeight = o.screenHeight;
    d.headless = o.headless;
    if (!o.clock.empty()) d.clock = engine::parseDateTime(o.clock);
    d.dataDir = paths.documents;
    return d;
}

volatile std::sig_atomic_t stopSignal = 0;

// A headless run has no window whose events would carry a termination: a signal only raises the flag the
// runtime polls before every frame. The handler is reset on delivery, so a second signal ends the run at
// once.
void stopOnSignals() {
    struct sigaction action {};
    action.sa_handler = [](int signal) { stopSignal = signal; };
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// As a shell reports a run ended by a signal, so a caller tells it from success and from a script error.
int stoppedBy(int signal) {
    return 128 + signal;
}

int runHeadless(engine::Runtime& rt, const vgapp::Options& o, const engine::StateReport& report,
                engine::ScriptHooks hooks, const std::vector<engine::ScriptCommand>& script) {
    engine::ScriptRunner runner(rt, std::move(hooks), report);
    if (auto err = runner.run(script, o.script)) {
        std::fprintf(stderr, "%s\n", err->message().c_str());
        return 2;
    }
    const int frames = o.frames >= 0 ? o.frames : (script.empty() ? 1 : 0);
    rt.runFrames(frames);
    if (rt.stopped()) {
        // At once and as a kill between two frames would end it: no teardown, nothing more written.
        std::fflush(nullptr);
        std::_Exit(stoppedBy(stopSignal));
    }
    if (!o.capture.empty() && !rt.saveCapture(o.capture)) {
        std::fprintf(stderr, "could not save the capture %s\n", o.capture.c_str());
        return 1;
    }
    if (!o.state.empty() && !report.write(rt, o.state)) {
        std::fprintf(stderr, "could not write the state %s\n", o.state.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::tuneAllocator();
    std::string error;
    auto parsed = vgapp::parseOptions(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "verdigale: %s\n%s", error.c_str(), vgapp::usage().c_str());
        return 2;
    }
    const vgapp::Options& o = *parsed;
    if (o.help) {
        std::fputs(vgapp::usage().c_str(), stdout);
        std::fputs(engine::desktopControlsHelp().c_str(), stdout);
        return 0;
    }

    std::vector<engine::ScriptCommand> script;
    if (!o.script.empty()) {
        auto text = engine::readScript(o.script);
        if (auto* err = std::get_if<engine::ScriptError>(&text)) {
            std::fprintf(stderr, "verdigale: %s\n", err->message().c_str());
            return 2;
        }
        auto result = engine::parseScript(std::get<std::string>(text), o.script);
        if (auto* err = std::get_if<engine::ScriptError>(&result)) {
            std::fprintf(stderr, "%s\n", err->message().c_str());
            return 2;
        }
        script = std::get<std::vector<engine::ScriptCommand>>(std::move(result));
    }

    if (o.headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        stopOnSignals();
    }

    std::optional<engine::RunFolder> runFolder;  // outlives the game, which may still write into it
    if (o.dataDir.empty() && o.tempDir.empty()) {
        try {
            runFolder.emplace("verdigale");
        } catch (const std::exception& e) {
            std::fprintf(stderr, "verdigale: %s\n", e.what());
            return 1;
        }
    }
    engine::RuntimeOptions ro;
    ro.paths = makePaths(o, findAssets(o, argv[0]), runFolder ? &*runFolder : nullptr);
    // Before anything reads or writes there: a save that a kill cut short leaves only its temporary behind.
    engine::removeStaleTemporaries(ro.paths.documents);
    const engine::DeviceOptions device = deviceOptions(o, ro.paths);
    ro.view = vg::config::viewConfig(vg::config::screenOf(engine::makeDeviceInfo(device)));
    ro.window = !o.headless;
    ro.seed = o.seed;

    try {
        engine::Runtime rt(ro);
        rt.setStopRequest([] { return stopSignal != 0; });
        engine::Audio audio(rt, engine::openAudioDevice(o.headless));
        engine::DeviceServices services(device, rt, audio);
        vg::Game game(rt, audio, services);
        game.start();
        engine::StateReport report;
        game.addState(report);
        engine::addDeviceState(report, services, audio);
        report.add("bodies", [&] { return game.physics.bodyCount(); });
        report.add("joints", [&] { return game.physics.jointCount(); });
        if (o.headless) return runHeadless(rt, o, report, engine::scriptHooks(services), script);

        engine::DesktopInput input(rt, services, [&rt](double wx, double wy) {
            int ww = 1, wh = 1;
            if (SDL_Window* w = rt.window()) SDL_GetWindowSize(w, &ww, &wh);
            return engine::windowToContent(rt.view(), ww, wh, wx, wy);
        });
        rt.setInputPump([&input] { return input.pump(); });
        rt.runRealTime();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "verdigale: %s\n", e.what());
        return 1;
    }
    return 0;
}
