#pragma once
// The dot templates "Level" + N, one per picture of dotLevels(): the dots as
// children in joining order, each a round image with its number beside it
// and a circle collider a fingertip wide, placed over a picture kPictureSide
// units square centred on the template's origin.
namespace engine {
class Engine;
}

namespace tumbletop {

inline constexpr float kPictureSide = 560;
inline constexpr float kDotSize = 44;
// The collider's radius: a child's fingertip (about 8 mm on a tablet), so a
// touch near the dot reaches it.
inline constexpr float kDotReach = 36;

void registerDotTemplates(engine::Engine& engine);

}  // namespace tumbletop
