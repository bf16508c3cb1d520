// game/scenes/stars_data.h: the skin chapter's tables. The hand-held shake track that this module is known
// for building is its own small module, since the shell's frame loop shakes with it too.
#pragma once

#include "game/misc/model_variants.h"
#include "game/scenes/shake_track.h"
