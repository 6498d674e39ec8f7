/*
 * Tells the engine how to open the mini-games: the templates go in first, then a name, a build
 * index and a builder function for each scene. The builders are just passed along here, not
 * called. A second function clears the class-level state that some of the game classes keep.
 */
#include "minigames/MinigameScenes.h"

#include "engine/core/Engine.h"
#include "minigames/balls/BallsScene.h"
#include "minigames/differences/DifferenceTemplates.h"
#include "minigames/differences/DifferencesScene.h"
#include "minigames/different/DifferentScene.h"
#include "minigames/dots/DotTemplates.h"
#include "minigames/dots/DotsScene.h"
#include "minigames/jump/JumpScene.h"
#include "minigames/languages/LanguagesScene.h"
#include "minigames/maze/MazeScene.h"
#include "minigames/music/MusicScene.h"
#include "minigames/paint/PaintCanvas.h"
#include "minigames/paint/PaintScene.h"
#include "minigames/paint/PaletteDialog.h"
#include "minigames/patterns/PatternsScene.h"
#include "minigames/patternsmath/PatternsMathScene.h"
#include "minigames/scales/ScalesScene.h"
#include "minigames/shapes/ShapesScene.h"
#include "minigames/shapes/ShapesSheet.h"
#include "minigames/xylophone/Game2_Xilofono.h"
#include "minigames/xylophone/XylophoneScene.h"

namespace tumbletop {

// Sorted by build index.
void registerMinigameScenes(engine::Engine& engine) {
    registerDifferenceTemplates(engine);
    registerDotTemplates(engine);
    // For the games the index is the number in the name plus 3, as with Game1 at 4 and Game15 at
    // 18. This list has no Game3, so it skips index 6.
    engine.scenes().add("Game1_Differences", 4, buildDifferencesScene);
    engine.scenes().add("Game2_Xilofono", 5, buildXylophoneScene);
    engine.scenes().add("Game4_Different", 7, buildDifferentScene);
    engine.scenes().add("Game5_Shapes", 8, buildShapesScene);
    engine.scenes().add("Game6_Dots", 9, buildDotsScene);
    engine.scenes().add("Game7_Patterns", 10, buildPatternsScene);
    engine.scenes().add("Game8_Math", 11, buildScalesScene);
    engine.scenes().add("Game9_Maze", 12, buildMazeScene);
    engine.scenes().add("Game10_Balls", 13, buildBallsScene);
    engine.scenes().add("Game11_Paint", 14, buildPaintScene);
    engine.scenes().add("Game12_Jump", 15, buildJumpScene);
    engine.scenes().add("Game13_PatternsMath", 16, buildPatternsMathScene);
    engine.scenes().add("Game14_Languages", 17, buildLanguagesScene);
    engine.scenes().add("Game15_Music", 18, buildMusicScene);
    // Review sheets, not reached from the menu.
    engine.scenes().add("ShapesSheet", 101, buildShapesSheet);
}

// Class-level values outlive the objects of a scene, so a game class that gains such a value needs
// its own reset call here, or the old value carries over.
void resetMinigameClassState() {
    Game2_Xilofono::resetClassState();
    PaintCanvas::resetClassState();
    PaintPath::resetClassState();
}

}  // namespace tumbletop
