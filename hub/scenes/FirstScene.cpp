// The app's first scene: the process-wide ad facade and a big start button.
#include "ads/AdEmpty.h"
#include "hub/HubScenes.h"
#include "hub/MenuButtons.h"
#include "hub/SceneKit.h"

namespace tumbletop {

// Builds the start screen on a canvas without a touch dispatcher, since its one control is a
// button. Pictures are placed by offsets from the canvas centre.
void buildFirstScene(engine::Engine& engine) {
    createAdFacadeObject(engine);

    engine::SceneObject& canvas = createSkyCanvas(engine);
    engine::Text& title = makeLabel(canvas, "Title", "Tumbletop", 120, {900, 160}, {0, 170}, engine::colors::white);
    title.bold = true;
    title.outline = true;
    makePicture(canvas, "Friends", "animal/bunny", {130, 130}, {-330, -210});
    makePicture(canvas, "Balloon", "ui/balloon", {120, 120}, {330, -200});

    engine::Button& start = makeButton(canvas, "StartButton", "ui/play", {260, 260}, {0, -60});
    // GameMenu lives on the button's own object, and the click reaches its StartGame operation by
    // name.
    GameMenu& menu = start.object().addComponent<GameMenu>();
    start.onClick.addCall(menu, "StartGame");
}

}  // namespace tumbletop
