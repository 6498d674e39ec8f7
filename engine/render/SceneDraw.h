#pragma once
// Turns the scene into a DrawList: the world seen through the main camera
// first (meshes, then sprites, lines and particles by sorting order and
// distance), then every interface layer by its sorting order, each in
// hierarchy order. Under a canvas, lines and particles are drawn in place,
// with widths and sizes in the canvas's units.
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class Engine;
class ParticleSystem;

DrawList buildDrawList(Engine& engine);

// The two halves, for backends that draw something between them.
void appendWorld(Engine& engine, DrawList& list);
void appendInterface(Engine& engine, DrawList& list);

// A system's particles as round dots (or its sprite), given where each one
// lands on the screen and how many pixels a unit of its size covers there.
std::vector<DrawCommand> particleCommands(const ParticleSystem& particles, const std::vector<glm::vec3>& screen,
                                          const std::vector<float>& pixelsPerUnit);

}  // namespace engine
