// The facade's scene object as the app's first scene places it: the
// component and its two dialogs on an interface layer above every screen.
#include "ads/AdEmpty.h"
#include "ads/Widgets.h"
#include "engine/ui/Canvas.h"

namespace tumbletop {

namespace {
// Above the game screens and their overlays, below the simulated host's placeholders.
constexpr int kDialogLayerOrder = 900;

engine::SceneObject& dialogFrame(engine::SceneObject& parent, std::string name, const std::string& picture) {
    engine::SceneObject& dialog = widgets::filling(parent, std::move(name));
    widgets::backdrop(dialog);
    engine::SceneObject& card = widgets::element(dialog, "Card", {760, 460});
    widgets::panel(card, widgets::palette::card, 36);
    engine::SceneObject& icon = widgets::element(card, "Picture", {120, 120}, {0, 140});
    icon.addComponent<engine::Image>().sprite = engine::picture(picture);
    icon.getComponent<engine::Image>()->raycastTarget = false;
    dialog.setActive(false);
    return dialog;
}

void yesNoButtons(engine::SceneObject& dialog, std::string yesText, std::string noText) {
    const glm::vec2 size{240, 150};
    widgets::pictureButton(dialog, "Button_Yes", "ui/check", std::move(yesText), widgets::palette::yes, size,
                           {-150, -120});
    widgets::pictureButton(dialog, "Button_No", "ui/cross", std::move(noText), widgets::palette::no, size, {150, -120});
}
}  // namespace

engine::SceneObject& createAdFacadeObject(engine::Engine& engine) {
    engine::SceneObject& root = engine::createCanvas(engine, AdEmpty::kObjectName, kDialogLayerOrder);
    engine::SceneObject& custom = widgets::filling(root, "CustomCanvas");
    engine::SceneObject& panel = widgets::filling(custom, "Panel");

    engine::SceneObject& loop = dialogFrame(panel, "LoopDialog", "ui/video");
    widgets::label(loop, "Text_Dialog", "要看一段小视频吗？", 44, {680, 90}, {0, 30});
    yesNoButtons(loop, "看视频", "不看了");

    engine::SceneObject& reward = dialogFrame(panel, "RewardDialog", "ui/gift");
    widgets::label(reward, "Text_Dialog", "观看视频获得奖励", 44, {680, 90}, {0, 30});
    yesNoButtons(reward, "看视频", "不看了");

    // Last, so that the dialogs exist when the component wakes outside a scene build.
    root.addComponent<AdEmpty>();
    return root;
}

}  // namespace tumbletop
