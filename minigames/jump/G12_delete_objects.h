#pragma once
// The clean-up zone past the left edge: platforms and coins that slide into
// it are removed. Only those: the pet and the water are never deleted.
#include "engine/core/Component.h"

namespace tumbletop {

class G12_delete_objects : public engine::ComponentOf<G12_delete_objects> {
protected:
    void onTriggerEnter2D(const engine::Contact2D& contact) override;
};

}  // namespace tumbletop
