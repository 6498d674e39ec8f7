/*
 * Links three list buttons to text resources and switches between the list and a reading view.
 * awake claims the shared Instance, finds both panels and binds each list button with its own name
 * as the argument. OpenShowInfoPanel turns that name into a resource path, loads and checks the
 * text, fills the label and swaps the panels; CloseShowInfoPanel empties the label and swaps them
 * back. A text that fails to load or fails the check is replaced by a notice.
 */
#include "ads/ExtraInfoModule.h"

#include <unicode/utf8.h>

#include <array>
#include <cstdint>

namespace tumbletop {

namespace {
// buttonName is both the child looked up in awake and the argument its click passes on, so it must
// match the name used where the panel is built.
struct PrivacyList {
    const char* buttonName;
    const char* textPath;
};
constexpr std::array<PrivacyList, 3> kLists{{
    {"btnPermissionList", "隐私政策清单文本/权限清单"},
    {"btnPersonalInfo", "隐私政策清单文本/个人信息收集"},
    {"btnInfoList", "隐私政策清单文本/第三方共享个人信息清单"},
}};
// Shown for a list whose text did not ship with the app, or is far too long to be one.
constexpr const char* kMissingTextNotice = "这份清单暂时无法显示。";
constexpr std::size_t kMaxListBytes = 256 * 1024;  // the shipped lists are a few kilobytes

// Why a list file cannot be shown as a list, or empty when it can: blank,
// too long, or not text (bytes that are no UTF-8, or control characters).
std::string unshowable(const std::string& text) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return "empty";
    // Comes before the narrowing to int32 below, so the length fits. Exactly 262144 bytes still
    // passes; 307200 bytes is reported as 300 KB.
    if (text.size() > kMaxListBytes) return std::to_string(text.size() / 1024) + " KB, more than a list can be";
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t i = 0; i < length;) {
        UChar32 c = 0;
        // U8_NEXT moves i past the character it reads, so the loop has no step of its own, and
        // leaves c negative for ill-formed bytes.
        U8_NEXT(bytes, i, length, c);
        if (c < 0 || (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F) return "not text";
    }
    return {};
}
}  // namespace

engine::Ref<ExtraInfoModule> ExtraInfoModule::Instance;

void ExtraInfoModule::resetClassState() {
    Instance.reset();
}

void ExtraInfoModule::awake() {
    // A second module destroys its whole object and returns before touching Instance or wiring
    // buttons. An Instance already being destroyed does not count, so a new module can replace it.
    if (ExtraInfoModule* other = Instance.get(); other && other != this && !other->isDestroying()) {
        engine().destroy(object());
        return;
    }
    Instance = this;
    engine().dontDestroyOnLoad(object());

    extraInfoPanel = object().findChild("ExtraInfoPanel");
    showInfoPanel = object().findChild("ShowInfoPanel");
    if (engine::SceneObject* list = extraInfoPanel.get()) {
        for (const PrivacyList& entry : kLists) {
            engine::SceneObject* button = list->find(entry.buttonName);
            if (auto* b = button ? button->getComponent<engine::Button>() : nullptr)
                b->onClick.addCall(*this, "OpenShowInfoPanel", std::string(entry.buttonName));
        }
    } else {
        engine().log().error("ExtraInfoModule: no ExtraInfoPanel under " + object().name());
    }
    // Both refs must be set before awake runs, which is why createPrivacyPanelObject keeps the
    // root inactive while building; an unset one gets no handler.
    if (btnCloseExtraInfoPanel) btnCloseExtraInfoPanel->onClick.addCall(*this, "CloseExtraInfoPanel");
    if (btnCloseShowInfoPanel) btnCloseShowInfoPanel->onClick.addCall(*this, "CloseShowInfoPanel");
}

void ExtraInfoModule::setShown(const engine::Ref<engine::SceneObject>& panel, bool shown) {
    if (engine::SceneObject* p = panel.get()) p->setActive(shown);
}

void ExtraInfoModule::ShowExtraInfoPanel() {
    if (ExtraInfoModule* module = Instance.get()) setShown(module->extraInfoPanel, true);
}

void ExtraInfoModule::CloseExtraInfoPanel() {
    setShown(extraInfoPanel, false);
}

std::string ExtraInfoModule::textPathFor(const std::string& buttonName) {
    for (const PrivacyList& entry : kLists)
        if (buttonName == entry.buttonName) return entry.textPath;
    return {};
}

// The panels swap whatever the outcome. A name not in kLists leaves the label as it was.
void ExtraInfoModule::OpenShowInfoPanel(std::string buttonName) {
    std::string path = textPathFor(buttonName);
    if (path.empty()) {
        engine().log().error("未找到文本");
    } else if (auto text = engine().resources().loadText(path)) {
        if (const std::string why = unshowable(*text); why.empty()) {
            SetContentString(*text);
        } else {
            engine().log().error("Privacy list " + path + " is " + why + "; showing the notice instead");
            SetContentString(kMissingTextNotice);
        }
    } else {
        SetContentString(kMissingTextNotice);  // the resource lookup logged the path
    }
    setShown(extraInfoPanel, false);
    setShown(showInfoPanel, true);
}

void ExtraInfoModule::CloseShowInfoPanel() {
    // Value 1 is the top for the bottom-to-top direction: the next text starts there.
    if (engine::Scrollbar* bar = sbContentScrollbar.get()) {
        bar->setValue(1);
        bar->setSize(1);
    }
    SetContentString("");
    setShown(extraInfoPanel, true);
    setShown(showInfoPanel, false);
}

// ScrollingText notices that the label differs from the slice it last wrote, and takes this string
// as the new whole text.
void ExtraInfoModule::SetContentString(std::string content) {
    if (engine::Text* text = txtContent.get()) text->text = std::move(content);
}

void ExtraInfoModule::describe(engine::TypeBuilder<ExtraInfoModule>& t) {
    // ShowExtraInfoPanel is static, so a member wrapper is registered under its name. awake passes
    // some of these names to addCall as strings, so rename both together.
    t.op("ShowExtraInfoPanel", &ExtraInfoModule::openInstanceList);
    t.op("CloseExtraInfoPanel", &ExtraInfoModule::CloseExtraInfoPanel);
    t.op("OpenShowInfoPanel", &ExtraInfoModule::OpenShowInfoPanel);
    t.op("CloseShowInfoPanel", &ExtraInfoModule::CloseShowInfoPanel);
    t.op("SetContentString", &ExtraInfoModule::SetContentString);
}

}  // namespace tumbletop
