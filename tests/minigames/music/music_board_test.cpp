// The music board: the third piece plays at the start, a button switches
// pieces at once, the chosen button is bright and the others dimmed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Graphic.h"
#include "minigames/music/Game15_Music.h"
#include "tests/minigames/MinigameWorld.h"

namespace tumbletop {
namespace {

using testing::MinigameWorld;

std::string buttonPath(int i) {
    return "Canvas/MusicBoard/Button" + std::to_string(i);
}

void expectChosen(MinigameWorld& w, int chosen, const std::string& clip) {
    auto* game = w.get<Game15_Music>("Canvas/MusicBoard");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->CURRENT, chosen);
    EXPECT_TRUE(game->audioSrc->isPlaying());
    EXPECT_EQ(game->audioSrc->clip.name, clip);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(w.get<engine::Image>(buttonPath(i))->color.a, i == chosen ? 1.0f : 0.5f) << i;
}

TEST(MusicBoard, StartsTheThirdPieceAndSwitchesAtOnce) {
    MinigameWorld w;
    w.load("Game15_Music");
    w.frames(2);
    expectChosen(w, 2, "sounds/music/twinkle");
    ASSERT_EQ(w.sounds().size(), 1u);
    EXPECT_TRUE(w.sounds()[0].length > 5) << "the pieces are synthesized at build time";

    w.advance(1);
    ASSERT_TRUE(w.click(buttonPath(0)));
    w.frame();
    expectChosen(w, 0, "sounds/music/mary_lamb");
    ASSERT_EQ(w.sounds().size(), 2u);
    EXPECT_GE(w.sounds()[0].cutAt, 0) << "the first piece stops when the second starts";

    // The chosen button again does not restart its piece; an unknown one is ignored.
    w.advance(1);
    ASSERT_TRUE(w.click(buttonPath(0)));
    w.get<Game15_Music>("Canvas/MusicBoard")->call("onClickElement", 7);
    w.get<Game15_Music>("Canvas/MusicBoard")->call("onClickElement", -1);
    w.frame();
    expectChosen(w, 0, "sounds/music/mary_lamb");
    EXPECT_EQ(w.sounds().size(), 2u);
    EXPECT_TRUE(w.logged("Game15_Music: there is no piece 7"));

    ASSERT_TRUE(w.click(buttonPath(3)));
    w.frame();
    expectChosen(w, 3, "sounds/music/ode_to_joy");
}

// Where a button's picture is and how it leans, as the child sees it.
glm::vec3 poseOf(MinigameWorld& w, int i) {
    engine::SceneObject* o = w.find(buttonPath(i));
    return {glm::vec2(o->transform().position()), o->transform().localEulerAngles().z};
}

TEST(MusicBoard, TheChosenPictureDancesWhileItsPiecePlaysAndTheOthersStayPut) {
    MinigameWorld w;
    w.load("Game15_Music");
    std::vector<glm::vec3> rest;  // as the scene placed them, before the first frame
    for (int i = 0; i < 4; ++i) rest.push_back(poseOf(w, i));
    auto spread = [&](int i, std::vector<glm::vec3>& seen) {
        float hop = 0, sway = 0;
        for (const glm::vec3& p : seen) {
            hop = std::max(hop, std::abs(p.y - rest[static_cast<std::size_t>(i)].y));
            sway = std::max(sway, std::abs(std::remainder(p.z, 360.0f)));
        }
        return glm::vec2(hop, sway);
    };
    std::vector<std::vector<glm::vec3>> seen(4);
    for (int f = 0; f < 120; ++f) {  // two seconds: more than two beats of every piece
        w.frame();
        for (int i = 0; i < 4; ++i) seen[static_cast<std::size_t>(i)].push_back(poseOf(w, i));
    }
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 moved = spread(i, seen[static_cast<std::size_t>(i)]);
        if (i == 2) {
            EXPECT_GT(moved.x, 10) << "the playing piece's picture hops";
            EXPECT_GT(moved.y, 3) << "and sways";
        } else {
            EXPECT_EQ(moved, glm::vec2(0)) << i;
        }
    }
    // Another piece: the last picture comes to rest where it was, the new one dances.
    ASSERT_TRUE(w.click(buttonPath(0)));
    w.frames(20);
    EXPECT_EQ(poseOf(w, 2), rest[2]);
    EXPECT_NE(poseOf(w, 0), rest[0]);
    // Stopped, nothing dances.
    w.get<Game15_Music>("Canvas/MusicBoard")->audioSrc->stop();
    w.frames(2);
    EXPECT_EQ(poseOf(w, 0), rest[0]);
}

}  // namespace
}  // namespace tumbletop
