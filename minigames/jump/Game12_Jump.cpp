/*
 * Runs the jumping game: platforms slide left under a pet that holds its column, and a touch makes
 * it jump. addPlatform schedules its own next call, so one chain of calls feeds the whole game.
 * What the pet touches arrives by name in contactObject, which gives jumps back, counts coins or
 * takes life. When life runs out, lose sets _STOP_GAME, which ends the platform chain and makes
 * touches and contacts do nothing.
 */
#include "minigames/jump/Game12_Jump.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Tweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Saturating.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Graphic.h"

namespace tumbletop {

namespace {
// World x where a slide ends and the object is destroyed.
constexpr float kGoneX = -20;
// Bright enough for a child's screen: each drawn channel lifted out of the dark.
float bright(float channel) {
    // Maps 0..1 to 0.35..1; a drawn 0.5 becomes 0.675.
    return 0.35f + 0.65f * channel;
}
}  // namespace

void Game12_Jump::onEnable() {
    TouchScript::OnTouchBegin.add(this, &Game12_Jump::OnTouchBegin);
    TouchScript::OnTouchMove.add(this, &Game12_Jump::OnTouchMove);
    TouchScript::OnTouchEnd.add(this, &Game12_Jump::OnTouchEnd);
}

void Game12_Jump::onDisable() {
    TouchScript::OnTouchBegin.remove(this, &Game12_Jump::OnTouchBegin);
    TouchScript::OnTouchMove.remove(this, &Game12_Jump::OnTouchMove);
    TouchScript::OnTouchEnd.remove(this, &Game12_Jump::OnTouchEnd);
}

void Game12_Jump::start() {
    audioSrc = getComponent<engine::AudioSource>();
    // The first call of the chain; the three platforms already in the scene bridge the time until
    // new ones arrive.
    invoke("addPlatform", 2);
    const std::array<std::pair<engine::Ref<engine::SceneObject>*, float>, 3> starts = {
        {{&p1, 7.0f}, {&p2, 11.0f}, {&p3, 15.0f}}};
    int k = 1;
    for (auto [p, seconds] : starts) {
        if (*p) slideAway(**p, "MoveObjectInit" + std::to_string(k), seconds);
        ++k;
    }
}

// Moves the object from where it stands now to kGoneX at a steady pace, then destroys it. The time
// is fixed, not the speed: 30 units in 15 seconds is 2 units a second. Height and depth are taken
// at the call, so the object must be in place beforehand.
void Game12_Jump::slideAway(engine::SceneObject& object, const std::string& key, float seconds) {
    const glm::vec3 from = object.transform().position();
    const glm::vec3 to(kGoneX, from.y, from.z);
    engine::Ref<engine::SceneObject> target = object;
    engine::Engine& e = engine();
    e.system<engine::Tweens>().tweenFloat(
        object, key, 0, 1, seconds, engine::Ease::Linear,
        [target, from, to](float t) {
            // The object may be destroyed before its slide ends, for example by the clean-up zone,
            // so both callbacks test the reference.
            if (target) target->transform().setPosition(glm::mix(from, to, t));
        },
        [target, &e] {
            if (target) e.destroy(*target);
        });
}

// The pet stays in its column: platforms slide under it, and a platform's
// side that shoves it is followed by a gentle return.
void Game12_Jump::fixedUpdate() {
    engine::Rigidbody2D* body = petBody();
    if (!body) return;
    glm::vec2 v = body->velocity();
    // The speed is in proportion to the distance from homeX: a pet 0.5 units too far left moves
    // right at 1.5 units a second, slowing as it gets near. The vertical speed is left to jumps
    // and gravity.
    v.x = (homeX - body->position().x) * 3.0f;
    body->setVelocity(v);
}

engine::Rigidbody2D* Game12_Jump::petBody() const {
    return mascota ? mascota->getComponent<engine::Rigidbody2D>() : nullptr;
}

void Game12_Jump::addPlatform() {
    // Returning here also skips the invoke at the end, so the chain stops for good once the game
    // is lost.
    if (_STOP_GAME || !platform.valid()) return;
    engine::Random& random = engine().random();
    const float y = random.range(-3.5f, 2.5f);
    engine::SceneObject& p = engine().instantiate(platform);
    p.transform().setPosition({0, y, 0});
    p.setParent(addPlatformsZone.get(), true);
    // setParent was told to keep the world position, so the local one is set again to put the
    // platform at the zone's own x, y units from its origin.
    p.transform().setLocalPosition({0, y, 0});
    p.setName("platform");
    // Must follow the positioning, since slideAway reads its starting point at once. COUNT gives
    // each platform its own tween key.
    slideAway(p, "MoveObject" + std::to_string(COUNT), 15);

    if (engine::SceneObject* suelo = p.findChild("suelo")) {
        suelo->transform().setLocalScale({random.range(0.4f, 1.5f), 1, 1});
        // All three channels are drawn before the renderer is looked up, so the sequence of random
        // numbers does not depend on whether there is one.
        const float r = random.range(0.0f, 1.0f);
        const float g = random.range(0.0f, 1.0f);
        const float b = random.range(0.0f, 1.0f);
        if (auto* sprite = suelo->getComponent<engine::SpriteRenderer>())
            sprite->color = engine::Color(bright(r), bright(g), bright(b), 1);
    }
    if (engine::SceneObject* coin = p.findChild("coin")) {
        const float cx = random.range(-3.0f, 3.0f);
        const float cy = random.range(1.0f, 5.0f);
        coin->transform().setLocalPosition({cx, cy, coin->transform().localPosition().z});
    }
    // Raised before the delay is worked out, so the first wait is nextPlatformIn(1). The count
    // stops at its maximum instead of overflowing.
    COUNT = engine::addSaturated(COUNT, 1);
    invoke("addPlatform", jump::nextPlatformIn(COUNT));
}

void Game12_Jump::OnTouchBegin(const TouchData&) {
    if (_STOP_GAME) return;
    const int which = jumps.tap();
    // 0 means that no jump is left; 1 picks the first jump's force and any other value the
    // second's.
    if (which == 0) return;
    if (engine::Rigidbody2D* body = petBody())
        body->setVelocity({0, static_cast<float>(which == 1 ? JUMP1_FORCE : JUMP2_FORCE)});
    playState("jump");
    play(soundJump);
}

void Game12_Jump::contactObject(const std::string& name, engine::SceneObject& gobj) {
    if (_STOP_GAME) return;
    // These names must match the scene objects; a contact with any other name is ignored.
    if (name == "suelo") {
        jumps.land();
    } else if (name == "coin") {
        if (gobj.isDestroying()) return;  // already taken
        play(soundCoin);
        engine().destroy(gobj);
        TOTAL_COINS = engine::addSaturated(TOTAL_COINS, 1);
        if (txtCoin) txtCoin->text = std::to_string(TOTAL_COINS);
    } else if (name == "Water") {
        play(soundWater);
        quitarVida();
    }
}

// From a full bar the fill goes 1, 0.66, 0.32 and then below zero, so the third fall loses.
// Without a life bar fill stays 0 and the first fall loses.
void Game12_Jump::quitarVida() {
    play(soundHurt);
    float fill = 0;
    if (life) {
        life->setFillAmount(life->fillAmount() - 0.34f);
        fill = life->fillAmount();
    }
    if (fill <= 0) {
        lose();
        return;
    }
    if (engine::Rigidbody2D* body = petBody()) body->addImpulse({0, waterPush});
    // The scene gives the jumps back with enableJump at the end of "hurt".
    playState("hurt");
}

void Game12_Jump::lose() {
    _STOP_GAME = true;
    play(soundLose);
    engine::Prefs& prefs = engine().prefs();
    const jump::BestScore best = jump::bestAfter(TOTAL_COINS, prefs.getInt(kBestScoreKey, 0));
    // The record is stored before the layer check, so it is kept even in a scene without a
    // FinishLayer.
    if (best.isNew) prefs.setInt(kBestScoreKey, TOTAL_COINS);
    if (!FinishLayer) return;
    if (best.isNew)
        if (engine::SceneObject* badge = FinishLayer->findChild("New")) badge->setActive(true);
    FinishLayer->setActive(true);
    if (engine::SceneObject* o = FinishLayer->findChild("NumScore"))
        if (auto* text = o->getComponent<engine::Text>()) text->text = std::to_string(TOTAL_COINS);
    if (engine::SceneObject* o = FinishLayer->findChild("NumBest"))
        if (auto* text = o->getComponent<engine::Text>()) text->text = std::to_string(best.best);
}

void Game12_Jump::openWinLayer() {
    if (FinishLayer) FinishLayer->setActive(false);
    if (WinLayer) WinLayer->setActive(true);
}

// Ignored after a loss, so a "hurt" animation that ends late gives no jumps back.
void Game12_Jump::enableJump() {
    if (_STOP_GAME) return;
    jumps.land();
}

void Game12_Jump::disableJump() {
    jumps._CAN_JUMP = false;
    jumps._JUMPS = 0;
}

// The animation player sits on the pet's child "cos"; if the pet, the child or the player is
// absent, nothing is played.
void Game12_Jump::playState(const char* state) {
    if (!mascota) return;
    if (engine::SceneObject* cos = mascota->findChild("cos"))
        if (auto* clips = cos->getComponent<engine::AnimationPlayer>()) clips->play(state);
}

void Game12_Jump::play(const engine::AudioClip& clip) {
    if (audioSrc) audioSrc->playOneShot(clip);
}

// invoke finds addPlatform by the name given here, so the two must stay the same.
void Game12_Jump::describe(engine::TypeBuilder<Game12_Jump>& t) {
    t.op("addPlatform", &Game12_Jump::addPlatform);
    t.op("openWinLayer", &Game12_Jump::openWinLayer);
    t.op("enableJump", &Game12_Jump::enableJump);
    t.op("disableJump", &Game12_Jump::disableJump);
    t.field("_STOP_GAME", &Game12_Jump::_STOP_GAME);
    // The jump state lives inside jumps, so it is exposed through read functions instead of as
    // plain fields.
    t.property("_CAN_JUMP", [](const Game12_Jump& g) { return g.jumps._CAN_JUMP; });
    t.property("_JUMPS", [](const Game12_Jump& g) { return g.jumps._JUMPS; });
    t.field("COUNT", &Game12_Jump::COUNT);
    t.field("TOTAL_COINS", &Game12_Jump::TOTAL_COINS);
    t.field("JUMP1_FORCE", &Game12_Jump::JUMP1_FORCE);
    t.field("JUMP2_FORCE", &Game12_Jump::JUMP2_FORCE);
    t.property("life", [](const Game12_Jump& g) { return g.life ? g.life->fillAmount() : 0.0f; });
    t.property("best", [](const Game12_Jump& g) { return g.engine().prefs().getInt(kBestScoreKey, 0); });
}

}  // namespace tumbletop
