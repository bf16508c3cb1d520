// tests/play/save_kill_test.cpp: the verdigale executable killed (SIGKILL) at the moments it saves, two
// hundred times and more, each time started again on the same data folder: every file there is whole or kept
// aside and read as its default, and no ending recorded before the kill is lost.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/renderer.h"
#include "tests/play/intro_road.h"

namespace vgtest {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// The main road to the pyramid's ending (its strokes, the buds it opens, the two endings, the end picture),
// back to the tree, and the settings page's language stepped to German and confirmed: every kind of file the
// game keeps is written on the way, several of them more than once.
std::string savingRoute() {
    return road::intoThePyramid() + road::turnThePyramid(80) +
           "wait 120\ntap 192 341\nwait 60\n"            // the lit window: the pyramid's end screen
           "wait 300\ntap 192 546.5\nwait 400\n"         // its end button, and the tree grows the new twig
           "drag 374 20 374 60 10\nwait 100\n"           // the top-right corner pulls the settings page down
           "tap 140 241\nwait 5\ntap 140 241\nwait 5\n"  // the language button: English, then German
           "tap 374 662\nwait 5\n"                       // closing the page asks to restart in German
           "alert 1 if-open\nwait 60\n";
}

// What each file holds when the game finds none: what a file kept aside must read as.
const std::map<std::string, std::pair<std::string, json>> defaults = {
    {"endsUnlocked.json", {"/js/endsUnlocked", json::array()}},
    {"endsPossible.json", {"/js/endsPossible", json::array({"main"})}},
    {"finalEndUnlocked.json", {"/js/finalEndUnlocked", false}},
    {"strokeProtocoll.json", {"/js/strokeProtocoll", json::array()}},
    {"chatProtocoll.json", {"/js/chatProtocoll", json::array()}},
    {"chosenSystemLanguage.json", {"/systemLanguage", "en"}},
    {"useOriginalVoice.json", {"/useOriginalVoice", false}},
};

std::optional<json> parsed(const fs::path& file) {
    std::ifstream in(file);
    try {
        return json::parse(in);
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

// The file a temporary was going to replace: ".endsUnlocked.json.<pid>.<n>.tmp" is "endsUnlocked.json".
std::string savedFile(std::string temporary) {
    if (temporary.starts_with('.')) temporary.erase(0, 1);
    for (const char* kind : {".json", ".png"})
        if (const auto at = temporary.find(kind); at != std::string::npos)
            return temporary.substr(0, at + std::string(kind).size());
    return temporary;
}

void addNames(std::set<std::string>& into, const fs::path& file) {
    if (auto list = parsed(file); list && list->is_array())
        for (const auto& name : *list)
            if (name.is_string()) into.insert(name.get<std::string>());
}

// One data folder's game, started and (maybe) killed, watched through inotify.
class KilledGame {
public:
    explicit KilledGame(fs::path dir) : dir_(std::move(dir)) { fs::create_directories(data()); }

    fs::path data() const { return dir_ / "data"; }
    fs::path file(const std::string& name) const { return dir_ / name; }

    // What one run saw until it ended or was killed.
    struct Run {
        bool killed = false;
        int events = 0;                  // file events in the data folder before the kill
        std::string during;              // the save under way at the kill ("" between saves)
        std::set<std::string> recorded;  // endings renamed into endsUnlocked.json before the kill
        double seconds = 0;
    };

    // Plays the route; at the `killAt`-th file event (after `delayUs` more), or at `killAfterMs` when that is
    // given, the game is killed. A route that ends first is a run without a kill.
    Run play(int killAt, int delayUs, double killAfterMs = -1) {
        const fs::path script = file("route.txt");
        if (!fs::exists(script)) std::ofstream(script) << savingRoute();
        Run run;
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        EXPECT_GE(watch, 0);
        ::inotify_add_watch(watch, data().c_str(),
                            IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE);
        const auto began = Clock::now();
        const pid_t pid = start({"--script", script.string()});
        std::set<std::string> temporaries;  // begun and not yet renamed
        int status = 0;
        bool ended = false;
        while (!ended) {
            pollfd p{watch, POLLIN, 0};
            ::poll(&p, 1, 2);
            alignas(inotify_event) char buffer[16384];
            for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
                for (char* at = buffer; at < buffer + n;) {
                    const auto* e = reinterpret_cast<const inotify_event*>(at);
                    at += sizeof(inotify_event) + e->len;
                    const std::string name = e->len ? e->name : "";
                    if (name.find(".tmp") != std::string::npos) {
                        if (e->mask & IN_CREATE) temporaries.insert(name);
                        if (e->mask & (IN_MOVED_FROM | IN_DELETE)) temporaries.erase(name);
                    }
                    if (name == "endsUnlocked.json" && (e->mask & IN_MOVED_TO))
                        addNames(run.recorded, data() / name);
                    if (++run.events == killAt && !run.killed) killNow(pid, delayUs, temporaries, run);
                }
            }
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
            if (killAfterMs >= 0 && ms >= killAfterMs && !run.killed) killNow(pid, 0, temporaries, run);
            ended = ::waitpid(pid, &status, WNOHANG) == pid;
        }
        ::close(watch);
        run.seconds = std::chrono::duration<double>(Clock::now() - began).count();
        if (!run.killed) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "the route itself failed: " << errors();
        }
        // Whatever the file held when the game died was renamed into place before the kill.
        addNames(run.recorded, data() / "endsUnlocked.json");
        return run;
    }

    // Starts the game on the folder as the kill left it and returns its state after one frame.
    json restart() {
        const pid_t pid = start({"--frames", "1", "--state", file("state.json").string()});
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << errors();
        return parsed(file("state.json")).value_or(json::object());
    }

    std::string errors() const {
        std::ifstream in(file("stderr.txt"));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    pid_t start(std::vector<std::string> args) {
        const std::vector<std::string> common = {
            VG_BINARY,          "--headless", "--screen",      "135x240",    "--clock",
            "2024-05-01T08:00", "--data-dir", data().string(), "--temp-dir", file("tmp").string()};
        args.insert(args.begin(), common.begin(), common.end());
        const std::string errorsFile = file("stderr.txt").string();
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // Other threads start games too: after the fork only calls that take no lock, up to the exec.
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int err = ::open(errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (err >= 0) ::dup2(err, 2);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        return pid;
    }

    static void killNow(pid_t pid, int delayUs, const std::set<std::string>& temporaries, Run& run) {
        const auto until = Clock::now() + std::chrono::microseconds(delayUs);
        while (Clock::now() < until) {
        }
        ::kill(pid, SIGKILL);
        run.killed = true;
        run.during = temporaries.empty() ? "" : *temporaries.begin();
    }

    fs::path dir_;
};

// What a start found in the folder a kill left.
struct Findings {
    int unreadable = 0;  // files that neither parse nor were kept aside
    int keptAside = 0;   // "*.damaged-N" files, each read as its default
    int leftOver = 0;    // temporaries a start should have cleared
    int lost = 0;        // endings recorded before the kill and missing after the start
    std::vector<std::string> notes;
};

void inspect(const fs::path& data, const json& state, const std::set<std::string>& recorded, Findings& f) {
    for (const auto& entry : fs::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        if (const auto at = name.find(".damaged-"); at != std::string::npos) {
            ++f.keptAside;
            const std::string original = name.substr(0, at);
            const auto d = defaults.find(original);
            if (d != defaults.end() && !fs::exists(data / original)) {
                const json::json_pointer where(d->second.first);
                if (!state.contains(where) || state[where] != d->second.second) {
                    ++f.unreadable;
                    f.notes.push_back(original + " was kept aside but not read as its default");
                }
            }
        } else if (name.find(".tmp") != std::string::npos) {
            ++f.leftOver;
            f.notes.push_back(name + " was left by a write cut short");
        } else if (name.ends_with(".json")) {
            if (!parsed(entry.path())) {
                ++f.unreadable;
                f.notes.push_back(name + " does not parse");
            }
        } else if (name.ends_with(".png")) {
            if (!engine::loadPictureFile(entry.path())) {
                ++f.unreadable;
                f.notes.push_back(name + " is no picture");
            }
        }
    }
    std::set<std::string> now;
    for (const auto& name : state.value(json::json_pointer("/js/endsUnlocked"), json::array()))
        now.insert(name.get<std::string>());
    for (const auto& name : recorded)
        if (!now.contains(name)) {
            ++f.lost;
            f.notes.push_back(name + " was recorded before the kill and is gone");
        }
}

// The kills of one data folder and what the starts after them found.
struct Tally {
    Findings found;
    int killed = 0, midSave = 0;
    std::map<std::string, int> byFile;  // kills with a save under way, by the file being saved
};

// Kills the game `kills` times on the folder, starting it again after each kill; `seed` fixes where.
void killOver(KilledGame& game, const KilledGame::Run& whole, int kills, unsigned seed, Tally& tally) {
    std::mt19937 random(seed);
    for (int runs = 1; tally.killed < kills && runs < 3 * kills; ++runs) {
        // Most runs start afresh; every third goes on over what the last kill left, so kills also land on
        // saves that replace files and on starts that find them.
        if (runs % 3 != 0) {
            fs::remove_all(game.data());
            fs::create_directories(game.data());
        }
        // Nine in ten kills at a file event of a save (and up to 2 ms after it), the rest at any moment.
        KilledGame::Run run;
        if (random() % 10 != 0) {
            const int at = 1 + static_cast<int>(random() % whole.events);
            run = game.play(at, static_cast<int>(random() % 2000));
        } else {
            run = game.play(-1, 0, std::uniform_real_distribution<double>(0, whole.seconds * 1000)(random));
        }
        if (!run.killed) continue;
        ++tally.killed;
        if (!run.during.empty()) {
            ++tally.midSave;
            ++tally.byFile[savedFile(run.during)];
        }
        const std::size_t notes = tally.found.notes.size();
        inspect(game.data(), game.restart(), run.recorded, tally.found);
        for (std::size_t i = notes; i < tally.found.notes.size(); ++i)
            ADD_FAILURE() << "kill " << tally.killed << " (seed " << seed << "): " << tally.found.notes[i];
    }
}

// Removes the test's folders however the test ends.
struct Folder {
    fs::path path;
    explicit Folder(fs::path p) : path(std::move(p)) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
};

TEST(SaveKills, EveryFileWholeOrKeptAsideAndNoRecordedEndingLost) {
    constexpr int kills = 200, folders = 4;  // folders side by side: the kills take minutes on one
    const Folder dir(fs::temp_directory_path() / ("vg_save_kills_" + std::to_string(::getpid())));

    // A whole route first: it must save every kind of file, and it gives the number of file events to kill
    // among and the time they take.
    KilledGame first(dir.path / "whole");
    fs::create_directories(first.data());
    const KilledGame::Run whole = first.play(-1, 0);
    ASSERT_FALSE(whole.killed);
    EXPECT_EQ(whole.recorded, (std::set<std::string>{"main", "pyramid"}));
    for (const auto& [name, field] : defaults) {
        if (name == "chatProtocoll.json" || name == "finalEndUnlocked.json") continue;  // not on this route
        EXPECT_TRUE(fs::exists(first.data() / name)) << name << " was not saved on the route";
    }
    EXPECT_TRUE(fs::exists(first.data() / "pyramid.png"));
    ASSERT_GT(whole.events, 20);

    std::vector<KilledGame> games;
    for (int f = 0; f < folders; ++f) games.emplace_back(dir.path / ("kills-" + std::to_string(f)));
    std::vector<Tally> tallies(folders);
    std::vector<std::thread> workers;
    for (int f = 0; f < folders; ++f)
        workers.emplace_back([&, f] { killOver(games[f], whole, kills / folders, 31 + f, tallies[f]); });
    for (auto& w : workers) w.join();

    Tally all;
    for (const Tally& t : tallies) {
        all.killed += t.killed;
        all.midSave += t.midSave;
        all.found.unreadable += t.found.unreadable;
        all.found.keptAside += t.found.keptAside;
        all.found.leftOver += t.found.leftOver;
        all.found.lost += t.found.lost;
        for (const auto& [file, n] : t.byFile) all.byFile[file] += n;
    }
    std::cout << all.killed << " kills (" << all.midSave << " with a save under way:";
    for (const auto& [file, n] : all.byFile) std::cout << " " << file << " " << n;
    std::cout << "), " << all.found.unreadable << " files neither whole nor kept aside, "
              << all.found.keptAside << " kept aside, " << all.found.leftOver << " temporaries left, "
              << all.found.lost << " endings lost\n";
    EXPECT_GE(all.killed, kills);
    EXPECT_GT(all.midSave, kills / 4) << "too few kills landed inside a save";
    EXPECT_EQ(all.found.unreadable, 0);
    EXPECT_EQ(all.found.leftOver, 0);
    EXPECT_EQ(all.found.lost, 0);
}

}  // namespace
}  // namespace vgtest
