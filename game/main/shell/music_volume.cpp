// game/main/shell/music_volume.cpp: the game's own display of the hardware volume, which slides in for a
// change of level and out again a second later.
#include "engine/device/services.h"
#include "game/main/shell/game.h"
#include "game/main/shell/music.h"
#include "game/main/shell/names.h"

namespace vg {

using engine::Easing;
using engine::Prop;

void Music::showVolumeDisplay() {
    if (game_.twig == twig::gaming || game_.twig == twig::movie || game_.android || game_.preventVolumeBug)
        return;
    VolumeDisplay& v = game_.volumeDisplay;
    engine::Tweens& tweens = game_.runtime().tweens();
    // A new change within the second restarts the showing: the pending slide-out goes.
    tweens.cancel(v.group.get());
    tweens.cancel(v.bar.get());
    v.group->isVisible = true;
    tweens.to(v.group, {{Prop::Alpha, 1}, {Prop::Y, 0}}, {200, 0, Easing::InOutQuad});
    tweens.to(v.bar, {{Prop::XScale, game_.device().volume.level()}}, {100, 0, Easing::InOutSine});
    tweens.to(v.group, {{Prop::Alpha, v.setAlphaTo}, {Prop::Y, -17}},
              {300, 1000, Easing::InOutQuad, [group = v.group](auto) { group->isVisible = false; }});
}

}  // namespace vg
