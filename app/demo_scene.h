// app/demo_scene.h: a small built-in scene that exercises the renderer until the game is wired in.
#pragma once

#include "engine/app/runtime.h"

namespace vgapp {

void buildDemoScene(engine::Runtime& runtime);

}  // namespace vgapp
