/*
 * Runs one round of find the differences: it loads the stored level, judges touches, shows hints
 * and ends in a win or a loss. start sets the difficulty and calls loadLevel, which fills both
 * pictures, lays an overlay over each and unlocks play. A touch goes through checkTouch either to
 * marcarAcierto or to a loss of life, and both lead to checkWinLose. STOP_GAME gates touches and
 * hints, and the marker rings themselves record what has been found: active and opaque red means
 * found, translucent red is just a hint.
 */
#include "minigames/differences/Game1_Differences.h"

#include "engine/anim/Tweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/ui/Graphic.h"
#include "hub/GameHelper.h"
#include "minigames/differences/PictureView.h"

namespace tumbletop {

using engine::Color;
using engine::Ref;
using engine::SceneObject;

namespace {
// The hint blinks between these two translucent reds.
constexpr Color kHintFrom = engine::rgba8(255, 0, 0, 50);
constexpr Color kHintTo = engine::rgba8(255, 0, 0, 100);

// The number of differences goes between the two parts, so their inner spaces belong to the text.
struct FindText {
    const char* prefix;
    const char* suffix;
};

// Numbers other than 1 to 5 fall back to Italian.
FindText findText(int language) {
    switch (language) {
        case 1:
            return {"找到 ", " 处不同"};
        case 2:
            return {"Encuentra ", " diferencias"};
        case 3:
            return {"Trouvez ", " différences"};
        case 4:
            return {"Finde ", " unterschiede"};
        case 5:
            return {"Encontre ", " diferenças"};
        default:
            return {"Trova ", " differenze"};
    }
}
}  // namespace

// Each handler added here is removed in onDisable with the same object and method; keep the two
// lists paired, or the touch events would go on calling a disabled game.
void Game1_Differences::onEnable() {
    TouchScript::OnTouchBegin.add(this, &Game1_Differences::OnTouchBegin);
    TouchScript::OnTouchMove.add(this, &Game1_Differences::OnTouchMove);
    TouchScript::OnTouchEnd.add(this, &Game1_Differences::OnTouchEnd);
}

void Game1_Differences::onDisable() {
    TouchScript::OnTouchBegin.remove(this, &Game1_Differences::OnTouchBegin);
    TouchScript::OnTouchMove.remove(this, &Game1_Differences::OnTouchMove);
    TouchScript::OnTouchEnd.remove(this, &Game1_Differences::OnTouchEnd);
}

void Game1_Differences::start() {
    audioSrc = getComponent<engine::AudioSource>();
    TOTAL_LEVELS = static_cast<int>(_imatgesLeft.size());
    LEVEL = engine().prefs().getInt(kLevelKey, 1);
    // Damage is the share of the bar a miss costs. At 0.34 the third miss empties it (1, 0.66,
    // 0.32, then below zero), at 0.51 the second. A difficulty outside 1 to 3 keeps the fields'
    // initial values.
    switch (GameHelper::DIFICULTAD) {
        case 1:
            ACERTOS_TO_WIN = 4, damage = 0.2f;
            break;
        case 2:
            ACERTOS_TO_WIN = 4, damage = 0.34f;
            break;
        case 3:
            ACERTOS_TO_WIN = 4, damage = 0.51f;
            break;
        default:
            break;
    }
    const FindText text = findText(GameHelper::IDIOMA);
    // Comes after the switch because the title shows the number set there.
    if (txtFind) txtFind->text = text.prefix + std::to_string(ACERTOS_TO_WIN) + text.suffix;

    if (LEVEL < 1 || LEVEL > TOTAL_LEVELS) {
        // A picture list shortened since the level was stored: start again from the first.
        engine().log().warning("Game1_Differences: stored level " + std::to_string(LEVEL) + " is outside 1.." +
                               std::to_string(TOTAL_LEVELS) + "; playing level 1");
        // Only the level in memory is corrected; the stored number is replaced at the next win.
        // With no pictures at all, loadLevel reports the error.
        LEVEL = 1;
    }
    loadLevel();
}

// Every check returns before the last line, the one that unlocks play, so a level with missing
// parts does not start half loaded.
void Game1_Differences::loadLevel() {
    const std::size_t index = static_cast<std::size_t>(LEVEL - 1);
    if (LEVEL < 1 || index >= _imatgesLeft.size() || index >= _imatgesRight.size() || !imatgeLeft || !imatgeRight ||
        !board) {
        engine().log().error("Game1_Differences: no pictures for level " + std::to_string(LEVEL) +
                             "; the game stays locked");
        return;
    }
    showComposedPicture(*imatgeLeft, _imatgesLeft[index]);
    showComposedPicture(*imatgeRight, _imatgesRight[index]);

    // Loading again replaces the overlays of the previous load, which would otherwise pile up on
    // the board.
    if (diffLeft) engine().destroy(*diffLeft);
    if (diffRight) engine().destroy(*diffRight);
    const std::string path = "Game1/Diff" + std::to_string(LEVEL);
    const engine::Prefab* overlay = engine().resources().loadPrefab(path);
    if (!overlay) {
        engine().log().error("Game1_Differences: no difference overlay " + path + "; the game stays locked");
        return;
    }
    // The parent is set first because local scale and position are relative to it; writing both
    // afterwards overrides whatever the change of parent left in them.
    auto place = [&](float x) {
        SceneObject& copy = engine().instantiate(*overlay);
        copy.setParent(board.get(), true);
        copy.transform().setLocalScale(glm::vec3(1));
        copy.transform().setLocalPosition({x, 0, 0});
        return Ref<SceneObject>(copy);
    };
    diffLeft = place(-kPictureOffset);
    diffRight = place(kPictureOffset);
    // Checking all eight rings up front lets activeHelp use them later without testing each one.
    // They are also hidden here, as nothing has been found yet.
    for (int k = 0; k < 4; ++k) {
        if (!marker(diffLeft, k) || !marker(diffRight, k)) {
            engine().log().error("Game1_Differences: " + path +
                                 " needs four areas with a marker each; "
                                 "the game stays locked");
            return;
        }
        marker(diffLeft, k)->object().setActive(false);
        marker(diffRight, k)->object().setActive(false);
    }
    STOP_GAME = false;
}

void Game1_Differences::OnTouchBegin(const TouchData& sendObject) {
    checkTouch(sendObject);
}

// An area counts in either picture, since area k covers the same difference in both. Touching one
// already found costs nothing: marcarAcierto returns early and the miss code below is not reached.
void Game1_Differences::checkTouch(const TouchData& eventData) {
    if (STOP_GAME) return;
    const glm::vec2 p = eventData.position;
    // Outside the board the touch is ignored, so pressing the help button is no miss.
    if (!zonaTouchCollider || !zonaTouchCollider->boundsContain(p)) return;
    for (int k = 0; k < 4; ++k) {
        auto inside = [&](const Ref<SceneObject>& copy) {
            SceneObject* a = area(copy, k);
            auto* collider = a ? a->getComponent<engine::Collider2D>() : nullptr;
            return collider && collider->boundsContain(p);
        };
        if (inside(diffLeft) || inside(diffRight)) {
            marcarAcierto(k);
            return;
        }
    }
    play(soundFallo);
    if (life) life->setFillAmount(life->fillAmount() - damage);
    checkWinLose();
}

// Marks difference pos in both pictures and counts it once, however often it is touched.
void Game1_Differences::marcarAcierto(int pos) {
    engine::Image* left = marker(diffLeft, pos);
    engine::Image* right = marker(diffRight, pos);
    if (!left || !right) return;
    // Being active is not enough, as a hinted ring is active too; its translucent colour tells it
    // apart and leaves it to be found.
    if (left->object().activeSelf() && left->color == engine::colors::red) return;  // found before
    auto& tweens = engine().system<engine::Tweens>();
    // The blink has to stop before the rings turn red, or its next step would recolour them and
    // the difference would look unfound again.
    tweens.stop("ColorChangeLeft");
    tweens.stop("ColorChangeRight");
    play(soundOk);
    for (engine::Image* m : {left, right}) {
        m->object().setActive(true);
        m->color = engine::colors::red;
    }
    // Uses the count before it is raised, so the first find lights star 0 and the fourth star 3.
    if (marcador && static_cast<std::size_t>(ACERTOS) < marcador->childCount())
        if (auto* mark = marcador->child(static_cast<std::size_t>(ACERTOS))->getComponent<engine::Image>())
            mark->color = engine::colors::white;
    ++ACERTOS;
    checkWinLose();
}

// Called after every miss and every new find. An empty bar is tested first and so takes precedence
// over a full count.
void Game1_Differences::checkWinLose() {
    if (life && life->fillAmount() <= 0) {
        // Locks touches and hints at once, while the overlay is still waiting for its delay. The
        // stored level is left alone, so a loss brings the same picture back.
        STOP_GAME = true;
        startRoutine("openLoseLayer", 1.0f);
        return;
    }
    if (ACERTOS >= ACERTOS_TO_WIN) {
        STOP_GAME = true;
        play(soundComplete);
        // Wraps after the last level: of 12 levels, 3 leads to 4 and 12 back to 1. The result is
        // stored before the three-second wait, so leaving during it does not lose the step.
        LEVEL = TOTAL_LEVELS > 0 ? (LEVEL % TOTAL_LEVELS) + 1 : 1;
        engine().prefs().setInt(kLevelKey, LEVEL);
        startRoutine("openWinLayer", 3.0f);
    }
}

void Game1_Differences::activeHelp() {
    if (STOP_GAME) return;
    play(soundTouch);
    // Looks for the first difference not yet found; one that is merely hinted still qualifies, so
    // pressing again repeats the same hint. The left rings suffice because a find colours both
    // sides alike.
    int k = 0;
    for (; k < 4; ++k) {
        engine::Image* m = marker(diffLeft, k);
        if (m && (!m->object().activeSelf() || m->color != engine::colors::red)) break;
    }
    if (k == 4) return;
    // The template's rings are opaque red, which together with active means found. animationHelp
    // gives them the hint colour in this same call, before a touch can be judged.
    marker(diffLeft, k)->object().setActive(true);
    marker(diffRight, k)->object().setActive(true);
    // A second press restarts the blink instead of running two against each other.
    auto& tweens = engine().system<engine::Tweens>();
    tweens.stop("ColorChangeLeft");
    tweens.stop("ColorChangeRight");
    animationHelp(marker(diffLeft, k), kHintFrom, kHintTo, "Left");
    animationHelp(marker(diffRight, k), kHintFrom, kHintTo, "Right");
}

// Blinks by fading for half a second and then calling itself with the colours swapped, so a full
// cycle takes one second. The side keeps the two tweens' names apart, and those names are what
// stops them.
void Game1_Differences::animationHelp(Ref<engine::Image> target, Color initColor, Color endColor, std::string side) {
    engine::Image* image = target.get();
    if (!image) return;
    image->color = initColor;  // from this frame on, not only from the tween's first step
    // The callbacks run later, so they hold references and test them each time; the game or the
    // ring may be gone by then.
    Ref<Game1_Differences> self(this);
    engine().system<engine::Tweens>().tweenColor(
        image->object(), "ColorChange" + side, initColor, endColor, 0.5f, engine::Ease::Linear,
        [target](Color c) {
            if (engine::Image* i = target.get()) i->color = c;
        },
        [self, target, initColor, endColor, side] {
            if (Game1_Differences* game = self.get()) game->animationHelp(target, endColor, initColor, side);
        });
}

// Started by name from checkWinLose, so this name and the one in describe must stay equal. The
// layer is tested after the wait, when it is about to be used.
engine::Routine Game1_Differences::openWinLayer(float time) {
    co_await engine::wait::seconds(time);
    if (WinLayer) WinLayer->setActive(true);
}

engine::Routine Game1_Differences::openLoseLayer(float time) {
    co_await engine::wait::seconds(time);
    if (LoseLayer) LoseLayer->setActive(true);
}

// Gives null for a lost overlay or an index out of range, so callers can test the result instead
// of the overlay.
SceneObject* Game1_Differences::area(const Ref<SceneObject>& copy, int k) const {
    SceneObject* c = copy.get();
    if (!c || k < 0 || static_cast<std::size_t>(k) >= c->childCount()) return nullptr;
    return c->child(static_cast<std::size_t>(k));
}

// The ring is the area's first child, as the template builds it; a child placed before it would be
// taken for the ring.
engine::Image* Game1_Differences::marker(const Ref<SceneObject>& copy, int k) const {
    SceneObject* a = area(copy, k);
    if (!a || a->childCount() == 0) return nullptr;
    return a->child(0)->getComponent<engine::Image>();
}

void Game1_Differences::play(const engine::AudioClip& clip) {
    if (audioSrc) audioSrc->playOneShot(clip);
}

// The names are used as text elsewhere: the help button calls activeHelp, and startRoutine looks
// for openWinLayer and openLoseLayer. Renaming a method means changing those strings too.
void Game1_Differences::describe(engine::TypeBuilder<Game1_Differences>& t) {
    t.op("activeHelp", &Game1_Differences::activeHelp);
    t.op("loadLevel", &Game1_Differences::loadLevel);
    t.op("marcarAcierto", &Game1_Differences::marcarAcierto);
    t.op("checkWinLose", &Game1_Differences::checkWinLose);
    t.op("openWinLayer", &Game1_Differences::openWinLayer);
    t.op("openLoseLayer", &Game1_Differences::openLoseLayer);
    t.field("STOP_GAME", &Game1_Differences::STOP_GAME);
    t.field("ACERTOS", &Game1_Differences::ACERTOS);
    t.field("ACERTOS_TO_WIN", &Game1_Differences::ACERTOS_TO_WIN);
    t.field("TOTAL_LEVELS", &Game1_Differences::TOTAL_LEVELS);
    t.field("LEVEL", &Game1_Differences::LEVEL);
    t.field("damage", &Game1_Differences::damage);
    // Exposes the bar's fill as a number, 0 when there is no bar, in place of the image reference
    // itself.
    t.property("life", [](const Game1_Differences& g) { return g.life ? g.life->fillAmount() : 0.0f; });
    t.field("WinLayer", &Game1_Differences::WinLayer);
    t.field("LoseLayer", &Game1_Differences::LoseLayer);
    t.field("diffLeft", &Game1_Differences::diffLeft);
    t.field("diffRight", &Game1_Differences::diffRight);
}

}  // namespace tumbletop
