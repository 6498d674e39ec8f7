#pragma once
// The widget gallery: one screen that shows every widget and helper the
// engine draws (buttons, text in the six languages, filled images, a slider,
// a scrollbar over a clipped text, a picture grid, a tween, confetti, a line,
// world sprites and a sound), so a change to drawing can be seen at a glance.
#include "engine/anim/Tweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {
class Engine;
}

namespace tumbletop {

inline constexpr int kWidgetGalleryBuildIndex = 100;

void registerWidgetGallery(engine::Engine& engine);

// Keeps the gallery moving: the slider sweeps and drives the fills, the
// scrollbar reads through the text, the star travels to and fro.
class WidgetGallery : public engine::ComponentOf<WidgetGallery> {
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Image> bar;
    engine::Ref<engine::Image> dial;
    engine::Ref<engine::Scrollbar> scrollbar;
    engine::Ref<engine::SceneObject> scrollContent;
    float scrollRange = 0;  // how far the content moves from top to end, in canvas units
    engine::Ref<engine::SceneObject> star;
    engine::Ref<engine::Image> starGlow;
    engine::Ref<engine::ParticleSystem> confetti;
    engine::Ref<engine::AudioSource> audio;
    engine::Ref<engine::Text> status;
    bool animate = true;  // off for still pictures

    // Sets the slider and everything it drives.
    void setProgress(float value);
    void playSound();
    void celebrate();

    static void describe(engine::TypeBuilder<WidgetGallery>& t);

protected:
    void start() override;
    void update() override;
    bool animating() const override { return animate; }

private:
    void travel(bool right);
    glm::vec3 starHome_{0};
    glm::vec3 contentHome_{0};
};

}  // namespace tumbletop
