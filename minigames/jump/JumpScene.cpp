/*
 * Builds the jumper's scene in code: world objects in units under the camera, then an interface
 * layer on a canvas over them. buildJumpScene creates the Game12_Jump component early, because the
 * pet's contact script, the end screen's button and the end of the hurt clip all need it to call
 * into, and then fills in its references. The helpers hand over their parts by child name, such as
 * suelo, coin, cos and NumScore, so a rename has to be made wherever the name is looked up.
 * Sorting orders set the depth: sky pictures below zero, platforms 0, coins 2, pet 5, water 6,
 * waves 7.
 */
#include "minigames/jump/JumpScene.h"

#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "hub/GameHelper.h"
#include "hub/SceneKit.h"
#include "hub/TouchScript.h"
#include "minigames/jump/G12_contact_objects.h"
#include "minigames/jump/G12_delete_objects.h"
#include "minigames/jump/Game12_Jump.h"

namespace tumbletop {

namespace {

// The world, in units: the camera shows 16 units from y -6.5 to 9.5.
constexpr float kViewHalfHeight = 8;
constexpr glm::vec3 kCameraAt{0, 1.5f, -10};
constexpr float kSurfaceWidth = 5;  // a platform before its random stretch
constexpr float kSurfaceHeight = 0.8f;
constexpr float kSpawnX = 18;  // off the right edge of the widest phones
// The view ends at y -6.5, so the water shows as a strip 1.5 units high; its block goes on down to
// -9 and leaves no gap below.
constexpr float kWaterTop = -5;
constexpr float kPetGravityScale = 3;
constexpr float kPetMass = 0.75f;

constexpr engine::Color kSky = engine::rgba8(140, 215, 255);
constexpr engine::Color kWater = engine::rgba8(40, 140, 230);

// An empty picture name skips the lookup and leaves just the size, order and colour set.
engine::SpriteRenderer& sprite(engine::SceneObject& o, const std::string& picture, glm::vec2 size, int order,
                               engine::Color color = engine::colors::white) {
    auto& s = o.addComponent<engine::SpriteRenderer>();
    if (!picture.empty()) s.sprite = engine::picture(picture);
    s.size = size;
    s.sortingOrder = order;
    s.color = color;
    return s;
}

// A platform: the standing surface "suelo" and a coin above it.
void buildPlatform(engine::SceneObject& root) {
    // Used directly for the three opening platforms and as the builder of the game's platform
    // prefab, so both kinds have the same children. The root has no picture or collider of its
    // own, which lets suelo be stretched without touching the coin.
    engine::Engine& e = root.engine();
    engine::SceneObject& suelo = e.createObject("suelo", &root);
    sprite(suelo, "", {kSurfaceWidth, kSurfaceHeight}, 0, engine::rgba8(255, 170, 90));
    suelo.addComponent<engine::BoxCollider2D>().size = {kSurfaceWidth, kSurfaceHeight};
    engine::SceneObject& coin = e.createObject("coin", &root);
    // The coin's lower edge is 2 - 0.55 - 0.4 = 1.05 above the surface and a standing pet is 1.3
    // high, so at this height the pet touches the coin without a jump.
    coin.transform().setLocalPosition({0, 2, 0});
    sprite(coin, "object/coin", glm::vec2(1.1f), 2);
    auto& pick = coin.addComponent<engine::CircleCollider2D>();
    // Half of the picture's 1.1, so the circle fits the drawn coin. As a trigger it reports the
    // touch without stopping the pet.
    pick.radius = 0.55f;
    pick.isTrigger = true;
}

// Lays out a platform that is there from the start, with its own width, colour and coin place. The
// stretch scales suelo alone: 1.8 makes a surface of 5 * 1.8 = 9 units while the coin stays round.
engine::SceneObject& startingPlatform(engine::Engine& e, const char* name, glm::vec2 at, float stretch,
                                      engine::Color color, glm::vec2 coin) {
    engine::SceneObject& p = e.createObject(name);
    buildPlatform(p);
    p.transform().setPosition({at, 0});
    engine::SceneObject* suelo = p.findChild("suelo");
    suelo->transform().setLocalScale({stretch, 1, 1});
    suelo->getComponent<engine::SpriteRenderer>()->color = color;
    p.findChild("coin")->transform().setLocalPosition({coin, 0});
    return p;
}

// Each key is a time and a value. The clips end at scale 1, a full turn and full alpha, so a
// finished clip leaves the picture as it was. The 0.8 s of hurt is also a rule of play:
// buildJumpScene calls enableJump when that clip ends, so a longer clip means a longer wait.
std::vector<engine::AnimationClip> petClips() {
    engine::AnimationClip idle{"idle", 1, true, {}, {{0, glm::vec3(1)}}, {}, {}};
    // Squash, stretch and settle.
    engine::AnimationClip jump{
        "jump",
        0.45f,
        false,
        {},
        {{0, glm::vec3(1)}, {0.08f, {1.2f, 0.8f, 1}}, {0.2f, {0.85f, 1.2f, 1}}, {0.45f, glm::vec3(1)}},
        {},
        {}};
    // A spin and a blink out of the water.
    engine::AnimationClip hurt{"hurt",
                               0.8f,
                               false,
                               {},
                               {},
                               {{0, glm::vec3(0)}, {0.8f, {0, 0, 360}}},
                               {{0, glm::vec3(1)},
                                {0.2f, glm::vec3(0.3f)},
                                {0.4f, glm::vec3(1)},
                                {0.6f, glm::vec3(0.3f)},
                                {0.8f, glm::vec3(1)}}};
    return {idle, jump, hurt};
}

engine::SceneObject& buildPet(engine::Engine& e) {
    engine::SceneObject& pet = e.createObject("mascota");
    // Above p1, which spans x -7.5 to 1.5 with its surface at y -1.6. The feet end at -0.7, so the
    // pet drops 0.9 units when the game starts.
    pet.transform().setPosition({-6, 0, 0});
    auto& body = pet.addComponent<engine::Rigidbody2D>();
    // Jumps leave at 16 units a second: a pull of three gravities keeps one jump
    // 4.4 units high and in the air for 1.1 s, so two carry the pet over the widest
    // gap; a light pet is sent well clear of the water by its push of 15.
    body.gravityScale = kPetGravityScale;
    body.mass = kPetMass;
    // The body stays upright; the spin in the hurt clip turns only the picture.
    body.freezeRotation = true;
    // Feet that slide over edges, and the body above them.
    auto& feet = pet.addComponent<engine::CircleCollider2D>();
    // The circle reaches from 0.7 below the pet's centre to 0.3 above it and the box from 0 to
    // 0.6, which makes the pet 1.3 high. The box is 0.9 wide against the circle's 1.0, so the
    // round part is the widest.
    feet.radius = 0.5f;
    feet.offset = {0, -0.2f};
    // Without friction a platform sliding left does not drag the pet along with it.
    feet.friction = 0;
    auto& trunk = pet.addComponent<engine::BoxCollider2D>();
    trunk.size = {0.9f, 0.6f};
    trunk.offset = {0, 0.3f};
    trunk.friction = 0;
    // Its link to the game, scripGame, is set by buildJumpScene once the pet is returned.
    pet.addComponent<G12_contact_objects>();

    // The picture is a child of its own so that the clips can squash and spin it while the body
    // and its colliders keep their shape. Order 5 lies behind the water, so a falling pet sinks
    // into it.
    engine::SceneObject& cos = e.createObject("cos", &pet);
    sprite(cos, "animal/frog", glm::vec2(1.6f), 5);
    auto& clips = cos.addComponent<engine::AnimationPlayer>();
    clips.clips = petClips();
    return pet;
}

void buildWorld(engine::Engine& e) {
    engine::SceneObject& sun = e.createObject("Sun");
    sun.transform().setPosition({8.5f, 4.5f, 0});
    sprite(sun, "nature/sun", glm::vec2(3), -10);
    const glm::vec3 clouds[] = {{-9, 6.5f, 0}, {-1, 8, 0}, {5, 5, 0}};
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject& c = e.createObject("Cloud" + std::to_string(i + 1));
        c.transform().setPosition(clouds[i]);
        sprite(c, "nature/cloud", glm::vec2(2.6f), -9);
    }

    engine::SceneObject& water = e.createObject("Water");
    // The position is the centre of a block 4 high, which puts the top edge at -7 + 2 = -5.
    water.transform().setPosition({0, kWaterTop - 2, 0});
    sprite(water, "", {80, 4}, 6, kWater);
    // From x -40 to 40, past both the spawn point at 18 and the delete zone at -18.
    water.addComponent<engine::BoxCollider2D>().size = {80, 4};
    for (int i = 0; i < 14; ++i) {
        engine::SceneObject& wave = e.createObject("Wave" + std::to_string(i + 1), &water);
        // The row runs from x -19.5 to 19.5. As children of the water, the waves sit at 2.1, just
        // over its top edge at 2.
        wave.transform().setLocalPosition({-19.5f + 3 * static_cast<float>(i), 2.1f, 0});
        sprite(wave, "nature/wave", glm::vec2(1.6f), 7);
    }

    // Past the left edge: platforms and coins leave here.
    engine::SceneObject& zone = e.createObject("DeleteZone");
    // The zone covers x -18.5 to -17.5, short of the -20 that slideAway heads for, so a platform
    // gets here while it is still sliding.
    zone.transform().setPosition({-18, 1, 0});
    // A body that moves, so the still platforms and the water meet it; it floats.
    auto& floating = zone.addComponent<engine::Rigidbody2D>();
    floating.gravityScale = 0;
    floating.freezeRotation = true;
    // Nothing pushes this body, so it would come to rest and be put to sleep; awake, it goes on
    // meeting the platforms that arrive.
    floating.neverSleep = true;
    auto& trigger = zone.addComponent<engine::BoxCollider2D>();
    trigger.size = {1, 40};
    trigger.isTrigger = true;
    zone.addComponent<G12_delete_objects>();
}

// Sets an icon and a number side by side around a point, all in proportion to size: at 90 the
// icon's centre is 54 to the left, the label's 54 to the right, and the text is 72 high. The label
// gets the plain name, which finishLayer looks up.
engine::Text& counter(engine::SceneObject& parent, const char* name, const char* picture, glm::vec2 at, float size) {
    makePicture(parent, std::string(name) + "Icon", picture, glm::vec2(size), {at.x - size * 0.6f, at.y});
    engine::Text& text = makeLabel(parent, name, "0", size * 0.8f, {size * 1.6f, size}, {at.x + size * 0.6f, at.y},
                                   engine::colors::white);
    text.bold = true;
    text.outline = true;
    return text;
}

engine::Image& lifeBar(engine::SceneObject& canvas) {
    engine::SceneObject& holder = makeElement(canvas, "Life", {330, 90}, {-24, -30}, anchor::topRight);
    makePanel(holder, "Back", {250, 50}, {30, 0}, engine::rgba8(255, 255, 255, 200), 25).raycastTarget = false;
    // The bar is 12 units smaller than its back each way, which leaves a rim of 6. It is returned
    // as the game's life image, whose filled part shows the life left.
    engine::Image& fill = makePanel(holder, "Bar", {238, 38}, {30, 0}, engine::rgba8(255, 80, 110), 19);
    fill.type = engine::ImageType::Filled;
    fill.fillMethod = engine::FillMethod::Horizontal;
    fill.raycastTarget = false;
    // Made last to lie over the bar: its right edge at -83 covers the back's left end at -95.
    makePicture(holder, "Heart", "heart/red", {84, 84}, {-125, 0});
    return fill;
}

// The new-best badge's word in the chosen language; one the game does not
// know reads Italian, as the hub's screens do.
std::string newBestWord(engine::Engine& engine, int language) {
    switch (language) {
        case 1:
            return "新纪录!";
        case 2:
            return "¡Récord!";
        case 3:
            return "Record !";
        case 4:
            return "Rekord!";
        case 5:
            return "Recorde!";
        case 6:
            return "Record!";
        // The same word as case 6, but with a warning in the log, so an unknown number does not
        // pass unnoticed.
        default:
            engine.log().warning("Jumper: language " + std::to_string(language) +
                                 " has no badge word; showing Italian");
            return "Record!";
    }
}

engine::SceneObject& finishLayer(engine::SceneObject& canvas, Game12_Jump& game) {
    engine::SceneObject& layer = makeFilling(canvas, "FinishLayer");
    layer.addComponent<engine::Image>().color = palette::backdrop;
    makePanel(layer, "Card", {720, 560}, {0, 0}, palette::card, 48).raycastTarget = false;
    makePicture(layer, "Pet", "animal/frog", {130, 130}, {0, 200});
    counter(layer, "NumScore", "object/coin", {-150, 50}, 120);
    counter(layer, "NumBest", "ui/trophy", {170, 50}, 120);
    // counter writes in white, meant for the open sky; on the card the numbers take the ink
    // colour.
    for (const char* n : {"NumScore", "NumBest"})
        layer.findChild(n)->getComponent<engine::Text>()->color = palette::ink;

    engine::SceneObject& badge = makeElement(layer, "New", {200, 90}, {250, 150});
    makePanel(badge, "Ribbon", {200, 80}, {0, 0}, engine::rgba8(255, 90, 90), 40).raycastTarget = false;
    // The language is read here once, while the scene is being built.
    engine::Text& word = makeLabel(badge, "Text", newBestWord(canvas.engine(), GameHelper::IDIOMA), 50, {180, 70},
                                   {0, 0}, engine::colors::white);
    word.bold = true;
    word.shrinkToFit = true;
    // Switched off apart from the layer, so showing the layer does not bring up the badge by
    // itself.
    badge.setActive(false);

    engine::Button& next = makeButton(layer, "BtnNext", "ui/forward", {220, 160}, {0, -170}, palette::go);
    // The method is bound by its name as text, so renaming openWinLayer means changing this string
    // too.
    next.onClick.addCall(game, "openWinLayer");
    layer.setActive(false);
    return layer;
}

// A finger tapping beside the pet for the first seconds: tap to jump.
void tapHint(engine::SceneObject& canvas) {
    engine::Image& hand = makePicture(canvas, "TapHint", "body/finger", {130, 130}, {-120, 40});
    hand.raycastTarget = false;
    auto& clips = hand.object().addComponent<engine::AnimationPlayer>();
    // Five taps start 0.9 s apart, each shrinking the hand to 0.8 and back within 0.4 s. The last
    // begins at 3.6 s and is over at 4.0, inside the clip's 4.5.
    engine::AnimationClip tap{"tap", 4.5f, false, {}, {}, {}, {}};
    for (int i = 0; i < 5; ++i) {
        const float t = 0.9f * static_cast<float>(i);
        tap.scale.push_back({t, glm::vec3(1)});
        tap.scale.push_back({t + 0.2f, glm::vec3(0.8f)});
        tap.scale.push_back({t + 0.4f, glm::vec3(1)});
    }
    // The fade starts with the fifth tap. The clip does not loop, so the hand stays at alpha 0
    // afterwards.
    tap.alpha = {{0, glm::vec3(1)}, {3.6f, glm::vec3(1)}, {4.5f, glm::vec3(0)}};
    clips.clips = {tap};
    clips.playAutomatically = true;
}

}  // namespace

void buildJumpScene(engine::Engine& engine) {
    engine::Camera& camera = useWorldCamera(engine, kViewHalfHeight, kCameraAt);
    camera.backgroundColor = kSky;
    buildWorld(engine);

    engine::SceneObject& gameObject = engine.createObject("Game");
    gameObject.addComponent<engine::AudioSource>();
    auto& game = gameObject.addComponent<Game12_Jump>();
    game.platform = engine::Prefab{"platform", buildPlatform};
    // An empty object that only marks where new platforms come in.
    engine::SceneObject& zone = engine.createObject("addPlatformsZone");
    zone.transform().setPosition({kSpawnX, 0, 0});
    game.addPlatformsZone = zone;
    // The surfaces span -7.5 to 1.5, 5 to 11 and 15.5 to 20.5, so the first gaps are 3.5 and 4.5
    // units and each step up is 1 or 1.5, within reach of a single jump. The coins of p2 and p3
    // hang higher than a standing pet reaches.
    game.p1 = startingPlatform(engine, "p1", {-3, -2}, 1.8f, engine::rgba8(255, 170, 90), {1, 2});
    game.p2 = startingPlatform(engine, "p2", {8, -1}, 1.2f, engine::rgba8(150, 220, 110), {0, 3});
    game.p3 = startingPlatform(engine, "p3", {18, 0.5f}, 1.0f, engine::rgba8(200, 150, 255), {-1, 2.5f});
    engine::SceneObject& pet = buildPet(engine);
    pet.getComponent<G12_contact_objects>()->scripGame = game;
    // Out of the water the child may jump again once the pet has shaken it off.
    pet.findChild("cos")->getComponent<engine::AnimationPlayer>()->onEnd("hurt").addCall(game, "enableJump");
    game.mascota = pet;

    game.soundWater = engine.resources().loadClip("sounds/sfx/water");
    game.soundJump = engine.resources().loadClip("sounds/sfx/jump");
    game.soundHurt = engine.resources().loadClip("sounds/sfx/hurt");
    game.soundCoin = engine.resources().loadClip("sounds/sfx/coin");
    game.soundLose = engine.resources().loadClip("sounds/sfx/lose");

    // The interface layer draws over the world: no background of its own.
    engine::SceneObject& canvas = engine::createCanvas(engine, "Canvas");
    engine.createObject("TouchScript").addComponent<TouchScript>();
    addExitButton(canvas);
    tapHint(canvas);
    game.txtCoin = counter(canvas, "TxtCoin", "object/coin", {0, 300}, 90);
    game.life = lifeBar(canvas);
    // Made after the counter and the life bar so that it covers them; the result overlay follows
    // and covers this in turn.
    game.FinishLayer = finishLayer(canvas, game);
    game.WinLayer = createResultOverlay(engine, canvas, true, "WinLayer");
}

}  // namespace tumbletop
