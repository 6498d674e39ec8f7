#include "airhockey/MatchObjects.h"

#include "engine/core/Engine.h"

namespace tumbletop {

// The match controller and the mallet controllers join the table here.
void addMatchObjects(engine::Engine& engine, AirHockeyTable&) {
    engine.log().info("Air hockey: the table is ready; no match controller yet");
}

}  // namespace tumbletop
