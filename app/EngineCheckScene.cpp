/*
 * Builds a small test scene and the component that drives it. A press on the button reaches
 * countClick by name, which raises the count, refreshes the label and plays a sound. describe
 * publishes the same fields and operations by name, so they can be reached without the button.
 */
#include "app/EngineCheckScene.h"

#include "engine/core/Saturating.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tumbletop {

void EngineCheck::countClick() {
    // The saturating add keeps the count at the largest int instead of overflowing, and going
    // through setClicks keeps the label in step.
    setClicks(engine::addSaturated(clicks, 1));
    if (auto* source = getComponent<engine::AudioSource>()) source->playOneShot(clickSound);
}

void EngineCheck::setClicks(int count) {
    clicks = count;
    showClicks();
}

void EngineCheck::rollDice() {
    rolls.push_back(engine().random().range(1, 7));
}

engine::Routine EngineCheck::raiseFlagAfter(float seconds) {
    // The routine is suspended here, so neither the field nor the stored value changes until the
    // wait is over.
    co_await engine::wait::seconds(seconds);
    flagRaised = true;
    engine().prefs().setInt(kFlagKey, 1);
}

void EngineCheck::showClicks() {
    // The label is optional: a component without one still counts.
    if (label) label->text = std::to_string(clicks);
}

void EngineCheck::describe(engine::TypeBuilder<EngineCheck>& t) {
    t.field("clicks", &EngineCheck::clicks);
    t.field("flagRaised", &EngineCheck::flagRaised);
    t.field("rolls", &EngineCheck::rolls);
    t.op("rollDice", &EngineCheck::rollDice);
    t.op("countClick", &EngineCheck::countClick);
    t.op("setClicks", &EngineCheck::setClicks);
    t.op("raiseFlagAfter", &EngineCheck::raiseFlagAfter);
}

namespace {

void buildEngineCheck(engine::Engine& e) {
    using namespace engine;
    SceneObject& canvas = createCanvas(e, "Canvas");
    SceneObject& background = e.createObject("Background", &canvas);
    rectOf(background).stretchToParent();
    background.addComponent<Image>().color = rgba8(135, 206, 235);

    SceneObject& checkObject = e.createObject("EngineCheck");
    auto& check = checkObject.addComponent<EngineCheck>();
    // countClick looks for the audio source on its own object, so it has to be added to this one.
    checkObject.addComponent<AudioSource>();
    check.clickSound = e.resources().loadClip("sounds/sfx/touch");

    SceneObject& buttonObject = e.createObject("Check Button", &canvas);
    rectOf(buttonObject).setSize({240, 240});
    auto& picture = buttonObject.addComponent<Image>();
    picture.sprite = engine::picture("ui/check");
    picture.color = colors::white;
    // The text must match the operation name given in describe; renaming one means renaming both.
    buttonObject.addComponent<Button>().onClick.addCall(check, "countClick");

    SceneObject& labelObject = e.createObject("Clicks", &canvas);
    auto& labelRect = rectOf(labelObject);
    labelRect.setSize({400, 120});
    labelRect.setAnchoredPosition({0, -200});
    auto& text = labelObject.addComponent<Text>();
    text.fontSize = 80;
    text.bold = true;
    check.label = text;
}

}  // namespace

void registerEngineCheckScene(engine::Engine& engine) {
    engine.scenes().add(EngineCheck::kSceneName, EngineCheck::kBuildIndex, buildEngineCheck);
}

}  // namespace tumbletop
