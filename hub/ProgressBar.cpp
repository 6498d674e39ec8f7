/*
 * Steps a bar's fill using the image itself as the running total, so no separate count has to be
 * kept.
 */
#include "hub/ProgressBar.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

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

}  // namespace tumbletop
