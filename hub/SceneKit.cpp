/*
 * Builds the common parts of a game scene in code: camera, canvas with background, buttons,
 * labels, progress bar and result overlay. The larger builders are put together from the small
 * ones, with makeElement placing the rectangle and the caller adding image, text or button to it.
 * A canvas looks for a tagged camera first and adds a pixel camera only when there is none, so
 * useWorldCamera can be called before or after it. Parts made later under the same parent are
 * meant to draw over earlier ones, which makes the order of calls matter.
 */
#include "hub/SceneKit.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "hub/Cameras.h"
#include "hub/MenuButtons.h"
#include "hub/OverlayParticles.h"
#include "hub/TouchScript.h"
#include "hub/WinScript.h"

namespace tumbletop {

namespace {

// Half the shorter side as radius turns a square into a disc and a 900 by 360 hill into a shape
// with ends of radius 180. Touches pass through it.
engine::Image& decoration(engine::SceneObject& parent, std::string name, glm::vec2 size, glm::vec2 offset, glm::vec2 at,
                          engine::Color color) {
    engine::SceneObject& o = makeElement(parent, std::move(name), size, offset, at);
    engine::Image& image = o.addComponent<engine::Image>();
    image.color = color;
    image.cornerRadius = std::min(size.x, size.y) * 0.5f;
    image.raycastTarget = false;
    return image;
}

// A cloud of three overlapping discs.
void cloud(engine::SceneObject& parent, std::string name, glm::vec2 offset, glm::vec2 at, float scale) {
    // `scale` shrinks the discs and the gaps between them but not the cloud's own offset, so a
    // cloud can be resized without moving its anchored corner.
    engine::SceneObject& c = makeElement(parent, std::move(name), glm::vec2(220, 110) * scale, offset, at);
    decoration(c, "Left", glm::vec2(110) * scale, glm::vec2(-60, -10) * scale, anchor::center, palette::cloud);
    decoration(c, "Middle", glm::vec2(140) * scale, glm::vec2(0, 10) * scale, anchor::center, palette::cloud);
    decoration(c, "Right", glm::vec2(100) * scale, glm::vec2(65, -15) * scale, anchor::center, palette::cloud);
}

void softShapes(engine::SceneObject& background) {
    // The pivot lies on the anchor's corner, so a positive offset at the top right pushes the
    // shape off the screen: 190 of the sun's 260 units stay visible each way. HillLeft likewise
    // shows 640 of its 900 units in width and 160 of its 360 in height.
    decoration(background, "Sun", {260, 260}, {70, 70}, anchor::topRight, palette::sun);
    cloud(background, "Cloud1", {140, -150}, anchor::topLeft, 1.0f);
    cloud(background, "Cloud2", {-340, -90}, anchor::topRight, 0.8f);
    cloud(background, "Cloud3", {0, 170}, anchor::center, 0.6f);
    decoration(background, "HillLeft", {900, 360}, {-260, -200}, anchor::bottomLeft, palette::grass);
    decoration(background, "HillRight", {1000, 320}, {300, -190}, anchor::bottomRight, palette::grass);
}

float canvasScale(const engine::SceneObject& canvas) {
    const auto* c = canvas.getComponent<engine::Canvas>();
    return c ? c->scaleFactor() : 1.0f;
}

// All measures follow the button's size. On a 310 by 230 button the caption box spans y from
// -105.8 to -41.4 and the icon, 126.5 wide, from -35.65 to 90.85, so they do not overlap. A button
// made without a picture has no "Icon" and gets only the caption.
engine::Text& buttonCaption(engine::Button& button, std::string text) {
    engine::SceneObject& o = button.object();
    glm::vec2 size = engine::rectOf(o).size();
    engine::Text& caption = makeLabel(o, "Text", std::move(text), size.y * 0.17f, {size.x - 16, size.y * 0.28f},
                                      {0, -size.y * 0.32f}, engine::colors::white);
    caption.bold = true;
    caption.outline = true;
    // The picture moves up to make room for the caption.
    if (engine::SceneObject* icon = o.findChild("Icon")) {
        engine::RectTransform& r = engine::rectOf(*icon);
        r.setSize(glm::vec2(size.y * 0.55f));
        r.setAnchoredPosition({0, size.y * 0.12f});
    }
    return caption;
}

void celebrationParticles(engine::SceneObject& overlay, float scale) {
    // A fountain from below the card that rains confetti over the whole screen.
    engine::SceneObject& o = makeElement(overlay, "Particles", {10, 10}, {0, -330});
    auto& emitter = o.addComponent<engine::ParticleSystem>();
    // Speed and gravity take the same factor, so the height of the throw grows with the canvas:
    // 1200² / (2 * 800) = 900 at scale 1, and 1350 at scale 1.5.
    emitter.startSpeed = 1200 * scale;
    emitter.gravity = -800 * scale;
    emitter.spreadDegrees = 50;
    emitter.startLifetime = 2.6f;
    emitter.emissionRate = 110;
    emitter.startSize = 18;
    o.addComponent<ParticlesPlayer>().particles = emitter;
    o.addComponent<ParticlesDisplayer>().imageTransform = o;
}

// The scene's main camera even while the scene is being built, before its
// components are enabled (Camera::main only sees enabled ones).
engine::Camera* sceneCamera(engine::Engine& engine) {
    // Tagged objects without a camera are passed over; null tells the caller to make one.
    for (engine::SceneObject* o : engine.findWithTag("MainCamera"))
        if (auto* c = o->getComponent<engine::Camera>()) return c;
    return nullptr;
}

}  // namespace

engine::Camera& addPixelCamera(engine::Engine& engine) {
    engine::SceneObject& o = engine.createObject("Main Camera");
    // sceneCamera searches by this tag; without it the next canvas or useWorldCamera call would
    // add a second camera.
    o.setTag("MainCamera");
    engine::Camera& camera = o.addComponent<engine::Camera>();
    camera.backgroundColor = palette::sky;
    o.addComponent<ScreenPixelCamera>().fit();
    return camera;
}

engine::Camera& useWorldCamera(engine::Engine& engine, float orthographicSize, glm::vec3 position) {
    engine::Camera* camera = sceneCamera(engine);
    if (!camera) camera = &addPixelCamera(engine);
    // Switched off so that it does not fit the camera to the screen's pixels again over the values
    // set below.
    if (auto* pixels = camera->getComponent<ScreenPixelCamera>()) pixels->setEnabled(false);
    camera->orthographic = true;
    camera->orthographicSize = orthographicSize;
    camera->nearClipPlane = 0.3f;
    camera->transform().setPosition(position);
    camera->transform().setRotation(glm::quat(1, 0, 0, 0));
    return *camera;
}

engine::SceneObject& createSkyCanvas(engine::Engine& engine, engine::Color background, std::string name) {
    // An existing camera keeps its own background colour; `background` then colours the canvas
    // only.
    if (!sceneCamera(engine)) addPixelCamera(engine).backgroundColor = background;
    engine::SceneObject& canvas = engine::createCanvas(engine, std::move(name));
    engine::SceneObject& back = makeFilling(canvas, "Background");
    back.addComponent<engine::Image>().color = background;
    softShapes(back);
    return canvas;
}

engine::SceneObject& createGameCanvas(engine::Engine& engine, engine::Color background, std::string name) {
    engine::SceneObject& canvas = createSkyCanvas(engine, background, std::move(name));
    // Unlike the camera, the dispatcher is added without looking for an existing one, so call this
    // once per scene.
    engine.createObject("TouchScript").addComponent<TouchScript>();
    return canvas;
}

engine::SceneObject& makeElement(engine::SceneObject& parent, std::string name, glm::vec2 size, glm::vec2 offset,
                                 glm::vec2 at) {
    return engine::createElement(parent, std::move(name), size, offset, at);
}

engine::SceneObject& makeFilling(engine::SceneObject& parent, std::string name) {
    return engine::createFilling(parent, std::move(name));
}

// raycastTarget stays at the engine's default here; callers that want touches to pass, such as the
// result card, turn it off themselves.
engine::Image& makePanel(engine::SceneObject& parent, std::string name, glm::vec2 size, glm::vec2 offset,
                         engine::Color color, float cornerRadius) {
    engine::Image& image = makeElement(parent, std::move(name), size, offset).addComponent<engine::Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    return image;
}

engine::Image& makePicture(engine::SceneObject& parent, std::string name, const std::string& picture, glm::vec2 size,
                           glm::vec2 offset) {
    engine::Image& image = makeElement(parent, std::move(name), size, offset).addComponent<engine::Image>();
    image.sprite = engine::picture(picture);
    // A picture on a button must not take the touch meant for the button under it.
    image.raycastTarget = false;
    return image;
}

engine::Text& makeLabel(engine::SceneObject& parent, std::string name, std::string text, float fontSize, glm::vec2 size,
                        glm::vec2 offset, engine::Color color, glm::vec2 at) {
    engine::Text& label = makeElement(parent, std::move(name), size, offset, at).addComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

engine::Button& makeButton(engine::SceneObject& parent, std::string name, const std::string& picture, glm::vec2 size,
                           glm::vec2 offset, engine::Color color, glm::vec2 at) {
    engine::SceneObject& o = makeElement(parent, std::move(name), size, offset, at);
    engine::Image& background = o.addComponent<engine::Image>();
    background.color = color;
    // Radius and icon both follow the shorter side: a 112 unit button gets a radius of 24.64 and
    // an icon 80.64 wide.
    background.cornerRadius = std::min(size.x, size.y) * 0.22f;
    engine::Button& button = o.addComponent<engine::Button>();
    button.targetGraphic = background;
    if (!picture.empty()) makePicture(o, "Icon", picture, glm::vec2(std::min(size.x, size.y) * 0.72f));
    return button;
}

engine::Image& makeProgressBar(engine::SceneObject& parent, std::string name, glm::vec2 size, glm::vec2 offset,
                               glm::vec2 at, engine::Color fill) {
    // The star hangs half out of the track's right end; the track is made
    // shorter by that much, so that `size.x` is the whole bar's width.
    const float star = size.y * 1.6f;
    size.x -= star * 0.5f;
    // The shift depends on the anchor, since the pivot is there too. With size {500, 40} at the
    // top centre the star is 64 wide, the track 468 and the shift -16: the track runs from -250 to
    // 218 and the star ends at 250. At a left anchor the shift is 0, at a right one the full 32.
    offset.x -= star * 0.5f * at.x;
    engine::SceneObject& track = makeElement(parent, std::move(name), size, offset, at);
    engine::Image& back = track.addComponent<engine::Image>();
    back.color = engine::rgba8(255, 255, 255, 200);
    back.cornerRadius = size.y * 0.5f;
    back.raycastTarget = false;
    // The fill is inset on all sides, so the bar has to be more than 12 units high.
    const float inset = 6;
    engine::Image& bar =
        makePanel(track, "Fill", size - glm::vec2(2 * inset), glm::vec2(0), fill, (size.y - 2 * inset) * 0.5f);
    bar.type = engine::ImageType::Filled;
    bar.fillMethod = engine::FillMethod::Horizontal;
    bar.fillOrigin = 0;
    bar.setFillAmount(0);
    bar.raycastTarget = false;
    // size.x is the shortened track by now, so the star's centre falls on the track's right end.
    makePicture(track, "Goal", "ui/star", glm::vec2(star), {size.x * 0.5f, 0});
    return bar;
}

engine::Button& addExitButton(engine::SceneObject& canvas) {
    // The offset equals kSafeMargin but is written as a number, so changing the margin does not
    // move this button.
    engine::Button& button =
        makeButton(canvas, "ExitButton", "ui/home", {112, 112}, {24, -24}, palette::button, anchor::topLeft);
    Exit& exit = button.object().addComponent<Exit>();
    // The method is bound by its name in a string, so the compiler does not notice when it is
    // renamed.
    button.onClick.addCall(exit, "onTouchExit");
    return button;
}

engine::SceneObject& createResultOverlay(engine::Engine& engine, engine::SceneObject& canvas, bool winForm,
                                         std::string name) {
    engine::SceneObject& overlay = makeFilling(canvas, std::move(name));
    // Dims the game and keeps its buttons from being pressed through the overlay.
    overlay.addComponent<engine::Image>().color = palette::backdrop;
    overlay.addComponent<engine::AudioSource>();
    WinScript& script = overlay.addComponent<WinScript>();
    script.WIN_TEXT = winForm;
    script.soundWin = engine.resources().loadClip("sounds/sfx/win");
    script.soundLose = engine.resources().loadClip("sounds/sfx/lose");

    // A card that keeps the game behind from showing through the result.
    makePanel(overlay, "Card", {880, 620}, {0, -10}, engine::rgba8(92, 170, 235), 48).raycastTarget = false;
    makePicture(overlay, "Picture", winForm ? "ui/trophy" : "face/thinking", {200, 200}, {0, 170});

    engine::Text& headline = makeLabel(overlay, "TextWin", "", 104, {940, 170}, {0, -20}, engine::rgba8(255, 214, 64));
    headline.bold = true;
    headline.outline = true;
    script.textWin = headline.object();

    // The two 310 wide buttons at -175 and 175 leave a gap of 40 and end 10 units inside the
    // menu's sides.
    engine::SceneObject& menu = makeElement(overlay, "MenuExit", {680, 250}, {0, -150});
    engine::Button& again = makeButton(menu, "BtnContinue", "ui/replay", {310, 230}, {-175, 0}, palette::go);
    again.onClick.addCall(script, "clickContinue");
    script.txtContinue = buttonCaption(again, "");
    engine::Button& leave = makeButton(menu, "BtnExit", "ui/home", {310, 230}, {175, 0}, palette::stop);
    leave.onClick.addCall(script, "returnToMainMenu");
    script.txtExit = buttonCaption(leave, "");
    script.menuExit = menu;
    // The menu is hidden apart from the overlay: activating the overlay alone shows no buttons
    // until the menu is activated as well.
    menu.setActive(false);

    if (winForm) celebrationParticles(overlay, canvasScale(canvas));

    overlay.setSiblingIndex(-1);
    overlay.setActive(false);
    return overlay;
}

}  // namespace tumbletop
