// The still part of a 3D scene (the air-hockey table) kept as one picture by
// the software painter: every frame painted over it, whole or only where it
// changed, is the frame painted triangle by triangle, while the puck and the
// mallets pass behind and in front of the rails and while the camera moves.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "airhockey/AirHockeyScene.h"
#include "airhockey/MatchTables.h"
#include "engine/backend/sdl/SdlPainter.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/SceneDraw.h"
#include "tests/desktop/SoftwareTarget.h"
#include "tests/support/TestWorld.h"

namespace {

using tumbletop::testing::differingPixels;
using tumbletop::testing::SoftwareTarget;
using tumbletop::testing::TestWorld;

std::size_t triangleCount(const engine::DrawList& list) {
    std::size_t n = 0;
    for (const engine::DrawShape* s : list.all<engine::DrawShape>()) n += s->triangles.size() / 3;
    return n;
}

// The same frame with nothing marked static: one shape painted in order.
engine::DrawList paintedInOrder(engine::Engine& e) {
    std::vector<engine::MeshRenderer*> marked;
    for (engine::MeshRenderer* r : e.findObjectsOfType<engine::MeshRenderer>())
        if (r->isStatic) marked.push_back(r), r->isStatic = false;
    engine::DrawList list = engine::buildDrawList(e);
    for (engine::MeshRenderer* r : marked) r->isStatic = true;
    return list;
}

struct ViewCase {
    const char* name;
    int view;
    bool cameraGlides;  // the first frames move the camera a little each time
    friend void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }
};

class StillTable : public ::testing::TestWithParam<ViewCase> {};

TEST_P(StillTable, FramesOverTheKeptPictureAreTheTablePaintedInOrder) {
    const ViewCase& c = GetParam();
    tumbletop::AirHockeyTable table;
    TestWorld w({.registerScenes = [&table](engine::Engine& e) {
        e.scenes().add("Table", 30, [&table](engine::Engine& en) { table = tumbletop::buildAirHockeyTable(en); });
    }});
    w.load("Table");
    const tumbletop::airhockey::CameraView& view = tumbletop::airhockey::kCameraViews[static_cast<std::size_t>(c.view)];
    table.camera->transform().setLocalPosition(view.position);
    table.camera->transform().setLocalEulerAngles(view.eulerAngles);
    // Hard at a corner, so it comes back along the rails.
    table.puck->getComponent<engine::Rigidbody>()->setVelocity({3, 0, -2.5f});

    SoftwareTarget kept(w.engine(), 1280, 800), inOrder(w.engine(), 1280, 800);
    engine::DrawList shown;
    int framesWithAPicture = 0, framesRepaintingTheRails = 0;
    for (int i = 0; i < 80; ++i) {
        const float t = static_cast<float>(i) * 0.05f;
        for (engine::SceneObject* mallet : {table.player1, table.player2}) {
            engine::SceneObject& zone = *mallet->parent();
            const glm::vec3 local(0.45f * std::sin(t * 3), 0.017f, -0.3f + 0.2f * std::cos(t * 2));
            mallet->getComponent<engine::Rigidbody>()->movePosition(zone.transform().transformPoint(local));
        }
        if (c.cameraGlides && i < 20)
            table.camera->transform().setLocalPosition(view.position + glm::vec3(0, 0.01f * static_cast<float>(i), 0));
        w.frame();
        engine::DrawList list = engine::buildDrawList(w.engine());
        const engine::DrawList reference = paintedInOrder(w.engine());
        framesRepaintingTheRails += triangleCount(list) > triangleCount(reference);
        kept.paint(list, i > 0 ? &shown : nullptr);  // as the window paints: only what changed
        inOrder.paint(reference);
        framesWithAPicture += kept.painter.keepsStillPicture();
        ASSERT_EQ(differingPixels(kept.surface, inOrder.surface), 0) << "frame " << i;
        shown = std::move(list);
    }
    EXPECT_GE(framesWithAPicture, c.cameraGlides ? 55 : 75);
    EXPECT_GT(framesRepaintingTheRails, 0) << "nothing passed in front of the moving pieces";
}

INSTANTIATE_TEST_SUITE_P(Views, StillTable,
                         ::testing::Values(ViewCase{"AttractCorner", 0, false}, ViewCase{"BehindPlayer1", 2, false},
                                           ViewCase{"Low", 1, true}, ViewCase{"Top", 4, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// A window that is not the screen's size paints the screen into a texture
// first: the kept picture is made and copied there as well.
TEST(StillTable, PaintedIntoATextureAsALetterboxedWindowDoesItIsTheSame) {
    tumbletop::AirHockeyTable table;
    TestWorld w({.registerScenes = [&table](engine::Engine& e) {
        e.scenes().add("Table", 30, [&table](engine::Engine& en) { table = tumbletop::buildAirHockeyTable(en); });
    }});
    w.load("Table");
    table.puck->getComponent<engine::Rigidbody>()->setVelocity({2, 0, 3});
    SoftwareTarget window(w.engine(), 1280, 800, false), inOrder(w.engine(), 1280, 800, false);
    SDL_Texture* screen =
        SDL_CreateTexture(window.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1280, 800);
    ASSERT_NE(screen, nullptr) << SDL_GetError();
    SDL_SetTextureBlendMode(screen, SDL_BLENDMODE_NONE);
    for (int i = 0; i < 6; ++i) {
        w.frame();
        SDL_SetRenderTarget(window.renderer, screen);
        window.painter.paint(engine::buildDrawList(w.engine()));
        SDL_SetRenderTarget(window.renderer, nullptr);
        SDL_RenderCopy(window.renderer, screen, nullptr, nullptr);
        SDL_RenderFlush(window.renderer);
        inOrder.paint(paintedInOrder(w.engine()));
        ASSERT_EQ(differingPixels(window.surface, inOrder.surface, true), 0) << "frame " << i;
    }
    EXPECT_TRUE(window.painter.keepsStillPicture());
    SDL_DestroyTexture(screen);
}

}  // namespace
