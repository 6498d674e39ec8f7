#include "hub/DragHint.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "engine/anim/Tweens.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "hub/SceneKit.h"

namespace tumbletop {

using engine::SceneObject;

namespace {
constexpr float kHopPixels = 28;
constexpr float kHopSeconds = 0.35f;
constexpr float kHand = 120;
constexpr float kGhost = 110;
constexpr float kGhostAlpha = 0.55f;
// The picture's fingertip sits near its top: the hand hangs below the point it drags.
constexpr glm::vec2 kTipToCentre{12, -kHand * 0.4f};

std::string hopKey(const engine::SceneObject& piece) {
    return "Hop" + piece.name();
}
}  // namespace

void hopPiece(engine::SceneObject& piece, glm::vec3 home) {
    auto& tweens = piece.engine().system<engine::Tweens>();
    tweens.stop(hopKey(piece));
    engine::Ref<engine::SceneObject> ref(piece);
    tweens.tweenFloat(
        piece, hopKey(piece), 0, 1, kHopSeconds, engine::Ease::Linear,
        [ref, home](float t) {
            if (engine::SceneObject* p = ref.get())
                p->transform().setPosition(home +
                                           glm::vec3(0, kHopPixels * std::sin(std::numbers::pi_v<float> * t), 0));
        },
        [ref, home] {
            if (engine::SceneObject* p = ref.get()) p->transform().setPosition(home);
        });
}

void stopHop(engine::SceneObject& piece) {
    piece.engine().system<engine::Tweens>().stop(hopKey(piece));
}

void DragHint::onEnable() {
    TouchScript::OnTouchBegin.add(this, &DragHint::OnTouchBegin);
}

void DragHint::onDisable() {
    TouchScript::OnTouchBegin.remove(this, &DragHint::OnTouchBegin);
}

void DragHint::OnTouchBegin(const TouchData&) {
    rest();
}

void DragHint::rest() {
    show(false);
    due_ = false;
    stopRoutine("comeBack");
    startRoutine(comeBack(), "comeBack");
}

// A timed wait, so a still window wakes for the hint.
engine::Routine DragHint::comeBack() {
    co_await engine::wait::seconds(kIdleSeconds);
    due_ = true;
    // Shown here, not at the next update: a still window has no next frame to wait for.
    if (route && route()) show(true);
}

void DragHint::update() {
    const std::optional<Route> r = route ? route() : std::nullopt;
    if (!r) {
        if (showing_) show(false);  // the game takes no drag now; the hand comes back with one
        return;
    }
    if (!showing_) {
        if (!due_) return;
        show(true);
    }
    shownFor_ += engine().time().deltaTime();
    if (shownFor_ >= kShowSeconds) {
        rest();
        return;
    }
    const float phase = std::fmod(shownFor_, kCycleSeconds);
    const float t = std::min(1.0f, phase / kSlideSeconds);
    const float eased = t * t * (3 - 2 * t);
    transform().setPosition(glm::vec3(glm::mix(r->from, r->to, eased), 0));
    if (SceneObject* ghost = object().findChild("Ghost"))
        if (auto* image = ghost->getComponent<engine::Image>()) image->sprite = r->picture;
    // Fades in at each drag's start and out at its end.
    setAlpha(std::clamp(std::min(phase / 0.2f, (kCycleSeconds - phase) / 0.3f), 0.0f, 1.0f));
}

void DragHint::setAlpha(float alpha) {
    const std::pair<const char*, float> parts[] = {{"Hand", 1.0f}, {"Ghost", kGhostAlpha}};
    for (auto [part, share] : parts)
        if (SceneObject* o = object().findChild(part))
            if (auto* image = o->getComponent<engine::Image>()) image->color.a = alpha * share;
}

void DragHint::show(bool shown) {
    showing_ = shown;
    shownFor_ = 0;
    for (const char* part : {"Hand", "Ghost"})
        if (SceneObject* o = object().findChild(part)) o->setActive(shown);
    if (shown) return;
    // Hidden, it waits in one place: how it was left says nothing of the frames that ran.
    transform().setLocalPosition(glm::vec3(0));
    setAlpha(0);
}

DragHint& addDragHint(engine::SceneObject& canvas) {
    engine::SceneObject& hint = makeElement(canvas, "DragHint", glm::vec2(kHand));
    engine::Image& ghost = makePanel(hint, "Ghost", glm::vec2(kGhost), glm::vec2(0), engine::colors::white, 24);
    engine::Image& hand = makePicture(hint, "Hand", "body/finger", glm::vec2(kHand), kTipToCentre);
    for (engine::Image* part : {&ghost, &hand}) {
        part->raycastTarget = false;
        part->object().setActive(false);
    }
    return hint.addComponent<DragHint>();
}

}  // namespace tumbletop
