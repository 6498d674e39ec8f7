/*
 * Runs connect the dots around two values: NEXT_POINT, the index of the dot to reach next, and
 * STOP_GAME, which shuts out touches. start picks the stored level, and loadLevel puts its dots on
 * the board and unlocks play. Touches end in checkTouch, which takes the next dot or moves the
 * line's free end; the last dot leads to checkWin, which locks the game and starts either restart
 * or openWinLayer. Once a dot is reached, line position NEXT_POINT is the free end and the
 * positions before it rest on reached dots.
 */
#include "minigames/dots/Game6_Dots.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Tweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SegmentClip.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Graphic.h"
#include "hub/GameHelper.h"
#include "hub/ProgressBar.h"
#include "minigames/dots/DotTemplates.h"

namespace tumbletop {

using engine::Color;
using engine::SceneObject;

void Game6_Dots::onEnable() {
    TouchScript::OnTouchBegin.add(this, &Game6_Dots::OnTouchBegin);
    TouchScript::OnTouchMove.add(this, &Game6_Dots::OnTouchMove);
    TouchScript::OnTouchEnd.add(this, &Game6_Dots::OnTouchEnd);
}

// Must mirror onEnable handler for handler, or a disabled game would go on receiving touches.
void Game6_Dots::onDisable() {
    TouchScript::OnTouchBegin.remove(this, &Game6_Dots::OnTouchBegin);
    TouchScript::OnTouchMove.remove(this, &Game6_Dots::OnTouchMove);
    TouchScript::OnTouchEnd.remove(this, &Game6_Dots::OnTouchEnd);
}

void Game6_Dots::start() {
    audioSrc = getComponent<engine::AudioSource>();
    TOTAL_LEVELS = static_cast<int>(_imatges.size());
    LEVEL = engine().prefs().getInt(kLevelKey, 1);
    // loadLevel indexes _imatges with LEVEL - 1, so a stored level left over from a longer picture
    // list must not get through.
    if (LEVEL < 1 || LEVEL > TOTAL_LEVELS) {
        engine().log().warning("Game6_Dots: stored level " + std::to_string(LEVEL) + " is outside 1.." +
                               std::to_string(TOTAL_LEVELS) + "; playing level 1");
        LEVEL = 1;
    }
    if (imatge) imatge->color = kReached;

    int language = GameHelper::IDIOMA;
    if (language < 1 || language > 6) {
        engine().log().warning("Game6_Dots: language " + std::to_string(language) + " has no numbers; using 6");
        language = 6;
    }
    arraySonidoNumeros.clear();
    // Clip number i lands at index i - 1, so the dot with index NEXT_POINT says NEXT_POINT + 1.
    for (int i = 1; i <= kNumberClips; ++i)
        arraySonidoNumeros.push_back(engine().resources().loadClip("sounds/4/" + std::to_string(language) +
                                                                   "/translate_tts." + std::to_string(i)));
    loadLevel();
}

// Gives null for an index outside the current set and when no set is loaded. After the last dot
// NEXT_POINT equals the child count, so callers that pass it have to check.
SceneObject* Game6_Dots::dot(int index) const {
    if (!zona_crear_puntos || index < 0 || index >= static_cast<int>(zona_crear_puntos->childCount())) return nullptr;
    return zona_crear_puntos->child(static_cast<std::size_t>(index));
}

// Dots are interface elements whose world positions are screen pixels; the
// line lives in the main camera's world.
glm::vec3 Game6_Dots::toLine(glm::vec3 screen) const {
    // Without a main camera the screen point is used as it is.
    glm::vec3 world = screen;
    if (engine::Camera* camera = engine::Camera::main(engine())) world = camera->screenToWorldPoint(screen);
    world.z = 0;
    return world;
}

void Game6_Dots::loadLevel() {
    if (TOTAL_LEVELS == 0 || !board) {
        engine().log().error("Game6_Dots: the scene has no pictures or no board; the game stays locked");
        return;
    }
    const auto index = static_cast<std::size_t>(LEVEL - 1);
    if (imatge) imatge->sprite = _imatges[index];
    if (imatgeSordo && index < _imatgesSordos.size()) imatgeSordo->sprite = _imatgesSordos[index];

    if (zona_crear_puntos) engine().destroy(*zona_crear_puntos);
    // Cleared at once, so that dot() finds nothing and restart keeps the game locked if the new
    // template is missing.
    zona_crear_puntos = {};
    const std::string path = "Level" + std::to_string(LEVEL);
    const engine::Prefab* templ = engine().resources().loadPrefab(path);
    if (!templ) {
        engine().log().error("Game6_Dots: no dot template '" + path + "'; the game stays locked");
        STOP_GAME = true;
        return;
    }
    SceneObject& set = engine().instantiate(*templ);
    set.setParent(board.get(), false);
    set.transform().setLocalScale(glm::vec3(1));
    set.transform().setLocalPosition(glm::vec3(0));
    zona_crear_puntos = set;

    // Every child of the template counts as a dot, so a child added for decoration would have to
    // be joined too.
    POINTS_TO_WIN = static_cast<int>(set.childCount());
    for (int k = 0; k < POINTS_TO_WIN; ++k) {
        SceneObject* d = dot(k);
        d->transform().setLocalScale(glm::vec3(1));
        if (auto* image = d->getComponent<engine::Image>()) image->color = kWaiting;
    }
    if (POINTS_TO_WIN == 0) {
        engine().log().error("Game6_Dots: template '" + path + "' has no dots; the game stays locked");
        STOP_GAME = true;
        return;
    }
    // Both positions start on the first dot, so the line has no length until that dot is reached.
    if (lineRenderer) {
        const glm::vec3 first = toLine(dot(0)->transform().position());
        lineRenderer->setPositionCount(2);
        lineRenderer->setPosition(0, first);
        lineRenderer->setPosition(1, first);
    }
    // A finger held down across pictures (or put down while the last one faded)
    // starts afresh here: its next move is no slide from the last picture's dots.
    lastFinger_ = kNoFinger;
    // Has to come before the switch: activeHelp returns at once while STOP_GAME is set, and the
    // easy level would get no blinking.
    STOP_GAME = false;
    switch (GameHelper::DIFICULTAD) {
        case 1:
            activeHelp();
            break;
        case 2:
            if (btnHelp) btnHelp->setActive(true);
            break;
        case 3:
            if (btnHelp) btnHelp->setActive(false);
            break;
        default:
            break;
    }
}

void Game6_Dots::OnTouchBegin(const TouchData& sendObject) {
    if (STOP_GAME) return;
    lastTouch_ = sendObject.position;
    lastFinger_ = sendObject.fingerId;
    checkTouch(sendObject.position);
}

void Game6_Dots::OnTouchMove(const TouchData& sendObject) {
    if (STOP_GAME) return;
    // A fast slide jumps far between frames: look at the points in between
    // too, a fraction of a dot's reach apart, so no dot on the way is skipped.
    // Only along one finger's way: the gap between two fingers is no slide.
    // The walk covers only the part of the move on the screen, where dots are,
    // and never more points than crossing it needs: a finger reported far off
    // costs no more than a slide across.
    const glm::vec2 to = sendObject.position;
    // A move by another finger starts and ends at its own position, which makes it a single check.
    glm::vec2 from = sendObject.fingerId == lastFinger_ ? lastTouch_ : to;
    lastTouch_ = to;
    lastFinger_ = sendObject.fingerId;
    float reach = kDotReach;
    // kDotReach is in the dot's own units, so it is scaled to screen pixels with the next dot's
    // overall scale.
    if (SceneObject* d = dot(NEXT_POINT)) reach *= std::abs(d->transform().lossyScale().y);
    // Written as a negated range so that NaN also falls back to kDotReach.
    if (!(reach >= 2 && reach < 1e6f)) reach = kDotReach;  // a dot scaled to nothing or beyond reason
    const engine::Screen& screen = engine().screen();
    const glm::dvec2 size(screen.width, screen.height);
    // Clipping shortens from and end; to keeps the finger's real position for the free end.
    glm::vec2 end = to;
    if (!engine::clipSegment(from, end, glm::dvec2(-reach), size + static_cast<double>(reach))) {
        checkTouch(to);  // wholly off the screen: only the free end follows
        return;
    }
    // Points lie at most half a reach apart. With a reach of 36, a slide of 300 pixels gives
    // ceil(300 / 18) = 17 steps.
    const float wanted = std::ceil(glm::distance(from, end) / (reach * 0.5f));
    const float most = static_cast<float>(glm::length(size));
    // A move of no length gives wanted = 0 and still gets one step, which checks the end point and
    // avoids dividing by zero below.
    const int steps = wanted >= 1 ? static_cast<int>(std::min(wanted, most)) : 1;
    // Each check can take one dot, so a single slide may join several. The loop ends early when
    // the last dot locks the game.
    for (int i = 1; i <= steps && !STOP_GAME; ++i)
        checkTouch(glm::mix(from, end, static_cast<float>(i) / static_cast<float>(steps)));
    if (!STOP_GAME && end != to) checkTouch(to);  // the free end still follows the finger off the screen
}

// Lifting the finger changes nothing: reached dots stay reached and the free end stays where it
// was, so the child can go on from any touch.
void Game6_Dots::OnTouchEnd(const TouchData&) {}

// Only the next dot in order can be taken; touching another dot merely moves the free end there.
// Before the first dot is reached there is no line to move.
void Game6_Dots::checkTouch(glm::vec2 p) {
    // A tap on the help button would otherwise drag the free end over to it.
    if (btnHelpCollider && btnHelpCollider->boundsContain(p)) return;
    SceneObject* next = dot(NEXT_POINT);
    auto* reach = next ? next->getComponent<engine::CircleCollider2D>() : nullptr;
    if (reach && reach->boundsContain(p)) {
        if (audioSrc && NEXT_POINT < static_cast<int>(arraySonidoNumeros.size()))
            audioSrc->playOneShot(arraySonidoNumeros[static_cast<std::size_t>(NEXT_POINT)]);
        if (auto* image = next->getComponent<engine::Image>()) image->color = kReached;
        next->transform().setLocalScale(glm::vec3(0.6f));
        posWorld = toLine(next->transform().position());
        if (lineRenderer) {
            // The free end becomes fixed on the dot and a new free end is added in the same place.
            // For the dot with index 2, position 2 is fixed, the count grows to 4 and position 3
            // becomes the free end.
            lineRenderer->setPosition(NEXT_POINT, posWorld);
            lineRenderer->setPositionCount(NEXT_POINT + 2);
            lineRenderer->setPosition(NEXT_POINT + 1, posWorld);
        }
        ++NEXT_POINT;
        if (NEXT_POINT == POINTS_TO_WIN) checkWin();
        return;
    }
    if (NEXT_POINT != 0) followFinger(p);
}

void Game6_Dots::followFinger(glm::vec2 p) {
    posWorld = toLine(glm::vec3(p, 0));
    if (lineRenderer) lineRenderer->setPosition(NEXT_POINT, posWorld);
}

void Game6_Dots::checkWin() {
    // Set first, so that the remaining points of the same slide and later touches are ignored
    // until the next picture is loaded.
    STOP_GAME = true;
    // From an empty bar, two pictures make 0.68 and the third 1.02, which is enough to fill it.
    const float fill = stepBar(progress.get(), 0.34f);
    if (lineRenderer) {
        // The free end rests on the last dot; the loop joins it back to dot 1.
        lineRenderer->setPositionCount(POINTS_TO_WIN);
        lineRenderer->loop = true;
    }
    if (audioSrc) audioSrc->playOneShot(soundComplete);
    if (imatge) {
        // The callbacks run seconds later, so they hold a reference they can test in case the
        // image is gone by then.
        engine::Ref<engine::Image> picture = imatge;
        auto& tweens = engine().system<engine::Tweens>();
        auto setColor = [picture](Color c) {
            if (picture) picture->color = c;
        };
        // Three seconds to fade in and one to fade out add up to the four seconds that restart and
        // openWinLayer wait. Change these times together.
        tweens.tweenColor(imatge->object(), "ColorChange", imatge->color, engine::colors::white, 3.0f,
                          engine::Ease::QuadOut, setColor, [picture, setColor, &tweens] {
                              if (!picture) return;
                              tweens.tweenColor(picture->object(), "ColorChange2", picture->color, kReached, 1.0f,
                                                engine::Ease::QuadOut, setColor);
                          });
    }
    if (barIsFull(fill)) {
        // Wraps round after the last picture: with 10 pictures, 9 leads to 10 and 10 to 1. The
        // level is stored before the wait here, as restart does not run after a win.
        LEVEL = LEVEL % TOTAL_LEVELS + 1;
        engine().prefs().setInt(kLevelKey, LEVEL);
        startRoutine("openWinLayer", 4.0f);
    } else {
        startRoutine("restart", 4.0f);
    }
}

engine::Routine Game6_Dots::restart(float time) {
    co_await engine::wait::seconds(time);
    LEVEL = LEVEL % TOTAL_LEVELS + 1;
    engine().prefs().setInt(kLevelKey, LEVEL);
    if (imatge) imatge->color = kReached;
    // Must be reset before loadLevel, whose easy help starts blinking at dot(NEXT_POINT).
    NEXT_POINT = 0;
    if (lineRenderer) {
        lineRenderer->loop = false;
        lineRenderer->setPositionCount(2);
    }
    loadLevel();
    // A level that could not be loaded stays locked.
    if (POINTS_TO_WIN > 0 && zona_crear_puntos) STOP_GAME = false;
}

engine::Routine Game6_Dots::openWinLayer(float time) {
    co_await engine::wait::seconds(time);
    if (WinLayer) WinLayer->setActive(true);
}

// Serves both the help button and the easy level. Once started, the help lasts for the rest of the
// picture, so the button is hidden until the next one.
void Game6_Dots::activeHelp() {
    if (STOP_GAME) return;
    if (btnHelp) btnHelp->setActive(false);
    animationHelp(kWaiting, kBlink);
}

// Blinks by calling itself with the two colours swapped whenever a fade ends: 0.3 seconds each
// way, 0.6 for a full blink. With no next dot it does nothing.
void Game6_Dots::animationHelp(Color initColor, Color endColor) {
    SceneObject* target = dot(NEXT_POINT);
    if (!target) return;
    // The tween belongs to the dot, not to the game, so its callbacks check that the game still
    // exists.
    engine::Ref<Game6_Dots> self = *this;
    // The blink colours whichever dot is next at each step, so it moves on as
    // soon as a dot is reached and ends with the last one.
    engine().system<engine::Tweens>().tweenColor(
        *target, "ColorChange" + std::to_string(NEXT_POINT), initColor, endColor, 0.3f, engine::Ease::Linear,
        [self](Color c) {
            if (!self || self->NEXT_POINT >= self->POINTS_TO_WIN) return;
            if (SceneObject* d = self->dot(self->NEXT_POINT))
                if (auto* image = d->getComponent<engine::Image>()) image->color = c;
        },
        [self, initColor, endColor] {
            if (self && self->NEXT_POINT < self->POINTS_TO_WIN) self->animationHelp(endColor, initColor);
        });
}

// startRoutine and the help button refer to these operations by name, so renaming one here means
// changing those strings as well.
void Game6_Dots::describe(engine::TypeBuilder<Game6_Dots>& t) {
    t.op("activeHelp", &Game6_Dots::activeHelp);
    t.op("restart", &Game6_Dots::restart);
    t.op("openWinLayer", &Game6_Dots::openWinLayer);
    t.field("STOP_GAME", &Game6_Dots::STOP_GAME);
    t.field("NEXT_POINT", &Game6_Dots::NEXT_POINT);
    t.field("POINTS_TO_WIN", &Game6_Dots::POINTS_TO_WIN);
    t.field("TOTAL_LEVELS", &Game6_Dots::TOTAL_LEVELS);
    t.field("LEVEL", &Game6_Dots::LEVEL);
    t.field("posWorld", &Game6_Dots::posWorld);
    t.field("WinLayer", &Game6_Dots::WinLayer);
    t.field("zona_crear_puntos", &Game6_Dots::zona_crear_puntos);
    t.property("progress", [](const Game6_Dots& g) { return g.progress ? g.progress->fillAmount() : 0.0f; });
}

}  // namespace tumbletop
