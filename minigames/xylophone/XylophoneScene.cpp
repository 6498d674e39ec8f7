/*
 * Lays out the whole xylophone once, on a canvas it creates, and leaves the playing to the
 * component on each bar. A single loop derives a bar's length, place, colour, note and pair of
 * emitters from its index, so these stay in step from left to right. The bars hang under the
 * frame, while the emitters share a separate layer of the canvas. The exit button is added last.
 */
#include "minigames/xylophone/XylophoneScene.h"

#include <array>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "hub/SceneKit.h"
#include "minigames/xylophone/Game2_Xilofono.h"

namespace tumbletop {

namespace {

constexpr engine::Color kBackground = engine::rgba8(255, 214, 120);
constexpr engine::Color kWood = engine::rgba8(170, 110, 60);
constexpr engine::Color kPeg = engine::rgba8(240, 240, 245);

// The bars from the lowest note to the highest, in rainbow order.
constexpr std::array<engine::Color, 8> kBarColours = {engine::rgba8(240, 70, 70),   engine::rgba8(255, 150, 40),
                                                      engine::rgba8(255, 215, 40),  engine::rgba8(110, 200, 70),
                                                      engine::rgba8(40, 190, 170),  engine::rgba8(60, 140, 235),
                                                      engine::rgba8(120, 100, 220), engine::rgba8(210, 90, 200)};

constexpr float kBarWidth = 100;
constexpr float kGap = 14;
constexpr float kLongest = 520;   // the low C
constexpr float kShortest = 380;  // the high C

// Makes one emitter in the given layer. Speed and gravity are multiplied by the canvas scale here,
// but the size is not, because the drawing already does that; scaling it here too would apply the
// factor twice.
engine::ParticleSystem& burst(engine::SceneObject& layer, std::string name, float direction, float scale) {
    engine::SceneObject& o = makeElement(layer, std::move(name), {10, 10});
    auto& emitter = o.addComponent<engine::ParticleSystem>();
    emitter.randomColors = false;
    emitter.directionDegrees = direction;
    emitter.spreadDegrees = 30;
    emitter.startSpeed = 700 * scale;
    emitter.gravity = -900 * scale;
    emitter.startSize = 34;  // canvas units: the drawing scales it by the canvas, as it does the keys
    emitter.startLifetime = 0.9f;
    emitter.emissionRate = 150;
    emitter.duration = 0.2f;
    emitter.sprite = engine::silhouetteOf("music/note");  // notes in the bar's colour
    return emitter;
}

}  // namespace

void buildXylophoneScene(engine::Engine& engine) {
    engine::SceneObject& canvas = createGameCanvas(engine, kBackground);
    const float scale = canvas.getComponent<engine::Canvas>()->scaleFactor();

    // Eight bars and seven gaps: 8 * 100 + 7 * 14 = 898 units, so the frame is 978 wide and its
    // rails stick out 40 past the row at each end.
    const float rowWidth = 8 * kBarWidth + 7 * kGap;
    engine::SceneObject& frame = makeElement(canvas, "Xylophone", {rowWidth + 80, kLongest}, {0, -44});
    // Two rails under the bars, closer together towards the short end.
    for (auto [name, y] : {std::pair{"RailTop", 140.0f}, std::pair{"RailBottom", -140.0f}}) {
        makePanel(frame, name, {rowWidth + 80, 36}, {0, y}, kWood, 18).raycastTarget = false;
    }

    engine::SceneObject& sparks = makeElement(canvas, "Particles", {10, 10});
    for (int i = 0; i < 8; ++i) {
        // Each bar is 20 units shorter than the one before: 520 for i = 0, 460 for i = 3, 380 for
        // i = 7. The divisor is the index of the last bar, so it must change with the number of
        // bars.
        const float length = kLongest - (kLongest - kShortest) * static_cast<float>(i) / 7.0f;
        // Centres the row on the frame: the first bar sits at -449 + 50 = -399, each next one 114
        // further right, the last at 399.
        const float x = -rowWidth * 0.5f + kBarWidth * 0.5f + static_cast<float>(i) * (kBarWidth + kGap);
        const std::string n = std::to_string(i + 1);
        engine::Image& bar = makePanel(frame, "Key" + n, {kBarWidth, length}, {x, 0}, kBarColours[i], 22);
        // Pegs sit at the height of the rails. Even the shortest bar reaches 190 from its middle,
        // so a peg ending at 152 stays on it.
        for (float y : {140.0f, -140.0f}) {
            makePanel(bar.object(), y > 0 ? "PegTop" : "PegBottom", {24, 24}, {0, y}, kPeg, 12).raycastTarget = false;
        }
        engine::SceneObject& key = bar.object();
        key.addComponent<engine::BoxCollider2D>().isTrigger = true;
        key.addComponent<engine::AudioSource>();
        auto& tecla = key.addComponent<Game2_Xilofono>();
        tecla.teclaSound = engine.resources().loadClip("sounds/notes/" + n);
        tecla.color = kBarColours[i];
        tecla.partycleLeft = burst(sparks, "Left" + n, -35, scale);
        tecla.partycleRight = burst(sparks, "Right" + n, 35, scale);
    }
    sparks.setSiblingIndex(-1);

    addExitButton(canvas);
}

}  // namespace tumbletop
