// game/game.cpp: placeholder until the game lands.
namespace vg {}
