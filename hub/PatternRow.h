#pragma once
// The mechanism the two pattern games share: a row of six places, one of
// them empty, and four answer pieces the child drags into the gap. A game
// derives from PatternRowGame, fills `pattern` and the picture lists, and
// writes its own loadGame (which row, which pictures) and openWinLayer.
//
// Rows are eight ints: the values of places 0-5, the kind code (which
// picture list shows them) and the index of the gap.
#include <array>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Sprite.h"
#include "hub/DragHint.h"
#include "hub/TouchScript.h"

namespace engine {
class AudioSource;
class Image;
}  // namespace engine

namespace tumbletop {

using PatternRow = std::array<int, 8>;
inline constexpr int kPlaces = 6;
inline constexpr int kPieces = 4;
inline constexpr int kKindColumn = 6;
inline constexpr int kGapColumn = 7;

// The values the four pieces show before they are shuffled: `offset` to
// `offset` + 3, the first replaced by the gap's value when it is not among them.
std::array<int, kPieces> answerOptions(int gapValue, int offset);

class PatternRowGame : public engine::Component {
public:
    // Scene content. A place is a slot whose child "Picture" shows its value
    // and whose child "Mark" shows that it is the gap; a piece is a picture
    // with a box collider.
    std::array<engine::Ref<engine::SceneObject>, kPieces> piezas_mov;
    std::array<engine::Ref<engine::SceneObject>, kPlaces> piezas_pattern;
    engine::Ref<engine::SceneObject> WinLayer;
    engine::Ref<engine::Image> progress;
    engine::AudioClip soundAcierto;
    engine::AudioClip soundFallo;
    engine::AudioClip soundWinIni;
    engine::AudioClip soundTouch;

    // State.
    std::array<glm::vec3, 5> piezas_pos_inicial{};
    bool _STOP_GAME = false;
    std::array<bool, kPlaces> posicionesRellenar{};
    std::array<bool, kPlaces> posicionesCorrectas{};
    int LEVEL = 0;
    std::vector<PatternRow> pattern;
    std::array<int, kPieces> options{0, 1, 2, 3};
    int POS_PIEZA_ACTUAL = -1;
    int fingerID = -1;
    // Side of the square drop zone round each place, in canvas units.
    float _RADIO = 200;
    engine::Ref<engine::AudioSource> audioSrc;

    static constexpr float kRowStep = 0.26f;

    virtual void loadGame() = 0;
    virtual engine::Routine openWinLayer(float time) = 0;

    float progressFill() const;
    // The drag the hand shows: a blank card from among the pieces to the gap.
    std::optional<DragHint::Route> hintRoute() const;

    void OnTouchBegin(const TouchData& sendObject);
    void OnTouchMove(const TouchData& sendObject);
    void OnTouchEnd(const TouchData& sendObject);

protected:
    void onEnable() override;
    void onDisable() override;
    // Records the pieces' start positions; the game's start calls it before loadGame.
    void recordPieces();
    // The picture list that shows a row of this kind.
    virtual const std::vector<engine::Sprite>& kindList(int kind) const = 0;
    // After a completed row: the row to play next (past the table's end: the visit is over).
    virtual int nextLevel() const = 0;

    // Places, pieces and options for `row` with pieces from `offset`; unlocks.
    void setUpRow(const PatternRow& row, int offset);
    engine::Sprite pictureOf(int kind, int value) const;

    template <class T>
    static void describeRow(engine::TypeBuilder<T>& t);

private:
    void showPlace(int place, bool shown);
    void judgeDrop(glm::vec2 q);
    void rowCompleted();
    const PatternRow* currentRow() const;

    glm::vec2 pressedAt_{0};  // where the held piece was picked up: a tap there makes it hop
};

template <class T>
void PatternRowGame::describeRow(engine::TypeBuilder<T>& t) {
    t.op("loadGame", &T::loadGame);
    t.op("openWinLayer", &T::openWinLayer);
    t.field("_STOP_GAME", &T::_STOP_GAME);
    t.field("LEVEL", &T::LEVEL);
    t.field("POS_PIEZA_ACTUAL", &T::POS_PIEZA_ACTUAL);
    t.field("fingerID", &T::fingerID);
    t.field("_RADIO", &T::_RADIO);
    t.property("options", [](const T& g) { return std::vector<int>(g.options.begin(), g.options.end()); });
    t.property("posicionesRellenar",
               [](const T& g) { return std::vector<bool>(g.posicionesRellenar.begin(), g.posicionesRellenar.end()); });
    t.property("posicionesCorrectas", [](const T& g) {
        return std::vector<bool>(g.posicionesCorrectas.begin(), g.posicionesCorrectas.end());
    });
    t.property("row", [](const T& g) {
        return g.LEVEL >= 0 && g.LEVEL < static_cast<int>(g.pattern.size())
                   ? std::vector<int>(g.pattern[static_cast<std::size_t>(g.LEVEL)].begin(),
                                      g.pattern[static_cast<std::size_t>(g.LEVEL)].end())
                   : std::vector<int>{};
    });
    t.property("progress", [](const T& g) { return g.progressFill(); });
    t.field("WinLayer", &T::WinLayer);
}

}  // namespace tumbletop

namespace tumbletop {

// Builds the row's scene content under `canvas` for `game`: a card with the
// six places ("Place0".."Place5", each a slot with "Picture" and the gap's
// "Mark"), the four pieces ("Piece0".."Piece3") below it, the progress bar
// and the sounds. Sizes fit a 4:3 screen as well as 16:9.
void addPatternRow(engine::SceneObject& canvas, PatternRowGame& game);

}  // namespace tumbletop
