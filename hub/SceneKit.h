#pragma once
// The shared kit of every game scene: the main camera, the interface layer
// with its soft sky background and the touch dispatcher, an exit button,
// picture buttons, labels, panels, and the result overlay (win or lose form).
//
//   engine::SceneObject& canvas = createGameCanvas(engine);  // also the camera
//   addExitButton(canvas);
//   ... the game's own content ...
//   game.WinLayer = createResultOverlay(engine, canvas, true, "WinLayer");
//
// Sizes and offsets are in the canvas's reference units (720 high); an
// offset is measured from the parent's centre unless an anchor is given.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace tumbletop {

namespace palette {
inline constexpr engine::Color sky = engine::rgba8(125, 200, 245);
inline constexpr engine::Color skyDeep = engine::rgba8(92, 170, 235);
inline constexpr engine::Color cloud = engine::rgba8(255, 255, 255, 90);
inline constexpr engine::Color sun = engine::rgba8(255, 222, 89, 200);
inline constexpr engine::Color grass = engine::rgba8(140, 214, 120, 150);
inline constexpr engine::Color card = engine::rgba8(255, 250, 235);
inline constexpr engine::Color ink = engine::rgba8(60, 50, 70);
inline constexpr engine::Color button = engine::rgba8(255, 255, 255, 235);
inline constexpr engine::Color go = engine::rgba8(110, 200, 110);
inline constexpr engine::Color stop = engine::rgba8(240, 120, 110);
inline constexpr engine::Color backdrop = engine::rgba8(20, 30, 60, 150);
}  // namespace palette

// Anchor points in the parent's rectangle.
namespace anchor {
inline constexpr glm::vec2 center{0.5f, 0.5f};
inline constexpr glm::vec2 topLeft{0, 1};
inline constexpr glm::vec2 topRight{1, 1};
inline constexpr glm::vec2 top{0.5f, 1};
inline constexpr glm::vec2 bottom{0.5f, 0};
inline constexpr glm::vec2 bottomLeft{0, 0};
inline constexpr glm::vec2 bottomRight{1, 0};
}  // namespace anchor

// The scene's main camera "Main Camera" (tag "MainCamera"). It starts as the
// pixel camera of interface games (ScreenPixelCamera): world units are screen
// pixels, so camera.screenToWorldPoint({x, y, 0}) with z then set to 0 gives
// the touch's own pixels, the world position of an interface element can be
// compared with it, and a LineRenderer under the canvas draws those points
// where the finger is. Both canvases below add it when the scene has none.
engine::Camera& addPixelCamera(engine::Engine& engine);

// Turns the scene's main camera (made if missing) into a world camera the
// game owns: orthographic, `orthographicSize` world units from the centre to
// the top edge, at `position`, looking along +z (forward()); it no longer
// follows the screen's pixels. Set `orthographic = false` and `fieldOfView`
// for a perspective view, and rotate its object to turn it.
engine::Camera& useWorldCamera(engine::Engine& engine, float orthographicSize, glm::vec3 position = {0, 0, -10});

// An interface layer with the soft sky background ("Background") and no
// touch dispatcher, for screens made of buttons only.
engine::SceneObject& createSkyCanvas(engine::Engine& engine, engine::Color background = palette::sky,
                                     std::string name = "Canvas");

// The game screen's interface layer "Canvas": a full-screen "Background" in
// `background` with soft shapes, and the root object "TouchScript" holding
// the scene's one touch dispatcher. Returns the canvas object.
engine::SceneObject& createGameCanvas(engine::Engine& engine, engine::Color background = palette::sky,
                                      std::string name = "Canvas");

// A child with a rectangle of `size`; with `at` = anchor::topLeft etc. the
// offset is measured from that corner (pivot on the same corner).
engine::SceneObject& makeElement(engine::SceneObject& parent, std::string name, glm::vec2 size,
                                 glm::vec2 offset = glm::vec2(0), glm::vec2 at = anchor::center);
// A child that fills its parent.
engine::SceneObject& makeFilling(engine::SceneObject& parent, std::string name);
// A rounded plain panel.
engine::Image& makePanel(engine::SceneObject& parent, std::string name, glm::vec2 size, glm::vec2 offset,
                         engine::Color color, float cornerRadius = 28);
// A picture from the art catalogue (an unknown name draws a placeholder and logs once).
engine::Image& makePicture(engine::SceneObject& parent, std::string name, const std::string& picture, glm::vec2 size,
                           glm::vec2 offset = glm::vec2(0));
engine::Text& makeLabel(engine::SceneObject& parent, std::string name, std::string text, float fontSize, glm::vec2 size,
                        glm::vec2 offset = glm::vec2(0), engine::Color color = palette::ink,
                        glm::vec2 at = anchor::center);
// A big rounded button with a picture ("Icon") filling most of it. Its
// background image is the button's target graphic.
engine::Button& makeButton(engine::SceneObject& parent, std::string name, const std::string& picture, glm::vec2 size,
                           glm::vec2 offset = glm::vec2(0), engine::Color color = palette::button,
                           glm::vec2 at = anchor::center);

// A progress bar: a rounded track `name` holding the filled image "Fill"
// (horizontal, from the left, starting empty) and a star "Goal" at its right
// end. `size.x` is the whole width, star included; the star, 1.6 times the
// bar's height, reaches 0.3 of that height above and below the track. Move
// it with stepBar (hub/ProgressBar.h). Returns the fill.
engine::Image& makeProgressBar(engine::SceneObject& parent, std::string name, glm::vec2 size, glm::vec2 offset,
                               glm::vec2 at = anchor::top, engine::Color fill = engine::rgba8(255, 196, 40));

// "ExitButton" in the top-left corner with an `Exit` component leading to
// "MainMenu". Returns the button (its object holds the Exit).
engine::Button& addExitButton(engine::SceneObject& canvas);

// The result overlay under `canvas`, inactive until the game activates it:
// `WinScript` (WIN_TEXT = winForm) with its sounds, the headline "TextWin",
// the panel "MenuExit" with "BtnContinue" and "BtnExit", and, in the win
// form, the celebration particles. Create it after the game's own content so
// that it draws on top.
engine::SceneObject& createResultOverlay(engine::Engine& engine, engine::SceneObject& canvas, bool winForm,
                                         std::string name);

}  // namespace tumbletop
