#pragma once
// An endlessly scrolling background: two interface rectangles showing the
// same picture move up and leapfrog each other, so no gap ever shows.
#include "engine/core/Component.h"

namespace tumbletop {

class InfiniteScroll : public engine::ComponentOf<InfiniteScroll> {
public:
    engine::Ref<engine::SceneObject> runway1;
    engine::Ref<engine::SceneObject> runway2;
    float speed = 100;  // interface units per second
    float imageHeight = 0;

    static void describe(engine::TypeBuilder<InfiniteScroll>& t);

protected:
    void start() override;
    void update() override;
    bool animating() const override { return speed != 0 && runway1 && runway2; }
};

}  // namespace tumbletop
