#pragma once
// The privacy information panel: a list of three privacy texts (permissions,
// information collected, information shared with third parties) and a
// reading panel that shows the chosen one in a scrolling view. One per
// process; it survives scene loads.
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

namespace tumbletop {

class ExtraInfoModule : public engine::ComponentOf<ExtraInfoModule> {
public:
    static constexpr const char* kObjectName = "ExtraInfoModule";
    static engine::Ref<ExtraInfoModule> Instance;

    // Set in the scene.
    engine::Ref<engine::Button> btnCloseExtraInfoPanel;
    engine::Ref<engine::Button> btnCloseShowInfoPanel;
    engine::Ref<engine::Text> txtContent;
    engine::Ref<engine::Scrollbar> sbContentScrollbar;

    // Found under the module's own object when it is created.
    engine::Ref<engine::SceneObject> extraInfoPanel;
    engine::Ref<engine::SceneObject> showInfoPanel;

    // Opens the Instance's list panel.
    static void ShowExtraInfoPanel();
    void CloseExtraInfoPanel();
    void OpenShowInfoPanel(std::string buttonName);
    void CloseShowInfoPanel();
    void SetContentString(std::string content);

    // The text resource behind a list button; empty for an unknown name.
    static std::string textPathFor(const std::string& buttonName);

    static void describe(engine::TypeBuilder<ExtraInfoModule>& t);
    static void resetClassState();

protected:
    void awake() override;

private:
    void openInstanceList() { ShowExtraInfoPanel(); }
    static void setShown(const engine::Ref<engine::SceneObject>& panel, bool shown);
};

// The module's scene object with its list and reading panels (also declared
// in AdEmpty.h, where the parents' area finds it beside the facade).
engine::SceneObject& createPrivacyPanelObject(engine::Engine& engine);
// A button for the parents' area that opens the privacy list panel.
engine::Button& createPrivacyButton(engine::SceneObject& parent, glm::vec2 size, glm::vec2 offset);

}  // namespace tumbletop
