// tests/game/recording_chapter.h: a chapter module that writes down every call the shell makes of it, with
// the shared state it saw, so switching, routing and dispatch are tested without the real chapters.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/main/shell/chapters.h"
#include "game/main/shell/game.h"

namespace vgtest {

// Each entry holds copies taken at the moment of the call, so a test can still see the state a
// chapter started in after the game has moved on. note() fills the fields by position, so their
// order here must match its initializer list.
struct ChapterCall {
    std::string op;  // "start", "eachFrame", "touch", "blink", "destroy", "gyro", "accelerometer"...
    std::string twig, gamePhase;
    double twigTime = 0;
    double msec = 0;
    engine::TouchEvent touch;  // for "touch"
    std::string touchStartAtGamePhase;
};

// Every call is logged before its hook runs, so a hook that throws still leaves its entry behind.
// The game is held by reference and must outlive the module.
class RecordingChapter final : public vg::SceneModule {
public:
    explicit RecordingChapter(vg::Game& game) : game_(game) {}

    void start() override {
        note("start");
        run(onStart);
    }
    void eachFrame() override {
        note("eachFrame");
        run(onEachFrame);
    }
    // note() appends an entry with an empty touch and this fills it in, so the order of the two
    // lines matters.
    void touch(const engine::TouchEvent& event) override {
        note("touch");
        calls.back().touch = event;
    }
    // One blink leaves two entries, "blink" and then "destroy", and runs onDestroy too. If that
    // hook throws, the tree isn't made.
    void blink() override {
        note("blink");
        destroy();
        game_.makeTree();
    }
    void destroy() override {
        note("destroy");
        run(onDestroy);
    }
    void gyro(const engine::GyroscopeEvent&) override { note("gyro"); }
    void accelerometer(const engine::AccelerometerEvent&) override { note("accelerometer"); }
    void shake() override { note("shake"); }
    void collision(const engine::Collision&) override { note("collision"); }

    int count(const std::string& op) const {
        int n = 0;
        for (const ChapterCall& c : calls) n += c.op == op;
        return n;
    }
    // Returns copies, so the result stays valid while further calls are appended to the log.
    std::vector<ChapterCall> of(const std::string& op) const {
        std::vector<ChapterCall> found;
        for (const ChapterCall& c : calls)
            if (c.op == op) found.push_back(c);
        return found;
    }
    std::vector<std::string> ops() const {
        std::vector<std::string> names;
        for (const ChapterCall& c : calls) names.push_back(c.op);
        return names;
    }

    std::vector<ChapterCall> calls;
    std::function<void()> onStart, onEachFrame, onDestroy;

private:
    void note(const char* op) {
        calls.push_back({op,
                         game_.twig,
                         game_.gamePhase,
                         game_.twigTime,
                         game_.runtime().msec(),
                         {},
                         game_.touchStartAtGamePhase});
    }
    // Calling an empty std::function throws, so hooks a test leaves unset are skipped.
    static void run(const std::function<void()>& fn) {
        if (fn) fn();
    }
    vg::Game& game_;
};

// Loads a recording module as the chapter `twig` (its platform's module), in place of whatever ran it.
inline RecordingChapter& installChapter(vg::Game& game, std::string_view twig) {
    // The route is read without a check, so twig must be one that has a route.
    const vg::ChapterRoute* route = vg::Chapters::route(twig);
    const std::string_view module =
        game.android && !route->androidModule.empty() ? route->androidModule : route->module;
    RecordingChapter* made = nullptr;
    // The factory hands ownership of the module to its caller and keeps only a plain pointer in
    // made. It captures made by reference, so load() has to run the factory before this function
    // returns.
    const std::vector<vg::ChapterFactory> factories{{module, [&made, &game](vg::ChapterContext&) {
                                                         auto m = std::make_unique<RecordingChapter>(game);
                                                         made = m.get();
                                                         return m;
                                                     }}};
    game.chapters().load(game.chapterContext(), game.android, factories);
    return *made;
}

}  // namespace vgtest
