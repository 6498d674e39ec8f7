// The music board: the third piece plays at the start, a button switches
// pieces at once, the chosen button is bright and the others dimmed.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace tumbletop
