/*
 * Builds the objects that PatternRowGame plays with and hands them over through its public fields.
 * The places come first, then the homes, then the pieces, and the order of creation decides what
 * is drawn on top. The pictures start without an image; the game's setUpRow supplies them for each
 * row. The drag hint added at the end asks the game for its route whenever it needs one.
 */
#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "hub/DragHint.h"
#include "hub/PatternRow.h"
#include "hub/SceneKit.h"

namespace tumbletop {

namespace {
constexpr float kPlaceSpacing = 140;
constexpr float kPlace = 124;
constexpr float kRowY = 90;
constexpr float kPieceSpacing = 200;
constexpr float kPiece = 132;
constexpr float kPiecesY = -215;
}  // namespace

void addPatternRow(engine::SceneObject& canvas, PatternRowGame& game) {
    makePanel(canvas, "RowCard", {kPlaceSpacing * 6 + 40, kPlace + 60}, {0, kRowY}, engine::rgba8(255, 255, 255, 230),
              36)
        .raycastTarget = false;
    for (int i = 0; i < kPlaces; ++i) {
        // Centred on the canvas: subtracting 2.5 from places 0 to 5 gives x from -350 to 350. With
        // four pieces the same sum uses 1.5.
        const float x = (static_cast<float>(i) - 2.5f) * kPlaceSpacing;
        engine::Image& slot = makePanel(canvas, "Place" + std::to_string(i), glm::vec2(kPlace), {x, kRowY},
                                        engine::rgba8(235, 242, 252), 24);
        slot.raycastTarget = false;
        // The names "Picture" and "Mark" are the ones showPlace and setUpRow look up; a changed
        // name would leave the place blank or its mark unseen.
        makePicture(slot.object(), "Picture", "", glm::vec2(kPlace - 14));
        // The gap: a bright empty slot with a question mark.
        engine::Image& mark =
            makePanel(slot.object(), "Mark", glm::vec2(kPlace), glm::vec2(0), engine::rgba8(255, 226, 110), 24);
        mark.raycastTarget = false;
        engine::Text& q =
            makeLabel(mark.object(), "Text", "?", 80, glm::vec2(kPlace), glm::vec2(0), engine::rgba8(200, 120, 20));
        q.bold = true;
        // Hidden until showPlace turns it on for the place that is the gap.
        mark.object().setActive(false);
        game.piezas_pattern[static_cast<std::size_t>(i)] = slot.object();
    }
    for (int k = 0; k < kPieces; ++k) {
        const glm::vec2 home{(static_cast<float>(k) - 1.5f) * kPieceSpacing, kPiecesY};
        makePanel(canvas, "Home" + std::to_string(k), glm::vec2(kPiece + 20), home, engine::rgba8(255, 255, 255, 150),
                  (kPiece + 20) * 0.5f)
            .raycastTarget = false;
    }
    // The pieces after every home, so a dragged piece passes over them all.
    for (int k = 0; k < kPieces; ++k) {
        const glm::vec2 home{(static_cast<float>(k) - 1.5f) * kPieceSpacing, kPiecesY};
        engine::Image& piece = makePicture(canvas, "Piece" + std::to_string(k), "", glm::vec2(kPiece), home);
        // OnTouchBegin finds a piece by this collider, so without one it could not be picked up.
        // It is as large as the picture.
        piece.object().addComponent<engine::BoxCollider2D>().size = glm::vec2(kPiece);
        game.piezas_mov[static_cast<std::size_t>(k)] = piece.object();
    }
    game.progress = makeProgressBar(canvas, "Progress", {520, 44}, {0, -40});
    engine::Engine& engine = canvas.engine();
    game.soundAcierto = engine.resources().loadClip("sounds/sfx/right");
    game.soundFallo = engine.resources().loadClip("sounds/sfx/wrong");
    game.soundWinIni = engine.resources().loadClip("sounds/sfx/goal");
    game.soundTouch = engine.resources().loadClip("sounds/sfx/pop");
    // The hint holds a Ref and tests it before each use, so once the game is gone it gets no route
    // instead of calling into a dead object.
    engine::Ref<PatternRowGame> ref(game);
    addDragHint(canvas).route = [ref]() -> std::optional<DragHint::Route> {
        return ref ? ref->hintRoute() : std::nullopt;
    };
}

}  // namespace tumbletop
