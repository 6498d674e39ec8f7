/*
 * Runs a demo screen. start() records where the scrolled content and the star stand and launches
 * the glow and star tweens; update() then derives slider, fills and scrollbar from the engine
 * clock. Both moves are computed from the recorded home positions, so offsets don't add up over
 * time. Each widget reference is checked before use, so a scene that lacks some of them still
 * runs.
 */
#include "app/gallery/WidgetGallery.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace tumbletop {

void WidgetGallery::setProgress(float value) {
    if (auto* s = slider.get()) {
        s->setValue(value);
        // The fills follow the position the slider reports after the set; with no slider they take
        // the raw argument.
        value = s->normalizedValue();
    }
    if (auto* b = bar.get()) b->setFillAmount(value);
    if (auto* d = dial.get()) d->setFillAmount(value);
}

void WidgetGallery::playSound() {
    if (auto* a = audio.get()) a->playOneShot(engine().resources().loadClip("sounds/sfx/coin"));
    if (auto* s = status.get()) s->text = "♪";
}

void WidgetGallery::celebrate() {
    if (auto* c = confetti.get()) c->emit(60);
    if (auto* a = audio.get()) a->playOneShot(engine().resources().loadClip("sounds/sfx/win"));
}

void WidgetGallery::start() {
    if (engine::SceneObject* content = scrollContent.get()) contentHome_ = content->transform().localPosition();
    if (engine::SceneObject* s = star.get()) {
        starHome_ = s->transform().localPosition();
        travel(true);
    }
    if (auto* glow = starGlow.get()) {
        engine::Ref<engine::Image> target(*glow);
        engine().system<engine::Tweens>().tweenColor(
            glow->object(), "gallery.glow", engine::rgba8(255, 214, 0), engine::rgba8(255, 105, 180), 1.5f,
            engine::Ease::Linear, [target](engine::Color c) {
                if (auto* g = target.get()) g->color = c;
            });
    }
}

// The star goes 120 units one way and comes back, easing out, for as long as the scene runs.
void WidgetGallery::travel(bool right) {
    engine::SceneObject* s = star.get();
    // Clearing animate lets the current leg finish and then ends the chain, since only start() and
    // the tween's own callback call this.
    if (!s || !animate) return;
    glm::vec3 to = starHome_ + glm::vec3(right ? 120.0f : 0.0f, 0, 0);
    engine::Ref<WidgetGallery> self(*this);
    engine().system<engine::Tweens>().tweenPosition(*s, "gallery.star", to, 1.2f, engine::Ease::QuadOut, [self, right] {
        if (auto* g = self.get()) g->travel(!right);
    });
}

void WidgetGallery::update() {
    if (!animate) return;
    const float t = engine().time().time();
    // Starts at 0, reaches 1 after about 3.9 s (pi / 0.8) and is back at 0 after 7.9 s.
    setProgress(0.5f - 0.5f * std::cos(t * 0.8f));
    if (auto* sb = scrollbar.get()) {
        // Starts at 1, where the content sits at home; a value of 0.25 with a scrollRange of 400
        // moves it by 300.
        sb->setValue(0.5f + 0.5f * std::cos(t * 0.4f));
        if (engine::SceneObject* content = scrollContent.get())
            content->transform().setLocalPosition(contentHome_ + glm::vec3(0, (1 - sb->value()) * scrollRange, 0));
    }
}

void WidgetGallery::describe(engine::TypeBuilder<WidgetGallery>& t) {
    t.op("playSound", &WidgetGallery::playSound);
    t.op("celebrate", &WidgetGallery::celebrate);
    t.op("setProgress", &WidgetGallery::setProgress);
    t.field("animate", &WidgetGallery::animate);
}

}  // namespace tumbletop
