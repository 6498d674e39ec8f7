#include "hub/ProgressBar.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "hub/SceneKit.h"

namespace tumbletop {

float stepBar(engine::Image* bar, float step) {
    if (!bar) return 0;
    float fill = std::clamp(bar->fillAmount() + step, 0.0f, 1.0f);
    if (barIsFull(fill)) fill = 1;
    bar->setFillAmount(fill);
    return fill;
}

bool barIsFull(float fill) {
    return fill >= 1 - kBarFullTolerance;
}

engine::Image& makeProgressBar(engine::SceneObject& parent, std::string name, glm::vec2 size, glm::vec2 offset,
                               engine::Color fill) {
    const float radius = size.y * 0.5f;
    engine::Image& tray = makePanel(parent, std::move(name), size, offset, engine::rgba8(255, 255, 255, 170), radius);
    tray.raycastTarget = false;
    const glm::vec2 track(size.x - size.y * 1.5f, size.y * 0.46f);
    const glm::vec2 trackAt(-size.y * 0.45f, 0);
    makePanel(tray.object(), "Track", track, trackAt, engine::rgba8(90, 80, 110, 80), track.y * 0.5f).raycastTarget =
        false;
    engine::Image& bar = makePanel(tray.object(), "Fill", track, trackAt, fill, track.y * 0.5f);
    bar.raycastTarget = false;
    bar.type = engine::ImageType::Filled;
    bar.fillMethod = engine::FillMethod::Horizontal;
    bar.fillOrigin = 0;
    bar.setFillAmount(0);
    makePicture(tray.object(), "Star", "ui/star", glm::vec2(size.y * 0.9f), {size.x * 0.5f - size.y * 0.55f, 0});
    return bar;
}

}  // namespace tumbletop
