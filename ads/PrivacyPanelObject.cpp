// The privacy panel's scene object: the list of three privacy texts and the
// full-screen reading view, on an interface layer above the screens.
#include "ads/AdEmpty.h"
#include "ads/ExtraInfoModule.h"
#include "ads/ScrollingText.h"
#include "ads/Widgets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace tumbletop {

namespace {
constexpr int kPrivacyLayerOrder = 800;
constexpr float kBandHeight = 110;  // reading view: room for the back button above the text and below it

engine::SceneObject& listPanel(engine::SceneObject& root, ExtraInfoModule& module) {
    engine::SceneObject& list = widgets::filling(root, "ExtraInfoPanel");
    widgets::backdrop(list);
    engine::SceneObject& card = widgets::element(list, "Card", {920, 520});
    widgets::panel(card, widgets::palette::card, 36);
    widgets::label(list, "Title", "隐私信息", 48, {700, 80}, {0, 180}).bold = true;
    const glm::vec2 size{260, 220};
    widgets::pictureButton(list, "btnPermissionList", "ui/shield", "权限清单", widgets::palette::plain, size,
                           {-290, -30});
    widgets::pictureButton(list, "btnPersonalInfo", "ui/info", "个人信息收集", widgets::palette::plain, size, {0, -30});
    widgets::pictureButton(list, "btnInfoList", "ui/privacy", "第三方共享", widgets::palette::plain, size, {290, -30});
    module.btnCloseExtraInfoPanel = widgets::pictureButton(list, "btnCloseExtraInfoPanel", "ui/cross", "关闭",
                                                           widgets::palette::no, {150, 110}, {380, 190});
    return list;
}

engine::SceneObject& readingPanel(engine::SceneObject& root, ExtraInfoModule& module) {
    engine::SceneObject& reading = widgets::filling(root, "ShowInfoPanel");
    widgets::panel(widgets::filling(reading, "Background"), widgets::palette::card, 0);

    // The window: full width less the margins and the scrollbar; it clips the
    // text scrolled out of it.
    engine::SceneObject& viewport = widgets::filling(reading, "Viewport");
    engine::RectTransform& window = engine::rectOf(viewport);
    window.sizeDelta = glm::vec2(-220, -2 * kBandHeight - 20);
    window.setAnchoredPosition(glm::vec2(-30, 0));
    widgets::panel(viewport, widgets::palette::card, 0);
    viewport.addComponent<engine::PointerEvents>();
    viewport.addComponent<engine::RectMask>();
    engine::Text& content = widgets::label(viewport, "Content", "", 30, {800, 400});
    content.alignment = engine::TextAnchor::UpperLeft;
    module.txtContent = content;

    engine::SceneObject& bar = widgets::element(reading, "Scrollbar", {24, 0});
    engine::RectTransform& barRect = engine::rectOf(bar);
    barRect.anchorMin = glm::vec2(1, 0);
    barRect.anchorMax = glm::vec2(1, 1);
    barRect.sizeDelta = glm::vec2(24, -2 * kBandHeight - 20);
    barRect.setAnchoredPosition(glm::vec2(-70, 0));
    widgets::panel(bar, widgets::palette::backdrop, 12);
    engine::Scrollbar& scrollbar = bar.addComponent<engine::Scrollbar>();
    scrollbar.setValue(1);
    scrollbar.setSize(1);
    scrollbar.handleColor = widgets::palette::plain;
    module.sbContentScrollbar = scrollbar;

    ScrollingText& scrolling = viewport.addComponent<ScrollingText>();
    scrolling.content = content;
    scrolling.scrollbar = scrollbar;

    module.btnCloseShowInfoPanel = widgets::pictureButton(reading, "btnCloseShowInfoPanel", "ui/back", "返回",
                                                          widgets::palette::plain, {150, 100}, {0, 0});
    engine::RectTransform& close = engine::rectOf(module.btnCloseShowInfoPanel->object());
    close.anchorMin = close.anchorMax = glm::vec2(0, 1);
    close.setAnchoredPosition(glm::vec2(100, -kBandHeight * 0.5f));
    return reading;
}
}  // namespace

engine::SceneObject& createPrivacyPanelObject(engine::Engine& engine) {
    engine::SceneObject& root = engine::createCanvas(engine, ExtraInfoModule::kObjectName, kPrivacyLayerOrder);
    // Added first so the builders can set its scene fields; it wakes once the
    // scene is built (or below, outside a build, after its panels exist).
    root.setActive(false);
    ExtraInfoModule& module = root.addComponent<ExtraInfoModule>();
    listPanel(root, module).setActive(false);
    readingPanel(root, module).setActive(false);
    root.setActive(true);
    return root;
}

engine::Button& createPrivacyButton(engine::SceneObject& parent, glm::vec2 size, glm::vec2 offset) {
    engine::Button& button =
        widgets::pictureButton(parent, "btnPrivacy", "ui/privacy", "隐私信息", widgets::palette::plain, size, offset);
    button.onClick.add([] { ExtraInfoModule::ShowExtraInfoPanel(); });
    return button;
}

}  // namespace tumbletop
