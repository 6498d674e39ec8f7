/*
 * Turns the game's host calls into placeholder boxes on screen and messages back to the game. A
 * call arrives in onMethodCalled, is recorded, and is matched by method name to a Kind that the
 * SimulatedAdLayer shows or hides. The layer is created when first needed. Answers do not return
 * to the caller: the reward text and the SetAdTagToTrue notice are posted as messages to the
 * AdEmpty object. The layer keeps no list of open boxes but finds them by child name, so each Kind
 * needs a distinct name.
 */
#include "ads/SimulatedHost.h"

#include <algorithm>
#include <iostream>

#include "ads/AdEmpty.h"
#include "ads/Widgets.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tumbletop {

namespace {
constexpr int kHostLayerOrder = 1000;  // the host draws over the whole game
using Kind = SimulatedAdLayer::Kind;

struct Placeholder {
    const char* name;
    const char* label;
    glm::vec2 size;
    glm::vec2 offset;  // from the screen's centre
};

// The name is also the key by which placeholder() finds the box again. Offsets count upwards: the
// banner, 90 high at -310, covers -355 to -265 below the centre.
Placeholder placeholderOf(Kind kind) {
    switch (kind) {
        case Kind::Splash:
            return {"Splash", "Simulated splash ad", {1400, 760}, {0, 0}};
        case Kind::Banner:
            return {"Banner", "Simulated banner ad", {720, 90}, {0, -310}};
        case Kind::Interstitial:
            return {"Interstitial", "Simulated interstitial ad", {640, 420}, {0, 0}};
        case Kind::Native:
            return {"Native", "Simulated native ad", {380, 200}, {340, -220}};
        case Kind::RewardVideo:
            return {"RewardVideo", "Simulated reward video...", {640, 360}, {0, 0}};
    }
    // Reached only by a value outside the enumerators; it keeps every path returning something.
    return {"Ad", "Simulated ad", {400, 200}, {0, 0}};
}

// Reward requests are missing here because onMethodCalled handles them apart, with a box that
// cannot be closed and an answer. No value means the call is recorded but shows nothing.
std::optional<Kind> kindOfMethod(const std::string& method) {
    if (method == "ADShowKaiPing") return Kind::Splash;
    if (method == "ADShowBanner" || method == "EnableShowBanner") return Kind::Banner;
    if (method == "ADShowChaPing") return Kind::Interstitial;
    if (method == "ADShowNative" || method == "ADShowNative_IntervalTime" || method == "ADShowNative_IntervalNumber")
        return Kind::Native;
    return std::nullopt;
}
}  // namespace

SimulatedHost::SimulatedHost(engine::Engine& engine, SimulatedHostSettings settings)
    : RecordingHostBridge(&engine.hostMessages()), engine_(engine), settings_(std::move(settings)) {
    // Reads the member, since the parameter has already been moved from.
    if (settings_.platformName) setStaticString("platformName", *settings_.platformName);
}

SimulatedAdLayer& SimulatedHost::layer() {
    if (engine::SceneObject* existing = layerObject_.get())
        if (auto* l = existing->getComponent<SimulatedAdLayer>()) return *l;
    engine::SceneObject& canvas = engine::createCanvas(engine_, SimulatedAdLayer::kObjectName, kHostLayerOrder);
    // Keeps open boxes and a waiting reward answer alive when the game changes scene.
    engine_.dontDestroyOnLoad(canvas);
    layerObject_ = canvas;
    return canvas.addComponent<SimulatedAdLayer>();
}

std::string SimulatedHost::getStaticString(const engine::HostObject& classOrObject, const std::string& field) {
    if (field == "platformName" && settings_.switchAdsOn && !adsSwitchedOn_) {
        // Delivered next frame, once the facade that is asking exists.
        engine_.hostMessages().post({AdEmpty::kObjectName, "SetAdTagToTrue", ""});
        // Set at the first read of platformName, so later reads do not post the notice again.
        adsSwitchedOn_ = true;
    }
    return RecordingHostBridge::getStaticString(classOrObject, field);
}

void SimulatedHost::onMethodCalled(const std::string& method, const std::optional<std::string>& argument) {
    RecordingHostBridge::onMethodCalled(method, argument);
    if (settings_.echo) std::cerr << "[host] " << method << (argument ? "(" + *argument + ")" : "") << "\n";
    if (method == "ADShowReward") {
        // No close button: this box goes when answerAfter hides it, just before the answer is
        // posted.
        layer().show(Kind::RewardVideo, false);
        layer().answerReward(settings_.refuseRewards ? "Reward_fail" : "Reward", settings_.rewardDelaySeconds);
    } else if (method == "DisableShowBanner") {
        layer().hide(Kind::Banner);
    } else if (method == "DestroyNativeAd") {
        layer().hide(Kind::Native);
    } else if (auto kind = kindOfMethod(method)) {
        layer().show(*kind, true);
    }
}

void SimulatedAdLayer::show(Kind kind, bool closable) {
    Placeholder p = placeholderOf(kind);
    hide(kind);  // a new request replaces the one on screen
    // The replaced box may still be a child until the frame ends, so two children can share this
    // name; placeholder() tells them apart by isDestroying().
    engine::SceneObject& box = widgets::element(object(), p.name, p.size, p.offset);
    widgets::panel(box, engine::rgba8(250, 220, 90), 20);
    widgets::label(box, "Label", p.label, 30, {p.size.x - 40, 60}, {0, -p.size.y * 0.15f}, widgets::palette::ink);
    if (!closable) return;
    // In the top-right corner, small enough for the banner's strip.
    const float side = std::min(90.0f, p.size.y - 10);
    // Leaves 5 units to the top and right edges. For the 720 by 90 banner, side is 80 and the
    // button 96 by 80, centred at (307, 0): its right edge is at 355 of 360 and its top at 40 of
    // 45.
    engine::Button& close =
        widgets::pictureButton(box, "Close", "ui/cross", "Close", widgets::palette::no, {side * 1.2f, side},
                               {p.size.x * 0.5f - side * 0.6f - 5, p.size.y * 0.5f - side * 0.5f - 5});
    // Holds a Ref, not a bare this, and tests it, so a click after the layer is gone does nothing.
    close.onClick.add([owner = engine::Ref<SimulatedAdLayer>(this), kind] {
        if (owner) owner->hide(kind);
    });
}

engine::SceneObject* SimulatedAdLayer::placeholder(Kind kind) const {
    // Skips one already closed this frame (it goes at the end of the frame).
    const std::string name = placeholderOf(kind).name;
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        engine::SceneObject* child = object().child(i);
        if (child->name() == name && !child->isDestroying()) return child;
    }
    return nullptr;
}

// Does nothing when no such box is open, so a hide request needs no earlier show.
void SimulatedAdLayer::hide(Kind kind) {
    if (engine::SceneObject* box = placeholder(kind)) engine().destroy(*box);
}

bool SimulatedAdLayer::shown(Kind kind) const {
    return placeholder(kind) != nullptr;
}

void SimulatedAdLayer::answerReward(std::string text, double delaySeconds) {
    startRoutine(answerAfter(std::move(text), delaySeconds), "answerReward");
}

// The text is taken by value so that it lives in the coroutine's frame across the wait; a
// reference could dangle by then.
engine::Routine SimulatedAdLayer::answerAfter(std::string text, double delaySeconds) {
    co_await engine::wait::realSeconds(delaySeconds);
    hide(Kind::RewardVideo);
    engine().hostMessages().post({AdEmpty::kObjectName, "ReceiveRewardFromAndroid", text});
}

}  // namespace tumbletop
