// game/main/shell/operations.h: the components of the shell, the tree, the intro and the end screen. Each
// owns its own state and files; the Game holds one of each and offers their operations under the names the
// game uses.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vg {

class Game;
class Shell;          // scene switching, eyelids, menu button, aperture (scene_switch.h)
class Music;          // stems, effects, handle lists, volume display (music.h)
class TouchRouter;    // the touch listener and the sensor dispatch (touch_router.h)
class FrameLoop;      // the shell's work in every frame (frame_loop.h)
class EndingsRecord;  // makeEndPossible, unlockEnd, the reset alerts (endings_record.h)
class Tree;           // the tree hub: teardown, twigs on bones, blossoms, buds, junctions (tree.h)
class Intro;          // the intro sets, lettering, brush strokes, spot matching (intro.h)
class EndScreen;      // the end screen that closes every chapter (end_screen.h)
class TitleScreen;    // the title, headline, logo and credits page (title_screen.h)

}  // namespace vg
