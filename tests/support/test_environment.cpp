// tests/support/test_environment.cpp: the environment every test process runs in, set before any test starts
// and inherited by the verdigale runs the play tests start. A value already set in the shell is kept.
#include <cstdlib>

namespace {

[[maybe_unused]] const bool testEnvironment = [] {
    // Headless: an offscreen window and no audio device.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The software renderer would start a rasterising thread per core in every test process, and ctest
    // already runs a process per core: two each are plenty and keep the machine from thrashing.
    setenv("LP_NUM_THREADS", "2", 0);
    return true;
}();

}  // namespace
