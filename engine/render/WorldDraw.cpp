// The world half of the draw list: what the main camera sees.
#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/KindCache.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderers.h"
#include "engine/render/SceneDraw.h"
#include "engine/render/StillSplit.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// The camera's projection, computed once per frame.
struct View {
    // Built once per appendWorld call from the main camera and read-only from then on, so that
    // everything in one list is projected through the same matrices.
    glm::mat4 view{1}, viewProj{1};
    glm::vec2 screen{1};
    bool orthographic = true;
    float orthographicSize = 5, tanHalfFov = 0.577f, nearPlane = 0.3f;
    glm::vec3 cameraPosition{0};

    explicit View(const Camera& c, glm::vec2 screenSize)
        : view(c.viewMatrix()),
          viewProj(c.projectionMatrix() * c.viewMatrix()),
          screen(screenSize),
          orthographic(c.orthographic),
          orthographicSize(c.orthographicSize),
          tanHalfFov(std::tan(glm::radians(c.fieldOfView) * 0.5f)),
          nearPlane(c.nearClipPlane),
          cameraPosition(c.transform().position()) {}

    // Screen pixels (origin bottom-left) and the distance along the camera's forward axis.
    glm::vec3 project(glm::vec3 world) const {
        // Turns a world point into pixels through clip space: on a screen 800 wide, a normalised x
        // of 0 lands at (0 + 1) * 0.5 * 800 = 400. Points behind a perspective camera still get
        // coordinates, but meaningless ones, so callers test the depth with visible().
        glm::vec4 clip = viewProj * glm::vec4(world, 1);
        // A point in the camera's own plane has w = 0, and dividing by it would spread infinities
        // into the picture.
        float w = clip.w == 0 ? 1.0f : clip.w;
        glm::vec2 ndc = glm::vec2(clip) / w;
        // Taken from the view matrix and not from clip space, so it stays linear in world units
        // and can be compared with nearPlane.
        float depth = (view * glm::vec4(world, 1)).z;
        return {(ndc + glm::vec2(1)) * 0.5f * screen, depth};
    }
    float pixelsPerUnit(float depth) const {
        // The orthographic size is half the visible height: size 5 on a screen 1000 high gives
        // 1000 / 10 = 100 pixels per unit at every depth.
        if (orthographic) return screen.y / (2 * orthographicSize);
        // The clamp to the near plane keeps the divisor from reaching zero or turning negative for
        // points at or behind the eye.
        return screen.y / (2 * std::max(depth, nearPlane) * tanHalfFov);
    }
    // Orthographic views reject nothing by depth, not even what lies behind the camera.
    bool visible(float depth) const { return orthographic || depth > nearPlane; }
};

// One sprite, line or particle system waiting to be sorted. Its commands stay together, so two
// particle systems never interleave particle by particle. The sequence is the place in visiting
// order and settles ties.
struct Item {
    int order;
    float depth;
    std::size_t sequence;
    std::vector<DrawCommand> commands;
};

// Mesh triangles are sorted one by one, not per mesh, so that meshes reaching into each other
// still paint far to near. The depth is the mean of the three corners.
struct MeshTriangle {
    int order;
    float depth;
    PaintedTriangle painted;
};

// Needs a unit normal. The factor runs from 0.55, for faces at right angles to the light or turned
// from it, to 1 for those facing it squarely. Alpha passes through unchanged, because splitStill
// decides by it whether a triangle is opaque.
Color shaded(Color c, glm::vec3 normal, bool lit) {
    if (!lit) return c;
    static const glm::vec3 light = glm::normalize(glm::vec3(0.3f, 1.0f, -0.5f));
    float k = 0.55f + 0.45f * std::max(0.0f, glm::dot(normal, light));
    return Color(glm::vec3(c) * k, c.a);
}

// The caller has already checked that r.mesh is set. Triangles are tested in world space and
// appended only once they pass every test.
void addMesh(const View& view, const MeshRenderer& r, std::vector<MeshTriangle>& out) {
    const Mesh& mesh = *r.mesh;
    const glm::mat4 world = r.transform().localToWorldMatrix();
    // Leftover indices that make no full triangle are ignored: with 7 indices the loop runs for i
    // = 0 and 3 and stops at 6.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        glm::vec3 p[3];
        Color colour[3];
        bool ok = true;
        for (int k = 0; k < 3; ++k) {
            std::uint32_t index = mesh.indices[i + static_cast<std::size_t>(k)];
            // One bad index drops its whole triangle, and the rest of the mesh is still drawn.
            if (index >= mesh.positions.size()) {
                ok = false;
                break;
            }
            p[k] = glm::vec3(world * glm::vec4(mesh.positions[index], 1));
            // The colour list may be shorter than the positions, or empty; vertices beyond its end
            // take the renderer's colour alone.
            colour[k] = index < mesh.colors.size() ? mesh.colors[index] * r.color : r.color;
        }
        if (!ok) continue;
        glm::vec3 normal = glm::cross(p[1] - p[0], p[2] - p[0]);
        // The cross product's length is twice the triangle's area. A collapsed triangle has no
        // direction, and normalising it would give NaN.
        if (glm::length(normal) < 1e-9f) continue;
        normal = glm::normalize(normal);
        glm::vec3 centre = (p[0] + p[1] + p[2]) / 3.0f;
        // In an orthographic view the direction to the eye is the same everywhere: the camera's
        // forward axis turned into world space (w = 0 leaves out its position) and negated. In
        // perspective it differs for each triangle.
        glm::vec3 towardsEye = view.orthographic ? -glm::vec3(glm::inverse(view.view) * glm::vec4(0, 0, 1, 0))
                                                 : view.cameraPosition - centre;
        if (glm::dot(normal, towardsEye) <= 0) continue;  // a back face
        MeshTriangle t{};
        float depth = 0;
        for (int k = 0; k < 3; ++k) {
            glm::vec3 s = view.project(p[k]);
            // Nothing is clipped at the near plane: a single corner that fails the test removes
            // the whole triangle.
            if (!view.visible(s.z)) ok = false;
            depth += s.z / 3;
            t.painted.v[k] = geometry::Vertex{glm::vec2(s), geometry::kSolid, shaded(colour[k], normal, r.lit)};
        }
        if (!ok) continue;
        t.order = r.sortingOrder;
        t.depth = depth;
        t.painted.still = r.isStatic;
        out.push_back(t);
    }
}

// Whether a component is one of the kinds drawn in the world, answered once per
// concrete type: most components (games, cameras, colliders) are none of them,
// and four failed casts for each of them every frame were a tenth of a frame.
bool drawnInWorld(const Component& c) {
    // The answer is kept per type, so the test may depend on nothing but the type; enabled() is
    // therefore asked separately in appendWorld. A new drawable kind must be added both here and
    // to the chain of casts there.
    return kindOf(c, [](const Component& k) {
        return dynamic_cast<const MeshRenderer*>(&k) || dynamic_cast<const SpriteRenderer*>(&k) ||
               dynamic_cast<const LineRenderer*>(&k) || dynamic_cast<const ParticleSystem*>(&k);
    });
}

// Corners run bottom left, top left, top right, bottom right, the same order particleCommands uses
// for its quads. A size of (2, 1) puts them at x = -1 and 1, y = -0.5 and 0.5 before the object's
// transform.
DrawPicture spritePicture(const View& view, const SpriteRenderer& r, float& depth) {
    const Transform& t = r.transform();
    glm::vec2 h = r.size * 0.5f;
    const glm::vec3 local[4] = {{-h.x, -h.y, 0}, {-h.x, h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0}};
    const glm::mat4 world = t.localToWorldMatrix();  // once, not once per corner
    DrawPicture pic;
    for (int k = 0; k < 4; ++k)
        pic.quad[static_cast<std::size_t>(k)] = glm::vec2(view.project(glm::vec3(world * glm::vec4(local[k], 1))));
    // The fourth matrix column is the object's origin, so a tilted sprite sorts by its centre and
    // not by a corner.
    depth = view.project(glm::vec3(world[3])).z;
    pic.sprite = r.sprite;
    pic.color = r.color;
    pic.flipX = r.flipX;
    pic.preserveAspect = true;
    return pic;
}

}  // namespace

// A particle system's particles as commands, given where each one lands on the screen.
std::vector<DrawCommand> particleCommands(const ParticleSystem& ps, const std::vector<glm::vec3>& screen,
                                          const std::vector<float>& pixelsPerUnit) {
    // Both lists run parallel to the particles, and pixelsPerUnit needs a value for each entry of
    // screen, as only the length of screen is checked.
    std::vector<DrawCommand> out;
    DrawShape dots;
    const auto& particles = ps.particles();
    for (std::size_t i = 0; i < particles.size() && i < screen.size(); ++i) {
        const Particle& p = particles[i];
        // The particle's size is a diameter: 0.2 at 100 pixels per unit gives a radius of 10
        // pixels.
        float radius = p.size * pixelsPerUnit[i] * 0.5f;
        // Also removes particles in front of the near plane, for which appendWorld passes a scale
        // of 0.
        if (radius <= 0.05f) continue;
        // Without a sprite all dots are gathered into one shape, so the whole system costs a
        // single draw command.
        if (!ps.sprite.valid()) {
            auto d = geometry::disc(glm::vec2(screen[i]), glm::vec2(radius), p.color);
            dots.triangles.insert(dots.triangles.end(), d.begin(), d.end());
            continue;
        }
        float a = glm::radians(p.spin * p.age);
        // x is the half-width turned by the spin, y the same vector a quarter turn further: at
        // angle 0 they are (radius, 0) and (0, radius).
        glm::vec2 x(std::cos(a) * radius, std::sin(a) * radius), y(-x.y, x.x), c(screen[i]);
        DrawPicture pic;
        pic.quad = {c - x - y, c - x + y, c + x + y, c + x - y};
        pic.sprite = ps.sprite;
        pic.color = p.color;
        pic.preserveAspect = true;
        out.emplace_back(std::move(pic));
    }
    if (!dots.triangles.empty()) out.emplace_back(std::move(dots));
    return out;
}

void appendWorld(Engine& engine, DrawList& list) {
    Camera* camera = Camera::main(engine);
    // With no main camera the list is left as it came.
    if (!camera) return;
    const View view(*camera, glm::vec2(static_cast<float>(list.width), static_cast<float>(list.height)));
    std::vector<Item> items;
    std::vector<MeshTriangle> triangles;

    // The lambda receives itself to recurse. An inactive or dying object ends the walk there,
    // which hides its children too.
    auto visit = [&](auto& self, SceneObject& o) -> void {
        if (!o.activeSelf() || o.isDestroying()) return;
        for (const auto& c : o.components()) {
            if (!c->enabled() || !drawnInWorld(*c)) continue;
            Component* comp = c.get();
            if (auto* m = dynamic_cast<MeshRenderer*>(comp)) {
                if (m->mesh) addMesh(view, *m, triangles);
            } else if (auto* s = dynamic_cast<SpriteRenderer*>(comp)) {
                float depth = 0;
                DrawPicture pic = spritePicture(view, *s, depth);
                if (view.visible(depth)) items.push_back(Item{s->sortingOrder, depth, items.size(), {pic}});
            } else if (auto* l = dynamic_cast<LineRenderer*>(comp)) {
                std::vector<glm::vec2> points;
                float depth = 0;
                for (const glm::vec3& p : l->positions) {
                    glm::vec3 at = view.project(l->useWorldSpace ? p : l->transform().transformPoint(p));
                    points.emplace_back(at);
                    // The line sorts by the mean depth of its points, and one width, measured at
                    // that depth, serves its full length. An empty line never enters the loop, so
                    // there is no division by zero.
                    depth += at.z / static_cast<float>(l->positions.size());
                }
                float width = l->width * view.pixelsPerUnit(depth);
                items.push_back(Item{l->sortingOrder,
                                     depth,
                                     items.size(),
                                     {DrawShape{geometry::strokePolyline(points, width, l->color, l->loop)}}});
            } else if (auto* ps = dynamic_cast<ParticleSystem*>(comp)) {
                std::vector<glm::vec3> screen;
                std::vector<float> ppu;
                for (const Particle& p : ps->particles()) {
                    screen.push_back(view.project(p.position));
                    // Hidden particles keep a place with scale 0 instead of being left out, or the
                    // indices would no longer match the particles.
                    ppu.push_back(view.visible(screen.back().z) ? view.pixelsPerUnit(screen.back().z) : 0.0f);
                }
                float depth = view.project(ps->transform().position()).z;
                items.push_back(Item{0, depth, items.size(), particleCommands(*ps, screen, ppu)});
            }
        }
        for (std::size_t i = 0; i < o.childCount(); ++i) self(self, *o.child(i));
    };
    // Roots with a Canvas are passed over here, since appendInterface draws the interface.
    for (SceneObject* root : engine.roots())
        if (!firstOfKind<Canvas>(*root)) visit(visit, *root);

    if (!triangles.empty()) {
        // Within one sorting order the farther triangle comes first, the painting order splitStill
        // relies on: depths 3 and 8 in order 0 come out as 8, 3, and a triangle of order 1 follows
        // both whatever its depth.
        std::stable_sort(triangles.begin(), triangles.end(), [](const MeshTriangle& a, const MeshTriangle& b) {
            return a.order != b.order ? a.order < b.order : a.depth > b.depth;
        });
        std::vector<PaintedTriangle> inOrder;
        inOrder.reserve(triangles.size());
        for (const auto& t : triangles) inOrder.push_back(t.painted);
        StillSplit split = splitStill(inOrder, list.width, list.height);
        // The still part must come before the rest, which is meant to be painted over it.
        if (!split.still.empty()) list.commands.emplace_back(DrawShape{std::move(split.still), true});
        if (!split.over.empty()) list.commands.emplace_back(DrawShape{std::move(split.over)});
    }
    // Items follow the meshes in the list, so a sprite paints over a mesh even when it lies
    // farther away.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });
    for (auto& item : items)
        for (auto& c : item.commands) list.commands.push_back(std::move(c));
}

}  // namespace engine
