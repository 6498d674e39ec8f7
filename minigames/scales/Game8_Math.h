#pragma once
// Balance-scale sums: four scales, each showing a picture and a number, a
// sum or a difference. The child drags the matching picture onto a scale to
// add a copy (nine at most) and taps a copy to take the last one off; every
// change speaks the new count, a scale with the right count turns green, and
// all four right at once win. A mode layer chooses numbers, sums or
// differences first.
#include <array>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "hub/DragHint.h"
#include "hub/TouchScript.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace tumbletop {

class Game8_Math : public engine::ComponentOf<Game8_Math> {
public:
    static constexpr int kScales = 4;
    static constexpr int kMostCopies = 9;

    // Scene content.
    std::array<engine::Sprite, kScales> arrayTexturas;
    std::array<engine::Ref<engine::SceneObject>, kScales> piezas_mov;
    std::array<engine::Ref<engine::Text>, kScales> arrayTextResultados;
    std::array<engine::Ref<engine::SceneObject>, kScales> grid;
    std::array<engine::Ref<engine::SceneObject>, kScales> fondoBascula;
    std::array<engine::Ref<engine::SceneObject>, kScales> objectiu;
    engine::Ref<engine::SceneObject> WinLayer;
    engine::Ref<engine::SceneObject> GameModeLayer;
    engine::AudioClip soundAcierto;
    engine::AudioClip soundFallo;
    engine::AudioClip soundWinIni;

    // State.
    std::array<glm::vec3, kScales> piezas_pos_inicial{};
    bool _STOP_GAME = false;
    std::array<bool, kScales> arrayAciertosPanel{};
    std::array<int, kScales> arrayCantitats{};
    int POS_PIEZA_ACTUAL = -1;
    int fingerID = -1;
    std::vector<engine::AudioClip> arraySonidoNumeros;
    engine::Ref<engine::AudioSource> audioSrc;
    int MODO_JUEGO = 0;
    // Until a mode is chosen there are no targets, so drags and taps do nothing.
    bool modeChosen = false;

    // A piece's name is its picture's: the catalogue name after the last '/'.
    static std::string pictureName(const engine::Sprite& sprite);

    void loadGame(int modo);
    void OnTouchBegin(const TouchData& sendObject);
    void OnTouchMove(const TouchData& sendObject);
    void OnTouchEnd(const TouchData& sendObject);
    void actualizarBasculas(int bascula, int cantitat);
    void deleteElement(int bascula);
    engine::Routine openWinLayer(float time);

    // Copies on scale k that are not being destroyed this frame.
    int liveCopies(int bascula) const;
    // The drag the hand shows: the first piece to the scale of its picture.
    std::optional<DragHint::Route> hintRoute() const;

    static void describe(engine::TypeBuilder<Game8_Math>& t);

protected:
    void onEnable() override;
    void onDisable() override;
    void start() override;

private:
    void addCopy(int bascula);
    engine::SceneObject* lastLiveCopy(int bascula) const;

    glm::vec2 pressedAt_{0};  // where the held piece was picked up: a tap there makes it hop
};

}  // namespace tumbletop
