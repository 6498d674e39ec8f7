/*
 * Turns touches into notes for one key. While enabled, the key listens to the shared TouchScript
 * events; each handler tests the position, lets the rules in KeyTouch choose an action and passes
 * it to apply, which plays or releases. Held state and finger belong to the key, but COUNT is
 * shared by all keys and its parity picks the emitter.
 */
#include "minigames/xylophone/Game2_Xilofono.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Saturating.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace tumbletop {

int Game2_Xilofono::COUNT = 0;

void Game2_Xilofono::awake() {
    source = getComponent<engine::AudioSource>();
}

void Game2_Xilofono::start() {
    teclaCollider = getComponent<engine::BoxCollider2D>();
    teclaSprite = getComponent<engine::Image>();
    teclaIsTouched = false;
    // The whole bar is the touch area, however long the scene makes it.
    if (teclaCollider) teclaCollider->size = engine::rectOf(object()).size();
}

// Each subscription here needs its match in onDisable, or the events would go on calling a
// disabled key.
void Game2_Xilofono::onEnable() {
    TouchScript::OnTouchBegin.add(this, &Game2_Xilofono::OnTouchBegin);
    TouchScript::OnTouchMove.add(this, &Game2_Xilofono::OnTouchMove);
    TouchScript::OnTouchEnd.add(this, &Game2_Xilofono::OnTouchEnd);
}

void Game2_Xilofono::onDisable() {
    TouchScript::OnTouchBegin.remove(this, &Game2_Xilofono::OnTouchBegin);
    TouchScript::OnTouchMove.remove(this, &Game2_Xilofono::OnTouchMove);
    TouchScript::OnTouchEnd.remove(this, &Game2_Xilofono::OnTouchEnd);
}

// Without a collider, as before start has run, no point is inside, so a touch cannot press the
// key.
bool Game2_Xilofono::inside(glm::vec2 p) const {
    return teclaCollider && teclaCollider->boundsContain(p);
}

namespace {
xylophone::KeyHold holdOf(const Game2_Xilofono& key) {
    return {key.teclaIsTouched, key.fingerID};
}
}  // namespace

void Game2_Xilofono::OnTouchBegin(const TouchData& sendObject) {
    apply(xylophone::touchBegan(holdOf(*this), inside(sendObject.position)), sendObject);
}

void Game2_Xilofono::OnTouchMove(const TouchData& sendObject) {
    apply(xylophone::touchMoved(holdOf(*this), inside(sendObject.position), sendObject.fingerId), sendObject);
}

void Game2_Xilofono::OnTouchEnd(const TouchData& sendObject) {
    apply(xylophone::touchEnded(holdOf(*this), inside(sendObject.position), sendObject.fingerId), sendObject);
}

// Carries out the decision. A press stores the finger, which lets touchMoved and touchEnded tell
// the holder from other fingers.
void Game2_Xilofono::apply(xylophone::KeyAction action, const TouchData& touch) {
    switch (action) {
        case xylophone::KeyAction::Press:
            playSound();
            fingerID = touch.fingerId;
            // playSound has already raised COUNT, so this finds the same emitter it has just
            // started. Changing COUNT in between would move the wrong one.
            if (engine::ParticleSystem* emitter = currentEmitter())
                emitter->transform().setPosition({touch.position.x, touch.position.y, 0});
            break;
        case xylophone::KeyAction::Release:
            soltarTecla();
            break;
        case xylophone::KeyAction::None:
            break;
    }
}

// The first note makes COUNT 1 and uses the right emitter, the second makes it 2 and uses the
// left, even if another key plays it. The emitter is taken from this key's own pair.
engine::ParticleSystem* Game2_Xilofono::currentEmitter() const {
    return xylophone::usesRightEmitter(COUNT) ? partycleRight.get() : partycleLeft.get();
}

void Game2_Xilofono::playSound() {
    if (source) source->playOneShot(teclaSound);
    teclaIsTouched = true;
    // Count before choosing the emitter, since apply chooses again afterwards from the same value.
    // Saturation keeps a long session from overflowing the int.
    COUNT = engine::addSaturated(COUNT, 1);
    if (engine::ParticleSystem* emitter = currentEmitter()) {
        emitter->startColor = color;
        emitter->play();
    }
    setAlpha(kHeldAlpha);
}

// May run on a key that is not held, because touchEnded answers Release for any lift inside;
// repeating it changes nothing.
void Game2_Xilofono::soltarTecla() {
    teclaIsTouched = false;
    setAlpha(1);
    fingerID = -1;
}

// Touches alpha only, so the bar keeps its own colour while dimmed.
void Game2_Xilofono::setAlpha(float alpha) {
    if (teclaSprite) teclaSprite->color.a = alpha;
}

void Game2_Xilofono::describe(engine::TypeBuilder<Game2_Xilofono>& t) {
    t.op("playSound", &Game2_Xilofono::playSound);
    t.op("soltarTecla", &Game2_Xilofono::soltarTecla);
    t.field("teclaIsTouched", &Game2_Xilofono::teclaIsTouched);
    t.field("fingerID", &Game2_Xilofono::fingerID);
    t.field("color", &Game2_Xilofono::color);
    t.property("alpha", [](const Game2_Xilofono& k) { return k.teclaSprite ? k.teclaSprite->color.a : 1.0f; });
    t.property("note", [](const Game2_Xilofono& k) { return k.teclaSound.name; });
    t.property("COUNT", [](const Game2_Xilofono&) { return COUNT; });
}

}  // namespace tumbletop
