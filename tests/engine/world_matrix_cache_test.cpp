// World matrices are kept between asks; each way of moving an object or
// relinking the hierarchy must make the next ask see the change. Each case
// reads a grandchild's world position and interface corners first (so they
// are kept), changes its grandparent, and compares with the product of the
// local matrices worked out from scratch.
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using tumbletop::testing::TestWorld;

namespace {

// Walks up from the object and puts each parent's local matrix on the left, so a grandchild gets
// grandparent * parent * child. It asks for no world matrix on the way, so a stale one cannot slip
// into the expected value.
glm::mat4 fromScratch(const SceneObject& o) {
    glm::mat4 m = o.transform().localMatrix();
    for (const SceneObject* p = o.parent(); p; p = p->parent()) m = p->transform().localMatrix() * m;
    return m;
}

// The tolerance is absolute and leaves room for the rounding that differs when the same matrices
// are multiplied in another order. EXPECT rather than ASSERT lets a failure report the remaining
// axes too.
void expectNear(glm::vec3 got, glm::vec3 want, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-3f) << what << " axis " << i;
}

struct Case {
    const char* name;
    std::function<void(SceneObject& grandparent, SceneObject& other)> change;
    // Optional set-up, run ahead of the first reading. The loop tests it before calling, because
    // calling an empty std::function throws.
    std::function<void(SceneObject& grandparent, SceneObject& other)> before = nullptr;
};

TEST(WorldMatrixCache, EveryChangeReachesTheGrandchild) {
    const Case cases[] = {
        {"local position", [](SceneObject& g, SceneObject&) { g.transform().setLocalPosition({5, -3, 1}); }},
        {"local rotation",
         [](SceneObject& g, SceneObject&) { g.transform().setLocalRotation(glm::angleAxis(0.7f, glm::vec3(0, 0, 1))); }},
        {"local scale", [](SceneObject& g, SceneObject&) { g.transform().setLocalScale({2, 3, 1}); }},
        {"local euler angles", [](SceneObject& g, SceneObject&) { g.transform().setLocalEulerAngles({0, 0, 45}); }},
        {"world position", [](SceneObject& g, SceneObject&) { g.transform().setPosition({-7, 2, 0}); }},
        {"world rotation",
         [](SceneObject& g, SceneObject&) { g.transform().setRotation(glm::angleAxis(-0.4f, glm::vec3(0, 0, 1))); }},
        {"world euler angles", [](SceneObject& g, SceneObject&) { g.transform().setEulerAngles({0, 0, 30}); }},
        {"translate", [](SceneObject& g, SceneObject&) { g.transform().translate({1, 1, 0}); }},
        {"new parent", [](SceneObject& g, SceneObject& other) { g.setParent(&other, false); }},
        {"new parent, world kept", [](SceneObject& g, SceneObject& other) {
             other.transform().setLocalScale({2, 2, 1});
             g.setParent(&other, true);
             // A reparent that keeps the world pose leaves the grandchild where it was, so without
             // this move the check for more than 0.5 of movement would fail. Other goes from (100,
             // 50) to (9, 9), which shifts what hangs below it by (-91, -41).
             other.transform().setLocalPosition({9, 9, 0});  // then the new parent moves
         }},
        {"back to the root", [](SceneObject& g, SceneObject&) { g.setParent(nullptr, false); },
         [](SceneObject& g, SceneObject& other) { g.setParent(&other, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        Engine& e = world.engine();
        SceneObject& other = e.createObject("Other");
        // Other stands far from the origin and is turned, so hanging the grandparent under it with
        // its local values unchanged moves the grandchild well past 0.5.
        other.transform().setLocalPosition({100, 50, 0});
        other.transform().setLocalEulerAngles({0, 0, 90});
        SceneObject& grandparent = e.createObject("Grandparent");
        grandparent.transform().setLocalPosition({10, 20, 0});
        SceneObject& parent = createElement(grandparent, "Parent", {40, 30}, {3, 4});
        SceneObject& child = createElement(parent, "Child", {8, 6}, {1, 2});
        // The back-to-the-root case needs the grandparent under Other before anything is read;
        // otherwise unparenting it would change nothing.
        if (c.before) c.before(grandparent, other);

        const glm::vec3 before = child.transform().position();
        // This and the position above are copies, so they still hold the old values for the
        // distance checks after the change.
        const auto cornersBefore = rectOf(child).worldCorners();
        c.change(grandparent, other);

        const glm::mat4 want = fromScratch(child);
        expectNear(child.transform().position(), glm::vec3(want[3]), "position");
        const Rect r = rectOf(child).rect();
        const auto corners = rectOf(child).worldCorners();
        // The w of 1 makes the matrix's translation apply to the rectangle's local corner. Two
        // opposite corners are compared, so a wrong size shows as well as a wrong place.
        expectNear(corners[0], glm::vec3(want * glm::vec4(r.min, 0, 1)), "bottom-left corner");
        expectNear(corners[2], glm::vec3(want * glm::vec4(r.max(), 0, 1)), "top-right corner");
        // Each change above moves the grandchild, so a kept value would show.
        EXPECT_GT(glm::distance(child.transform().position(), before), 0.5f);
        EXPECT_GT(glm::distance(corners[2], cornersBefore[2]), 0.5f);
    }
}

// A parent's rectangle (its size, anchors, placement) reaches the corners of
// an element that fills it.
TEST(WorldMatrixCache, ParentRectReachesAFillingChild) {
    const std::function<void(RectTransform&)> changes[] = {
        [](RectTransform& p) { p.sizeDelta = {80, 10}; },
        [](RectTransform& p) { p.setSize({90, 70}); },
        [](RectTransform& p) { p.anchorMin = {0, 0}; p.anchorMax = {1, 1}; },
        [](RectTransform& p) { p.setAnchoredPosition({-20, 15}); },
        [](RectTransform& p) { p.stretchToParent(); },
    };
    for (const auto& change : changes) {
        TestWorld world;
        SceneObject& root = world.engine().createObject("Root");
        // Gives the root a size, so the cases that spread the parent's anchors or stretch it have
        // something to stretch over.
        rectOf(root).sizeDelta = {200, 100};
        SceneObject& parent = createElement(root, "Parent", {40, 30}, {3, 4});
        SceneObject& child = createFilling(parent, "Child");
        const auto before = rectOf(child).worldCorners();
        // The change touches the parent alone; the child's own settings stay as they were, so its
        // corners can move only through the parent.
        change(rectOf(parent));
        const auto after = rectOf(child).worldCorners();
        // Both sides of the next comparison use the child's rect(), so a stale rectangle could
        // agree with itself. The distance check that follows rules that out.
        const glm::mat4 want = fromScratch(child);
        expectNear(after[2], glm::vec3(want * glm::vec4(rectOf(child).rect().max(), 0, 1)), "top-right corner");
        EXPECT_GT(glm::distance(after[2], before[2]), 0.5f);
    }
}

}  // namespace

namespace {

// The local matrix scales, then rotates, then moves a point.
TEST(WorldMatrixCache, LocalMatrixScalesRotatesThenMoves) {
    TestWorld world;
    SceneObject& o = world.engine().createObject("Moved");
    // A tilted axis together with an uneven, partly negative scale makes the order matter:
    // rotating before scaling would give different points.
    const glm::quat q = glm::angleAxis(0.9f, glm::normalize(glm::vec3(1, 2, 3)));
    o.transform().setLocalPosition({4, -5, 6});
    o.transform().setLocalRotation(q);
    o.transform().setLocalScale({2, 3, -0.5f});
    for (const glm::vec3 v : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1), glm::vec3(-2, 7, 3)}) {
        // For (1, 0, 0) the scale gives (2, 0, 0), q turns that, and (4, -5, 6) is added last.
        const glm::vec3 want = glm::vec3(4, -5, 6) + q * (glm::vec3(2, 3, -0.5f) * v);
        expectNear(glm::vec3(o.transform().localMatrix() * glm::vec4(v, 1)), want, "point");
        // Moved was given no parent, so its world point must equal the local result.
        expectNear(o.transform().transformPoint(v), want, "world point");
    }
}

}  // namespace
