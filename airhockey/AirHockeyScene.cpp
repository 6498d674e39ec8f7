#include "airhockey/AirHockeyScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "airhockey/AirHockeyMaterials.h"
#include "airhockey/GoalScript.h"
#include "airhockey/MatchObjects.h"
#include "airhockey/PuckScript.h"
#include "airhockey/TableFraming.h"
#include "airhockey/UiScoreScript.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "hub/SceneKit.h"

namespace tumbletop {

namespace {

// The playing area: 1 m across (x), 2 m long (z), its top at y = 0; each
// half is one zone of 1 x 1.
constexpr float kHalfWidth = 0.5f, kHalfLength = 1.0f;
constexpr float kRailHeight = 0.06f, kRailThickness = 0.06f;
constexpr float kGoalHalfWidth = 0.17f, kPocketDepth = 0.14f;
constexpr float kPuckRadius = 0.04f, kPuckHeight = 0.02f;
// Big mallets, so that the far one reads at a glance from the near end.
constexpr float kMalletRadius = 0.07f, kMalletHeight = 0.032f;
constexpr float kHandleRadius = kMalletRadius * 0.45f;
constexpr int kMalletSegments = 32;  // the body's and the handle's, so their edges meet
constexpr float kHover = 0.002f;     // the puck and mallets glide on air, just above the table
constexpr int kTableLayer = 8;
// The puck and mallets glide over the table without touching it.
constexpr int kGliderLayer = 9;
// Colliders are taller than they look, all spanning one band of height, so a
// hard, deep hit always pushes sideways, never up or down: the puck is
// 2 cm thick but collides as 20 cm, the rails as 30 cm.
constexpr float kGliderColliderHeight = 0.2f, kWallColliderHeight = 0.3f;
// How much further the walls' colliders reach behind what shows.
constexpr float kWallBackDepth = 0.4f;

constexpr engine::Color kSky = engine::rgba8(125, 200, 245);
constexpr engine::Color kIce = engine::rgba8(236, 248, 255);
constexpr engine::Color kApron = engine::rgba8(255, 255, 255);
constexpr engine::Color kRail = engine::rgba8(120, 200, 90);
constexpr engine::Color kLine = engine::rgba8(170, 110, 240);
constexpr engine::Color kCircle = engine::rgba8(120, 180, 255);
constexpr engine::Color kPocket = engine::rgba8(60, 50, 100);
constexpr engine::Color kPuck = engine::rgba8(255, 200, 0);
constexpr engine::Color kRed = engine::rgba8(235, 60, 60);
constexpr engine::Color kBlue = engine::rgba8(50, 120, 240);
// As white at 60 % over the ice, but opaque: see-through triangles are blended one
// by one in software, and this marker moves every frame.
constexpr engine::Color kAim = engine::rgba8(246, 252, 255);

// Painted first: the table, then the markings on it.
constexpr int kFloorOrder = -4, kMarkOrder = -3, kTopMarkOrder = -2, kPocketOrder = -1;

engine::SceneObject& meshObject(engine::Engine& e, std::string name, engine::SceneObject* parent, glm::vec3 at,
                                std::shared_ptr<const engine::Mesh> mesh, engine::Color color, int order = 0) {
    engine::SceneObject& o = e.createObject(std::move(name), parent);
    o.transform().setLocalPosition(at);
    auto& r = o.addComponent<engine::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.color = color;
    r.sortingOrder = order;
    return o;
}

// The table never moves: its meshes go into the screen's still picture.
engine::SceneObject& fixed(engine::SceneObject& o) {
    o.getComponent<engine::MeshRenderer>()->isStatic = true;
    return o;
}

// A box cut into short blocks along its length, without the faces between
// blocks, so the painter sorts it well against the puck and mallets beside it.
engine::Mesh segmentedBox(glm::vec3 size) {
    const bool alongX = size.x >= size.z;
    const int pieces = std::max(1, static_cast<int>(std::max(size.x, size.z) / 0.12f));
    glm::vec3 piece = size;
    (alongX ? piece.x : piece.z) /= static_cast<float>(pieces);
    const engine::Mesh unit = engine::Mesh::box(piece);
    // Mesh::box's faces come as +x, -x, +y, -y, +z, -z, four corners each.
    const int endFirst = alongX ? 1 : 5, endLast = alongX ? 0 : 4;
    engine::Mesh out;
    for (int i = 0; i < pieces; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(pieces) - 0.5f;
        const glm::vec3 offset = alongX ? glm::vec3(t * size.x, 0, 0) : glm::vec3(0, 0, t * size.z);
        for (int face = 0; face < 6; ++face) {
            if ((face == endFirst && i > 0) || (face == endLast && i < pieces - 1)) continue;
            const auto base = static_cast<std::uint32_t>(out.positions.size());
            for (int k = 0; k < 4; ++k)
                out.positions.push_back(unit.positions[static_cast<std::size_t>(face * 4 + k)] + offset);
            for (int k = 0; k < 6; ++k)
                out.indices.push_back(base + unit.indices[static_cast<std::size_t>(face * 6 + k)] -
                                      static_cast<std::uint32_t>(face * 4));
        }
    }
    return out;
}

// A solid wall with its collider and its look. The collider reaches far back
// from the face the puck meets (`outward` points away from it): a puck pressed
// or set down deep into a thin wall would be pushed out of its far side.
engine::SceneObject& block(engine::Engine& e, std::string name, engine::SceneObject& parent, glm::vec3 centre,
                           glm::vec3 size, engine::Color color, glm::vec3 outward,
                           const engine::PhysicMaterial& material = railPhysicMaterial()) {
    engine::SceneObject& o = e.createObject(std::move(name), &parent);
    o.transform().setLocalPosition(centre);
    auto& c = o.addComponent<engine::BoxCollider>();
    c.size = glm::vec3(size.x, kWallColliderHeight, size.z) + glm::abs(outward) * kWallBackDepth;
    c.center = outward * (kWallBackDepth * 0.5f);
    c.material = material;
    auto& look = o.addComponent<engine::MeshRenderer>();
    look.mesh = std::make_shared<engine::Mesh>(segmentedBox(size));
    look.color = color;
    return fixed(o);
}

// A flat ring (or part of one) facing up: a marking drawn only where it shows.
engine::Mesh ringMesh(float inner, float outer, float fromDegrees, float toDegrees, int segments) {
    engine::Mesh m;
    auto at = [](float r, float degrees) {
        const float a = glm::radians(degrees);
        return glm::vec3(r * std::cos(a), 0, r * std::sin(a));
    };
    auto add = [&m](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        if (glm::cross(b - a, c - a).y < 0) std::swap(b, c);
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        m.positions.insert(m.positions.end(), {a, b, c});
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
    };
    for (int i = 0; i < segments; ++i) {
        const float a0 = fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 =
            fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i + 1) / static_cast<float>(segments);
        add(at(inner, a0), at(outer, a0), at(outer, a1));
        add(at(inner, a0), at(outer, a1), at(inner, a1));
    }
    return m;
}

engine::SceneObject& ring(engine::Engine& e, std::string name, engine::SceneObject& parent, glm::vec3 at, float inner,
                          float outer, engine::Color color, float fromDegrees = 0, float toDegrees = 360) {
    auto mesh = std::make_shared<engine::Mesh>(ringMesh(inner, outer, fromDegrees, toDegrees, 48));
    engine::SceneObject& o = meshObject(e, std::move(name), &parent, at, mesh, color, kMarkOrder);
    o.getComponent<engine::MeshRenderer>()->lit = false;
    return fixed(o);
}

// A cylinder whose top is a ring round what stands on it (a mallet's handle,
// the puck's star). A full top would reach under it, and the painter, sorting
// far to near, would lay some of the top over it.
engine::Mesh ringTopped(float radius, float height, float innerRadius, int segments) {
    const engine::Mesh whole = engine::Mesh::cylinder(radius, height, segments);
    engine::Mesh out;
    // Mesh::cylinder gives four triangles a segment, three corners each: two sides, the top's, the bottom's.
    for (std::size_t t = 0; t < whole.indices.size() / 3; ++t) {
        if (t % 4 == 2) continue;
        const auto base = static_cast<std::uint32_t>(out.positions.size());
        for (std::size_t k = 0; k < 3; ++k) out.positions.push_back(whole.positions[whole.indices[t * 3 + k]]);
        out.indices.insert(out.indices.end(), {base, base + 1, base + 2});
    }
    const engine::Mesh top = ringMesh(innerRadius, radius, 0, 360, segments);
    const auto base = static_cast<std::uint32_t>(out.positions.size());
    for (const glm::vec3& p : top.positions) out.positions.push_back(p + glm::vec3(0, height * 0.5f, 0));
    for (std::uint32_t i : top.indices) out.indices.push_back(base + i);
    return out;
}

engine::SceneObject& disc(engine::Engine& e, std::string name, engine::SceneObject& parent, glm::vec3 at, float radius,
                          engine::Color color, int order, int segments = 40) {
    auto mesh = std::make_shared<engine::Mesh>(engine::Mesh::cylinder(radius, 0.001f, segments));
    engine::SceneObject& o = meshObject(e, std::move(name), &parent, at, mesh, color, order);
    o.getComponent<engine::MeshRenderer>()->lit = false;
    return o;
}

engine::SceneObject& buildCamera(engine::Engine& e, AirHockeyTable& t) {
    // The views' places are in the rig's space: scaled up, they stand far
    // enough back and high enough to see the whole table, the near goal and
    // its rail included, through a narrow lens that makes the far end big.
    t.cameraRig = &e.createObject("CameraRig");
    t.cameraRig->transform().setLocalPosition({0, 0.2f, 0});
    t.cameraRig->transform().setLocalScale(glm::vec3(1.5f));
    engine::SceneObject& cam = e.createObject("Main Camera", t.cameraRig);
    cam.setTag("MainCamera");
    auto& camera = cam.addComponent<engine::Camera>();
    camera.orthographic = false;
    camera.fieldOfView = 60;
    camera.nearClipPlane = 0.05f;
    camera.farClipPlane = 20;
    camera.backgroundColor = kSky;
    // Behind player 1's end, looking down the table.
    cam.transform().setLocalPosition({0, 0.5f, -1.5f});
    cam.transform().setLocalEulerAngles({30, 0, 0});
    t.camera = &cam;
    return cam;
}

void frameTheTable(AirHockeyTable& t) {
    auto& framing = t.camera->addComponent<TableFraming>();
    framing.table = t.table;
    // The ice, the rails and the pockets' backs; the body under them may
    // leave the frame.
    framing.centre = {0, 0, 0};
    framing.halfExtent = {kHalfWidth + kRailThickness, kRailHeight,
                          kHalfLength + kRailThickness + kPocketDepth + 0.02f};
}

void buildSurface(engine::Engine& e, AirHockeyTable& t) {
    engine::SceneObject& table = *t.table;
    const float outerX = kHalfWidth + kRailThickness, outerZ = kHalfLength + kRailThickness;
    engine::SceneObject& surface = e.createObject("Surface", &table);
    surface.setLayer(kTableLayer);
    surface.transform().setLocalPosition({0, -0.03f, 0});
    surface.addComponent<engine::BoxCollider>().size = {2 * outerX, 0.06f, 2 * outerZ};
    auto top = std::make_shared<engine::Mesh>(engine::Mesh::box({2 * outerX, 0.06f, 2 * outerZ}));
    fixed(meshObject(e, "Look", &surface, {0, 0, 0}, top, kIce, kFloorOrder));
    // A white apron under the ice gives the table its thickness.
    auto apron = std::make_shared<engine::Mesh>(engine::Mesh::box({2 * outerX + 0.04f, 0.1f, 2 * outerZ + 0.04f}));
    fixed(meshObject(e, "Apron", &table, {0, -0.11f, 0}, apron, kApron, kFloorOrder - 1));
    t.surface = &surface;

    // Markings: the centre line and circle, and a crease in front of each goal.
    ring(e, "CentreCircle", table, {0, 0.0005f, 0}, 0.14f, 0.16f, kCircle);
    auto line = std::make_shared<engine::Mesh>(engine::Mesh::box({2 * kHalfWidth, 0.001f, 0.025f}));
    fixed(meshObject(e, "CentreLine", &table, {0, 0.001f, 0}, line, kLine, kTopMarkOrder))
        .getComponent<engine::MeshRenderer>()
        ->lit = false;
    fixed(disc(e, "CentreSpot", table, {0, 0.0012f, 0}, 0.035f, kLine, kTopMarkOrder));
    for (float end : {-1.0f, 1.0f}) {
        // A half ring opening towards the middle of the table.
        ring(e, end < 0 ? "Crease1" : "Crease2", table, {0, 0.0005f, end * kHalfLength}, 0.2f, 0.22f, kCircle,
             end < 0 ? 0.0f : 180.0f, end < 0 ? 180.0f : 360.0f);
    }
}

void buildRails(engine::Engine& e, AirHockeyTable& t) {
    engine::SceneObject& table = *t.table;
    const float y = kRailHeight * 0.5f;
    const float sideX = kHalfWidth + kRailThickness * 0.5f;
    const float length = 2 * (kHalfLength + kRailThickness);
    block(e, "Rail_Left", table, {-sideX, y, 0}, {kRailThickness, kRailHeight, length}, kRail, {-1, 0, 0});
    block(e, "Rail_Right", table, {sideX, y, 0}, {kRailThickness, kRailHeight, length}, kRail, {1, 0, 0});
    // Each end rail in two parts with the goal's mouth between them.
    const float partLength = kHalfWidth + kRailThickness - kGoalHalfWidth;
    const float partX = kGoalHalfWidth + partLength * 0.5f;
    for (int end : {1, 2}) {
        const float z = (end == 1 ? -1 : 1) * (kHalfLength + kRailThickness * 0.5f);
        const std::string side = end == 1 ? "Near" : "Far";
        const glm::vec3 back(0, 0, end == 1 ? -1 : 1);
        block(e, "Rail_" + side + "_L", table, {-partX, y, z}, {partLength, kRailHeight, kRailThickness}, kRail, back);
        block(e, "Rail_" + side + "_R", table, {partX, y, z}, {partLength, kRailHeight, kRailThickness}, kRail, back);
    }
}

engine::SceneObject& buildGoal(engine::Engine& e, AirHockeyTable& t, int number) {
    engine::SceneObject& table = *t.table;
    const float dir = number == 1 ? -1.0f : 1.0f;
    const std::string name = "Goal" + std::to_string(number);
    // The pocket behind the mouth: a dark floor, two sides and a back that
    // keep the puck until it is served again.
    const float y = kRailHeight * 0.5f;
    const float mid = kHalfLength + kRailThickness * 0.5f + kPocketDepth * 0.5f;
    engine::SceneObject& pocket = e.createObject(name + "_Pocket", &table);
    pocket.transform().setLocalPosition({0, 0, dir * mid});
    auto floor =
        std::make_shared<engine::Mesh>(engine::Mesh::box({2 * kGoalHalfWidth, 0.06f, kPocketDepth + kRailThickness}));
    fixed(meshObject(e, "Floor", &pocket, {0, -0.029f, 0}, floor, kPocket, kPocketOrder));
    // The pocket's own apron. Both have tops, drawn first: seen from high
    // up, an open apron showed the sky through it.
    auto apron = std::make_shared<engine::Mesh>(
        engine::Mesh::box({2 * kGoalHalfWidth + 2 * kRailThickness + 0.04f, 0.1f, kPocketDepth + kRailThickness + 0.02f}));
    fixed(meshObject(e, "Apron", &pocket, {0, -0.11f, dir * 0.01f}, apron, kApron, kFloorOrder - 1));
    block(e, "Back", pocket, {0, y, dir * (kPocketDepth * 0.5f + kRailThickness * 0.25f)},
          {2 * kGoalHalfWidth + 2 * kRailThickness, kRailHeight, kRailThickness}, kRail, {0, 0, dir},
          pocketPhysicMaterial());
    for (float side : {-1.0f, 1.0f})
        block(e, side < 0 ? "Side_L" : "Side_R", pocket, {side * (kGoalHalfWidth + kRailThickness * 0.5f), y, 0},
              {kRailThickness, kRailHeight, kPocketDepth + kRailThickness}, kRail, {side, 0, 0},
              pocketPhysicMaterial());

    // The trigger lies past the goal line, where the mallets never reach.
    engine::SceneObject& goal = e.createObject(name, &table);
    goal.transform().setLocalPosition({0, 0.03f, dir * (kHalfLength + 0.09f)});
    auto& trigger = goal.addComponent<engine::BoxCollider>();
    trigger.size = {2 * kGoalHalfWidth, 0.06f, 0.08f};
    trigger.isTrigger = true;
    auto& script = goal.addComponent<GoalScript>();
    script.goalNumber = number;
    goal.addComponent<engine::AudioSource>().clip = e.resources().loadClip("sounds/sfx/goal");
    // The pocket's floor lights up and fades back when the puck drops in.
    engine::SceneObject& light =
        disc(e, "GoalLight", goal, {0, -0.028f, dir * 0.0f}, kGoalHalfWidth * 0.9f, engine::rgba8(255, 230, 80), 0);
    light.transform().setLocalScale(glm::vec3(0));
    auto& anim = light.addComponent<engine::AnimationPlayer>();
    engine::AnimationClip flash;
    flash.name = "goal";
    flash.length = 0.8f;
    flash.scale = {{0, glm::vec3(0.2f)}, {0.15f, glm::vec3(1.2f, 1, 1.2f)}, {0.6f, glm::vec3(1)}, {0.8f, glm::vec3(0)}};
    anim.clips.push_back(flash);
    script.goalIndicatorAnim = engine::Ref<engine::AnimationPlayer>(&anim);
    return goal;
}

void configureGlider(engine::Rigidbody& body) {
    // Flat on the table: no falling, no tipping; swept tests so a hard shot never leaves the table.
    body.useGravity = false;
    body.constraints = engine::FreezePositionY | engine::FreezeRotationX | engine::FreezeRotationZ;
    body.collisionDetectionMode = engine::CollisionDetectionMode::Continuous;
}

void buildPuck(engine::Engine& e, AirHockeyTable& t) {
    engine::SceneObject& puck = e.createObject("Puck", t.table);
    puck.setTag("Puck");
    puck.transform().setLocalPosition({0, kHover + kPuckHeight * 0.5f, 0});
    auto& body = puck.addComponent<engine::Rigidbody>();
    configureGlider(body);
    body.mass = 0.03f;  // the balanced preset's
    body.drag = 0.1f;
    body.angularDrag = 0.5f;
    auto& collider = puck.addComponent<engine::CylinderCollider>();
    collider.radius = kPuckRadius;
    collider.height = kGliderColliderHeight;
    puck.setLayer(kGliderLayer);
    collider.material = puckPhysicMaterials()[1];
    // Its top a ring round the star, with as many sides, so their edges meet.
    constexpr int kSegments = 28;
    constexpr float kStarRadius = kPuckRadius * 0.45f;
    auto mesh = std::make_shared<engine::Mesh>(ringTopped(kPuckRadius, kPuckHeight, kStarRadius, kSegments));
    puck.addComponent<engine::MeshRenderer>().mesh = mesh;
    puck.getComponent<engine::MeshRenderer>()->color = kPuck;
    disc(e, "Star", puck, {0, kPuckHeight * 0.5f + 0.0005f, 0}, kStarRadius, engine::rgba8(255, 120, 0), 0, kSegments);
    puck.addComponent<engine::AudioSource>().clip = e.resources().loadClip("sounds/sfx/puck_wall");
    puck.addComponent<PuckScript>().SetMaxVelocity(4.15f);
    t.puck = &puck;
}

engine::SceneObject& buildMallet(engine::Engine& e, engine::SceneObject& zone, int number, engine::Color color) {
    engine::SceneObject& mallet = e.createObject("Player" + std::to_string(number), &zone);
    mallet.setTag("Mallet");
    mallet.transform().setLocalPosition({0, kHover + kMalletHeight * 0.5f, -0.25f});
    auto& body = mallet.addComponent<engine::Rigidbody>();
    configureGlider(body);
    body.constraints |= engine::FreezeRotationY;  // its own axes stay the zone's
    body.isKinematic = true;
    // Heavy and damped: an impulse of 4 per step gives the computer about 2.5 m/s.
    body.mass = 5;
    body.drag = 20;
    auto& collider = mallet.addComponent<engine::CylinderCollider>();
    collider.radius = kMalletRadius;
    collider.height = kGliderColliderHeight;
    mallet.setLayer(kGliderLayer);
    collider.material = malletPhysicMaterials()[1];
    auto base =
        std::make_shared<engine::Mesh>(ringTopped(kMalletRadius, kMalletHeight, kHandleRadius, kMalletSegments));
    auto& look = mallet.addComponent<engine::MeshRenderer>();
    look.mesh = base;
    look.color = color;
    // The handle children hold.
    auto knob = std::make_shared<engine::Mesh>(engine::Mesh::cylinder(kHandleRadius, 0.04f, kMalletSegments));
    meshObject(e, "Handle", &mallet, {0, kMalletHeight * 0.5f + 0.02f, 0}, knob,
               engine::Color(glm::vec3(color) * 0.8f, 1));
    mallet.addComponent<engine::AudioSource>().clip = e.resources().loadClip("sounds/sfx/puck_mallet");
    return mallet;
}

void buildZones(engine::Engine& e, AirHockeyTable& t) {
    for (int n : {1, 2}) {
        engine::SceneObject& zone = e.createObject("Zone" + std::to_string(n), t.table);
        // Each zone's local -z points at its own goal.
        zone.transform().setLocalPosition({0, 0, n == 1 ? -0.5f : 0.5f});
        zone.transform().setLocalEulerAngles({0, n == 1 ? 0.0f : 180.0f, 0});
        engine::SceneObject& target = e.createObject("Target" + std::to_string(n), &zone);
        target.transform().setLocalPosition({0, kHover + kMalletHeight * 0.5f, -0.25f});
        engine::SceneObject& aim =
            disc(e, "CpuTarget" + std::to_string(n), zone, {0, 0.0015f, 0}, kMalletRadius * 0.8f, kAim, kTopMarkOrder);
        aim.getComponent<engine::MeshRenderer>()->setEnabled(false);
        engine::SceneObject& mallet = buildMallet(e, zone, n, n == 1 ? kRed : kBlue);
        (n == 1 ? t.zone1 : t.zone2) = &zone;
        (n == 1 ? t.player1 : t.player2) = &mallet;
        (n == 1 ? t.target1 : t.target2) = &target;
        (n == 1 ? t.cpuTarget1 : t.cpuTarget2) = &aim;
    }
}

void buildScoreOverlay(engine::Engine& e, AirHockeyTable& t) {
    engine::SceneObject& ui = engine::createCanvas(e, "UI");
    t.ui = &ui;
    // A small plate above the table in every view: player 1 (red) left, player 2 (blue) right.
    engine::SceneObject& score = makeElement(ui, "UI_Score", {230, 84}, {0, -8}, anchor::top);
    auto& display = score.addComponent<UiScoreScript>();
    engine::Image& indent = makePanel(score, "Indent", {230, 84}, {0, 0}, engine::colors::white, 42);
    display.uiIndentImage = engine::Ref<engine::Image>(&indent);
    // Each player's disc in the colour of their mallet, with its digit.
    for (int n : {1, 2}) {
        const glm::vec2 at(n == 1 ? -56.0f : 56.0f, 0);
        makePanel(score, "Badge" + std::to_string(n), {72, 72}, at, n == 1 ? kRed : kBlue, 36);
        engine::Image& digit = makePicture(score, "Score" + std::to_string(n), "numeral/0", {60, 60}, at);
        digit.raycastTarget = false;
        (n == 1 ? display.uiScore1 : display.uiScore2) = engine::Ref<engine::SceneObject>(&digit.object());
        (n == 1 ? display.uiScore1Image : display.uiScore2Image) = engine::Ref<engine::Image>(&digit);
    }
    for (int d = 0; d <= 9; ++d) display.numericOption.push_back(engine::picture("numeral/" + std::to_string(d)));
    display.baseColor = engine::rgba8(255, 255, 248);  // pure white would draw the digits in ink
    display.scoreColor = engine::rgba8(255, 230, 60);
    t.uiScore = &score;
}

}  // namespace

AirHockeyTable buildAirHockeyTable(engine::Engine& engine) {
    engine.system<engine::Physics3D>().ignoreLayerCollision(kTableLayer, kGliderLayer);
    AirHockeyTable t;
    buildCamera(engine, t);
    t.table = &engine.createObject("Table");
    buildSurface(engine, t);
    buildRails(engine, t);
    t.goal1 = &buildGoal(engine, t, 1);
    t.goal2 = &buildGoal(engine, t, 2);
    buildZones(engine, t);
    buildPuck(engine, t);
    buildScoreOverlay(engine, t);
    frameTheTable(t);
    return t;
}

void buildAirHockeyScene(engine::Engine& engine) {
    AirHockeyTable table = buildAirHockeyTable(engine);
    addMatchObjects(engine, table);
}

void registerAirHockeyScenes(engine::Engine& engine) {
    engine.scenes().add(kAirHockeyScene, kAirHockeyBuildIndex, buildAirHockeyScene);
}

}  // namespace tumbletop
