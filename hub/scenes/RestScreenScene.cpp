// The rest screen: a night sky, a sleeping animal, the lock that parents
// hold, and the sum they answer behind it. Nothing on it is to be read by
// the child.
#include "engine/audio/AudioSource.h"
#include "hub/HubScenes.h"
#include "hub/RestScreen.h"
#include "hub/SceneKit.h"
#include "hub/scenes/MenuParts.h"

namespace tumbletop {

namespace {
constexpr engine::Color kNight = engine::rgba8(52, 62, 120);

void nightSky(engine::SceneObject& canvas) {
    if (engine::SceneObject* sun = canvas.findChild("Background")->findChild("Sun")) sun->setActive(false);
    makePicture(canvas, "Moon", "nature/moon", {150, 150}, {-340, 225}).raycastTarget = false;
    const glm::vec3 stars[] = {{-250, 280, 40}, {-90, 220, 30}, {200, 270, 46},
                               {330, 190, 34},  {-400, 40, 30}, {400, 30, 38}};
    int n = 0;
    for (glm::vec3 s : stars)
        makePicture(canvas, "Star" + std::to_string(++n), "nature/star", glm::vec2(s.z), {s.x, s.y}).raycastTarget =
            false;
}

void sleepingAnimal(engine::SceneObject& canvas) {
    engine::SceneObject& animal = makeElement(canvas, "Animal", {420, 360}, {0, -40});
    makePanel(animal, "Pillow", {420, 120}, {0, -130}, engine::rgba8(190, 200, 250), 60).raycastTarget = false;
    makePicture(animal, "Koala", "animal/koala", {300, 300}, {0, 10}).raycastTarget = false;
    // The picture's eyes are open: lids of its fur's grey, closed along a dark line.
    for (float x : {-45.0f, 47.0f}) {
        const std::string side = x < 0 ? "Left" : "Right";
        makePanel(animal, "Lid" + side, {34, 42}, {x, 14}, engine::rgba8(176, 176, 178), 14).raycastTarget = false;
        makePanel(animal, "Lash" + side, {32, 7}, {x, 8}, engine::rgba8(40, 40, 48), 3.5f).raycastTarget = false;
    }
    makePicture(animal, "Sleepy", "face/sleepy", {110, 110}, {170, 150}).raycastTarget = false;
}

void lock(engine::SceneObject& canvas, RestScreen& rest) {
    const menu::HeldLock lock = menu::heldLock(
        canvas, "BtnLock", "LockFill",
        [ref = engine::Ref<RestScreen>(rest)] {
            if (ref) ref->OnPointerDownLock();
        },
        [ref = engine::Ref<RestScreen>(rest)] {
            if (ref) ref->OnPointerUpLock();
        });
    rest.lockFill = lock.ring;
    rest.hint = menu::heldLockHint(canvas, "LockHint");
}

void sumQuestion(engine::SceneObject& canvas, RestScreen& rest) {
    engine::SceneObject& layer = makeFilling(canvas, "Question");
    layer.addComponent<engine::Image>().color = palette::backdrop;
    engine::Image& card = makePanel(layer, "Card", {800, 420}, {0, 0}, palette::card, 40);
    engine::Text& text = makeLabel(card.object(), "Text", "", 44, {740, 110}, {0, 120});
    text.bold = true;
    rest.txtQuestion = text;
    engine::SceneObject& row = makeElement(card.object(), "Answers", {720, 160}, {0, -70});
    for (int k = 0; k < RestScreen::kChoices; ++k) {
        engine::Button& b = makeButton(row, "Answer" + std::to_string(k + 1), "", {150, 150},
                                       {(static_cast<float>(k) - 1.5f) * 175, 0}, palette::skyDeep);
        engine::Text& digits = makeLabel(b.object(), "Text", "", 72, {140, 120}, {0, 0}, engine::colors::white);
        digits.bold = true;
        digits.outline = true;
        b.onClick.addCall(rest, "answer", k);
    }
    rest.question = layer;
    rest.answers = row;
}
}  // namespace

void buildRestScreen(engine::Engine& engine) {
    engine::SceneObject& canvas = createSkyCanvas(engine, kNight);
    nightSky(canvas);
    engine::SceneObject& holder = engine.createObject("RestScreen");
    holder.addComponent<engine::AudioSource>();
    RestScreen& rest = holder.addComponent<RestScreen>();
    rest.soundRest = engine.resources().loadClip("sounds/sfx/dropin");
    rest.soundTouch = engine.resources().loadClip("sounds/sfx/touch");
    rest.soundWrong = engine.resources().loadClip("sounds/sfx/wrong");
    sleepingAnimal(canvas);
    lock(canvas, rest);
    sumQuestion(canvas, rest);
}

}  // namespace tumbletop
